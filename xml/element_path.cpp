/*
 * Checks the syntax of FindElement paths by walking the string with helpers that move the pointer
 * past what they accept. Each helper returns false at the first character that does not fit. Null
 * or empty means any element, a leading "/" marks the path absolute without further checks, and
 * anything else must be valid steps.
 */
#include "xml/element_path.h"

namespace Znapi {
namespace {

bool EndsStepName(wchar_t c) {
    return c == 0 || c == L' ' || c == L'=' || c == L'/' || c == L'[' || c == L']';
}

// Reads a non-empty name; false when there is none.
bool SkipName(const wchar_t*& p) {
    const wchar_t* start = p;
    while (!EndsStepName(*p)) ++p;
    return p != start;
}

bool SkipPredicate(const wchar_t*& p) {
    ++p;  // "["
    // A position must start with 1 to 9, so "[0]" and "[01]" are rejected while "[10]" is
    // accepted.
    if (*p >= L'1' && *p <= L'9') {
        while (*p >= L'0' && *p <= L'9') ++p;
    } else if (*p == L'@') {
        ++p;
        if (!SkipName(p)) return false;
        if (*p == L'=') {
            ++p;
            if (*p == L'"' || *p == L'\'') {
                const wchar_t quote = *p++;
                while (*p && *p != quote) ++p;
                if (*p != quote) return false;
                ++p;
            } else {
                while (*p && *p != L']') ++p;
            }
        }
    } else if (!SkipName(p)) {
        return false;
    }
    if (*p != L']') return false;
    ++p;
    return true;
}

bool IsValidRelativePath(const wchar_t* p) {
    for (;;) {
        // An empty step fails here, so "a//b" and "a/" are invalid.
        if (!SkipName(p)) return false;
        if (*p == L'[' && !SkipPredicate(p)) return false;
        if (*p == 0) return true;
        if (*p != L'/') return false;
        ++p;
        // "/@attribute" must end the path: "a/@id" is valid, but "a/@id/b" and "a/@" are not.
        if (*p == L'@') {
            ++p;
            return SkipName(p) && *p == 0;
        }
    }
}

}  // namespace

ElementPathKind ClassifyElementPath(const wchar_t* path) {
    if (!path || !*path) return ElementPathKind::AnyElement;
    if (*path == L'/') return ElementPathKind::Absolute;
    return IsValidRelativePath(path) ? ElementPathKind::Relative : ElementPathKind::Invalid;
}

}  // namespace Znapi
