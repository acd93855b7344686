// The IO-configuration table's data, in table order: the ten groups, the
// boolean groups and their two values, then the values and sub-values.
#include "device/io_config_table.h"

#include "device/name_lookup.h"

namespace Znapi {
namespace {

// Room for the longest child list, the 21 names of HDSDI. Slots a row leaves unwritten are
// zero-initialized to nullptr, which ChildPositions skips, and a row with more than 21 names fails
// to compile.
constexpr int kMaxChildren = 21;

// One row as written in the source: its children name other rows by their names, and
// BuildIoConfigTable turns those names into table positions.
struct IoConfigRow {
    const char* name;
    int capability;
    bool isBoolean;
    bool isGroup;
    bool firstFlag;
    bool secondFlag;
    // Fixed length so that every row has the same type; only the leading non-null entries are
    // names.
    const char* children[kMaxChildren];
};

// A row's index here is its position in kIoConfigTable and the number its parents' children sets
// hold, so inserting or moving a row changes the position of every row after it. The ten groups
// take positions 0 to 9, the eight boolean groups 10 to 17, TRUE and FALSE 18 and 19, and IODIR's
// children DISABLED to OUTPUT 20 to 25, while DISABLED's capability is 52. INPUT, INTINPUT,
// INTOUTPUT, MONITOR and OUTPUT list their own name first, so INPUT's set holds 21 (itself) and 26
// (SHAREDANT).
constexpr IoConfigRow kIoConfigRows[] = {
    // name, capability, boolean, group, first flag, second flag, children
    {"IODIR", -1, false, true, false, false,
     {"DISABLED", "INPUT", "INTINPUT", "INTOUTPUT", "MONITOR", "OUTPUT"}},
    {"IOSTD", -1, false, true, false, false,
     {"12GSDI", "3GSDI", "6GSDI", "ASI", "AVENC", "NORVEXST", "DEMOD", "GPSTIME", "HDMI",
      "HDSDI", "IFADC", "IP", "MOD", "PHASENOISE", "RS422", "SDIRX", "SDI", "SPI", "SPISDI"}},
    {"IODOWNSCALE", -1, false, true, false, false, {"SCALE_12GTO3G", "SCALE_BYPASS"}},
    {"PWRMODE", -1, false, true, false, false, {"MODHQ", "LOWPWR"}},
    {"RFCLKSEL", -1, false, true, false, false, {"RFCLKEXT", "RFCLKINT"}},
    {"SPICLKSEL", -1, false, true, false, false, {"SPICLKEXT", "SPICLKINT"}},
    {"SPIMODE", -1, false, true, false, false,
     {"SPIFIXEDCLK", "SPIDVBMODE", "SPISER8B", "SPISER10B"}},
    {"SPISTD", -1, false, true, false, false, {"SPILVDS1", "SPILVDS2", "SPILVTTL"}},
    {"TSRATESEL", -1, false, true, false, false,
     {"EXTTSRATE", "EXTRATIO", "INTTSRATE", "LOCK2INP"}},
    {"TODREFSEL", -1, false, true, false, false, {"TODREF_INTERNAL", "TODREF_STEADYCLOCK"}},

    {"AUTOBFGEN", 28, true, false, true, false, {"TRUE", "FALSE"}},
    {"BW", 29, true, false, true, false, {"TRUE", "FALSE"}},
    {"DMATESTMODE", 30, true, false, true, false, {"TRUE", "FALSE"}},
    {"FAILSAFE", 31, true, false, true, false, {"TRUE", "FALSE"}},
    {"FRACMODE", 32, true, false, true, false, {"TRUE", "FALSE"}},
    {"GENLOCKED", 33, true, false, true, false, {"TRUE", "FALSE"}},
    {"GENREF", 34, true, false, true, false, {"TRUE", "FALSE"}},
    {"SWS2APSK", 35, true, false, true, false, {"TRUE", "FALSE"}},
    {"TRUE", -1, true, false, true, true, {}},
    {"FALSE", -1, true, false, true, true, {}},

    {"DISABLED", 52, false, false, true, false, {}},
    {"INPUT", 53, false, false, true, true, {"INPUT", "SHAREDANT"}},
    {"INTINPUT", 54, false, false, true, true, {"INTINPUT"}},
    {"INTOUTPUT", 55, false, false, true, true,
     {"INTOUTPUT", "DBLBUF", "LOOPS2L3", "LOOPS2TS", "LOOPTHR"}},
    {"MONITOR", 56, false, false, true, true, {"MONITOR"}},
    {"OUTPUT", 57, false, false, true, true,
     {"OUTPUT", "DBLBUF", "LOOPS2L3", "LOOPS2TS", "LOOPTHR"}},
    {"SHAREDANT", 58, false, false, false, true, {}},
    {"DBLBUF", 59, false, false, false, true, {}},
    {"LOOPS2L3", 60, false, false, false, true, {}},
    {"LOOPS2TS", 61, false, false, false, true, {}},
    {"LOOPTHR", 62, false, false, false, true, {}},

    {"12GSDI", 84, false, false, true, false,
     {"2160P50", "2160P50B", "2160P59_94", "2160P59_94B", "2160P60", "2160P60B"}},
    {"3GSDI", 85, false, false, true, false,
     {"1080P50", "1080P50B", "1080P59_94", "1080P59_94B", "1080P60", "1080P60B"}},
    {"6GSDI", 86, false, false, true, false,
     {"2160P23_98", "2160P24", "2160P25", "2160P29_97", "2160P30"}},
    {"ASI", 87, false, false, true, false, {}},
    {"AVENC", 88, false, false, true, false, {}},
    {"NORVEXST", 89, false, false, true, false, {}},
    {"DEMOD", 90, false, false, true, false, {}},
    {"GPSTIME", 91, false, false, true, false, {}},
    {"HDMI", 92, false, false, true, false, {}},
    {"HDSDI", 93, false, false, true, false,
     {"1080I50", "1080I59_94", "1080I60", "1080P23_98", "1080P24", "1080P25", "1080P29_97",
      "1080P30", "1080PSF23_98", "1080PSF24", "1080PSF25", "1080PSF29_97", "1080PSF30",
      "720P23_98", "720P24", "720P25", "720P29_97", "720P30", "720P50", "720P59_94",
      "720P60"}},
    {"IFADC", 94, false, false, true, false, {}},
    {"IP", 95, false, false, true, false, {}},
    {"MOD", 96, false, false, true, false, {}},
    {"PHASENOISE", 97, false, false, true, false, {}},
    {"RS422", 98, false, false, true, false, {}},
    {"SDIRX", 99, false, false, true, false, {}},
    {"SDI", 100, false, false, true, false, {"525I59_94", "625I50"}},
    {"SPI", 101, false, false, true, false, {}},
    {"SPISDI", 102, false, false, true, false, {"SPI525I59_94", "SPI625I50"}},

    {"2160P50", 103, false, false, false, true, {}},
    {"2160P50B", 104, false, false, false, true, {}},
    {"2160P59_94", 105, false, false, false, true, {}},
    {"2160P59_94B", 106, false, false, false, true, {}},
    {"2160P60", 107, false, false, false, true, {}},
    {"2160P60B", 108, false, false, false, true, {}},
    {"1080P50", 109, false, false, false, true, {}},
    {"1080P50B", 110, false, false, false, true, {}},
    {"1080P59_94", 111, false, false, false, true, {}},
    {"1080P59_94B", 112, false, false, false, true, {}},
    {"1080P60", 113, false, false, false, true, {}},
    {"1080P60B", 114, false, false, false, true, {}},
    {"2160P23_98", 115, false, false, false, true, {}},
    {"2160P24", 116, false, false, false, true, {}},
    {"2160P25", 117, false, false, false, true, {}},
    {"2160P29_97", 118, false, false, false, true, {}},
    {"2160P30", 119, false, false, false, true, {}},
    {"1080I50", 120, false, false, false, true, {}},
    {"1080I59_94", 121, false, false, false, true, {}},
    {"1080I60", 122, false, false, false, true, {}},
    {"1080P23_98", 123, false, false, false, true, {}},
    {"1080P24", 124, false, false, false, true, {}},
    {"1080P25", 125, false, false, false, true, {}},
    {"1080P29_97", 126, false, false, false, true, {}},
    {"1080P30", 127, false, false, false, true, {}},
    {"1080PSF23_98", 128, false, false, false, true, {}},
    {"1080PSF24", 129, false, false, false, true, {}},
    {"1080PSF25", 130, false, false, false, true, {}},
    {"1080PSF29_97", 131, false, false, false, true, {}},
    {"1080PSF30", 132, false, false, false, true, {}},
    {"720P23_98", 133, false, false, false, true, {}},
    {"720P24", 134, false, false, false, true, {}},
    {"720P25", 135, false, false, false, true, {}},
    {"720P29_97", 136, false, false, false, true, {}},
    {"720P30", 137, false, false, false, true, {}},
    {"720P50", 138, false, false, false, true, {}},
    {"720P59_94", 139, false, false, false, true, {}},
    {"720P60", 140, false, false, false, true, {}},
    {"525I59_94", 141, false, false, false, true, {}},
    {"625I50", 142, false, false, false, true, {}},
    {"SPI525I59_94", 143, false, false, false, true, {}},
    {"SPI625I50", 144, false, false, false, true, {}},

    {"SCALE_12GTO3G", 145, false, false, true, false, {}},
    {"SCALE_BYPASS", 146, false, false, true, false, {}},
    {"MODHQ", 147, false, false, true, false, {}},
    {"LOWPWR", 148, false, false, true, false, {}},
    {"RFCLKEXT", 188, false, false, true, false, {}},
    {"RFCLKINT", 189, false, false, true, false, {}},
    {"SPICLKEXT", 213, false, false, true, false, {}},
    {"SPICLKINT", 214, false, false, true, false, {}},
    {"SPIFIXEDCLK", 215, false, false, true, false, {}},
    {"SPIDVBMODE", 216, false, false, true, false, {}},
    {"SPISER8B", 217, false, false, true, false, {}},
    {"SPISER10B", 218, false, false, true, false, {}},
    {"SPILVDS1", 219, false, false, true, false, {}},
    {"SPILVDS2", 220, false, false, true, false, {}},
    {"SPILVTTL", 221, false, false, true, false, {}},
    {"EXTTSRATE", 222, false, false, true, false, {}},
    {"EXTRATIO", 223, false, false, true, false, {}},
    {"INTTSRATE", 224, false, false, true, false, {}},
    {"LOCK2INP", 225, false, false, true, false, {}},
    {"TODREF_INTERNAL", 226, false, false, true, false, {}},
    {"TODREF_STEADYCLOCK", 227, false, false, true, false, {}},
};

// Ties the row count to the header's kIoConfigTableSize, so adding or removing a row without
// changing that constant stops the build here with this message.
static_assert(sizeof kIoConfigRows / sizeof kIoConfigRows[0] == kIoConfigTableSize,
              "the IO-configuration table has one row per position");

// Each non-null name is looked up among kIoConfigRows by NameLookup::RowIndex, and the set for
// that one position is merged in. A boolean group such as AUTOBFGEN gets positions 18 and 19, and
// a row with no children gets a default-constructed set.
constexpr CapabilitySet ChildPositions(const IoConfigRow& row) {
    CapabilitySet positions;
    for (const char* child : row.children) {
        // Slots past the row's last name are null and add nothing.
        if (child != nullptr) {
            positions = positions | CapabilitySet(NameLookup::RowIndex(kIoConfigRows, child));
        }
    }
    return positions;
}

// Copies every field of each row into the published form and turns only the child names into
// positions. Because this is constexpr and initializes a constexpr table, the whole conversion,
// name lookups included, runs at compile time.
constexpr std::array<IoConfigDescr, kIoConfigTableSize> BuildIoConfigTable() {
    // Value-initialized, so each entry starts from IoConfigDescr's defaults before it is
    // overwritten.
    std::array<IoConfigDescr, kIoConfigTableSize> table{};
    for (int i = 0; i < kIoConfigTableSize; ++i) {
        const IoConfigRow& row = kIoConfigRows[i];
        table[i] = {row.name,      row.capability, row.isBoolean,        row.isGroup,
                    row.firstFlag, row.secondFlag, ChildPositions(row)};
    }
    return table;
}

}  // namespace

// Being constexpr, the table is constant-initialized, so code in other files that reads it during
// start-up, before dynamic initializers run, already sees the finished table. The header's extern
// const declaration lets those files reach this one definition.
constexpr std::array<IoConfigDescr, kIoConfigTableSize> kIoConfigTable = BuildIoConfigTable();

}  // namespace Znapi
