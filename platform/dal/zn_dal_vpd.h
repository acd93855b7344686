// The vital product data of a device: keyword items in sections, and raw
// bytes. Keywords and keyword values are at most 255 bytes long. The flags
// of the keyword operations choose sections: bits 0 and 1 both name the
// first, bit 2 the second.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/interface.h"
#include "platform/result_code.h"

namespace Znapi {

class ZnDal_Vpd : public IInterface {
public:
    [[nodiscard]] virtual ResultCode DeleteKeyword(int flags, const std::string& keyword) = 0;
    // value receives at most maxLength (0 to 255) bytes.
    [[nodiscard]] virtual ResultCode ReadKeyword(int flags, const std::string& keyword,
                                                 std::vector<uint8_t>& value, int maxLength) = 0;
    [[nodiscard]] virtual ResultCode WriteKeyword(int flags, const std::string& keyword,
                                                  const std::vector<uint8_t>& value) = 0;
    [[nodiscard]] virtual ResultCode ReadRaw(std::vector<uint8_t>& data, uint32_t offset,
                                             uint32_t length) = 0;
    [[nodiscard]] virtual ResultCode WriteRaw(const std::vector<uint8_t>& data,
                                              uint32_t offset) = 0;
};

}  // namespace Znapi
