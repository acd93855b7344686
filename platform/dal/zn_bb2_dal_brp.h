#pragma once

#include "platform/dal/zn_dal_brp.h"
#include "platform/xp_driver.h"

namespace Znapi {

class ZnBb2Dal_Brp : public ZnDal_Brp {
public:
    // Both limits start unset (-1): Execute refuses until SetLimits.
    explicit ZnBb2Dal_Brp(IXpDriver* driver) : m_driver(driver) {}

    [[nodiscard]] ResultCode Execute(const std::vector<BrpRequest>& requests,
                                     std::vector<BrpReply>& replies) override;
    [[nodiscard]] ResultCode ExecuteNoReplies(const std::vector<BrpRequest>& requests) override;
    void SetLimits(int replyLimit, int costLimit) override;

private:
    int m_replyLimit = -1;
    int m_costLimit = -1;
    IXpDriver* m_driver;  // owned by the ZnBb2Dal
};

}  // namespace Znapi
