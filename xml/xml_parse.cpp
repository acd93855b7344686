// The lenient parse: indexes every element it can, closes elements whose end
// tag is missing and notes whatever is ill formed.
#include <climits>

#include "xml/node_scanner.h"
#include "xml/open_element_stack.h"
#include "xml/result_notes.h"
#include "xml/xml_document.h"
#include "xml/xml_file.h"

namespace Znapi {
namespace {

constexpr int32_t kCharactersPerRecord = 64;
constexpr int32_t kSpareRecords = 8;

}  // namespace

bool XmlDocument::Parse() {
    ResetNavigation();
    m_savedPositions.clear();
    m_nextFree = 0;
    m_freeList = 0;
    const int32_t wanted = static_cast<int32_t>(m_text.size()) / kCharactersPerRecord + kSpareRecords;
    while (m_table.Size() < wanted) {
        if (!m_table.Grow(wanted)) break;
    }
    if (m_table.Size() == 0) return false;
    m_nextFree = 1;
    m_table[0] = ElementRecord();

    const bool streamed = (m_flags & ReadFileMode) && m_file;
    if (!m_text.empty() || streamed) {
        ParseChildren(0);
        m_table[0].length = static_cast<int32_t>(m_text.size());
        const int32_t root = m_table[0].firstChild;
        if (root == 0) {
            if (!m_text.empty()) AddResultNote(m_notes, 0, L"no_root_element", nullptr, kNoNumber, kNoNumber);
        } else if (m_table[root].nextSibling != 0) {
            AddResultNote(m_notes, 0, L"root_has_sibling", nullptr, kNoNumber, kNoNumber);
        }
    }
    ResetNavigation();

    if (m_flags & WriteFileMode) return true;
    if (m_flags & ReadFileMode) return !(m_table[0].flags & DocIllFormed);
    return IsWellFormed();
}

bool XmlDocument::IsWellFormed() const {
    if (m_table.Size() == 0 || (m_table[0].flags & DocIllFormed)) return false;
    const int32_t root = m_table[0].firstChild;
    return root != 0 && m_table[root].nextSibling == 0;
}

bool XmlDocument::NewRecord(int32_t* index) {
    const int32_t n = m_nextFree;
    if (n == INT32_MAX) return false;
    if (n >= m_table.Size()) {
        const int32_t grown = n > INT32_MAX - n / 2 ? INT32_MAX : n + n / 2;
        if (!m_table.Grow(grown)) return false;
    }
    *index = n;
    ++m_nextFree;
    return true;
}

void XmlDocument::ParseChildren(int32_t base) {
    NodeScanner scanner(&m_text, m_flags, (m_flags & ReadFileMode) ? m_file : nullptr);
    NodeInfo node;
    OpenElementStack& stack = m_openElements;
    stack.Reset((m_flags & IgnoreCase) != 0);
    const int32_t baseLevel = m_table[base].level;
    int32_t parent = base;
    int32_t firstMoved = INT32_MAX;  // the first element whose children moved up
    for (;;) {
        // A plain tag has nothing to note.
        int type = scanner.NextPlainTag(node);
        if (type == NodeText) {
            type = scanner.NextNode(node);
            if (type == NodeMalformed || !node.notes.empty()) {
                m_table[base].flags |= DocIllFormed;
                m_table[parent].flags |= ElemContainsError;
                if (m_notes.size() < kResultNotesLimit) m_notes += node.notes;
            }
            if (type == NodeEndOfText) {
                CloseOpenElements(0, parent, static_cast<int32_t>(m_text.size()), base, &firstMoved);
                break;
            }
        }
        if (type == NodeStartTag) {
            int32_t a;
            if (!NewRecord(&a)) {
                m_table[base].flags |= DocIllFormed;
                continue;
            }
            // Linked as the last child of the current parent.
            ElementRecord& owner = m_table[parent];
            int32_t previous = a;
            uint32_t flags = ElemFirstChild;
            if (owner.firstChild) {
                ElementRecord& first = m_table[owner.firstChild];
                previous = first.prevSibling;
                m_table[previous].nextSibling = a;
                first.prevSibling = a;
                flags = 0;
            } else {
                owner.firstChild = a;
            }
            const bool empty = (node.flags & kNodeEmptyElement) != 0;
            ElementRecord& element = m_table[a];
            element.start = node.start;
            element.length = empty ? node.length : 0;
            element.startTagLength = node.length;
            element.endTagLength = 0;
            element.flags = flags;
            element.level = baseLevel + stack.Top();
            element.parent = parent;
            element.firstChild = 0;
            element.nextSibling = 0;
            element.prevSibling = previous;
            if (!empty) {
                stack.Push(a, node.start, scanner.NameStart(), scanner.NameEnd() - scanner.NameStart());
                parent = a;
            }
        } else if (type == NodeEndTag) {
            const wchar_t* const text = m_text.data();
            const int32_t tokenStart = scanner.EndTagTokenStart();
            const int32_t tokenLength = scanner.EndTagTokenLength();
            // Nearly every end tag closes the top, written as its start tag was.
            const int32_t depth = (node.flags & kNodePlainEndTag) && stack.Top() > 0 &&
                                          stack.TopNameIs(text, tokenStart, tokenLength)
                                      ? stack.Top()
                                      : stack.FindClosedBy(text, tokenStart, tokenLength);
            if (depth == 0) {
                m_table[base].flags |= DocIllFormed;
                m_table[parent].flags |= ElemContainsError;
                if (m_notes.size() < kResultNotesLimit) {
                    const std::wstring name(m_text, scanner.EndTagTokenStart(), scanner.EndTagTokenLength());
                    AddResultNote(m_notes, 0, L"lone_end_tag", name.c_str(), node.start, kNoNumber);
                }
                continue;
            }
            ElementRecord& element = m_table[stack.Record(depth)];
            element.length = node.start + node.length - stack.Start(depth);
            element.endTagLength = node.length;
            if (depth < stack.Top()) CloseOpenElements(depth, parent, node.start + 1, base, &firstMoved);
            stack.Pop(m_text.data());
            // An open element's parent is the one open below it.
            parent = stack.Top() > 0 ? stack.Record(stack.Top()) : base;
        }
    }
    FixLevels(firstMoved);
}

// Closes the elements open above `depth` as unended: each keeps only its
// start tag, and its former children follow it as siblings. Every element
// moved here ends up a child of the element at `depth` (or of the document
// record), so one pass over them relinks them all.
void XmlDocument::CloseOpenElements(int32_t depth, int32_t& current, int32_t closedAt, int32_t documentRecord,
                                    int32_t* firstMoved) {
    OpenElementStack& stack = m_openElements;
    const int32_t top = stack.Top();
    if (top <= depth) return;
    m_table[documentRecord].flags |= DocIllFormed;
    const int32_t keeper = depth == 0 ? documentRecord : stack.Record(depth);

    int32_t last = stack.Record(depth + 1);
    for (int32_t k = depth + 1; k <= top; ++k) {
        ElementRecord& element = m_table[stack.Record(k)];
        const int32_t firstChild = element.firstChild;
        if (firstChild == 0) continue;
        // Its descendants all come after it in the table.
        if (stack.Record(k) < *firstMoved) *firstMoved = stack.Record(k);
        ElementRecord& first = m_table[firstChild];
        first.flags &= ~ElemFirstChild;
        last = first.prevSibling;
        first.prevSibling = stack.Record(k);
        element.nextSibling = firstChild;
        element.firstChild = 0;
        for (int32_t child = firstChild; child != 0; child = m_table[child].nextSibling) m_table[child].parent = keeper;
    }
    m_table[m_table[keeper].firstChild].prevSibling = last;

    const wchar_t* text = m_text.data();
    for (int32_t k = top; k > depth; --k) {
        ElementRecord& element = m_table[stack.Record(k)];
        element.endTagLength = 0;
        element.flags |= ElemUnended;
        element.length = element.startTagLength;
        if (element.flags & ElemContainsError) {
            element.flags &= ~ElemContainsError;
            m_table[element.parent].flags |= ElemContainsError;
        }
        if (m_notes.size() < kResultNotesLimit) {
            AddResultNote(m_notes, 0, L"unended_start_tag", stack.Name(text, k).c_str(), element.start, closedAt);
        }
        stack.Pop(text);
    }
    current = keeper;
}

// Moving children up makes the recorded levels of the moved elements and of
// their descendants stale. They all come after the element they were moved
// out of (`from`), and parents always come before their children in the
// table, so one pass from there sets them all.
void XmlDocument::FixLevels(int32_t from) {
    if (from >= m_nextFree) return;  // nothing moved
    for (int32_t i = from + 1; i < m_nextFree; ++i) {
        ElementRecord& element = m_table[i];
        element.level = element.parent == 0 ? 0 : m_table[element.parent].level + 1;
    }
}

}  // namespace Znapi
