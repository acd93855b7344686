// Compares the element indexes of two documents over the same text by
// structure: the same elements in document order with the same positions,
// tag lengths, levels and links, whatever their record numbers.
#pragma once

#include <string>

namespace Znapi {
class XmlDocument;
}

namespace zntest {

// Empty when they agree, else the first difference.
std::string IndexDifference(const Znapi::XmlDocument& expected, const Znapi::XmlDocument& actual);

}  // namespace zntest
