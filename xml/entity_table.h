// The hashed table of named character references (data in entity_table.cpp).
#pragma once

namespace Znapi {

constexpr int kEntityBucketCount = 130;

// Each bucket is a list of entries "LCCCCname" (name length, code point,
// name) ended by an empty entry.
extern const wchar_t* const* const kEntityBuckets[kEntityBucketCount];

}  // namespace Znapi
