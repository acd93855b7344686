// The hashed table of encoding names (data in encoding_name_table.cpp).
#pragma once

namespace Znapi {

constexpr int kEncodingBucketCount = 155;

// Each bucket is a list of entries "LLCCCCCname" (name length, code page,
// lower-case name) ended by an empty entry.
extern const wchar_t* const* const kEncodingBuckets[kEncodingBucketCount];

}  // namespace Znapi
