/*
 * Builds random well-formed documents from a Mersenne Twister seeded by the caller, so the same
 * seed gives the same documents on the same standard library. Document adds an optional
 * declaration, plus a comment or processing instruction, around one root element. Element
 * recurses, drawing names, attributes, text, CDATA and markup pieces from fixed tables through
 * Below. Garbage draws from a markup-heavy alphabet instead and is not meant to be well formed.
 */
#include "tests/xml/document_generator.h"

#include <cstdlib>
#include <ctime>
#include <vector>

namespace zntest {
namespace {

const wchar_t* const kElementNames[] = {L"a", L"b", L"item", L"x:y", L"_u", L"r-1", L"d.e",
                                        L"\u00e9l\u00e9ment", L"\u540d\u524d", L"A"};
const wchar_t* const kAttributeNames[] = {L"id", L"x", L"lang", L"y:z", L"\u00e9", L"data-v"};

template <size_t N>
const wchar_t* Pick(DocumentGenerator& g, const wchar_t* const (&names)[N]) {
    return names[g.Below(N)];
}

}  // namespace

// The variable is read on every call; without it, the seed is the clock's seconds at the first
// call, fixed for the rest of the process.
uint32_t TestSeed() {
    if (const char* fixed = std::getenv("ZN_TEST_SEED")) return static_cast<uint32_t>(std::strtoul(fixed, nullptr, 10));
    static const uint32_t seed = static_cast<uint32_t>(std::time(nullptr));
    return seed;
}

std::wstring DocumentGenerator::Document() {
    std::wstring out;
    if (Below(2)) out += L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    if (Below(3) == 0) out += Misc() + L"\n";
    Element(out, 0);
    if (Below(3) == 0) out += L"\n" + Misc();
    return out;
}

void DocumentGenerator::Element(std::wstring& out, int depth) {
    const std::wstring name = Pick(*this, kElementNames);
    out += L"<" + name;
    std::vector<const wchar_t*> used;
    const uint32_t attributes = Below(4);
    for (uint32_t i = 0; i < attributes; ++i) {
        const wchar_t* attribute = Pick(*this, kAttributeNames);
        bool seen = false;
        // Names are compared by pointer, which works because Pick returns the table's own
        // pointers; a repeat is skipped because an attribute may appear only once, so a tag can
        // get fewer attributes than were drawn.
        for (const wchar_t* u : used) seen = seen || u == attribute;
        if (seen) continue;
        used.push_back(attribute);
        const wchar_t quote = Below(2) ? L'"' : L'\'';
        out += Below(4) == 0 ? L"\n  " : L" ";
        out += attribute;
        out += Below(5) == 0 ? L" = " : L"=";
        out += quote + AttributeValue(quote) + quote;
    }
    // At depth 5 and beyond only forms 0 and 1 can occur, an empty-element tag or an empty pair,
    // so no element lies more than six levels deep.
    const uint32_t form = depth >= 5 ? Below(2) : Below(5);
    if (form == 0) {
        out += Below(2) ? L"/>" : L" />";
        return;
    }
    out += L">";
    const uint32_t items = form == 1 ? 0 : Below(5);
    for (uint32_t i = 0; i < items; ++i) {
        switch (Below(6)) {
        case 0: case 1: Element(out, depth + 1); break;
        case 2: case 3: out += Text(); break;
        case 4: out += CData(); break;
        default: out += Misc(); break;
        }
    }
    out += L"</" + name + (Below(4) == 0 ? L" >" : L">");
}

std::wstring DocumentGenerator::AttributeValue(wchar_t quote) {
    // No numeric references beyond U+FFFF: the system reader under Wine
    // truncates them to 16 bits.
    static const wchar_t* const kPieces[] = {
        L"a", L"Z", L"0", L" ", L"\u00e9", L"\u20ac", L"\xD83D\xDE00", L"=", L"/", L">", L"?", L"&amp;",
        L"&#38;", L"&#x26;", L"&lt;", L"&gt;", L"&#233;", L"&quot;", L"&apos;",
    };
    std::wstring value;
    const uint32_t length = Below(9);
    for (uint32_t i = 0; i < length; ++i) value += Pick(*this, kPieces);
    // The other quote needs no escaping; half the values drop it again through the substring.
    value += quote == L'"' ? L"'" : L"\"";  // the other quote stands as written
    return Below(2) ? value : value.substr(0, value.size() - 1);
}

std::wstring DocumentGenerator::Text() {
    // No piece is a raw >, so ]]>, which character data may not contain, never forms across
    // pieces.
    static const wchar_t* const kPieces[] = {
        L"t", L"ext", L" ", L"\n", L"  ", L"\u00e9", L"\xD83D\xDE00", L"&amp;", L"&lt;", L"&gt;", L"&#233;",
        L"&#x4E2D;", L"'", L"\"", L"=", L"/", L"]", L"?",
    };
    std::wstring text;
    const uint32_t length = 1 + Below(10);
    for (uint32_t i = 0; i < length; ++i) text += Pick(*this, kPieces);
    return text;
}

std::wstring DocumentGenerator::CData() {
    static const wchar_t* const kPieces[] = {L"a", L"<", L"&", L"]", L" ", L"<b>", L"&amp;", L"\u00e9", L">"};
    std::wstring content;
    const uint32_t length = Below(8);
    for (uint32_t i = 0; i < length; ++i) {
        const std::wstring piece = Pick(*this, kPieces);
        // A piece that would complete ]]> is skipped, since that sequence ends the section.
        if ((content + piece).find(L"]]>") == std::wstring::npos) content += piece;
    }
    return L"<![CDATA[" + content + L"]]>";
}

std::wstring DocumentGenerator::Misc() {
    return Below(2) ? L"<!-- note <a> & -->" : L"<?pi some data <x> ?>";
}

std::wstring DocumentGenerator::Garbage(size_t maxLength) {
    static const wchar_t kAlphabet[] = L"<<<>>>//!!--[[]]CCDDEAN?'?'\"\"==ab \n&;#x\u00e9";
    const size_t length = Below(static_cast<uint32_t>(maxLength) + 1);
    std::wstring text;
    // One less than the array's length leaves out the terminating null; repeated characters are
    // drawn more often.
    for (size_t i = 0; i < length; ++i) text += kAlphabet[Below(sizeof kAlphabet / sizeof kAlphabet[0] - 1)];
    return text;
}

}  // namespace zntest
