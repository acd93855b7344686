// Checks that a document's element index describes its text: a tree of
// records in document order whose positions, tag lengths, links, flags and
// levels agree with each other and with the text.
#pragma once

#include <string>

namespace Znapi {
class XmlDocument;
}

namespace zntest {

// Empty when the index is consistent, else a description of the first fault.
std::string IndexFault(const Znapi::XmlDocument& document);

}  // namespace zntest
