#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "device/fraction_constants.h"
#include "device/property_defaults.h"
#include "device/register_block_maps.h"

namespace {

// What an ordinary static object of the program sees of the tables that are
// built at start-up, while it is itself being constructed.
struct SeenAtStartUp {
    std::string firstProperty;
    std::size_t gainControlFields = 0;
    std::size_t monthNames = 0;
    int64_t fractionDenominator = 0;

    SeenAtStartUp() {
        firstProperty = Znapi::kPropertyDefaults[0].name;
        gainControlFields =
            Znapi::FindRegisterBlockMaps(Znapi::RegisterBlockKind::GainControl)->fieldNames.size();
        const auto& firmware =
            Znapi::FindRegisterBlockMaps(Znapi::RegisterBlockKind::FirmwareBuildInfo)->valueNames;
        monthNames = firmware.empty() ? 0 : firmware[0].second.size();
        fractionDenominator = Znapi::kFraction4600000000Over96.Denominator();
    }
};

const SeenAtStartUp seenAtStartUp;

}  // namespace

TEST(StartUp, TablesAreBuiltBeforeTheProgramsOwnStaticObjects) {
    EXPECT_EQ(seenAtStartUp.firstProperty, "PORT_COUNT");
    EXPECT_EQ(seenAtStartUp.gainControlFields, 27u);
    EXPECT_EQ(seenAtStartUp.monthNames, 12u);
    EXPECT_EQ(seenAtStartUp.fractionDenominator, 3);
}
