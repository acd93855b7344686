#include "xml/result_notes.h"

#include <string>
#include <utility>
#include <vector>

#include "xml/escape_text.h"
#include "xml/tag_tokenizer.h"
#include "xml/xml_document.h"

namespace Znapi {
namespace {

using NoteAttributes = std::vector<std::pair<const wchar_t*, std::wstring>>;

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

NoteAttributes ChooseAttributes(unsigned flags, const wchar_t* text, long long number, long long number2) {
    NoteAttributes attributes;
    if (text) attributes.emplace_back(TextAttributeName(flags), text);
    const bool namedNumber = (flags & (NoteNumberIsN | NoteNumberIsCount | NoteNumberIsLength)) != 0;
    if (namedNumber || number != kNoNumber) attributes.emplace_back(NumberAttributeName(flags), std::to_wstring(number));
    if (number2 != kNoNumber) attributes.emplace_back(L"offset2", std::to_wstring(number2));
    return attributes;
}

std::wstring QuotedValue(const std::wstring& value) {
    return L"\"" + EscapeText(value, EscapeAttributeValue) + L"\"";
}

// Sets one attribute on the first note called `name`; nothing when there is
// no such note.
void UpdateNoteAttribute(std::wstring& notes, const wchar_t* name, const wchar_t* attribute,
                         const std::wstring& value) {
    XmlDocument parsed;
    parsed.SetText(notes.c_str());
    if (!parsed.FindElement(name)) return;
    TagTokenizer tag(&notes, parsed.Element(parsed.CurrentElement())->start + 1, 0);
    if (tag.FindAttribute(attribute) && tag.HasValue()) {
        notes.replace(tag.ValueStart(), tag.ValueLength(), QuotedValue(value));
    } else {
        notes.insert(tag.Position(), std::wstring(L" ") + attribute + L"=" + QuotedValue(value));
    }
}

}  // namespace

void AddResultNote(std::wstring& notes, unsigned flags, const wchar_t* name, const wchar_t* text,
                   long long number, long long number2) {
    if (notes.size() >= kResultNotesLimit) return;
    const NoteAttributes attributes = ChooseAttributes(flags, text, number, number2);
    if (flags & NoteUpdate) {
        for (const auto& attribute : attributes) UpdateNoteAttribute(notes, name, attribute.first, attribute.second);
        return;
    }
    notes += L"<";
    notes += name;
    for (const auto& attribute : attributes) {
        notes += L" ";
        notes += attribute.first;
        notes += L"=";
        notes += QuotedValue(attribute.second);
    }
    notes += L"/>";
}

}  // namespace Znapi
