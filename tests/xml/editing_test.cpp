/*
 * Tests the editing side of XmlDocument and the helpers it uses: where AddElement puts new
 * elements under each flag, how SetAttribute rewrites start tags, how values are escaped and read
 * back, and how OpenTagStack counts names. After each edit, the index is checked against the text
 * with IndexFault. Some tests also compare the index with that of a fresh parse of the edited
 * text.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_dir.h"
#include "tests/xml/index_check.h"
#include "tests/xml/index_compare.h"
#include "xml/escape_text.h"
#include "xml/open_tag_stack.h"
#include "xml/xml_document.h"
#include "xml/xml_names.h"

using namespace Znapi;

namespace {

// A document parsed from `text` with the navigation on its first top-level
// element.
void Load(XmlDocument& document, const wchar_t* text) {
    document.SetText(text);
    // An ASSERT inside a helper ends only the helper, so the calling test goes on after a failed
    // load.
    ASSERT_TRUE(document.FindElement(nullptr)) << zntest::Narrow(text);
}

void ExpectConsistent(const XmlDocument& document) {
    EXPECT_EQ(zntest::IndexFault(document), "") << zntest::Narrow(document.Text());
}

}  // namespace

TEST(Editing, ChildOfAnEmptyElementGetsLineBreaksAndAnEndTag) {
    XmlDocument document;
    Load(document, L"<a/>");
    ASSERT_TRUE(document.AddElement(L"b", nullptr, AddAsChild));
    // The empty-element tag is opened into a start and end tag with the child on its own line: 3 +
    // 2 + 4 + 2 + 4 gives a's length of 15, and b starts at 5.
    EXPECT_EQ(document.Text(), L"<a>\r\n<b/>\r\n</a>");
    const ElementRecord& a = *document.Element(1);
    const ElementRecord& b = *document.Element(document.CurrentChild());
    EXPECT_EQ(b.start, 5);
    EXPECT_EQ(a.startTagLength, 3);
    EXPECT_EQ(a.endTagLength, 4);
    EXPECT_EQ(a.length, 15);
    // Adding a child leaves the navigation on the parent; the new child is reached through
    // CurrentChild.
    EXPECT_EQ(document.CurrentElement(), 1);
    ExpectConsistent(document);
}

TEST(Editing, PlacementCases) {
    struct Case {
        const wchar_t* text;
        const wchar_t* name;
        const wchar_t* data;
        uint32_t flags;
        const wchar_t* result;
    };
    // Flags 0 add a sibling after the current element, followed by CRLF, and AddBefore puts it
    // before. With AddAsChild the child goes after the last child, or with AddBefore at the first
    // child's start, taking its indentation. AddStartTagOnly writes no end tag, and
    // AddReplaceContent drops the old children. Data is escaped unless AddAsCData is set, and
    // AddKeepReferences keeps &amp; but escapes a bare &.
    const Case cases[] = {
        {L"<a/>", L"b", nullptr, AddNoLineBreaks, L"<a/><b/>"},
        {L"<a/>", L"b", nullptr, 0, L"<a/><b/>\r\n"},
        {L"<a/>", L"b", nullptr, AddAsChild | AddNoLineBreaks, L"<a><b/></a>"},
        {L"<a />", L"b", nullptr, AddAsChild, L"<a >\r\n<b/>\r\n</a>"},
        {L"<a></a>", L"b", nullptr, AddAsChild, L"<a>\r\n<b/>\r\n</a>"},
        {L"<a>\r\n  <c/>\r\n</a>", L"b", nullptr, AddAsChild, L"<a>\r\n  <c/>\r\n<b/>\r\n</a>"},
        {L"<a>\r\n  <c/>\r\n</a>", L"b", nullptr, AddAsChild | AddBefore, L"<a>\r\n  <b/>\r\n<c/>\r\n</a>"},
        {L"<a>text</a>", L"b", nullptr, AddAsChild, L"<a>text<b/>\r\n</a>"},
        {L"<a><c/><d/></a>", L"b", L"x<y", AddAsChild | AddNoLineBreaks, L"<a><c/><d/><b>x&lt;y</b></a>"},
        {L"<a><c/><d/></a>", L"b", L"x<y", AddAsChild | AddNoLineBreaks | AddAsCData,
         L"<a><c/><d/><b><![CDATA[x<y]]></b></a>"},
        {L"<a><c/><d/></a>", L"b", nullptr, AddAsChild | AddNoLineBreaks | AddSpaceBeforeSlash,
         L"<a><c/><d/><b /></a>"},
        {L"<a><c/><d/></a>", L"b", L"&amp;&x", AddAsChild | AddNoLineBreaks | AddKeepReferences,
         L"<a><c/><d/><b>&amp;&amp;x</b></a>"},
        {L"<a><c/><d/></a>", L"b", nullptr, AddAsChild | AddNoLineBreaks | AddStartTagOnly,
         L"<a><c/><d/><b></a>"},
        {L"<a><c/><d/></a>", L"b", L"t", AddAsChild | AddReplaceContent, L"<a><b>t</b>\r\n</a>"},
        {L"<a><c/><d/></a>", L"b", nullptr, AddAsChild | AddBefore | AddNoLineBreaks,
         L"<a><b/><c/><d/></a>"},
        {L"<a>", L"b", nullptr, AddAsChild, L"<a>\r\n<b/>\r\n</a>"},
        {L"<?xml version='1.0'?>\r\n<a/>", L"b", nullptr, AddBefore, L"<?xml version='1.0'?>\r\n<b/>\r\n<a/>"},
    };
    for (const Case& c : cases) {
        XmlDocument document;
        Load(document, c.text);
        ASSERT_TRUE(document.AddElement(c.name, c.data, c.flags)) << zntest::Narrow(c.text);
        EXPECT_EQ(zntest::Narrow(document.Text()), zntest::Narrow(c.result)) << zntest::Narrow(c.text) << " flags " << c.flags;
        ExpectConsistent(document);
    }
}

TEST(Editing, SuccessiveAdditionsFollowOneAnother) {
    XmlDocument document;
    // A document with no text takes a root with flags 0, and each child added to it goes after the
    // one before.
    ASSERT_TRUE(document.AddElement(L"root", nullptr, 0)) << "a new document takes a root";
    ASSERT_TRUE(document.AddElement(L"a", L"1", AddAsChild));
    ASSERT_TRUE(document.AddElement(L"b", L"2", AddAsChild));
    EXPECT_EQ(document.Text(), L"<root>\r\n<a>1</a>\r\n<b>2</b>\r\n</root>\r\n");
    ExpectConsistent(document);
    XmlDocument reparsed;
    EXPECT_TRUE(reparsed.SetText(document.Text().c_str()));
}

TEST(Editing, ReplacingContentFreesTheOldRecords) {
    XmlDocument document;
    Load(document, L"<r><a><b/><c/></a><d/></r>");
    ASSERT_TRUE(document.AddElement(L"n", L"t", AddAsChild | AddReplaceContent | AddNoLineBreaks));
    EXPECT_EQ(document.Text(), L"<r><n>t</n></r>");
    // With r as record 1, its four descendants a, b, c and d held records 2 to 5, and all of them
    // were in the replaced content.
    for (int32_t old : {2, 3, 4, 5}) EXPECT_EQ(document.Element(old), nullptr) << old;
    EXPECT_EQ(document.GetTagName(2), L"");
    ExpectConsistent(document);
    // Freed records are taken again by later elements.
    ASSERT_TRUE(document.AddElement(L"m", nullptr, AddAsChild | AddNoLineBreaks));
    ExpectConsistent(document);
    EXPECT_EQ(document.Text(), L"<r><n>t</n><m/></r>");
}

TEST(Editing, Refusals) {
    XmlDocument document;
    Load(document, L"<a/>");
    const std::wstring before = document.Text();
    // Data cannot go with AddStartTagOnly, as there is no end tag to close it.
    EXPECT_FALSE(document.AddElement(L"b", L"x", AddStartTagOnly));
    // Empty names, names starting with a digit or dash, and names holding a space, markup
    // characters, a control character or a lone high surrogate are refused for elements and
    // attributes alike.
    for (const wchar_t* name : {L"", L"1a", L"a b", L"a<", L"-x", L"a\x01", L"a>b", L"\xD800x"}) {
        EXPECT_FALSE(document.AddElement(name, nullptr, 0)) << zntest::Narrow(name);
        EXPECT_FALSE(document.SetAttribute(document.CurrentElement(), name, L"v", 0)) << zntest::Narrow(name);
    }
    EXPECT_FALSE(document.AddElement(nullptr, nullptr, 0));
    // A control character is refused in element data and in attribute values, since XML 1.0 does
    // not allow it even as a reference.
    EXPECT_FALSE(document.AddElement(L"b", L"bell\x07", 0));
    EXPECT_FALSE(document.SetAttribute(document.CurrentElement(), L"x", L"\x01", 0));
    // Records 0 and 7 do not exist in a one-element document.
    EXPECT_FALSE(document.SetAttribute(0, L"x", L"1", 0));
    EXPECT_FALSE(document.SetAttribute(7, L"x", L"1", 0));
    EXPECT_EQ(document.Text(), before);

    XmlDocument parsedOnly;
    parsedOnly.SetText(L"<a/>");
    // SetText alone leaves no current element; FindElement is needed before editing.
    EXPECT_FALSE(parsedOnly.AddElement(L"b", nullptr, AddAsChild)) << "no current element";
    EXPECT_FALSE(parsedOnly.SetAttribute(1, L"x", L"1", 0)) << "the navigation is on no element";

    // Colons, a leading underscore, dashes and dots after the first character, non-ASCII letters
    // and a surrogate pair all count as names.
    for (const wchar_t* name : {L"a", L"a:b", L"_x", L"x-1.2", L"\u00e9t\u00e9", L"\u540d", L"\xD840\xDC00"}) {
        EXPECT_TRUE(IsXmlName(name)) << zntest::Narrow(name);
    }
}

TEST(Editing, SetAttributeInsertsReplacesAndMovesEverythingAfter) {
    XmlDocument document;
    Load(document, L"<r><a/><c x='1'/></r>");
    const int32_t a = document.Element(1)->firstChild;
    // Reading needs the navigation on an element, which Load gave.
    ASSERT_TRUE(document.SetAttribute(a, L"x", L"1", 0));
    // A new attribute is written with double quotes before the slash of the empty-element tag.
    EXPECT_EQ(document.Text(), L"<r><a x=\"1\"/><c x='1'/></r>");
    ExpectConsistent(document);
    ASSERT_TRUE(document.SetAttribute(a, L"x", L"<", 0));
    EXPECT_EQ(document.Text(), L"<r><a x=\"&lt;\"/><c x='1'/></r>");
    EXPECT_EQ(document.Element(1)->length, static_cast<int32_t>(document.Text().size()));
    // The start tag <a x="&lt;"/> is 13 characters long, and the root's length still spans the
    // whole text after the value grew.
    EXPECT_EQ(document.Element(a)->startTagLength, 13);
    ExpectConsistent(document);
    const int32_t c = document.Element(a)->nextSibling;
    ASSERT_TRUE(document.SetAttribute(c, L"x", L"two words", 0));
    // Replacing c's single-quoted value rewrites it with double quotes.
    EXPECT_EQ(document.Text(), L"<r><a x=\"&lt;\"/><c x=\"two words\"/></r>");
    EXPECT_EQ(document.GetAttribute(c, L"x"), L"two words");
    ExpectConsistent(document);
}

TEST(Editing, ValuesComeBackAsTheyWereSet) {
    const std::wstring values[] = {
        L"", L"plain", L"<&>\"'", L"tab\there", L"line\nbreak\r\nand\rreturn", L"&amp; stays &amp;", L"\u00e9\xD83D\xDE00",
        L"  spaced  ",
    };
    for (const std::wstring& value : values) {
        XmlDocument document;
        Load(document, L"<a/>");
        ASSERT_TRUE(document.SetAttribute(1, L"v", value.c_str(), 0)) << zntest::Narrow(value);
        EXPECT_EQ(document.GetAttribute(1, L"v"), value) << zntest::Narrow(document.Text());
        // Tab, line feed and carriage return are written as character references, since a parser
        // turns raw ones in an attribute value into spaces; every value, including & and quotes,
        // comes back unchanged.
        EXPECT_EQ(document.Text().find_first_of(L"\t\n\r"), std::wstring::npos) << zntest::Narrow(document.Text());
        XmlDocument reparsed;
        EXPECT_TRUE(reparsed.SetText(document.Text().c_str()));
    }
}

TEST(Editing, ValueForAnAttributeWrittenWithoutOne) {
    XmlDocument document;
    Load(document, L"<input disabled checked/>");
    ASSERT_TRUE(document.SetAttribute(1, L"disabled", L"yes", 0));
    // The value is inserted right after the bare name; the other bare attribute reads back as its
    // own name.
    EXPECT_EQ(document.Text(), L"<input disabled=\"yes\" checked/>");
    EXPECT_EQ(document.GetAttribute(1, L"disabled"), L"yes");
    EXPECT_EQ(document.GetAttribute(1, L"checked"), L"checked");
    ExpectConsistent(document);
}

TEST(Editing, SetIntAttributeWritesDecimal) {
    XmlDocument document;
    Load(document, L"<a></a>");
    // SetIntAttribute works on the current element, which Load set; attributes follow in call
    // order, up to the largest 32-bit value.
    ASSERT_TRUE(document.SetIntAttribute(L"n", -42));
    ASSERT_TRUE(document.SetIntAttribute(L"m", 2147483647));
    EXPECT_EQ(document.Text(), L"<a n=\"-42\" m=\"2147483647\"></a>");
    ExpectConsistent(document);
}

TEST(Editing, EscapingAndCData) {
    // A ]]> inside the data is split across two sections: ]] ends the first and > starts the next.
    EXPECT_EQ(MakeCDataSection(L"a]]>b"), L"<![CDATA[a]]]]><![CDATA[>b]]>");
    EXPECT_EQ(MakeCDataSection(L""), L"<![CDATA[]]>");
    EXPECT_EQ(MakeCDataSection(L"]]>]]>"), L"<![CDATA[]]]]><![CDATA[>]]]]><![CDATA[>]]>");
    struct Case {
        const wchar_t* text;
        unsigned flags;
        const wchar_t* escaped;
    };
    // With EscapeKeepReferences only well-formed references stay: &1; and &a b; have no valid
    // name, so their & is escaped. EscapeAttributeValue also escapes both quotes and writes tab,
    // line feed and carriage return as numeric references.
    const Case cases[] = {
        {L"&amp;&x", EscapeKeepReferences, L"&amp;&amp;x"},
        {L"&amp;&x", 0, L"&amp;amp;&amp;x"},
        {L"&#65;&#x1F600;&_a:b-c.d;&\u00e9;&1;&a b;", EscapeKeepReferences, L"&#65;&#x1F600;&_a:b-c.d;&\u00e9;&amp;1;&amp;a b;"},
        {L"<a b='c'>\"", 0, L"&lt;a b='c'&gt;\""},
        {L"<a b='c'>\"", EscapeAttributeValue, L"&lt;a b=&apos;c&apos;&gt;&quot;"},
        {L"\t\n\r", EscapeAttributeValue, L"&#9;&#10;&#13;"},
        {L"\t\n\r", 0, L"\t\n\r"},
    };
    for (const Case& c : cases) EXPECT_EQ(EscapeText(c.text, c.flags), c.escaped) << zntest::Narrow(c.text);
}

TEST(Editing, ReplaceRangeReservesHalfAgainPlus128) {
    std::wstring text = L"abc";
    text.shrink_to_fit();
    // Position 1 with length 1 replaces the b with 200 x's, giving 3 - 1 + 200 = 202 characters;
    // the reserve adds half of 202, which is 101, plus 128.
    ReplaceRange(text, 1, 1, std::wstring(200, L'x'));
    EXPECT_EQ(text.size(), 202u);
    EXPECT_GE(text.capacity(), 202u + 101u + 128u);
    EXPECT_EQ(text.substr(0, 2), L"ax");
    EXPECT_EQ(text.back(), L'c');
}

TEST(OpenTagStack, TrackTagCountsMovesAndDeepens) {
    OpenTagStack stack;
    stack.TrackTag(L"a", false);
    stack.TrackTag(L"a", false);
    stack.TrackTag(L"b", false);
    ASSERT_EQ(stack.Top(), 2);
    EXPECT_EQ(stack.At(1).count, 2);
    EXPECT_EQ(stack.At(2).level, 2);
    // Tracking a name already on the stack raises its count and moves it to the top instead of
    // adding a level.
    stack.TrackTag(L"a", false);  // recorded before: moves to the top
    EXPECT_EQ(stack.At(stack.Top()).name, L"a");
    EXPECT_EQ(stack.At(stack.Top()).count, 3);
    EXPECT_EQ(stack.Top(), 2);
    // The second argument makes the match ignore case, so A counts with a.
    stack.TrackTag(L"A", true);   // the same name without regard to case
    EXPECT_EQ(stack.At(stack.Top()).count, 4);

    OpenTagStack deep;
    // Levels stop at kDeepestLevel, while the newest name is still placed at the top.
    for (int i = 0; i < 300; ++i) deep.TrackTag(L"n" + std::to_wstring(i), false);
    EXPECT_EQ(deep.Top(), OpenTagStack::kDeepestLevel);
    EXPECT_EQ(deep.At(deep.Top()).name, L"n299");
    EXPECT_EQ(deep.At(deep.Top()).level, OpenTagStack::kDeepestLevel);
}

// An edit never changes what an element is: a start tag whose last attribute
// stands bare before "/>" stays a start tag when the attribute gets a value
// or another attribute follows it, and an empty element stays empty. The
// index after the edit is what a fresh parse of the new text gives.
TEST(Editing, SetAttributeKeepsAStartTagAStartTag) {
    struct Case {
        const wchar_t* text;
        int32_t element;
        const wchar_t* name;
        const wchar_t* edited;
    };
    // Where an end tag follows, the edited tag ends in > without the slash, since b="1"/> would
    // make it an empty-element tag; <a b /> and the other empty elements keep their />.
    const Case cases[] = {
        {L"<a b/></a>", 1, L"b", L"<a b=\"1\"></a>"},
        {L"<a b/></a>", 1, L"c", L"<a b c=\"1\"></a>"},
        {L"<r><a b/></r>", 2, L"b", L"<r><a b=\"1\"></r>"},
        {L"<a b=x/></a>", 1, L"b", L"<a b=\"1\"></a>"},
        {L"<a b />", 1, L"b", L"<a b=\"1\" />"},
        {L"<a b=''/>", 1, L"c", L"<a b='' c=\"1\"/>"},
        {L"<a/>", 1, L"c", L"<a c=\"1\"/>"},
    };
    for (const Case& c : cases) {
        XmlDocument document;
        Load(document, c.text);
        ASSERT_TRUE(document.SetAttribute(c.element, c.name, L"1", 0)) << zntest::Narrow(c.text);
        EXPECT_EQ(document.Text(), c.edited) << zntest::Narrow(c.text);
        EXPECT_EQ(document.GetAttribute(c.element, c.name), L"1") << zntest::Narrow(c.text);
        ExpectConsistent(document);
        XmlDocument fresh;
        fresh.SetText(document.Text().c_str());
        EXPECT_EQ(zntest::IndexDifference(fresh, document), "") << zntest::Narrow(document.Text());
    }
}

// A child added to a parent without an end tag gets one that closes the
// parent as the parser reads its name; a name that no end tag can close is
// refused, and the document stays as it was.
TEST(Editing, AddAsChildWritesAnEndTagThatClosesTheParentOrRefuses) {
    struct Case {
        const wchar_t* text;
        const wchar_t* edited;  // null: refused
    };
    // The end tag repeats the name as the parser took it, so <a=b is closed by </a> and <a[1] by
    // </a[1]>; the last three parents get no end tag that would close them, so the edit is
    // refused.
    const Case cases[] = {
        {L"<p/>", L"<p><c/></p>"},
        {L"<a=b/>", L"<a=b><c/></a>"},
        {L"<a[1]/>", L"<a[1]><c/></a[1]>"},
        {L"<a;b/>", nullptr},
        {L"<r<x>", nullptr},
        {L"<a\\b/>", nullptr},
    };
    for (const Case& c : cases) {
        XmlDocument document;
        Load(document, c.text);
        const bool added = document.AddElement(L"c", nullptr, AddAsChild | AddNoLineBreaks);
        if (c.edited == nullptr) {
            EXPECT_FALSE(added) << zntest::Narrow(c.text);
            EXPECT_EQ(document.Text(), c.text);
        } else {
            ASSERT_TRUE(added) << zntest::Narrow(c.text);
            EXPECT_EQ(document.Text(), c.edited);
        }
        // The index must stay consistent and match a fresh parse whether the child was added or
        // refused.
        ExpectConsistent(document);
        XmlDocument fresh;
        fresh.SetText(document.Text().c_str());
        EXPECT_EQ(zntest::IndexDifference(fresh, document), "") << zntest::Narrow(document.Text());
    }
}
