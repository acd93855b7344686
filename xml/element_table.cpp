/*
 * Keeps element records in segments of kSegmentRecords, reached through a pointer array that grows
 * when needed. Grow adds at most one segment per call. Before opening a new segment it fills the
 * last one out to full size. The new last segment holds exactly the records in use, so growing
 * inside it reallocates and copies only that segment. Clear frees every segment and the pointer
 * array.
 */
#include "xml/element_table.h"

#include <cstring>
#include <new>

namespace Znapi {

ElementTable::~ElementTable() {
    Clear();
}

void ElementTable::Clear() {
    if (m_size > 0) {
        // The segment count follows from the size: 65537 records give (65536 >> 16) = 1 as the
        // last index, so segments 0 and 1 are freed.
        for (int32_t s = 0; s <= (m_size - 1) >> kSegmentShift; ++s) delete[] m_segments[s];
    }
    delete[] m_segments;
    m_segments = nullptr;
    m_size = 0;
    m_capacity = 0;
}

bool ElementTable::Grow(int32_t newSize) {
    if (newSize <= m_size) return true;
    const int32_t lastSegment = m_size == 0 ? 0 : (m_size - 1) >> kSegmentShift;
    int32_t newSegment = (newSize - 1) >> kSegmentShift;
    // One call adds at most one segment.
    if (newSegment > lastSegment + 1) {
        newSegment = lastSegment + 1;
        newSize = (lastSegment + 2) * kSegmentRecords;
    }

    if (newSegment >= m_capacity) {
        // Leaves spare pointer slots, so most new segments need no reallocation of the array.
        const int32_t capacity = 2 * newSegment + 4;
        ElementRecord** segments = new (std::nothrow) ElementRecord*[capacity]();
        if (!segments) return false;
        if (m_size > 0) std::memcpy(segments, m_segments, (lastSegment + 1) * sizeof(ElementRecord*));
        delete[] m_segments;
        m_segments = segments;
        m_capacity = capacity;
    }

    const int32_t usedInLast = m_size - lastSegment * kSegmentRecords;
    // A failed allocation below leaves m_size already covering the full segment, so records in use
    // are kept.
    if (newSegment > lastSegment && usedInLast < kSegmentRecords) {
        // The segment before a new one is always full.
        ElementRecord* full = new (std::nothrow) ElementRecord[kSegmentRecords];
        if (!full) return false;
        if (usedInLast > 0) {
            std::memcpy(full, m_segments[lastSegment], usedInLast * sizeof(ElementRecord));
            delete[] m_segments[lastSegment];
        }
        m_segments[lastSegment] = full;
        m_size = (lastSegment + 1) * kSegmentRecords;
    }

    // Only the records past the full segments are allocated. Growing from 100 to 150 makes a
    // 150-record segment and copies the first 100 into it.
    const int32_t records = newSize - newSegment * kSegmentRecords;
    ElementRecord* segment = new (std::nothrow) ElementRecord[records];
    if (!segment) return false;
    // An empty table has no segment 0 to copy from.
    if (newSegment == lastSegment && m_size > 0) {
        std::memcpy(segment, m_segments[lastSegment], usedInLast * sizeof(ElementRecord));
        delete[] m_segments[lastSegment];
    }
    m_segments[newSegment] = segment;
    m_size = newSize;
    return true;
}

}  // namespace Znapi
