// The encoder-chip descriptor classes with the counts the chip's structures
// have, for the tests that go through all of them.
#pragma once

#include <ostream>

#include "device/k9vtx_descriptors.h"

// One descriptor with the counts of fields, parameters and status fields its structures have. The
// total is 3 header fields plus the other two, e.g. K9VtxVidCap has 41 = 3 + 14 + 24.
struct K9VtxClass {
    const char* name;
    const Znapi::K9VtxStructDescrBase* descr;
    int numFields;
    int numParams;
    int numStatus;
};

// Lets gtest print a case by its class name.
inline void PrintTo(const K9VtxClass& c, std::ostream* os) { *os << c.name; }

// An inline variable, so every test file that includes this header shares one array.
inline const K9VtxClass kK9VtxClasses[] = {
    {"K9VtxAacEnc", &Znapi::kK9VtxAacEnc, 8, 5, 0},
    {"K9VtxAc3Enc", &Znapi::kK9VtxAc3Enc, 8, 5, 0},
    {"K9VtxAesEnc", &Znapi::kK9VtxAesEnc, 4, 1, 0},
    {"K9VtxAudCap", &Znapi::kK9VtxAudCap, 6, 2, 1},
    {"K9VtxAudEnc", &Znapi::kK9VtxAudEnc, 16, 11, 2},
    {"K9VtxMpaEnc", &Znapi::kK9VtxMpaEnc, 4, 1, 0},
    {"K9VtxChannel", &Znapi::kK9VtxChannel, 5, 1, 1},
    {"K9VtxDbyMeta", &Znapi::kK9VtxDbyMeta, 36, 33, 0},
    {"K9VtxH264Enc", &Znapi::kK9VtxH264Enc, 8, 5, 0},
    {"K9VtxHardware", &Znapi::kK9VtxHardware, 5, 0, 2},
    {"K9VtxMp2vEnc", &Znapi::kK9VtxMp2vEnc, 9, 6, 0},
    {"K9VtxSystem", &Znapi::kK9VtxSystem, 8, 1, 4},
    {"K9VtxTsMux", &Znapi::kK9VtxTsMux, 8, 3, 2},
    {"K9VtxTsPid", &Znapi::kK9VtxTsPid, 6, 0, 3},
    {"K9VtxTsProg", &Znapi::kK9VtxTsProg, 7, 4, 0},
    {"K9VtxVidCap", &Znapi::kK9VtxVidCap, 41, 14, 24},
    {"K9VtxVidEnc", &Znapi::kK9VtxVidEnc, 38, 27, 8},
};
