/*
 * Checks that two parses of the same text built the same element tree, whatever numbers their
 * records got. Flatten lists each document's elements in document order, recording each element's
 * parent as a position in that list. IndexDifference compares the two lists entry by entry and
 * returns a message for the first mismatch, or an empty string when they agree.
 */
#include "tests/xml/index_compare.h"

#include <sstream>
#include <vector>

#include "xml/xml_document.h"

namespace zntest {
namespace {

using Znapi::ElementRecord;
using Znapi::XmlDocument;

// Records in document order, with the order numbers of their parents.
struct Flat {
    std::vector<const ElementRecord*> records;
    // The value is -1 for children of the document record. For "<a><b/></a>" the records are [a,
    // b] and the parents are [-1, 0].
    std::vector<int> parents;
};

Flat Flatten(const XmlDocument& document) {
    Flat flat;
    std::vector<std::pair<int32_t, int>> pending;  // record, parent's order number
    const ElementRecord* root = document.Element(0);
    std::vector<std::pair<int32_t, int>> children;
    // Record 0 itself is not listed; its children get parent -1.
    for (int32_t c = root ? root->firstChild : 0; c != 0; c = document.Element(c)->nextSibling) children.push_back({c, -1});
    // Pushing in reverse leaves the first child on top of the stack, so the pops come out in
    // document order.
    for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(*it);
    while (!pending.empty()) {
        const auto [index, parent] = pending.back();
        pending.pop_back();
        const ElementRecord* r = document.Element(index);
        const int order = static_cast<int>(flat.records.size());
        flat.records.push_back(r);
        flat.parents.push_back(parent);
        children.clear();
        // The children vector is reused for each record's own children.
        for (int32_t c = r->firstChild; c != 0; c = document.Element(c)->nextSibling) children.push_back({c, order});
        for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(*it);
    }
    return flat;
}

}  // namespace

std::string IndexDifference(const XmlDocument& expected, const XmlDocument& actual) {
    // With different texts the positions cannot be compared, so this is reported before anything
    // else.
    if (expected.Text() != actual.Text()) return "texts differ";
    const Flat a = Flatten(expected);
    const Flat b = Flatten(actual);
    std::ostringstream out;
    if (a.records.size() != b.records.size()) {
        out << a.records.size() << " elements expected, " << b.records.size() << " indexed";
        return out.str();
    }
    // Only these two flags are compared; any other flag bits, such as error marks, may differ.
    const uint32_t kCompared = Znapi::ElemUnended | Znapi::ElemFirstChild;
    for (size_t i = 0; i < a.records.size(); ++i) {
        const ElementRecord& x = *a.records[i];
        const ElementRecord& y = *b.records[i];
        // Parents are compared by order number, so records that are numbered differently but have
        // the same shape still agree.
        if (x.start != y.start || x.length != y.length || x.startTagLength != y.startTagLength ||
            x.endTagLength != y.endTagLength || x.level != y.level || a.parents[i] != b.parents[i] ||
            (x.flags & kCompared) != (y.flags & kCompared)) {
            out << "element " << i << " (at " << x.start << "): expected start " << x.start << " length " << x.length
                << " tags " << x.startTagLength << "/" << x.endTagLength << " level " << x.level << ", indexed start "
                << y.start << " length " << y.length << " tags " << y.startTagLength << "/" << y.endTagLength
                << " level " << y.level;
            return out.str();
        }
    }
    return std::string();
}

}  // namespace zntest
