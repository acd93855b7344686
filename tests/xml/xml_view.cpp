/*
 * Compares an element of a parsed XmlDocument with a ReferenceElement tree, walking both
 * depth-first. Each element's name, expected attributes, character data and children are checked
 * in turn. The first disagreement stops the walk and returns a message led by the slash-joined
 * path of element names. Character data is rebuilt from the document's raw text: child element
 * spans are skipped, and the remaining nodes are scanned with NodeScanner, line ends normalised,
 * and references decoded.
 */
#include "tests/xml/xml_view.h"

#include <vector>

#include "tests/support/temp_dir.h"
#include "xml/entities.h"
#include "xml/node_scanner.h"
#include "xml/xml_document.h"

namespace zntest {
namespace {

using Znapi::ElementRecord;

// Line ends as an XML reader sees them: CR LF and lone CR become LF, before
// references are read.
std::wstring NormaliseLineEnds(const std::wstring& raw) {
    // For example, "a\r\nb\rc" becomes "a\nb\nc".
    std::wstring out;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != L'\r') {
            out += raw[i];
        } else {
            out += L'\n';
            // The LF after a CR is skipped, so CR LF yields one LF, not two.
            if (i + 1 < raw.size() && raw[i + 1] == L'\n') ++i;
        }
    }
    return out;
}

// Character data directly inside an element: text with references decoded
// and CDATA contents, between and around its children.
std::wstring CharacterData(const Znapi::XmlDocument& document, const ElementRecord& element) {
    const std::wstring& text = document.Text();
    // `end` is where the end tag begins; the walk starts just after the start tag.
    const int32_t end = element.start + element.length - element.endTagLength;
    Znapi::NodeScanner scanner(&text, document.Flags());
    int32_t position = element.start + element.startTagLength;
    int32_t child = element.firstChild;
    std::wstring data;
    while (position < end) {
        // The child cursor advances only when `position` reaches that child's start, so children
        // must lie in text order. A firstChild of 0 means there are none.
        if (child != 0 && position == document.Element(child)->start) {
            position += document.Element(child)->length;
            child = document.Element(child)->nextSibling;
            continue;
        }
        scanner.SetPosition(position);
        Znapi::NodeInfo node;
        const int type = scanner.NextNode(node);
        // Only text, whitespace and CDATA nodes add data. Other node types still move `position`
        // forward.
        if (type == Znapi::NodeText || type == Znapi::NodeWhitespace) {
            // Line ends are normalised before references are decoded, so a CR written as a
            // character reference stays a CR.
            const std::wstring raw = NormaliseLineEnds(text.substr(node.start, node.length));
            data += Znapi::DecodeEntities(raw.c_str(), static_cast<int>(raw.size()));
        } else if (type == Znapi::NodeCData) {
            // Skips the 9 characters of "<![CDATA[" and drops those plus the 3 of "]]>". CDATA
            // content is not reference-decoded.
            data += NormaliseLineEnds(text.substr(node.start + 9, node.length - 12));
        }
        position = scanner.Position();
    }
    return data;
}

std::string Where(const std::vector<std::wstring>& path) {
    std::wstring where;
    for (const std::wstring& step : path) where += L"/" + step;
    // Narrow is given the whole path; for example, {"a", "b"} becomes "/a/b".
    return Narrow(where);
}

std::string Compare(const Znapi::XmlDocument& document, int32_t index, const ReferenceElement& expected,
                    std::vector<std::wstring>& path) {
    // The name is pushed before any check, so every message includes the failing element. It is
    // popped only on success; on failure the message is already built.
    path.push_back(expected.name);
    const ElementRecord* element = document.Element(index);
    if (!element) return Where(path) + ": missing";
    if (document.GetTagName(index) != expected.name)
        return Where(path) + ": name " + Narrow(document.GetTagName(index));
    // Only expected attributes are checked; extra attributes in the document are not reported.
    for (const auto& attribute : expected.attributes) {
        const std::wstring value = document.GetAttribute(index, attribute.first.c_str());
        if (value != attribute.second)
            return Where(path) + ": attribute " + Narrow(attribute.first) + " is \"" + Narrow(value) +
                   "\", expected \"" + Narrow(attribute.second) + "\"";
    }
    const std::wstring data = CharacterData(document, *element);
    if (data != expected.text)
        return Where(path) + ": text \"" + Narrow(data) + "\", expected \"" + Narrow(expected.text) + "\"";
    int32_t child = element->firstChild;
    // Both child lists are walked in step: running out in the document gives "fewer children", and
    // leftovers after the loop give "more children".
    for (const ReferenceElement& expectedChild : expected.children) {
        if (child == 0) return Where(path) + ": fewer children";
        const std::string fault = Compare(document, child, expectedChild, path);
        if (!fault.empty()) return fault;
        child = document.Element(child)->nextSibling;
    }
    if (child != 0) return Where(path) + ": more children";
    path.pop_back();
    return std::string();
}

}  // namespace

// Each call starts with an empty path.
std::string CompareWithReference(const Znapi::XmlDocument& document, int32_t index, const ReferenceElement& expected) {
    std::vector<std::wstring> path;
    return Compare(document, index, expected, path);
}

}  // namespace zntest
