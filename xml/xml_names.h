// What may name an element or an attribute.
#pragma once

namespace Znapi {

// True for a non-empty XML name: a name-start character (letter, "_", ":"
// and the ranges beyond ASCII) followed by name characters (those, digits,
// "-", "." and the combining ranges).
bool IsXmlName(const wchar_t* name);

}  // namespace Znapi
