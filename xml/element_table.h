// The element index of a document: one record per element, kept in segments
// of 65536 records, so that growing copies at most the last segment and never
// the whole index. Full segments stay where they are; the records of the last
// one move when it grows, so a reference to a record lasts only until the
// table next grows.
#pragma once

#include <cstdint>

namespace Znapi {

// Positions and lengths count UTF-16 units of the document text. The tag
// lengths and the level have fields of their own, so that very long tags and
// very deep nesting cannot overflow into each other.
struct ElementRecord {
    int32_t start;           // the "<" of the start tag
    int32_t length;          // start tag to the end of the end tag
    int32_t startTagLength;
    int32_t endTagLength;    // 0 without an end tag
    uint32_t flags;          // XmlElementFlags
    int32_t level;           // 0 for top-level elements
    int32_t parent;          // 0 for top-level elements
    int32_t firstChild;      // 0 when none
    int32_t nextSibling;     // 0 for the last child
    int32_t prevSibling;     // for the first child: the last child
};

class ElementTable {
public:
    static constexpr int32_t kSegmentShift = 16;
    static constexpr int32_t kSegmentRecords = 1 << kSegmentShift;

    ElementTable() = default;
    ~ElementTable();
    ElementTable(const ElementTable&) = delete;
    ElementTable& operator=(const ElementTable&) = delete;

    // Number of records addressable.
    int32_t Size() const { return m_size; }

    // Grows towards newSize, by at most one segment per call. The records of
    // the last segment move (those of full segments do not). False when
    // memory ran out; the records in use are then kept. New records are not
    // written: whoever takes one writes all of it.
    bool Grow(int32_t newSize);

    // Frees every segment: the size becomes 0.
    void Clear();

    ElementRecord& operator[](int32_t index) {
        return m_segments[index >> kSegmentShift][index & (kSegmentRecords - 1)];
    }
    const ElementRecord& operator[](int32_t index) const {
        return m_segments[index >> kSegmentShift][index & (kSegmentRecords - 1)];
    }

private:
    ElementRecord** m_segments = nullptr;
    int32_t m_size = 0;
    int32_t m_capacity = 0;  // of the segment-pointer array
};

}  // namespace Znapi
