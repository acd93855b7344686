// Flag words shared by the document, its file and its element records.
#pragma once

#include <cstdint>

namespace Znapi {

// The flags word of a document and of its file.
enum XmlDocumentFlags : uint32_t {
    BomUtf16Le = 0x1,
    BomUtf8 = 0x4,
    IgnoreCase = 0x8,
    ReadFileMode = 0x10,
    WriteFileMode = 0x20,
    AppendFileMode = 0x40,
    BomUtf16Be = 0x80,
};

constexpr uint32_t kBomFlags = BomUtf16Le | BomUtf8 | BomUtf16Be;
constexpr uint32_t kFileModeFlags = ReadFileMode | WriteFileMode | AppendFileMode;

// Flags of an element record.
enum XmlElementFlags : uint32_t {
    ElemFree = 0x20000,           // on the free list of streaming write
    ElemFirstChild = 0x80000,     // first child of its parent
    ElemUnended = 0x100000,       // start tag with no end tag
    ElemContainsError = 0x200000, // an ill-formed part lies inside
    DocIllFormed = 0x800000,      // record 0 only
};

// Types of the current node of the navigation.
enum XmlNodeType : int {
    NodeNone = 0,
    NodeElement = 1,
    NodeProcessingInstruction = 16,
};

}  // namespace Znapi
