/*
 * Declares the Bb2 vital-product-data part, whose five overrides each send one request on the VPD
 * channel through a driver pointer the owner supplies. It also declares VpdSectionByte, which maps
 * keyword flags to the section byte that keyword requests carry.
 */
#pragma once

#include "platform/dal/zn_dal_vpd.h"
#include "platform/xp_driver.h"

namespace Znapi {

class ZnBb2Dal_Vpd : public ZnDal_Vpd {
public:
    explicit ZnBb2Dal_Vpd(IXpDriver* driver) : m_driver(driver) {}

    [[nodiscard]] ResultCode DeleteKeyword(int flags, const std::string& keyword) override;
    [[nodiscard]] ResultCode ReadKeyword(int flags, const std::string& keyword,
                                         std::vector<uint8_t>& value, int maxLength) override;
    [[nodiscard]] ResultCode WriteKeyword(int flags, const std::string& keyword,
                                          const std::vector<uint8_t>& value) override;
    // data is replaced only when the read succeeds, and a length above INT_MAX gives
    // ResultInvalidArg.
    [[nodiscard]] ResultCode ReadRaw(std::vector<uint8_t>& data, uint32_t offset,
                                     uint32_t length) override;
    [[nodiscard]] ResultCode WriteRaw(const std::vector<uint8_t>& data, uint32_t offset) override;

private:
    IXpDriver* m_driver;  // owned by the ZnBb2Dal
};

// The section byte that the keyword operations send for their flags.
uint8_t VpdSectionByte(int flags);

}  // namespace Znapi
