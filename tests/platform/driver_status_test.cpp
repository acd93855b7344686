/*
 * Checks that MapDriverStatus turns each listed driver status into its fixed result code and every
 * other value into ResultInternal. It also checks that IsDriverStatus tells driver statuses from
 * system error codes by the customer bit alone.
 */
#include "platform/driver_status.h"

#include <gtest/gtest.h>

namespace {

using namespace Znapi;

TEST(MapDriverStatus, MapsEveryListedStatus) {
    struct Case {
        uint32_t status;
        ResultCode result;
    };
    // Each status is paired with the code expected for it. Some codes are shared, such as
    // 0xE0000005 and 0xE0000010 both giving 4119, so the mapping is not one-to-one.
    const Case cases[] = {
        {0xE0000002, 4127}, {0xE0000003, 4121}, {0xE0000023, 4121}, {0xE0000004, 4140},
        {0xE0000005, 4119}, {0xE0000010, 4119}, {0xE0000006, 4118}, {0xE000001F, 4118},
        {0xE0000007, 4157}, {0xE0000008, 4223}, {0xE0000009, 4156}, {0xE000000A, 4104},
        {0xE000000B, 4227}, {0xE0000012, 4227}, {0xE000000C, 4230}, {0xE000000F, 4312},
        {0xE0000011, 4244}, {0xE0000013, 4125}, {0xE0000014, 4097}, {0xE0000015, 4255},
        {0xE0000017, 4318}, {0xE0000018, 4266}, {0xE0000019, 4147}, {0xE000001A, 4250},
        {0xE000001B, 4250}, {0xE000001C, 4108}, {0xE000001E, 4108}, {0xE0000022, 4111},
        {0xE0000024, 4099}, {0xE0000025, 4378},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MapDriverStatus(c.status), c.result) << std::hex << c.status;
    }
}

TEST(MapDriverStatus, AnythingElseIsInternal) {
    // The six gaps of the listed range, its neighbours, and other values.
    for (uint32_t status : {0xE000000Du, 0xE000000Eu, 0xE0000016u, 0xE000001Du, 0xE0000020u,
                            0xE0000021u, 0xE0000000u, 0xE0000001u, 0xE0000026u, 0xE00000FFu,
                            0x20000006u, 0x60000006u, 0x00000006u, 0u, 0xFFFFFFFFu}) {
        EXPECT_EQ(MapDriverStatus(status), ResultInternal) << std::hex << status;
    }
}

TEST(DriverStatus, IsToldApartByTheCustomerBit) {
    EXPECT_TRUE(IsDriverStatus(0xE0000006));
    // 0x20000000 alone passes and 0xC0000001 fails, so only bit 29 decides, not the two top bits.
    EXPECT_TRUE(IsDriverStatus(0x20000000));
    EXPECT_FALSE(IsDriverStatus(31));    // ERROR_GEN_FAILURE
    EXPECT_FALSE(IsDriverStatus(1450));  // ERROR_NO_SYSTEM_RESOURCES
    EXPECT_FALSE(IsDriverStatus(0xC0000001));
}

}  // namespace
