#include "xml/xml_document.h"

#include <climits>

#include "xml/text_search.h"

namespace Znapi {

XmlDocument::XmlDocument() = default;

// A streaming write still running is finished, so that nothing written is
// lost. The members then free the saved positions, every segment of the
// index, the notes and the text.
XmlDocument::~XmlDocument() {
    if (m_file) EndStreamingWrite();
}

bool XmlDocument::SetText(const wchar_t* text) {
    if (m_flags & (ReadFileMode | WriteFileMode)) return false;
    if (text) {
        const size_t length = TerminatedLength(text);
        // Positions in the index are 32-bit.
        if (length >= static_cast<size_t>(INT32_MAX)) {
            m_text.clear();
        } else {
            m_text.assign(text, length);
        }
    } else {
        std::wstring().swap(m_text);
        m_table.Clear();
        m_fileBytes.Free();
    }
    m_notes.clear();
    return Parse();
}

void XmlDocument::SetFlags(uint32_t flags) {
    const uint32_t callerFlags = IgnoreCase | kBomFlags;
    m_flags = (m_flags & ~callerFlags) | (flags & callerFlags);
}

void XmlDocument::ResetNavigation() {
    m_currentParent = 0;
    m_currentElement = 0;
    m_currentChild = 0;
    m_nodeType = NodeNone;
    m_nodePosition = 0;
    m_nodeLength = 0;
}

bool XmlDocument::IsValidIndex(int32_t index) const {
    return index >= 0 && index < m_nextFree && !(m_table[index].flags & ElemFree);
}

const ElementRecord* XmlDocument::Element(int32_t index) const {
    return IsValidIndex(index) ? &m_table[index] : nullptr;
}

}  // namespace Znapi
