/*
 * Exercises XmlDocument navigation, attribute reading and entity decoding through its public
 * calls. Most cases parse a text with SetText, move the current position with FindElement, and
 * read values with GetTagName and GetAttribute by record number, where 0 is the document record
 * and 1 the first element. Case tables pin down which path forms FindElement accepts, how
 * attribute values are split and decoded, and which inputs DecodeEntities and NamedEntityValue
 * leave unchanged.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_dir.h"
#include "xml/element_path.h"
#include "xml/entities.h"
#include "xml/xml_document.h"

using namespace Znapi;

namespace {

// A prolog comes before the root, and the first book has a child. The later siblings differ from
// "book" by a prefix, a suffix or another name, which exercises name matching.
const wchar_t kCatalog[] =
    L"<?xml version=\"1.0\"?>\n"
    L"<catalog>\n"
    L"  <book id=\"b1\" lang='en' title=\"Tom &amp; Jerry\"><title>A</title></book>\n"
    L"  <magazine id = 'm1' />\n"
    L"  <book id=\"b2\" note=\"&#x1F600;&lt;&quot;\" empty=\"\" bare />\n"
    L"  <x:book xmlns:x=\"urn:x\" id=\"x1\"/>\n"
    L"  <booklet id='l1'/>\n"
    L"</catalog>\n";

// Steps into the root's children: FindElement searches the current parent's
// children, and only finding an element there sets the parent.
class Catalog : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(document.SetText(kCatalog));
        ASSERT_TRUE(document.FindElement(L"catalog"));
    }
    XmlDocument document;
};

}  // namespace

TEST_F(Catalog, FindElementMovesForwardAmongSiblings) {
    EXPECT_EQ(document.GetTagName(document.CurrentElement()), L"catalog");
    // A failed search keeps the current element instead of clearing it.
    EXPECT_FALSE(document.FindElement(L"catalog")) << "no further sibling";
    EXPECT_EQ(document.GetTagName(document.CurrentElement()), L"catalog");

    XmlDocument fresh;
    ASSERT_TRUE(fresh.SetText(L"<r/>"));
    // An empty path matches any name, and at the top level the parent is the document record, 0.
    ASSERT_TRUE(fresh.FindElement(L""));
    EXPECT_EQ(fresh.CurrentParent(), 0);
    EXPECT_EQ(fresh.CurrentNodeType(), NodeElement);
}

TEST_F(Catalog, IndexLeadsToChildren) {
    const int32_t catalog = document.CurrentElement();
    // Record links can be followed directly, without moving the current element.
    const int32_t firstBook = document.Element(catalog)->firstChild;
    EXPECT_EQ(document.GetTagName(firstBook), L"book");
    EXPECT_EQ(document.GetTagName(document.Element(firstBook)->firstChild), L"title");
    EXPECT_EQ(document.Element(firstBook)->parent, catalog);
}

TEST(Navigation, FindElementWalksSiblingsByName) {
    XmlDocument document;
    // The text has several top-level elements, so the result of SetText is not checked; navigation
    // still works over the index it builds.
    document.SetText(L"<book id='b1'/>\n<magazine id='m1'/><book id='b2'/><x:book id='x1'/><booklet id='l1'/>");
    struct Step {
        const wchar_t* path;
        const wchar_t* id;  // of the current element afterwards
        bool found;
    };
    // Each step searches forward from the current element. "book" skips magazine to reach b2, and
    // it matches neither "x:book" nor "booklet". After a failure the current element stays where
    // it was.
    const Step steps[] = {
        {L"book", L"b1", true}, {L"book", L"b2", true}, {L"x:book", L"x1", true},
        {L"book", L"x1", false}, {L"booklet", L"l1", true}, {nullptr, L"l1", false},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(document.FindElement(step.path), step.found) << zntest::Narrow(step.id);
        EXPECT_EQ(document.GetAttribute(document.CurrentElement(), L"id"), step.id);
    }
}

TEST(Navigation, PathFormsFindTheFirstStepOrNothing) {
    const wchar_t text[] = L"<a id='1'/><b id='2'/><bc id='3'/><b id='4'/>";
    struct Case {
        const wchar_t* path;
        const wchar_t* id;  // of the element found from the start; null: none
    };
    // Starting from the top, a path selects the first element named by its first step. Later steps
    // and bracket predicates only have to be well formed, so "b[2]" and "b[@id='4']" both give id
    // 2. Leading slashes, empty steps, an unclosed bracket or quote, an empty attribute name, or a
    // step after an attribute make the path fail. Without IgnoreCase "B" does not match.
    const Case cases[] = {
        {nullptr, L"1"},     {L"", L"1"},          {L"b", L"2"},          {L"b/c", L"2"},
        {L"b[2]", L"2"},     {L"b[@id]", L"2"},    {L"b[@id='4']", L"2"}, {L"b[@id=4]", L"2"},
        {L"b[c]", L"2"},     {L"b/@id", L"2"},     {L"bc", L"3"},         {L"B", nullptr},
        {L"/b", nullptr},    {L"//b", nullptr},    {L"b[", nullptr},      {L"b[0]", L"2"},
        {L"b[@]", nullptr},  {L"b/", nullptr},     {L"b//c", nullptr},    {L"[1]", nullptr},
        {L"b[@id='4]", nullptr}, {L"b/@id/c", nullptr}, {L"b]", nullptr}, {L"nothing", nullptr},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh document, because a found element would move the start of the
        // next search.
        XmlDocument document;
        document.SetText(text);
        const bool found = document.FindElement(c.path);
        const std::string path = c.path ? zntest::Narrow(c.path) : "(null)";
        EXPECT_EQ(found, c.id != nullptr) << path;
        if (found) {
            EXPECT_EQ(document.GetAttribute(document.CurrentElement(), L"id"), c.id) << path;
        } else {
            // A failed first search leaves no current element.
            EXPECT_EQ(document.CurrentElement(), 0) << path;
        }
    }
}

TEST(Navigation, IgnoreCaseAppliesToFindElement) {
    XmlDocument document;
    document.SetFlags(IgnoreCase);
    document.SetText(L"<x/><Item/>");
    EXPECT_TRUE(document.FindElement(L"ITEM"));
    // The name comes back as written in the text, not as it was searched.
    EXPECT_EQ(document.GetTagName(document.CurrentElement()), L"Item");
}

TEST_F(Catalog, AttributesAreReadWithReferencesDecoded) {
    // Each record is reached from catalog through firstChild and then nextSibling links, in
    // document order.
    const int32_t book1 = document.Element(document.CurrentElement())->firstChild;
    const int32_t magazine = document.Element(book1)->nextSibling;
    const int32_t book2 = document.Element(magazine)->nextSibling;
    const int32_t xbook = document.Element(book2)->nextSibling;
    struct Case {
        int32_t element;
        const wchar_t* name;
        std::wstring value;
    };
    // A missing attribute and an empty one both read as an empty string. The surrogate pair is how
    // this wchar_t text holds U+1F600.
    const Case cases[] = {
        {book1, L"id", L"b1"},
        {book1, L"lang", L"en"},
        {book1, L"title", L"Tom & Jerry"},
        {book1, L"missing", L""},
        {book1, L"book", L""},            // the tag name is no attribute
        {book1, L"i", L""},               // a prefix of a name is not that name
        {magazine, L"id", L"m1"},         // blanks around "="
        {book2, L"note", L"\xD83D\xDE00<\""},
        {book2, L"empty", L""},
        {book2, L"bare", L"bare"},        // written without a value
        {xbook, L"xmlns:x", L"urn:x"},
        {book2, nullptr, L"id"},          // null: the first attribute's name
    };
    for (const Case& c : cases) {
        EXPECT_EQ(document.GetAttribute(c.element, c.name), c.value) << (c.name ? zntest::Narrow(c.name) : "(null)");
    }
}

TEST(Navigation, AttributeSyntaxEdges) {
    struct Case {
        const wchar_t* text;
        const wchar_t* name;
        const wchar_t* value;
    };
    // A quoted value may hold '>' and the other kind of quote. An unquoted value runs up to '>'
    // and keeps the '/', so "<a x=1/>" is not an empty-element tag. Tab, newline and carriage
    // return count as blanks, and "x" does not match "xx".
    const Case cases[] = {
        {L"<a x='1>2'/>", L"x", L"1>2"},
        {L"<a x=1/>", L"x", L"1/"},
        {L"<input disabled>", L"disabled", L"disabled"},
        {L"<input disabled checked>", L"checked", L"checked"},
        {L"<a y=\"it's\" x='say \"hi\"'>", L"x", L"say \"hi\""},
        {L"<a\tx\n=\r'1'/>", L"x", L"1"},
        {L"<a xx='1' x='2'/>", L"x", L"2"},
        {L"<a x='&#65;&#x42;'/>", L"x", L"AB"},
    };
    for (const Case& c : cases) {
        XmlDocument document;
        document.SetText(c.text);
        // A null path finds the first element even where the text, as in "<input disabled>", is
        // not well formed.
        ASSERT_TRUE(document.FindElement(nullptr)) << zntest::Narrow(c.text);
        EXPECT_EQ(document.GetAttribute(document.CurrentElement(), c.name), c.value) << zntest::Narrow(c.text);
    }
}

TEST(Navigation, IndexesOutsideTheTableAreRefused) {
    XmlDocument document;
    // With no text parsed yet, every read gives an empty result.
    EXPECT_EQ(document.GetTagName(1), L"");
    EXPECT_EQ(document.GetAttribute(0, L"x"), L"");
    document.SetText(L"<a x='1'><b/></a>");
    document.FindElement(L"a");
    // After this text the table holds records 0 to 2, so 3 is the first index past its end; the
    // extremes of int32_t must be refused as well.
    for (int32_t index : {-1, 3, 4, 1000000, INT32_MAX, INT32_MIN}) {
        EXPECT_EQ(document.GetTagName(index), L"") << index;
        EXPECT_EQ(document.GetAttribute(index, L"x"), L"") << index;
        EXPECT_EQ(document.Element(index), nullptr) << index;
    }
    // The document record has no tag name.
    EXPECT_EQ(document.GetTagName(0), L"");
    EXPECT_EQ(document.GetTagName(2), L"b");
    EXPECT_EQ(document.GetAttribute(1, L"x"), L"1");
}

TEST(Navigation, AttributesNeedTheNavigationOnAnElement) {
    // Right after a parse the current node is none, so nothing is read.
    XmlDocument document;
    document.SetText(L"<a x='1'/>");
    EXPECT_EQ(document.GetAttribute(1, L"x"), L"");
    document.FindElement(L"a");
    EXPECT_EQ(document.GetAttribute(1, L"x"), L"1");
}

TEST(Entities, DecodesReferencesAndCopiesTheRest) {
    struct Case {
        const wchar_t* text;
        std::wstring decoded;
    };
    // Unknown names and "&#0;" stay as written. Digits stop at the first non-digit, so "&#65x;"
    // still gives A. Values past 1114111 or in the surrogate range stay literal, as do signs,
    // blanks, and empty or unterminated references. Ten digits with leading zeros stay literal
    // while eight decode, so the number of digits is bounded, not only the value. A lone '&' is
    // copied and the reference after it still decodes.
    const Case cases[] = {
        {L"&lt;&#65;&#x42;&eacute;&Eacute;&bogus;&#0;", L"<AB\u00e9\u00c9&bogus;&#0;"},
        {L"&amp;&gt;&quot;&apos;&nbsp;&euro;&hearts;&thetasym;", L"&>\"'\u00a0\u20ac\u2665\u03d1"},
        {L"&AMP;&Amp;&EACUTE;&eAcute;", L"&&\u00c9\u00c9"},  // the capitalised name when neither case is exact
        {L"&#65x;", L"A"},
        {L"&#X41;&#x6a;", L"Aj"},
        {L"&#x1F600;&#1114111;", L"\xD83D\xDE00\xDBFF\xDFFF"},
        {L"&#-65;&#+65;&# 65;&#x 41;&#x-41;", L"&#-65;&#+65;&# 65;&#x 41;&#x-41;"},
        {L"&#x110000;&#1114112;&#xD800;&#57343;&#xFFFFFFFF;", L"&#x110000;&#1114112;&#xD800;&#57343;&#xFFFFFFFF;"},
        {L"&#;&#x;&;", L"&#;&#x;&;"},
        {L"&amp", L"&amp"},
        {L"&aaaaaaaaaa;&#0000000065;&#00000065;", L"&aaaaaaaaaa;&#0000000065;A"},
        {L"&\u00e9;", L"&\u00e9;"},
        {L"a&&lt;b", L"a&<b"},
    };
    for (const Case& c : cases) {
        // A length of -1 decodes up to the end of the text.
        EXPECT_EQ(DecodeEntities(c.text, -1), c.decoded) << zntest::Narrow(c.text);
    }
    EXPECT_EQ(DecodeEntities(L"&lt;&gt;", 3), L"&lt");  // a length cuts the reference off
}

TEST(Entities, EveryNamedReferenceOfTheTable) {
    // A sample across the table, one per group of the list.
    const struct {
        const wchar_t* name;
        unsigned value;
    } cases[] = {
        {L"nbsp", 160}, {L"yuml", 255}, {L"Yuml", 376}, {L"fnof", 402}, {L"Alpha", 913}, {L"alpha", 945},
        {L"piv", 982}, {L"bull", 8226}, {L"oline", 8254}, {L"frasl", 8260}, {L"weierp", 8472},
        {L"alefsym", 8501}, {L"crarr", 8629}, {L"lArr", 8656}, {L"larr", 8592}, {L"forall", 8704},
        {L"lang", 9001}, {L"rang", 9002}, {L"loz", 9674}, {L"diams", 9830}, {L"OElig", 338},
        {L"circ", 710}, {L"tilde", 732}, {L"zwnj", 8204}, {L"rlm", 8207}, {L"permil", 8240},
        {L"rsaquo", 8250}, {L"euro", 8364}, {L"apos", 39}, {L"Dagger", 8225}, {L"dagger", 8224},
        {L"PRIME", 8243}, {L"prime", 8242},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NamedEntityValue(c.name, static_cast<int>(std::wcslen(c.name))), c.value) << zntest::Narrow(c.name);
    }
}

// Without a name the first attribute is found, and its name is the result.
TEST(Navigation, AttributeWithoutANameGivesTheFirstAttributesName) {
    struct Case {
        const wchar_t* text;
        const wchar_t* first;
    };
    // Extra blanks before the first name are skipped, a bare attribute counts, and an element
    // without attributes gives an empty string.
    const Case cases[] = {
        {L"<a x=\"1\" y=\"2\"/>", L"x"},
        {L"<a  first='v'/>", L"first"},
        {L"<a bare other=\"1\"/>", L"bare"},
        {L"<a/>", L""},
        {L"<a></a>", L""},
    };
    for (const Case& c : cases) {
        XmlDocument document;
        document.SetText(c.text);
        ASSERT_TRUE(document.FindElement(nullptr));
        // Record 1 is the first element. The FindElement call above puts the navigation on it,
        // which attribute reads require.
        EXPECT_EQ(document.GetAttribute(1, nullptr), c.first) << zntest::Narrow(c.text);
    }
}
