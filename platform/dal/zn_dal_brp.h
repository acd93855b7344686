// Batched device requests: many small bus and value requests in one driver
// call, checked record by record against two limits that the caller sets.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/interface.h"
#include "platform/result_code.h"

namespace Znapi {

// One request; only the fields of its type are used.
struct BrpRequest {
    int Type = 0;  // 1 to 5
    // Type 1: a bus transfer that writes WriteData and reads back ReadCount
    // bytes; Mode 1 to 4.
    uint32_t Address = 0;
    int Mode = 0;
    int ReadCount = 0;
    std::vector<uint8_t> WriteData;
    // Types 2 to 5: value requests (A for all, B for 2, 4 and 5, C for 4;
    // Flag for 2 and 4).
    uint32_t ValueA = 0;
    uint32_t ValueB = 0;
    uint32_t ValueC = 0;
    bool Flag = false;
};

// One reply per request, in request order. Fields a type does not use are 0
// or empty.
struct BrpReply {
    int Type = 0;
    // The device's status byte plus one (0: the request has no status).
    int Status = 0;
    std::vector<uint8_t> Data;
    uint32_t Value2 = 0;  // of a type-2 request
    uint32_t Value3 = 0;  // of a type-3 request
};

class ZnDal_Brp : public IInterface {
public:
    // ResultNotInitialised until both limits are positive; ResultNotImplemented
    // for a type outside 1 to 5; ResultInvalidRequest for a type-1 request
    // with a bad mode or read count, or one that the batch cannot carry;
    // ResultBufTooSmall for a record over a limit or a batch over what one
    // driver call can carry; ResultInternal when the reply falls short.
    [[nodiscard]] virtual ResultCode Execute(const std::vector<BrpRequest>& requests,
                                             std::vector<BrpReply>& replies) = 0;
    [[nodiscard]] virtual ResultCode ExecuteNoReplies(const std::vector<BrpRequest>& requests) = 0;
    // The largest reply (bytes) and the largest cost of one record.
    virtual void SetLimits(int replyLimit, int costLimit) = 0;
};

}  // namespace Znapi
