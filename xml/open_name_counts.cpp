#include "xml/open_name_counts.h"

#include "xml/ascii.h"
#include "xml/char_classes.h"

namespace Znapi {
namespace {

constexpr uint64_t kHashStart = 14695981039346656037ull;  // 64-bit FNV-1a
constexpr uint64_t kHashStep = 1099511628211ull;

// Hashes a name one character at a time in the form the comparison sees it:
// under IgnoreCase, ASCII letters fold until the first character beyond
// ASCII, which every later character must then match exactly.
class ComparableHash {
public:
    explicit ComparableHash(bool ignoreCase) : m_fold(ignoreCase) {}

    void Add(wchar_t c) {
        const wchar_t compared = m_fold ? FoldAscii(c) : c;
        if (c >= 128) m_fold = false;
        m_hash = (m_hash ^ static_cast<uint16_t>(compared)) * kHashStep;
    }
    uint64_t Value() const { return m_hash; }

private:
    bool m_fold;
    uint64_t m_hash = kHashStart;
};

}  // namespace

void OpenNameCounts::Count(const wchar_t* name, size_t length, int32_t delta) {
    ComparableHash hash(m_ignoreCase);
    for (size_t i = 0;; ++i) {
        const wchar_t c = i < length ? name[i] : L'\0';
        // Where a token equal to the name's start may end within the name. A
        // form whose count falls to 0 keeps its entry: the same names come and
        // go all through a document.
        if (CharIs(c, CharEndsComparedName)) m_counts[hash.Value()] += delta;
        if (c == L'\0') return;  // the name's end, as the comparison reads it
        hash.Add(c);
    }
}

bool OpenNameCounts::MayBeOpen(const wchar_t* token, size_t length) const {
    ComparableHash hash(m_ignoreCase);
    for (size_t i = 0; i < length; ++i) hash.Add(token[i]);
    const auto counted = m_counts.find(hash.Value());
    return counted != m_counts.end() && counted->second > 0;
}

}  // namespace Znapi
