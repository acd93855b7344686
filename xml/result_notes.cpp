#include "xml/result_notes.h"

#include <string>
#include <utility>
#include <vector>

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

}  // namespace

void AddResultNote(std::wstring& notes, unsigned flags, const wchar_t* name, const wchar_t* text,
                   long long number, long long number2) {
    if (notes.size() >= kResultNotesLimit) return;
    XmlDocument document;
    document.SetText(notes.c_str());
    if (flags & NoteUpdate) {
        if (!document.FindElement(name)) return;
    } else if (!document.AddElement(name, nullptr, AddNoLineBreaks)) {
        return;
    }
    for (const auto& attribute : ChooseAttributes(flags, text, number, number2)) {
        document.SetAttribute(document.CurrentElement(), attribute.first, attribute.second.c_str(), 0);
    }
    notes = document.Text();
}

}  // namespace Znapi
