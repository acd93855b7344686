// The two-byte key of the scrambled payload resources. Its value is a build
// setting (ZN_PAYLOAD_KEY) shared with the step that scrambles the resources.
#pragma once

#if !defined(ZN_PAYLOAD_KEY1) || !defined(ZN_PAYLOAD_KEY2)
#error "ZN_PAYLOAD_KEY1 and ZN_PAYLOAD_KEY2 come from the build (ZN_PAYLOAD_KEY)"
#endif

struct PayloadKey {
    unsigned char first;
    unsigned char second;
};

inline constexpr PayloadKey kPayloadKey = {ZN_PAYLOAD_KEY1, ZN_PAYLOAD_KEY2};
