#include "xml/open_tag_stack.h"

namespace Znapi {

OpenTagStack::OpenTagStack() {
    m_entries.reserve(8);
    m_entries.emplace_back();
}

void OpenTagStack::Push(const wchar_t* name, size_t length, int32_t record) {
    Entry entry;
    entry.name.assign(name, length);
    entry.record = record;
    m_entries.push_back(std::move(entry));
}

}  // namespace Znapi
