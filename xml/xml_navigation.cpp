// Moving among elements by name, and reading tag names and attributes.
#include "xml/element_path.h"
#include "xml/entities.h"
#include "xml/tag_tokenizer.h"
#include "xml/xml_document.h"

namespace Znapi {

// The search starts after the current element, or at the current parent's first child when no
// element is current, so repeated calls step through the matching siblings in turn. A match
// becomes current, and its child and node position are reset.
bool XmlDocument::FindElement(const wchar_t* path) {
    if ((m_flags & WriteFileMode) || m_table.Size() == 0) return false;
    const ElementPathKind kind = ClassifyElementPath(path);
    if (kind != ElementPathKind::AnyElement && kind != ElementPathKind::Relative) return false;

    int32_t candidate = m_currentElement != 0 ? m_table[m_currentElement].nextSibling
                                              : m_table[m_currentParent].firstChild;
    for (; candidate != 0; candidate = m_table[candidate].nextSibling) {
        if (kind == ElementPathKind::AnyElement) break;
        // Starting at start + 1 skips the '<', so the first token is the tag name.
        TagTokenizer name(&m_text, m_table[candidate].start + 1, m_flags);
        if (name.NextToken() && name.TokenEquals(path)) break;
    }
    if (candidate == 0) return false;

    m_currentElement = candidate;
    m_currentParent = m_table[candidate].parent;
    m_currentChild = 0;
    m_nodePosition = 0;
    m_nodeLength = 0;
    m_nodeType = NodeElement;
    return true;
}

std::wstring XmlDocument::GetTagName(int32_t index) const {
    // Index 0 is the document record, which has no tag.
    if (index == 0 || !IsValidIndex(index)) return std::wstring();
    TagTokenizer name(&m_text, m_table[index].start + 1, m_flags);
    name.NextToken();
    return name.TokenText();
}

std::wstring XmlDocument::GetAttribute(int32_t index, const wchar_t* name) const {
    if (!IsValidIndex(index)) return std::wstring();
    int32_t tag;
    if (index != 0 && m_nodeType == NodeElement) {
        tag = m_table[index].start + 1;
    } else if (index == m_currentElement && m_nodeType == NodeProcessingInstruction && m_nodeLength != 0) {
        tag = m_nodePosition + 2;
    } else {
        return std::wstring();
    }
    TagTokenizer tokenizer(&m_text, tag, m_flags);
    if (!tokenizer.FindAttribute(name)) return std::wstring();
    // The attribute value comes back with its entity references decoded.
    return DecodeEntities(m_text.c_str() + tokenizer.TokenStart(), tokenizer.TokenLength());
}

}  // namespace Znapi
