// Loading the program's FILE resources.
#pragma once

#include <cstddef>
#include <memory>

// A copy of one FILE resource, owned by whoever holds it.
struct ResourceBytes {
    std::unique_ptr<unsigned char[]> data;
    int size = 0;

    const unsigned char* begin() const { return data.get(); }
    const unsigned char* end() const { return data.get() + size; }
};

// Loads FILE resource `id` from the program's own module into a copy of its
// bytes, unscrambled when `unscramble` is set. Returns only on success: a
// resource that cannot be found, loaded or copied is reported and the process
// ends with exit code 1.
ResourceBytes LoadFileResource(int id, bool unscramble);
