// Result notes: a short XML text of empty elements, one per thing an
// operation noticed, such as <read encoding="UTF-8" length="12"/>.
#pragma once

#include <string>

namespace Znapi {

// Flags of AddResultNote: which attribute names the text and the number get.
enum ResultNoteFlags : unsigned {
    NoteNumberIsCount = 0x1,     // number as "count"
    NoteTextIsType = 0x2,        // text as "type"
    NoteNumberIsN = 0x4,         // number as "n"
    NoteTextIsEncoding = 0x8,    // text as "encoding"
    NoteNumberIsLength = 0x10,   // number as "length"
    NoteUpdate = 0x20,           // change the first note of that name instead of adding one
    NoteTextIsMsg = 0x40,        // text as "msg"
};

constexpr long long kNoNumber = -1;

// Notes stop growing at this many characters: later notes are dropped.
constexpr size_t kResultNotesLimit = 1000;

// Adds (or with NoteUpdate changes) the note `name`. `text` may be null; the
// numbers are kNoNumber when absent. Without a text-naming flag the text is
// "tagname"; without a number-naming flag the number is "offset", written
// only when present; `number2` is "offset2".
void AddResultNote(std::wstring& notes, unsigned flags, const wchar_t* name, const wchar_t* text,
                   long long number, long long number2);

}  // namespace Znapi
