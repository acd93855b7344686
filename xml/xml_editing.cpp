// Editing in place: the text changes and the index is corrected, so that it
// describes the new text without a new parse.
#include <string>

#include "xml/ascii.h"
#include "xml/escape_text.h"
#include "xml/node_scanner.h"
#include "xml/open_tag_stack.h"
#include "xml/tag_tokenizer.h"
#include "xml/xml_document.h"
#include "xml/xml_file.h"
#include "xml/xml_names.h"

namespace Znapi {

// Edits the text in place and then corrects the index by the change in length, with no new parse.
// Streaming reads are refused.
bool XmlDocument::SetAttribute(int32_t index, const wchar_t* name, const wchar_t* value, uint32_t flags) {
    if ((m_flags & ReadFileMode) || !IsValidIndex(index) || !IsXmlName(name)) return false;
    const std::wstring raw = value ? value : L"";
    if (!IsWritableValue(raw)) return false;

    const bool element = index != 0 && m_nodeType == NodeElement;
    const bool instruction =
        !element && index == m_currentElement && m_nodeType == NodeProcessingInstruction && m_nodeLength != 0;
    if (!element && !instruction) return false;
    // An element works on its start tag. An instruction works on the current node's span.
    int32_t tagStart = element ? m_table[index].start : m_nodePosition;
    const int32_t tagEnd = element ? tagStart + m_table[index].startTagLength : m_nodePosition + m_nodeLength;

    const std::wstring quoted = L"\"" + EscapeText(raw, flags | EscapeAttributeValue) + L"\"";
    // The tokenizer starts past "<" for an element, or past "<?" for an instruction.
    TagTokenizer tag(&m_text, tagStart + (element ? 1 : 2), m_flags);
    int32_t at;
    int32_t count = 0;
    std::wstring replacement;
    if (tag.FindAttribute(name)) {
        if (tag.HasValue()) {
            at = tag.ValueStart();
            count = tag.ValueLength();
            replacement = quoted;
        } else {
            // Written without a value: the value goes after the name.
            at = tag.AttributeNameStart() + tag.AttributeNameLength();
            replacement = L"=" + quoted;
        }
    } else {
        // No such attribute yet: the new one goes where the tokenizer stopped, after the last
        // attribute.
        at = tag.Position();
        replacement = std::wstring(L" ") + name + L"=" + quoted;
    }
    // The edit must lie after the tag's first character and before its last.
    if (at <= tagStart || at >= tagEnd) return false;
    // In a start tag such as <a b/></a> the "/" before ">" marks nothing;
    // with a quote before it the tag would read as an empty element, so it
    // goes with the edit.
    if (element && !IsEmptyElement(m_table[index]) && at + count + 2 == tagEnd &&
        m_text[at + count] == L'/') {
        // For <a b/></a>, with start 0 and start tag length 6, the name "b" ends at 4 and 4+0+2 ==
        // 6. The "/" at 4 is replaced by =\"v\", giving <a b="v"></a>.
        ++count;
    }

    // During a streaming write, text before the tag may go out to the file first. Every position
    // then moves back by `flushed`, so `at` and `tagStart` are rebased.
    const int32_t flushed = FlushBefore(tagStart, m_text.size() - count + replacement.size());
    if (flushed < 0) return false;
    at -= flushed;
    tagStart -= flushed;
    ReplaceText(at, count, replacement);
    const int32_t delta = static_cast<int32_t>(replacement.size()) - count;

    if (element) {
        // The start tag and the whole element grow by delta. ShiftPositions moves the children and
        // every later record, and grows the ancestors.
        m_table[index].startTagLength += delta;
        m_table[index].length += delta;
        ShiftPositions(index, delta, false);
        return true;
    }
    // A processing instruction among the current parent's children: the
    // elements after it move, and the parent and its ancestors grow.
    m_nodeLength += delta;
    const int32_t parent = m_currentParent;
    // The first child that starts after the instruction is the first record that must move.
    int32_t next = m_table[parent].firstChild;
    while (next != 0 && m_table[next].start < tagStart) next = m_table[next].nextSibling;
    if (next != 0) {
        // ShiftPositions moves only what follows `index`, never its own start, so this sibling's
        // start is moved here.
        m_table[next].start += delta;
        ShiftPositions(next, delta, false);
    } else {
        // Every child lies before the instruction, hence skipChildren. For the document record
        // ShiftPositions returns at once, so this line alone grows it.
        m_table[parent].length += delta;
        ShiftPositions(parent, delta, true);
    }
    return true;
}

bool XmlDocument::SetIntAttribute(const wchar_t* name, int number) {
    // std::to_wstring gives plain decimal digits, such as "-42", written with no escape flags.
    return SetAttribute(m_currentElement, name, std::to_wstring(number).c_str(), 0);
}

// The new element goes after the current element in the current parent, or before it with
// AddBefore, or as a child after the current child with AddAsChild.
bool XmlDocument::AddElement(const wchar_t* name, const wchar_t* data, uint32_t flags) {
    if (m_flags & ReadFileMode) return false;
    if ((flags & AddAsChild) && m_currentElement == 0) return false;
    // Streaming write only appends: what lies before may be written out already.
    if ((flags & (AddAsChild | AddBefore | AddReplaceContent)) && (m_flags & WriteFileMode)) return false;
    const std::wstring content = data ? data : L"";
    if ((flags & AddStartTagOnly) && !content.empty()) return false;
    if (!IsXmlName(name) || !IsWritableValue(content)) return false;
    if (m_table.Size() == 0) Parse();  // a document never parsed gets its document record

    const int32_t parent = (flags & AddAsChild) ? m_currentElement : m_currentParent;
    const int32_t after = (flags & AddAsChild) ? m_currentChild : m_currentElement;
    // `after` must be a child of `parent`; 0 means there is no reference element.
    if (!IsValidIndex(parent) || !IsValidIndex(after) || (after != 0 && m_table[after].parent != parent)) return false;

    const std::wstring tagName = name;
    std::wstring text;
    int32_t startTagLength;
    int32_t endTagLength = 0;
    if (!content.empty()) {
        const std::wstring body =
            (flags & AddAsCData) ? MakeCDataSection(content) : EscapeText(content, flags & EscapeKeepReferences);
        text = L"<" + tagName + L">" + body + L"</" + tagName + L">";
        // With name "ab" and data "x", the text is "<ab>x</ab>": start tag 4 (name + 2), end tag 5
        // (name + 3), length 10.
        startTagLength = static_cast<int32_t>(tagName.size()) + 2;
        endTagLength = static_cast<int32_t>(tagName.size()) + 3;
    } else {
        // Without data, "<ab/>", "<ab />" or an unended "<ab>". The start tag is the whole element
        // and the end tag length stays 0.
        text = L"<" + tagName + ((flags & AddStartTagOnly) ? L">" : (flags & AddSpaceBeforeSlash) ? L" />" : L"/>");
        startTagLength = static_cast<int32_t>(text.size());
    }
    // Taken before placing: PlaceElementText appends the line break to its own copy, so the
    // record's length leaves the break out.
    const int32_t elementLength = static_cast<int32_t>(text.size());

    int32_t n;
    // The record is taken before the text changes, so a failure here leaves the text untouched. A
    // failed placement returns the record to the free list.
    if (!TakeRecord(&n)) return false;
    Placement placement;
    if (!PlaceElementText(parent, after, text, flags, &placement)) {
        FreeRecord(n);
        return false;
    }
    ElementRecord& record = m_table[n];
    // A record from the free list still holds ElemFree and a free-list link, so the whole record
    // is reset first.
    record = ElementRecord();
    record.start = placement.start;
    record.length = elementLength;
    record.startTagLength = startTagLength;
    record.endTagLength = endTagLength;
    record.flags = (flags & AddStartTagOnly) ? static_cast<uint32_t>(ElemUnended) : 0u;

    if (m_flags & WriteFileMode) {
        LinkElementStreaming(placement.after, n, tagName);
    } else {
        LinkElement(parent, placement.after, n);
        // The new record's start is already final. Its later siblings and the records after them
        // move by the net growth, and its ancestors grow by it.
        ShiftPositions(n, placement.inserted - placement.replaced, false);
    }

    // As a child, the current element stays and only the current child changes. Otherwise the new
    // element becomes current and has no current child yet.
    if (flags & AddAsChild) {
        m_currentChild = n;
    } else {
        m_currentParent = parent;
        m_currentElement = n;
        m_currentChild = 0;
    }
    // A zero node span makes the element itself the current node.
    m_nodePosition = 0;
    m_nodeLength = 0;
    m_nodeType = NodeElement;
    return true;
}

// Finds where the new text starts and which sibling it follows, builds the text to insert, edits
// the text and reports the change. It fails before any edit when the parent's end tag would not
// match or the flush fails.
bool XmlDocument::PlaceElementText(int32_t parent, int32_t after, std::wstring text, uint32_t flags,
                                   Placement* placement) {
    // A copy: these values are the parent's as they were before the edit.
    const ElementRecord p = m_table[parent];
    const bool document = parent == 0;
    // The start tag is the whole element, as with "<p/>" or an unended "<p>". The document record
    // is excluded.
    const bool noEndNoContent = !document && p.startTagLength == p.length;
    const bool unended = noEndNoContent && (p.flags & ElemUnended);
    // True for "<p></p>", and for "<p/>" too, where every part except the start tag is 0.
    const bool noContent = p.length - p.startTagLength - p.endTagLength == 0;
    const bool nodeCurrent = m_nodeType != NodeElement && m_nodeLength != 0;
    const bool lineBreaks = !(flags & AddNoLineBreaks);
    // A parent with no content and no end tag takes the noEndNoContent path instead.
    const bool replaceContent = (flags & AddReplaceContent) && !noEndNoContent;
    const int32_t contentStart = p.start + p.startTagLength;
    const int32_t contentEnd = p.start + p.length - p.endTagLength;

    // Where the new element starts.
    int32_t offset;
    if (replaceContent) {
        offset = contentStart;
    } else if (after == 0 || nodeCurrent) {
        if (noEndNoContent) {
            // For "<p/>" at 0, contentStart is 4 and the offset is 3. For an unended "<p>" it is
            // 3. With line breaks, 2 more gives 5, where "<x/>" lands in "<p>\r\n<x/>\r\n</p>".
            offset = unended ? contentStart : contentStart - 1;
        } else if (nodeCurrent || (m_flags & WriteFileMode)) {
            // The offset follows the current node's span: its start, or just past its end.
            offset = m_nodePosition + ((flags & AddBefore) ? 0 : m_nodeLength);
        } else {
            // No reference element: the start of the parent's content, or its end.
            offset = (flags & AddBefore) ? contentStart : contentEnd;
        }
    } else {
        // Relative to the reference element: its start, or just past its end.
        offset = m_table[after].start + ((flags & AddBefore) ? 0 : m_table[after].length);
    }
    // Past blanks, when a tag or the end of the text follows them.
    if (!(flags & (AddReplaceContent | AddNoLineBreaks)) && !noEndNoContent) {
        int32_t next = offset;
        while (next < static_cast<int32_t>(m_text.size()) && IsXmlBlank(m_text[next])) ++next;
        // After "<a/>\r\n  <b/>", an offset at the end of "<a/>" moves to "<b/>", so the line
        // break that follows the new text keeps the layout.
        if (next == static_cast<int32_t>(m_text.size()) || m_text[next] == L'<') offset = next;
    }

    // The element it follows.
    if (!nodeCurrent) {
        if (replaceContent) {
            after = 0;  // the old content, children included, goes
        } else if (after != 0 && (flags & AddBefore)) {
            // A first child's prevSibling points to the last child, so a first child has no
            // predecessor (0).
            after = (m_table[after].flags & ElemFirstChild) ? 0 : m_table[after].prevSibling;
        } else if (after == 0 && !(flags & AddBefore)) {
            // Appending: the last child is the first child's prevSibling.
            after = p.firstChild ? m_table[p.firstChild].prevSibling : 0;
        }
    }

    // A line break after the element, and one before it in an empty parent.
    const bool breakBefore = lineBreaks && noContent && !document;
    if (lineBreaks) text += L"\r\n";
    // The leading "\r\n" pushes the element's start 2 further.
    if (breakBefore) offset += 2;

    std::wstring insert;
    int32_t at;
    int32_t count = 0;
    if (noEndNoContent) {
        // "<p/>" or an unended "<p>" gets content and an end tag, which must
        // close it when the text is read again.
        const std::wstring parentName = GetTagName(parent);
        // Refused before any edit, so the text is never left with an end tag that a new parse
        // would not pair with the parent.
        if (!EndTagCloses(parent, parentName)) return false;
        insert = (lineBreaks ? L">\r\n" : L">") + text + L"</" + parentName;
        at = unended ? contentStart - 1 : p.start + p.length - 2;
        // "<p/>": the "/" (count 1) becomes the insertion. Unended "<p>": the insertion goes
        // before ">" and replaces nothing.
        count = unended ? 0 : 1;
    } else if (noContent) {
        insert = (breakBefore ? L"\r\n" : L"") + text;
        // "<p></p>" becomes "<p>\r\n<x/>\r\n</p>".
        at = contentStart;
    } else if (replaceContent) {
        insert = text;
        at = contentStart;
        // All of the old content is replaced. Its records are freed below, and the new element
        // follows nothing.
        count = contentEnd - contentStart;
    } else {
        insert = text;
        at = offset;
    }

    // A streaming write may flush the text before `at`. Both positions move back by the amount
    // flushed.
    const int32_t flushed = FlushBefore(at, m_text.size() - count + insert.size());
    if (flushed < 0) return false;
    at -= flushed;
    offset -= flushed;

    // Records change only after the flush succeeded, so a failure leaves the index unchanged.
    // "<p/>" loses the "/" from its start tag, and the parent gains an end tag of name + 3.
    if (noEndNoContent) {
        ElementRecord& owner = m_table[parent];
        if (unended) {
            owner.flags &= ~ElemUnended;
        } else {
            owner.startTagLength -= 1;
        }
        owner.endTagLength = static_cast<int32_t>(GetTagName(parent).size()) + 3;
    }
    if (replaceContent) FreeChildren(parent);
    ReplaceText(at, count, insert);

    placement->start = offset;
    placement->replaced = count;
    placement->inserted = static_cast<int32_t>(insert.size());
    placement->after = after;
    return true;
}

bool XmlDocument::IsEmptyElement(const ElementRecord& element) {
    // True only for the "<p/>" shape: nothing after the start tag, no end tag and not unended.
    return element.endTagLength == 0 && element.length == element.startTagLength && !(element.flags & ElemUnended);
}

// True when the end tag "</name>" closes element `index` as a parse matches
// them: its name token against the name the start tag opens.
bool XmlDocument::EndTagCloses(int32_t index, const std::wstring& name) const {
    // The end tag is tokenized the way a parse reads it, with the same flags, and its name is
    // compared with the name the start tag opens.
    NodeScanner scanner(&m_text, m_flags);
    scanner.SetPosition(m_table[index].start);
    NodeInfo node;
    if (scanner.NextNode(node) != NodeStartTag) return false;
    const std::wstring opened = m_text.substr(scanner.NameStart(), scanner.NameEnd() - scanner.NameStart());
    const std::wstring endTag = L"</" + name + L">";
    TagTokenizer token(&endTag, 2, m_flags);
    return token.NextToken() && token.TokenEquals(opened.c_str());
}

// Siblings form a list whose nextSibling ends at 0, while the first child's prevSibling points to
// the last child.
void XmlDocument::LinkElement(int32_t parent, int32_t after, int32_t n) {
    ElementRecord& element = m_table[n];
    ElementRecord& owner = m_table[parent];
    element.parent = parent;
    if (after != 0) {
        ElementRecord& previous = m_table[after];
        element.flags &= ~ElemFirstChild;
        element.nextSibling = previous.nextSibling;
        element.prevSibling = after;
        if (previous.nextSibling != 0) {
            m_table[previous.nextSibling].prevSibling = n;
        } else {
            // A new last child: the first child's prevSibling must now point to it.
            m_table[owner.firstChild].prevSibling = n;
        }
        previous.nextSibling = n;
    } else {
        const int32_t oldFirst = owner.firstChild;
        owner.firstChild = n;
        element.flags |= ElemFirstChild;
        if (oldFirst != 0) {
            element.nextSibling = oldFirst;
            element.prevSibling = m_table[oldFirst].prevSibling;
            m_table[oldFirst].flags &= ~ElemFirstChild;
            m_table[oldFirst].prevSibling = n;
        } else {
            element.nextSibling = 0;
            // An only child is its own prevSibling, which keeps the rule that the first child
            // points to the last.
            element.prevSibling = n;
        }
    }
    // Children of the document are level 0.
    element.level = parent != 0 ? owner.level + 1 : 0;
}

// Streaming write keeps only the newest element in the index: the one it
// follows goes to the free list.
void XmlDocument::LinkElementStreaming(int32_t after, int32_t n, const std::wstring& name) {
    ElementRecord& document = m_table[0];
    // The element before the new one is `after`, or else the document's only kept child.
    const int32_t previous = after != 0 ? after : document.firstChild;
    if (previous != 0 && previous != n) FreeRecord(previous);
    ElementRecord& element = m_table[n];
    element.parent = 0;
    element.nextSibling = 0;
    element.prevSibling = n;
    element.flags |= ElemFirstChild;
    element.level = 0;
    document.firstChild = n;
    // The document spans what is left of the text, since flushed text is gone from it.
    document.length = static_cast<int32_t>(m_text.size());
    m_file->TagStack().TrackTag(name, (m_flags & IgnoreCase) != 0);
}

// Moves the start of every record that lies after `index`'s start tag: its descendants (unless
// skipChildren), and the subtrees of its later siblings and of each ancestor's later siblings.
// Each ancestor's length grows by delta. The start of `index` itself never moves.
void XmlDocument::ShiftPositions(int32_t index, int32_t delta, bool skipChildren) {
    if (m_table[index].startTagLength == 0) return;  // the document record
    // A preorder walk that uses parent links instead of a stack.
    auto shiftSubtree = [this, delta](int32_t root) {
        int32_t e = root;
        for (;;) {
            m_table[e].start += delta;
            if (m_table[e].firstChild != 0) {
                e = m_table[e].firstChild;
                continue;
            }
            while (e != root && m_table[e].nextSibling == 0) e = m_table[e].parent;
            if (e == root) return;
            e = m_table[e].nextSibling;
        }
    };
    if (!skipChildren) {
        for (int32_t c = m_table[index].firstChild; c != 0; c = m_table[c].nextSibling) shiftSubtree(c);
    }
    for (int32_t e = index;;) {
        for (int32_t s = m_table[e].nextSibling; s != 0; s = m_table[s].nextSibling) shiftSubtree(s);
        const int32_t parent = m_table[e].parent;
        // Every ancestor grows by delta, up to and including the document record.
        m_table[parent].length += delta;
        if (parent == 0) return;
        e = parent;
    }
}

// Resets the record, marks it with ElemFree and pushes it on the free list through nextSibling.
// FlushBefore skips marked records.
void XmlDocument::FreeRecord(int32_t index) {
    ElementRecord& record = m_table[index];
    record = ElementRecord();
    record.flags = ElemFree;
    record.nextSibling = m_freeList;
    m_freeList = index;
}

void XmlDocument::FreeChildren(int32_t parent) {
    int32_t e = m_table[parent].firstChild;
    // Detached first, so the parent ends with no children.
    m_table[parent].firstChild = 0;
    // Depth first without a stack: each record is freed once its subtree is.
    while (e != 0) {
        if (m_table[e].firstChild != 0) {
            const int32_t child = m_table[e].firstChild;
            // The link is cut before going down, so on the way back up this record counts as a
            // leaf and is freed.
            m_table[e].firstChild = 0;
            e = child;
            continue;
        }
        const int32_t next = m_table[e].nextSibling;
        const int32_t up = m_table[e].parent;
        FreeRecord(e);
        // After the last sibling, the walk climbs to the parent, whose children are already gone.
        // Reaching `parent` itself ends the walk.
        e = next != 0 ? next : (up != parent ? up : 0);
    }
}

bool XmlDocument::TakeRecord(int32_t* index) {
    // Freed records are reused last in, first out. The record still holds free-list fields for its
    // taker to overwrite.
    if (m_freeList != 0) {
        *index = m_freeList;
        m_freeList = m_table[m_freeList].nextSibling;
        return true;
    }
    return NewRecord(index);
}

int32_t XmlDocument::FlushBefore(int32_t position, size_t grownLength) {
    if (!(m_flags & WriteFileMode) || !m_file || position <= 0) return 0;
    // Flushes only when the grown text passes both limits. With a block of 16384 and a capacity of
    // 20000, growing to 20010 flushes, while growing to 19000 does not.
    if (grownLength <= m_file->StreamBlockSize() || grownLength <= m_text.capacity()) return 0;
    const bool written = m_file->FlushText(m_text, position);
    m_notes = m_file->Notes();
    if (!written) return -1;
    // Every record in use moves back by the characters written. Freed records and the document
    // record are skipped.
    for (int32_t i = 1; i < m_nextFree; ++i) {
        if (!(m_table[i].flags & ElemFree)) m_table[i].start -= position;
    }
    // A node span moves only when one is set; a zero length means no node span.
    if (m_nodeLength != 0) m_nodePosition -= position;
    m_table[0].length = static_cast<int32_t>(m_text.size());
    return position;
}

void XmlDocument::ReplaceText(int32_t position, int32_t count, const std::wstring& replacement) {
    ReplaceRange(m_text, static_cast<size_t>(position), static_cast<size_t>(count), replacement);
}

}  // namespace Znapi
