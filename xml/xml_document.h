// An XML (or loosely written HTML) document held as one UTF-16 text with an
// index of its elements. Queries read the text through the index; parsing
// is lenient and records what it noticed in result notes.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "xml/element_table.h"
#include "xml/file_byte_buffer.h"
#include "xml/open_element_stack.h"
#include "xml/xml_flags.h"

namespace Znapi {

class XmlFile;

// Flags of AddElement.
enum AddElementFlags : uint32_t {
    AddAsCData = 0x1,            // the data is written as a CDATA section
    AddNoLineBreaks = 0x2,
    AddSpaceBeforeSlash = 0x4,   // an element without data ends with " />"
    AddKeepReferences = 0x8,     // references already in the data stay as written
    AddStartTagOnly = 0x10,      // "<name>" only, unended; no data allowed
    AddReplaceContent = 0x1000,  // the new element replaces all of the parent's content
    AddBefore = 0x2000,          // before the current element instead of after it
    AddAsChild = 0x4000,         // as a child of the current element, after its current child
};

class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Replaces the text (null: empties it and frees the index and the
    // memory kept for loading files) and parses it. True when it is well formed with exactly one root element.
    bool SetText(const wchar_t* text);

    // Reads a whole file (its encoding from its byte-order mark, its
    // declaration or a UTF-8 test) and parses it.
    bool LoadFile(const wchar_t* path);
    // The same, reading and parsing the file piece by piece, starting with
    // blocks of `firstBlockBytes` (at least 4).
    bool LoadFileInChunks(const wchar_t* path, size_t firstBlockBytes);
    // Writes the text in the encoding of the byte-order-mark flag that is
    // set, else the encoding the text declares where a reader of the file
    // will find the declaration (in its first 1024 bytes), else UTF-8, so
    // that reading the file gives the text back. The file is replaced only
    // when all of it was written.
    bool SaveFile(const wchar_t* path);

    // Streaming write: from here until EndStreamingWrite the document starts
    // empty, elements and attributes are added one after the other (not as
    // children, before others or in place of content), and the text before
    // the newest element goes out to the file whenever the text passes
    // `blockBytes` and its capacity. Releasing the document also ends it.
    bool BeginStreamingWrite(const wchar_t* path, bool append, size_t blockBytes = 16384);
    // Writes what is left and closes the file; false when any write failed.
    bool EndStreamingWrite();

    // Moves to the next sibling element whose name matches the path's first
    // step (an empty path: any element). False leaves the position as it is.
    bool FindElement(const wchar_t* path);

    std::wstring GetTagName(int32_t index) const;
    // The attribute's value with references decoded; empty when missing. A
    // null `name` gives the first attribute's name.
    std::wstring GetAttribute(int32_t index, const wchar_t* name) const;

    // Sets (or adds) an attribute on element `index`'s start tag, or on
    // the current processing instruction. `flags` are EscapeKeepReferences.
    bool SetAttribute(int32_t index, const wchar_t* name, const wchar_t* value, uint32_t flags);
    // Sets a decimal number on the current element.
    bool SetIntAttribute(const wchar_t* name, int number);
    // Adds an element with optional data (AddElementFlags) and moves onto it.
    bool AddElement(const wchar_t* name, const wchar_t* data, uint32_t flags);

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
    // index outside them or a freed record. The record may move when the
    // index grows: the pointer lasts until the next parse or added element.
    int32_t ElementCount() const { return m_nextFree; }
    const ElementRecord* Element(int32_t index) const;

private:
    bool Parse();
    bool IsWellFormed() const;
    void ResetNavigation();
    void ParseChildren(int32_t parent);
    // The next free record, not yet written: its taker writes all of it.
    bool NewRecord(int32_t* index);
    void CloseOpenElements(int32_t depth, int32_t& current, int32_t closedAt, int32_t documentRecord,
                           int32_t* firstMoved);
    void FixLevels(int32_t from);
    bool IsValidIndex(int32_t index) const;

    struct Placement {
        int32_t start;     // of the new element
        int32_t replaced;  // characters of the old text replaced
        int32_t inserted;  // characters written in their place
        int32_t after;     // the element the new one follows, 0 for first
    };
    bool PlaceElementText(int32_t parent, int32_t after, std::wstring text, uint32_t flags, Placement* placement);
    static bool IsEmptyElement(const ElementRecord& element);
    bool EndTagCloses(int32_t index, const std::wstring& name) const;
    void LinkElement(int32_t parent, int32_t after, int32_t n);
    void LinkElementStreaming(int32_t after, int32_t n, const std::wstring& name);
    void ShiftPositions(int32_t index, int32_t delta, bool skipChildren);
    void FreeChildren(int32_t parent);
    void FreeRecord(int32_t index);
    bool TakeRecord(int32_t* index);
    // Streaming write: when the grown text would pass both the file's block
    // size and the text's capacity, the text before `position` goes out
    // first. Returns the characters written (positions move back by them),
    // or -1 when writing failed.
    int32_t FlushBefore(int32_t position, size_t grownLength);
    void ReplaceText(int32_t position, int32_t count, const std::wstring& replacement);
    bool EndStreaming(bool commit);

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
    XmlFile* m_file = nullptr;  // streaming modes only
    std::map<std::wstring, int32_t> m_savedPositions;
    ElementTable m_table;
    OpenElementStack m_openElements;  // of the parse; kept for the next one
    FileByteBuffer m_fileBytes;       // of the loads; kept for the next one
};

}  // namespace Znapi
