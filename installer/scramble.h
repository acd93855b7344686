// The pairwise scrambling of stored payload resources.
//
// Stored form: each full pair of bytes at an even offset is exchanged, then its
// first byte is combined with the key's first byte and its second byte with
// the key's second byte (exclusive or). The last byte of an odd length is not
// part of a pair and is stored as it is.
#pragma once

#include <cstddef>

#include "installer/payload_key.h"

void UnscramblePayload(unsigned char* data, size_t size, PayloadKey key);
void ScramblePayload(unsigned char* data, size_t size, PayloadKey key);
