// An independent reader of XML documents for comparison: the system's own
// XML reader, loaded at run time.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace zntest {

struct ReferenceElement {
    std::wstring name;
    std::vector<std::pair<std::wstring, std::wstring>> attributes;
    std::wstring text;  // all character data directly inside, in order
    std::vector<ReferenceElement> children;
};

struct ReferenceDocument {
    bool available = false;  // the system reader could be loaded
    bool wellFormed = false;
    std::wstring error;
    ReferenceElement root;
};

// Reads a document given as UTF-8 (or with a byte-order mark) bytes.
ReferenceDocument ReadWithReferenceParser(const std::string& bytes);
ReferenceDocument ReadWithReferenceParser(const std::wstring& text);

}  // namespace zntest
