// One conversion job: a block of text from one encoding to another, or the
// place where a block read from a file may be cut without splitting a
// character.
#pragma once

#include <cstddef>
#include <string>

namespace Znapi {

class TextConverter {
public:
    // `sourceLength` counts source units: bytes for byte encodings, 16-bit
    // units for UTF-16 (1200), 32-bit units for UTF-32 (65005).
    TextConverter(const wchar_t* sourceName, const void* source, size_t sourceLength);

    // Room in the output, in target units, for the next Convert; 0 to count.
    void SetCapacity(size_t units) { m_capacityOrResult = units; }
    // Units produced (or needed) by the last Convert.
    size_t Result() const { return m_capacityOrResult; }
    // A character had no form in the target code page.
    bool UsedDefault() const { return m_usedDefault != 0; }
    // Characters that were not valid (unpaired surrogates, values beyond
    // U+10FFFF) and were replaced by "?".
    size_t Replaced() const { return m_replaced; }

    // Converts to the target encoding (a non-null name replaces the target
    // name first). Returns the units produced, or with a null output and a
    // capacity of 0 the units needed; 0 when the conversion cannot be made or
    // the output is too small.
    int Convert(void* output, const wchar_t* targetName = nullptr);

    // Sets `cutBytes` to the bytes to drop from the end of the block so that
    // it ends on a character boundary. False when no safe cut was found.
    bool FindCutPoint(size_t& cutBytes);

    // Bytes of one unit of a code page's text: 4 for UTF-32, 2 for UTF-16,
    // otherwise 1.
    static size_t UnitWidth(int codePage);

private:
    int Utf32ToUtf8(unsigned char* output);
    int Utf32ToUtf16(wchar_t* output);
    int Utf16ToUtf32(unsigned* output);
    int Utf8ToUtf32(unsigned* output);
    int Utf16ToMultiByte(int targetPage, const wchar_t* source, size_t units, char* output);
    int MultiByteToOther(int sourcePage, int targetPage, char* output);
    bool FindMultiByteCut(int codePage, size_t& cutBytes) const;
    size_t FindUtf8Cut() const;
    size_t FindUtf7Cut() const;

    std::wstring m_targetName;
    std::wstring m_sourceName;
    const void* m_source;
    size_t m_sourceLength;
    size_t m_capacityOrResult = 0;
    int m_usedDefault = 0;
    size_t m_replaced = 0;
};

}  // namespace Znapi
