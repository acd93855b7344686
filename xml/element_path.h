// The syntax of the paths that FindElement takes.
#pragma once

namespace Znapi {

enum class ElementPathKind {
    AnyElement,  // null or empty
    Relative,    // steps; only the first one is matched
    Absolute,    // starts with "/" or "//"; matches nothing
    Invalid,
};

// Checks a path: steps "name" or "name[predicate]" separated by "/", where a
// predicate is a position from 1, "@attribute", "@attribute=value" (quoted or
// up to "]") or a name; a final "/@attribute" may end the path.
ElementPathKind ClassifyElementPath(const wchar_t* path);

}  // namespace Znapi
