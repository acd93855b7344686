// Compile-time lookups by name for the constant vocabulary tables, which
// name the members of a group or the children of a value instead of giving
// their numbers. A name that a table does not hold stops the compilation.
#pragma once

#include <cstddef>

namespace Znapi {
namespace NameLookup {

constexpr bool SameName(const char* a, const char* b) {
    for (; *a != '\0' || *b != '\0'; ++a, ++b) {
        if (*a != *b) return false;
    }
    return true;
}

// Not constexpr: reaching it while a table is built at compile time is an
// error that points at the misspelt name.
inline int NameIsNotInTheTable() { return -1; }

// The index of the row called `name` in rows that have a `name` member.
template <typename Row, std::size_t N>
constexpr int RowIndex(const Row (&rows)[N], const char* name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (SameName(rows[i].name, name)) return static_cast<int>(i);
    }
    return NameIsNotInTheTable();
}

}  // namespace NameLookup
}  // namespace Znapi
