/*
 * Checks what SetText reports and which element index it builds, for well-formed and faulty texts.
 * The parameterised suite compares the boolean result with the exact ResultNotes string, and many
 * cases also run IndexFault, so the index must remain a consistent tree even after a fault. Other
 * tests trace record fields for unended elements, error flags, case folding, very long tags and
 * deep nesting. The last one times end tags that match nothing under 100000 open elements.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/support/temp_dir.h"
#include "tests/xml/index_check.h"
#include "xml/xml_document.h"

using namespace Znapi;

namespace {

// notes is the exact ResultNotes text expected; it is empty when nothing is reported.
struct ParseCase {
    const wchar_t* text;
    bool wellFormed;
    const wchar_t* notes;
};

// Lets googletest print a failing case as its narrowed text.
void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << zntest::Narrow(c.text);
}

class ParseNotes : public testing::TestWithParam<ParseCase> {};

}  // namespace

TEST_P(ParseNotes, GivesTheResultAndExactNotes) {
    const ParseCase& c = GetParam();
    XmlDocument document;
    EXPECT_EQ(document.SetText(c.text), c.wellFormed);
    EXPECT_EQ(zntest::Narrow(document.ResultNotes()), zntest::Narrow(c.notes));
    // The index must be consistent even when the parse fails.
    EXPECT_EQ(zntest::IndexFault(document), "");
}

// In the notes, offset is where the tag's '<' stands. In these cases offset2 is one past the '<'
// of the end tag that closed an outer element, 7 in "<a><b></a>" where "</a>" starts at 6, or the
// text's length when no end tag did. Unended elements are listed innermost first. Empty text gives
// false with no note, while blanks alone give no_root_element. A '>' in quotes, comments or
// processing instructions does not end a DOCTYPE early. In content, unknown references, a lone
// '&', '>' and "]]>" pass without a note, while "< " is a tag fault.
INSTANTIATE_TEST_SUITE_P(
    Examples, ParseNotes,
    testing::Values(
        ParseCase{L"<a><b></a>", false, L"<unended_start_tag tagname=\"b\" offset=\"3\" offset2=\"7\"/>"},
        ParseCase{L"<a>x</b></a>", false, L"<lone_end_tag tagname=\"b\" offset=\"4\"/>"},
        ParseCase{L"<a/><b/>", false, L"<root_has_sibling/>"},
        ParseCase{L"text only", false, L"<no_root_element/>"},
        ParseCase{L"", false, L""},
        ParseCase{L"  \r\n\t", false, L"<no_root_element/>"},
        ParseCase{L"<a x='1>2'/>", true, L""},
        ParseCase{L"<a x=1/>", false, L"<unended_start_tag tagname=\"a\" offset=\"0\" offset2=\"8\"/>"},
        ParseCase{L"<!--><a/>", true, L""},
        ParseCase{L"<?>\n<a/>", true, L""},
        ParseCase{L"<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY e \"x>\"><!--c>--><?p >?>]><a><![CDATA[<b>]]></a>",
                  true, L""},
        ParseCase{L"<A></a>", false,
                  L"<lone_end_tag tagname=\"a\" offset=\"3\"/>"
                  L"<unended_start_tag tagname=\"A\" offset=\"0\" offset2=\"7\"/>"},
        ParseCase{L"<a>< b></a>", false, L"<first_tag_syntax offset=\"3\"/>"},
        ParseCase{L"<a><1></a>", false, L"<first_tag_syntax offset=\"3\"/>"},
        ParseCase{L"<a><!x></a>", false, L"<exclamation_tag_syntax offset=\"3\"/>"},
        ParseCase{L"<a><!-x></a>", false, L"<comment_tag_syntax offset=\"3\"/>"},
        ParseCase{L"<a><![x></a>", false, L"<cdata_section_syntax offset=\"3\"/>"},
        ParseCase{L"<!DOCTYPE a [<!X y>]><a/>", false, L"<doctype_tag_syntax offset=\"0\"/>"},
        ParseCase{L"<a", false, L"<unterminated_tag_syntax type=\"start_tag\" offset=\"0\"/><no_root_element/>"},
        ParseCase{L"<a></a", false,
                  L"<unterminated_tag_syntax type=\"end_tag\" offset=\"3\"/>"
                  L"<unended_start_tag tagname=\"a\" offset=\"0\" offset2=\"6\"/>"},
        ParseCase{L"<a/><![CDATA[x", false,
                  L"<unterminated_tag_syntax type=\"cdata_section\" offset=\"4\"/>"},
        ParseCase{L"<a/><?pi x", false,
                  L"<unterminated_tag_syntax type=\"processing_instruction\" offset=\"4\"/>"},
        ParseCase{L"<a/><!-- x -", false, L"<unterminated_tag_syntax type=\"comment\" offset=\"4\"/>"},
        ParseCase{L"<a/><!DOCTYPE a [<!ELEMENT a ANY>", false,
                  L"<unterminated_tag_syntax type=\"document_type\" offset=\"4\"/>"},
        ParseCase{L"<a/><!DOCTYPE a [<!ELEMENT a \"", false,
                  L"<unterminated_tag_syntax type=\"document_type\" offset=\"4\"/>"},
        ParseCase{L"<a/><", false, L"<unterminated_tag_syntax type=\"tag\" offset=\"4\"/>"},
        ParseCase{L"<a/><!-", false, L"<unterminated_tag_syntax type=\"tag\" offset=\"4\"/>"},
        ParseCase{L"<a x=\"&<>\"/>", true, L""},
        ParseCase{L"<r><a><b><c></r>", false,
                  L"<unended_start_tag tagname=\"c\" offset=\"9\" offset2=\"13\"/>"
                  L"<unended_start_tag tagname=\"b\" offset=\"6\" offset2=\"13\"/>"
                  L"<unended_start_tag tagname=\"a\" offset=\"3\" offset2=\"13\"/>"},
        ParseCase{L"<a>&bogus; & < > ]]></a>", false, L"<first_tag_syntax offset=\"13\"/>"}));

TEST(Parse, UnendedElementKeepsItsParentAndPassesItsChildrenOn) {
    XmlDocument document;
    // r is ended but a is not, so the text is ill-formed.
    EXPECT_FALSE(document.SetText(L"<r><a><b/><c>t</c></r>"));
    EXPECT_EQ(zntest::IndexFault(document), "");
    // Records: 0 document, 1 r, 2 a, 3 b, 4 c.
    ASSERT_EQ(document.ElementCount(), 5);
    const ElementRecord& r = *document.Element(1);
    const ElementRecord& a = *document.Element(2);
    EXPECT_EQ(a.parent, 1);
    // a's length is only its start tag "<a>", 3 characters.
    EXPECT_EQ(a.length, 3);
    EXPECT_EQ(a.endTagLength, 0);
    EXPECT_TRUE(a.flags & ElemUnended);
    EXPECT_EQ(a.firstChild, 0);
    // b and c follow a as children of r, one level up.
    EXPECT_EQ(a.nextSibling, 3);
    EXPECT_EQ(document.Element(3)->nextSibling, 4);
    EXPECT_EQ(document.Element(4)->parent, 1);
    EXPECT_EQ(document.Element(4)->level, 1);
    // r's first child, a, links back to the last child, c.
    EXPECT_EQ(document.Element(r.firstChild)->prevSibling, 4);
    // 22 is the whole text, because r still ends at its own end tag.
    EXPECT_EQ(r.length, 22);
    EXPECT_TRUE(document.Element(0)->flags & DocIllFormed);
}

TEST(Parse, ErrorFlagsMarkTheElementsThatHoldTheFault) {
    XmlDocument document;
    // Records: 1 r, 2 a, 3 b, 4 c; the "<1>" fault lies inside b.
    EXPECT_FALSE(document.SetText(L"<r><a><b><1></b></a><c/></r>"));
    EXPECT_EQ(zntest::IndexFault(document), "");
    // Only b, which directly holds the fault, is flagged; its parent a and the sibling c are not.
    EXPECT_TRUE(document.Element(3)->flags & ElemContainsError);   // b
    EXPECT_FALSE(document.Element(2)->flags & ElemContainsError);  // a
    EXPECT_FALSE(document.Element(4)->flags & ElemContainsError);  // c

    // An unended element passes its flag on with its content.
    EXPECT_FALSE(document.SetText(L"<r><a><1></r>"));
    EXPECT_FALSE(document.Element(2)->flags & ElemContainsError);
    EXPECT_TRUE(document.Element(1)->flags & ElemContainsError);
}

TEST(Parse, IgnoreCaseMatchesEndTagsWithoutRegardToAsciiCase) {
    XmlDocument document;
    document.SetFlags(IgnoreCase);
    // Every end tag closes its start tag even though the ASCII case differs throughout.
    EXPECT_TRUE(document.SetText(L"<A><Bb></bB></a>"));
    EXPECT_EQ(document.ResultNotes(), L"");
    // Beyond ASCII the names must match exactly.
    EXPECT_FALSE(document.SetText(L"<\u00c9></\u00e9>"));
    EXPECT_TRUE(document.SetText(L"<\u00c9a></\u00c9a>"));
    // É comes first, so the a and A after it must match exactly as well.
    EXPECT_FALSE(document.SetText(L"<\u00c9a></\u00c9A>"));
}

TEST(Parse, RecordPositionsAndTagLengths) {
    XmlDocument document;
    // Lines end in CRLF, and each CR counts as a character in the offsets.
    ASSERT_TRUE(document.SetText(L"<?xml version='1.0'?>\r\n<root a=\"1\">\r\n  <e/>\r\n  <f x='>'>t</f>\r\n</root>"));
    const ElementRecord& root = *document.Element(1);
    // The prolog "<?xml version='1.0'?>" is 21 characters and the CRLF adds 2, so root starts at
    // 23.
    EXPECT_EQ(root.start, 23);
    // "<root a=\"1\">" is 12 characters; "</root>" is 7.
    EXPECT_EQ(root.startTagLength, 12);
    EXPECT_EQ(root.endTagLength, 7);
    EXPECT_EQ(root.start + root.length, static_cast<int32_t>(document.Text().size()));
    const ElementRecord& e = *document.Element(2);
    // An empty-element tag is the whole element: its length of 4 equals its start tag, and there
    // is no end tag.
    EXPECT_EQ(e.length, 4);
    EXPECT_EQ(e.startTagLength, 4);
    EXPECT_EQ(e.endTagLength, 0);
    // Levels count from 0 at the root, so e, a child of root, is at level 1.
    EXPECT_EQ(e.level, 1);
    const ElementRecord& f = *document.Element(3);
    EXPECT_EQ(document.Text().substr(f.start, f.length), L"<f x='>'>t</f>");
    // The quoted '>' does not end the start tag "<f x='>'>", which is 9 characters.
    EXPECT_EQ(f.startTagLength, 9);
    EXPECT_EQ(f.endTagLength, 4);
}

TEST(Parse, NullTextLeavesOnlyTheDocumentRecord) {
    XmlDocument document;
    ASSERT_TRUE(document.SetText(L"<a><b/></a>"));
    // Null text fails and drops the earlier index, leaving only record 0.
    EXPECT_FALSE(document.SetText(nullptr));
    EXPECT_EQ(document.Text(), L"");
    EXPECT_EQ(document.ElementCount(), 1);
    EXPECT_EQ(document.ResultNotes(), L"");
    EXPECT_FALSE(document.FindElement(nullptr));
}

TEST(Parse, VeryLongTagsKeepExactLengths) {
    // Tag lengths beyond what a packed 22-bit or 10-bit field would hold.
    const std::wstring name(1500, L'n');
    const std::wstring value(5000000, L'v');
    const std::wstring text = L"<" + name + L" x='" + value + L"'>t</" + name + L">";
    XmlDocument document;
    ASSERT_TRUE(document.SetText(text.c_str()));
    const ElementRecord& element = *document.Element(1);
    // The start tag is "<" + name + " x='" + value + "'>", which is 1500 + 5000000 + 7 = 5001507
    // characters, above the 4194303 that 22 bits hold; the end tag is 1503, above 1023.
    EXPECT_EQ(element.startTagLength, static_cast<int32_t>(name.size() + value.size() + 7));
    EXPECT_EQ(element.endTagLength, static_cast<int32_t>(name.size() + 3));
    EXPECT_EQ(element.length, static_cast<int32_t>(text.size()));
    EXPECT_EQ(zntest::IndexFault(document), "");
}

TEST(Parse, DeepNestingIsIndexedWithExactLevels) {
    constexpr int kDepth = 70000;  // beyond a 16-bit level field
    std::wstring text;
    // Record k is the element opened k-th, at depth k, so record 70000 has level 69999 and parent
    // 69999; 70000 exceeds 65535.
    for (int i = 0; i < kDepth; ++i) text += L"<a>";
    for (int i = 0; i < kDepth; ++i) text += L"</a>";
    XmlDocument document;
    ASSERT_TRUE(document.SetText(text.c_str()));
    EXPECT_EQ(document.Element(kDepth)->level, kDepth - 1);
    EXPECT_EQ(document.Element(kDepth)->parent, kDepth - 1);
    // Record 1 is the outermost element and spans the whole text.
    EXPECT_EQ(document.Element(1)->length, static_cast<int32_t>(text.size()));
    EXPECT_EQ(zntest::IndexFault(document), "");
}

TEST(Parse, ManyNestedUnendedElementsBecomeSiblings) {
    constexpr int kDepth = 50000;
    std::wstring text;
    for (int i = 0; i < kDepth; ++i) text += L"<a>";
    // None of the 50000 a's has an end tag; only r is closed.
    text = L"<r>" + text + L"</r>";
    XmlDocument document;
    EXPECT_FALSE(document.SetText(text.c_str()));
    EXPECT_EQ(zntest::IndexFault(document), "");
    int siblings = 0;
    // Each unended a passes what follows it up a level, so every a ends up as a direct child of r.
    for (int32_t e = document.Element(1)->firstChild; e != 0; e = document.Element(e)->nextSibling) {
        EXPECT_EQ(document.Element(e)->level, 1);
        ++siblings;
    }
    EXPECT_EQ(siblings, kDepth);
    // Notes stop growing once they pass their limit.
    EXPECT_LT(document.ResultNotes().size(), 1100u);
}

// An end tag closes the innermost open element whose name begins with the
// end tag's name and goes on with nothing, a blank, "=", "/", "[" or "]";
// with IgnoreCase ASCII letters match in either case up to the first
// character beyond ASCII, and exactly from there on.
TEST(Parse, EndTagsMatchOpenNamesByTheComparisonRule) {
    struct Case {
        const wchar_t* text;
        bool ignoreCase;
        const wchar_t* notes;
    };
    // '=', '[' and ']' end the open name's match, so "a=b", "a[1]" and "a]x" are closed by "</a>".
    // An end name longer than the open name, or one followed by 'b' or ';', matches nothing and
    // gives a lone end tag plus an unended start tag. In "<r><a><b></a></r>" the end tag closes a
    // past the unended b. With IgnoreCase, "éA" against "éa" fails because é comes first, while
    // "Aé" against "aé" folds the A before it.
    const Case cases[] = {
        {L"<a=b>x</a>", false, L""},
        {L"<a[1]>x</a[1]>", false, L""},
        {L"<a[1]>x</a>", false, L""},
        {L"<a]x>x</a>", false, L""},
        {L"<a>x</a[1]>", false,
         L"<lone_end_tag tagname=\"a[1]\" offset=\"4\"/><unended_start_tag tagname=\"a\" offset=\"0\" offset2=\"11\"/>"},
        {L"<ab>x</a>", false,
         L"<lone_end_tag tagname=\"a\" offset=\"5\"/><unended_start_tag tagname=\"ab\" offset=\"0\" offset2=\"9\"/>"},
        {L"<a;b>x</a>", false,
         L"<lone_end_tag tagname=\"a\" offset=\"6\"/><unended_start_tag tagname=\"a;b\" offset=\"0\" offset2=\"10\"/>"},
        {L"<r><a><b></a></r>", false, L"<unended_start_tag tagname=\"b\" offset=\"6\" offset2=\"10\"/>"},
        {L"<A=B>x</a>", true, L""},
        {L"<Ab><aB></AB></ab>", true, L""},
        {L"<\u00e9A>x</\u00e9a>", true,
         L"<lone_end_tag tagname=\"\u00e9a\" offset=\"5\"/><unended_start_tag tagname=\"\u00e9A\" offset=\"0\" offset2=\"10\"/>"},
        {L"<A\u00e9>x</a\u00e9>", true, L""},
        {L"<a>x</A>", false,
         L"<lone_end_tag tagname=\"A\" offset=\"4\"/><unended_start_tag tagname=\"a\" offset=\"0\" offset2=\"8\"/>"},
    };
    for (const Case& c : cases) {
        XmlDocument document;
        document.SetFlags(c.ignoreCase ? static_cast<uint32_t>(IgnoreCase) : 0u);
        document.SetText(c.text);
        EXPECT_EQ(zntest::Narrow(document.ResultNotes()), zntest::Narrow(c.notes)) << zntest::Narrow(c.text);
        EXPECT_EQ(zntest::IndexFault(document), "") << zntest::Narrow(c.text);
    }
}

// End tags that match no open element cost the same however many elements
// are open: finding a name does not walk the open elements.
TEST(Parse, LoneEndTagsUnderManyOpenElementsTakeLinearTime) {
    constexpr int kCount = 100000;
    std::wstring text;
    // Each pair is "<a>" plus "</b>", 7 characters.
    text.reserve(kCount * 7);
    for (int i = 0; i < kCount; ++i) text += L"<a>";
    // No b is ever open, so every "</b>" is a lone end tag and all 100000 a's stay open.
    for (int i = 0; i < kCount; ++i) text += L"</b>";
    XmlDocument document;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(document.SetText(text.c_str()));
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 10.0) << "walking every open element for every end tag takes minutes";
    // The first end tag follows 100000 copies of "<a>" at 3 characters each, so it sits at offset
    // 300000, and its note comes first.
    EXPECT_EQ(document.ResultNotes().find(L"<lone_end_tag tagname=\"b\" offset=\"300000\"/>"), 0u);
    // Lone end tags add no records: the count is the a's plus the document record.
    EXPECT_EQ(document.ElementCount(), kCount + 1);
    EXPECT_EQ(zntest::IndexFault(document), "");
}
