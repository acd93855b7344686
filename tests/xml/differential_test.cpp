// This class's view of generated well-formed documents against the system's
// XML reader.
#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"
#include "tests/xml/document_generator.h"
#include "tests/xml/index_check.h"
#include "tests/xml/reference_parser.h"
#include "tests/xml/xml_view.h"
#include "xml/xml_document.h"

using namespace Znapi;

// Checks that the system reader parses a small document into root a with one child and text t, and
// that it rejects an unclosed element and a raw < in an attribute value; without the reader the
// test is skipped.
TEST(Differential, ReferenceReaderIsAvailableAndStrict) {
    const zntest::ReferenceDocument good = zntest::ReadWithReferenceParser(std::wstring(L"<a x='1'>t<b/></a>"));
    if (!good.available) GTEST_SKIP() << "the system XML reader is not available";
    EXPECT_TRUE(good.wellFormed);
    EXPECT_EQ(good.root.name, L"a");
    ASSERT_EQ(good.root.children.size(), 1u);
    EXPECT_EQ(good.root.text, L"t");
    EXPECT_FALSE(zntest::ReadWithReferenceParser(std::wstring(L"<a><b></a>")).wellFormed);
    EXPECT_FALSE(zntest::ReadWithReferenceParser(std::wstring(L"<a x='<'/>")).wellFormed);
}

TEST(Differential, GeneratedDocumentsReadAsTheSystemReaderReadsThem) {
    const uint32_t seed = zntest::TestSeed();
    std::cout << "seed " << seed << " (set ZN_TEST_SEED to repeat)\n";
    zntest::DocumentGenerator generator(seed);
    int compared = 0;
    for (int i = 0; i < 300; ++i) {
        const std::wstring text = generator.Document();
        const zntest::ReferenceDocument reference = zntest::ReadWithReferenceParser(text);
        // GTEST_SKIP returns from the test, so the count below is checked only when the reader was
        // available for every document.
        if (!reference.available) GTEST_SKIP() << "the system XML reader is not available";
        // A failure here lies in the generator, not in the class under test: every generated
        // document must be well formed.
        ASSERT_TRUE(reference.wellFormed) << "generator made an ill-formed document: " << zntest::Narrow(reference.error)
                                          << "\n" << zntest::Narrow(text);
        XmlDocument document;
        ASSERT_TRUE(document.SetText(text.c_str())) << zntest::Narrow(document.ResultNotes()) << "\n"
                                                    << zntest::Narrow(text);
        EXPECT_EQ(document.ResultNotes(), L"");
        ASSERT_EQ(zntest::IndexFault(document), "") << zntest::Narrow(text);
        // The comparison starts from the first top-level element, on which FindElement with no
        // name puts the navigation.
        ASSERT_TRUE(document.FindElement(nullptr));
        const std::string fault = zntest::CompareWithReference(document, document.CurrentElement(), reference.root);
        ASSERT_EQ(fault, "") << zntest::Narrow(text);
        ++compared;
    }
    EXPECT_EQ(compared, 300);
}
