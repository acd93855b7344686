#include "tests/support/guarded_buffer.h"

#include <cstdlib>

#include "tests/support/win32.h"

namespace zntest {

GuardedBuffer::GuardedBuffer(size_t size) : m_size(size) {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    const size_t page = info.dwPageSize;
    const size_t usable = (size + page - 1) / page * page;
    m_block = VirtualAlloc(nullptr, usable + page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    DWORD previous = 0;
    if (!m_block || !VirtualProtect(static_cast<char*>(m_block) + usable, page, PAGE_NOACCESS,
                                    &previous)) {
        std::abort();  // a test without its guard would prove nothing
    }
    m_data = static_cast<unsigned char*>(m_block) + usable - size;
}

GuardedBuffer::~GuardedBuffer() { VirtualFree(m_block, 0, MEM_RELEASE); }

}  // namespace zntest
