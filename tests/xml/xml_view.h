// What this class makes of a document, in the form the reference reader
// gives, so that the two can be compared.
#pragma once

#include <string>

#include "tests/xml/reference_parser.h"

namespace Znapi {
class XmlDocument;
}

namespace zntest {

// Compares the element `index` of `document` with `expected`: names,
// attribute values, character data and children. Empty when they agree.
// The navigation must be on an element (attributes are read through it).
std::string CompareWithReference(const Znapi::XmlDocument& document, int32_t index, const ReferenceElement& expected);

}  // namespace zntest
