// Ill-formed and random input: the parse never crashes and always leaves an
// index that describes the text.
#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"
#include "tests/xml/document_generator.h"
#include "tests/xml/index_check.h"
#include "xml/xml_document.h"

using namespace Znapi;

namespace {

// Parses, checks the index, and reads every element's name and attributes.
void ParseAndCheck(const std::wstring& text, uint32_t flags = 0) {
    // Flags are set before SetText so that they apply to this parse.
    XmlDocument document;
    document.SetFlags(flags);
    document.SetText(text.c_str());
    // IndexFault returns an empty string when the index matches the text. The failure message
    // prints the input quoted so that control characters are visible.
    const std::string fault = zntest::IndexFault(document);
    ASSERT_EQ(fault, "") << testing::PrintToString(zntest::Narrow(text));
    // The notes stop growing once past their limit, as the ResultNotes tests show. The extra 200
    // allows for the one note that may cross it.
    ASSERT_LT(document.ResultNotes().size(), 1000u + 200u);
    document.FindElement(nullptr);
    // These calls only have to not crash; their results are not checked.
    for (int32_t i = 0; i < document.ElementCount(); ++i) {
        document.GetTagName(i);
        document.GetAttribute(i, L"x");
        document.GetAttribute(i, nullptr);
    }
    XmlDocument notes;
    notes.SetText(document.ResultNotes().c_str());
    // The notes must themselves parse without DocIllFormed on element 0, which holds whatever
    // characters the input contained.
    ASSERT_FALSE(notes.Element(0)->flags & DocIllFormed) << zntest::Narrow(document.ResultNotes());
}

}  // namespace

TEST(Robustness, RandomMarkup) {
    const uint32_t seed = zntest::TestSeed();
    std::cout << "seed " << seed << " (set ZN_TEST_SEED to repeat)\n";
    zntest::DocumentGenerator generator(seed);
    for (int i = 0; i < 3000; ++i) {
        ParseAndCheck(generator.Garbage(120), i % 2 ? static_cast<uint32_t>(IgnoreCase) : 0u);
        // A failed ASSERT inside ParseAndCheck only returns from the helper. This check is what
        // stops the loop.
        if (HasFatalFailure()) return;
    }
}

TEST(Robustness, EveryPrefixAndMutationOfGeneratedDocuments) {
    const uint32_t seed = zntest::TestSeed();
    std::cout << "seed " << seed << " (set ZN_TEST_SEED to repeat)\n";
    zntest::DocumentGenerator generator(seed);
    static const wchar_t kMarkup[] = L"<>/!-[]?'\"= &;";
    for (int i = 0; i < 40; ++i) {
        const std::wstring text = generator.Document().substr(0, 400);
        // Every length from 0 to the full text is parsed, so the cut falls inside each tag,
        // comment and reference in turn.
        for (size_t length = 0; length <= text.size(); ++length) {
            ParseAndCheck(text.substr(0, length));
            if (HasFatalFailure()) return;
        }
        for (int m = 0; m < 50; ++m) {
            std::wstring mutated = text;
            const size_t at = generator.Below(static_cast<uint32_t>(mutated.size()) + 1);
            // The "- 1" removes the terminating null from the count. That leaves 14 markup
            // characters to choose from, and the null is never inserted.
            const wchar_t c = kMarkup[generator.Below(sizeof kMarkup / sizeof kMarkup[0] - 1)];
            // Insertion may happen at the very end. Replacement and erasure skip when `at` equals
            // the size.
            switch (generator.Below(3)) {
            case 0: mutated.insert(at, 1, c); break;
            case 1: if (at < mutated.size()) mutated[at] = c; break;
            default: if (at < mutated.size()) mutated.erase(at, 1); break;
            }
            ParseAndCheck(mutated);
            if (HasFatalFailure()) return;
        }
    }
}

TEST(Robustness, MalformedShapes) {
    const wchar_t* const cases[] = {
        L"<", L"<<<<", L">", L"</", L"</>", L"<a/", L"<a x='", L"<a x=\"1", L"<a x=", L"<!", L"<!-", L"<!--",
        L"<!---->", L"<![", L"<![C", L"<![CDATA[]]", L"<!D", L"<!DOCTYPE", L"<!DOCTYPE [<", L"<!DOCTYPE [<!",
        L"<!DOCTYPE [<!E", L"<!DOCTYPE [<!-", L"<!DOCTYPE [<!--", L"<!DOCTYPE [<?", L"<!DOCTYPE [<x", L"<?", L"<?x?",
        L"</a></b></c>", L"<a></b></c></a>", L"<a><b><c></b></a>", L"<a><b></a></b>", L"<a/></a>", L"<a =1/>",
        L"<a ='1'/>", L"<a '1'/>", L"<a x=1 y=2>", L"<a></a><b></b></a>", L"<a>\0</a>", L"&;&#;&#x;<a>&</a>",
        L"<a><!DOCTYPE x></a>", L"<a><b/></a><c><d></c>",
    };
    for (const wchar_t* text : cases) {
        ParseAndCheck(text);
        // A case such as "<a>\0</a>" is passed as a C string, so the parser sees only "<a>".
        ParseAndCheck(text, IgnoreCase);
    }
}
