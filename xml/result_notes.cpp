/*
 * Adds a note by loading the notes text into an XmlDocument, adding or finding the named element,
 * setting its attributes from the flags and numbers, and writing the whole text back. Values are
 * escaped here first, and SetAttribute is told to keep the references made here.
 */
#include "xml/result_notes.h"

#include <string>
#include <utility>
#include <vector>

#include "xml/escape_text.h"
#include "xml/xml_document.h"

namespace Znapi {
namespace {

using NoteAttributes = std::vector<std::pair<const wchar_t*, std::wstring>>;

// The first flag checked wins: NoteTextIsType | NoteTextIsMsg gives "type".
const wchar_t* TextAttributeName(unsigned flags) {
    if (flags & NoteTextIsType) return L"type";
    if (flags & NoteTextIsEncoding) return L"encoding";
    if (flags & NoteTextIsMsg) return L"msg";
    return L"tagname";
}

const wchar_t* NumberAttributeName(unsigned flags) {
    if (flags & NoteNumberIsN) return L"n";
    if (flags & NoteNumberIsCount) return L"count";
    if (flags & NoteNumberIsLength) return L"length";
    return L"offset";
}

// A note keeps what it reports, control characters included: they are
// written as character references, which read back as they were. Every "&"
// becomes a reference as well, so that only references made here pass
// through the value's escaping unchanged.
std::wstring WithReferencesForUnwritable(const std::wstring& value) {
    std::wstring out;
    out.reserve(value.size());
    for (wchar_t c : value) {
        if (c == L'&') {
            out += L"&amp;";
        } else if (!IsWritableCharacter(c)) {
            // A rejected unit of value 7 would become "&#7;".
            out += L"&#" + std::to_wstring(static_cast<unsigned>(c)) + L";";
        } else {
            out += c;
        }
    }
    return out;
}

NoteAttributes ChooseAttributes(unsigned flags, const wchar_t* text, long long number, long long number2) {
    NoteAttributes attributes;
    if (text) attributes.emplace_back(TextAttributeName(flags), text);
    const bool namedNumber = (flags & (NoteNumberIsN | NoteNumberIsCount | NoteNumberIsLength)) != 0;
    // With a number-naming flag the number is written even when absent: NoteNumberIsCount with
    // kNoNumber writes count="-1".
    if (namedNumber || number != kNoNumber) attributes.emplace_back(NumberAttributeName(flags), std::to_wstring(number));
    if (number2 != kNoNumber) attributes.emplace_back(L"offset2", std::to_wstring(number2));
    return attributes;
}

}  // namespace

void AddResultNote(std::wstring& notes, unsigned flags, const wchar_t* name, const wchar_t* text,
                   long long number, long long number2) {
    // The limit is checked before adding, so one note may carry the text past it.
    if (notes.size() >= kResultNotesLimit) return;
    XmlDocument document;
    document.SetText(notes.c_str());
    if (flags & NoteUpdate) {
        // NoteUpdate with no element of that name leaves the notes unchanged.
        if (!document.FindElement(name)) return;
    } else if (!document.AddElement(name, nullptr, AddNoLineBreaks)) {
        return;
    }
    for (const auto& attribute : ChooseAttributes(flags, text, number, number2)) {
        const std::wstring value = WithReferencesForUnwritable(attribute.second);
        document.SetAttribute(document.CurrentElement(), attribute.first, value.c_str(), EscapeKeepReferences);
    }
    notes = document.Text();
}

}  // namespace Znapi
