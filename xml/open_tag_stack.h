// The names of the elements open during a parse, innermost on top.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Znapi {

class OpenTagStack {
public:
    struct Entry {
        std::wstring name;
        int32_t record = 0;  // the open element's record
    };

    OpenTagStack();

    // Index of the top entry; 0 when empty (entry 0 is never used).
    int32_t Top() const { return static_cast<int32_t>(m_entries.size()) - 1; }
    const Entry& At(int32_t index) const { return m_entries[index]; }

    void Push(const wchar_t* name, size_t length, int32_t record);
    void Pop() { m_entries.pop_back(); }
    void Clear() { m_entries.resize(1); }

private:
    std::vector<Entry> m_entries;
};

}  // namespace Znapi
