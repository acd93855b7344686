// Random well-formed documents for differential and round-trip tests, and
// the seed they are made from.
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace zntest {

// The seed of a randomised test: ZN_TEST_SEED when set, otherwise new each
// run. The test prints it so that a failure can be repeated.
uint32_t TestSeed();

class DocumentGenerator {
public:
    explicit DocumentGenerator(uint32_t seed) : m_random(seed) {}

    // A well-formed document: one root element with nested elements,
    // attributes in both quote styles, text with references, CDATA sections,
    // comments and processing instructions. No tabs or CR, which a reader
    // would normalise.
    std::wstring Document();

    // Random markup-heavy text that is mostly not well formed.
    std::wstring Garbage(size_t maxLength);

    uint32_t Below(uint32_t bound) { return std::uniform_int_distribution<uint32_t>(0, bound - 1)(m_random); }

private:
    void Element(std::wstring& out, int depth);
    std::wstring AttributeValue(wchar_t quote);
    std::wstring Text();
    std::wstring CData();
    std::wstring Misc();

    std::mt19937 m_random;
};

}  // namespace zntest
