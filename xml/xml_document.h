// An XML (or loosely written HTML) document held as one UTF-16 text with an
// index of its elements. Queries read the text through the index; parsing
// is lenient and records what it noticed in result notes.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "xml/element_table.h"
#include "xml/xml_flags.h"

namespace Znapi {

class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Replaces the text (null: empties it and frees the index) and parses
    // it. True when it is well formed with exactly one root element.
    bool SetText(const wchar_t* text);

    // Moves to the next sibling element whose name matches the path's first
    // step (an empty path: any element). False leaves the position as it is.
    bool FindElement(const wchar_t* path);

    std::wstring GetTagName(int32_t index) const;
    // The attribute's value with references decoded; empty when missing.
    std::wstring GetAttribute(int32_t index, const wchar_t* name) const;

    // What the last SetText noticed, as a sequence of empty XML elements.
    const std::wstring& ResultNotes() const { return m_notes; }
    const std::wstring& Text() const { return m_text; }

    uint32_t Flags() const { return m_flags; }
    // Sets the caller's flags: IgnoreCase and the byte-order-mark bits.
    void SetFlags(uint32_t flags);

    int32_t CurrentParent() const { return m_currentParent; }
    int32_t CurrentElement() const { return m_currentElement; }
    int32_t CurrentChild() const { return m_currentChild; }
    int CurrentNodeType() const { return m_nodeType; }

    // Records in use are 0 (the document) to ElementCount() - 1; null for an
    // index outside them or a freed record.
    int32_t ElementCount() const { return m_nextFree; }
    const ElementRecord* Element(int32_t index) const;

private:
    bool Parse();
    void ResetNavigation();
    void ParseChildren(int32_t parent);
    bool NewRecord(int32_t* index);
    void CloseOpenElements(class OpenTagStack& stack, int32_t depth, int32_t& current, int32_t closedAt,
                           int32_t documentRecord);
    void FixLevels();
    bool IsValidIndex(int32_t index) const;

    std::wstring m_text;
    std::wstring m_notes;
    int32_t m_currentParent = 0;
    int32_t m_currentElement = 0;
    int32_t m_currentChild = 0;
    int32_t m_nextFree = 0;
    int32_t m_freeList = 0;
    int m_nodeType = 0;
    int32_t m_nodePosition = 0;
    int32_t m_nodeLength = 0;
    uint32_t m_flags = 0;
    std::map<std::wstring, int32_t> m_savedPositions;
    ElementTable m_table;
};

}  // namespace Znapi
