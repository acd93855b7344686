// A program in which every allocation that may fail does, so that
// LoadFileResource has no room for its copy of a payload:
//   load_without_memory_child <resource id>
#include <cstdlib>
#include <new>

#include "installer/resource_loader.h"

void* operator new[](size_t, const std::nothrow_t&) noexcept { return nullptr; }

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const ResourceBytes payload = LoadFileResource(std::atoi(argv[1]), true);
    return payload.size > 0 ? 0 : 3;
}
