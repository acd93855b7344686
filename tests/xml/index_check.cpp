/*
 * Verifies an XmlDocument's element index against its text and returns the first inconsistency as
 * a message, or an empty string when there is none. Run first requires record 0 to span the whole
 * text. It then pops records from an explicit stack and has CheckChildren follow each one's
 * sibling chain; CheckChildren validates every child with CheckElement and pushes it so that its
 * own children are checked later. Any failed check goes through Fail, which stores the message in
 * m_fault, so a false returned deep in the walk can be handed back by Run. A last pass requires
 * every live record to have been reached from record 0.
 */
#include "tests/xml/index_check.h"

#include <sstream>
#include <vector>

#include "xml/xml_document.h"

namespace zntest {
namespace {

using Znapi::ElementRecord;

// A Checker is used once: m_seen and m_fault start empty only at construction, so each document
// needs a new Checker.
class Checker {
public:
    explicit Checker(const Znapi::XmlDocument& document)
        : m_document(document), m_text(document.Text()), m_seen(document.ElementCount(), false) {}

    std::string Run() {
        const int32_t count = m_document.ElementCount();
        if (count < 1) return "no document record";
        const ElementRecord& root = *m_document.Element(0);
        if (root.start != 0 || root.length != static_cast<int32_t>(m_text.size()))
            return Fail(0, "document record does not span the text");
        // Walk the tree without recursion: deep documents must not need a deep stack.
        std::vector<int32_t> pending{0};
        m_seen[0] = true;
        while (!pending.empty()) {
            const int32_t index = pending.back();
            pending.pop_back();
            // CheckChildren returns false only after Fail has filled m_fault, so that message is
            // the result.
            if (!CheckChildren(index, pending)) return m_fault;
        }
        // Starts at 1 because record 0 is where the walk began; a null record counts as freed and
        // may stay unreached.
        for (int32_t i = 1; i < count; ++i) {
            const ElementRecord* r = m_document.Element(i);
            if (r && !m_seen[i]) return Fail(i, "record not reachable from the document record");
        }
        return std::string();
    }

private:
    // Formats "record N: what" and keeps it in m_fault, so callers can write "return Fail(...),
    // false" and still have Run report the text.
    std::string Fail(int32_t index, const char* what) {
        std::ostringstream out;
        out << "record " << index << ": " << what;
        m_fault = out.str();
        return m_fault;
    }

    bool CheckElement(int32_t index, const ElementRecord& r) {
        const int32_t textLength = static_cast<int32_t>(m_text.size());
        // Three characters is the shortest possible start tag, as in "<a>". The sum test keeps the
        // start and end tags from overlapping: length 7 with tags of 4 and 4 fails.
        if (r.start < 0 || r.length < r.startTagLength || r.startTagLength < 3 || r.endTagLength < 0 ||
            r.startTagLength + r.endTagLength > r.length || r.start + r.length > textLength)
            return Fail(index, "positions outside the text or inconsistent lengths"), false;
        if (m_text[r.start] != L'<' || m_text[r.start + r.startTagLength - 1] != L'>')
            return Fail(index, "start tag is not enclosed in < >"), false;
        if (r.endTagLength > 0 && (m_text.compare(r.start + r.length - r.endTagLength, 2, L"</") != 0 ||
                                   m_text[r.start + r.length - 1] != L'>'))
            return Fail(index, "end tag is not enclosed in </ >"), false;
        // An unended element has neither content nor end tag, so its length must equal its start
        // tag.
        if ((r.flags & Znapi::ElemUnended) && (r.endTagLength != 0 || r.length != r.startTagLength))
            return Fail(index, "unended element with content or end tag"), false;
        // Children of the document record must be at level 0, because the document record is
        // treated as level -1.
        const int32_t parentLevel = r.parent == 0 ? -1 : m_document.Element(r.parent)->level;
        if (r.level != parentLevel + 1) return Fail(index, "level does not follow the parent"), false;
        return true;
    }

    bool CheckChildren(int32_t index, std::vector<int32_t>& pending) {
        const ElementRecord& parent = *m_document.Element(index);
        // For the document record, content starts at offset 0 whatever its tag fields hold.
        const int32_t contentStart = index == 0 ? 0 : parent.start + parent.startTagLength;
        const int32_t contentEnd = parent.start + parent.length - parent.endTagLength;
        if (parent.firstChild == 0) return true;
        // An element whose length is only its start tag, such as "<a/>" or an unended one, has no
        // room for children.
        if (index != 0 && parent.length == parent.startTagLength)
            return Fail(index, "element without content has children"), false;
        int32_t previous = 0;
        int32_t position = contentStart;
        for (int32_t child = parent.firstChild; child != 0;) {
            const ElementRecord* r = m_document.Element(child);
            if (!r) return Fail(child, "linked record is outside the table or freed"), false;
            // Marking a record the first time it is seen stops a cycle in a sibling chain, or a
            // record linked from two parents, right here, so the walk cannot loop.
            if (m_seen[child]) return Fail(child, "record linked twice"), false;
            m_seen[child] = true;
            if (r->parent != index) return Fail(child, "parent field does not name its parent"), false;
            const bool first = previous == 0;
            if (first != ((r->flags & Znapi::ElemFirstChild) != 0))
                return Fail(child, "first-child flag wrong"), false;
            if (!first && r->prevSibling != previous) return Fail(child, "previous-sibling link wrong"), false;
            if (!CheckElement(child, *r)) return false;
            // position is the end of the previous sibling, so siblings must be disjoint and in
            // text order. After a sibling at 10 with length 5, the next one must start at 15 or
            // later.
            if (r->start < position || r->start + r->length > contentEnd)
                return Fail(child, "element overlaps its sibling or lies outside its parent's content"), false;
            position = r->start + r->length;
            pending.push_back(child);
            previous = child;
            child = r->nextSibling;
        }
        // The first child's prevSibling closes the ring to the last child. For children 3, 4, 5 it
        // must be 5, while 4 and 5 point back to 3 and 4.
        if (m_document.Element(parent.firstChild)->prevSibling != previous)
            return Fail(parent.firstChild, "first child does not link the last child"), false;
        return true;
    }

    const Znapi::XmlDocument& m_document;
    const std::wstring& m_text;
    // One flag per record index below ElementCount; it is set when a sibling chain reaches that
    // record.
    std::vector<bool> m_seen;
    // Holds the message of the latest Fail; Run returns it when the walk stops.
    std::string m_fault;
};

}  // namespace

std::string IndexFault(const Znapi::XmlDocument& document) {
    return Checker(document).Run();
}

}  // namespace zntest
