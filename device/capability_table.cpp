// The capability table's data: the named entries with their two flags, then
// the groups that some entries stand for.
#include "device/capability_table.h"

#include "device/name_lookup.h"

namespace Znapi {
namespace {

// One named capability as kCapabilityRows spells it out. BuildCapabilityTable copies the name and
// both flags into the table entry at index `number`. That number must lie in 0 to 255, because it
// indexes a 256-entry array that is built while compiling.
struct CapabilityRow {
    int number;
    const char* name;
    bool firstFlag;
    bool secondFlag;
};

// Rows run in ascending number from 23 to 229. Numbers 161 and 203 have no row, so their entries
// keep a null name, false flags and an empty set, like every number outside the rows. Group rows
// refer to their members by these name strings, and CapabilityNumber turns a name back into a
// number by searching this array.
constexpr CapabilityRow kCapabilityRows[] = {
    // number, name, first flag, second flag
    {23, "ENC_AAC", true, true},
    {24, "ENC_AC3", true, true},
    {25, "ENC_AG", true, false},
    {26, "ENC_AG2", true, false},
    {27, "ENC_MP1L2", true, true},
    {28, "AUTOBFGEN", true, false},
    {29, "BW", true, false},
    {30, "DMATESTMODE", true, false},
    {31, "FAILSAFE", true, false},
    {32, "FRACMODE", true, false},
    {33, "GENLOCKED", true, false},
    {34, "GENREF", true, false},
    {35, "SWS2APSK", true, false},
    {36, "ANTPWR", true, false},
    {37, "LNB", true, false},
    {38, "RX_ADV", true, true},
    {39, "RX_ADV_A3", true, false},
    {40, "RX_ADV_BASIC", true, false},
    {41, "RX_ADV_T2", true, false},
    {42, "RX_AUTO_SPECINV", true, false},
    {43, "RX_AUTO_SYMRATE", true, false},
    {44, "RX_MAN_SYMRATE", true, false},
    {45, "LBAND", true, false},
    {46, "VHF", true, false},
    {47, "UHF", true, false},
    {48, "FW_ASI", true, false},
    {49, "FW_SDI", true, false},
    {50, "HDMI1_4", true, false},
    {51, "HDMI2_0", true, false},
    {52, "DISABLED", true, false},
    {53, "INPUT", true, true},
    {54, "INTINPUT", true, true},
    {55, "INTOUTPUT", true, true},
    {56, "MONITOR", true, true},
    {57, "OUTPUT", true, true},
    {58, "SHAREDANT", false, true},
    {59, "DBLBUF", false, true},
    {60, "LOOPS2L3", false, true},
    {61, "LOOPS2TS", false, true},
    {62, "LOOPTHR", false, true},
    {63, "ASIPOL", true, false},
    {64, "AVFIFO", true, false},
    {65, "GENREFSLAVE", true, false},
    {66, "HUFFMAN", true, false},
    {67, "IPPAIR", true, false},
    {68, "L3MODE", true, false},
    {69, "MATRIX", true, false},
    {70, "MATRIX2", true, false},
    {71, "PTP", true, false},
    {72, "QUADLINK", true, false},
    {73, "RAWASI", true, false},
    {74, "SDI10BNBO", true, false},
    {75, "SDITIME", true, false},
    {76, "SFP10G", true, false},
    {77, "SFP25G", true, false},
    {78, "ST2110", true, false},
    {79, "TIMESTAMP64", true, false},
    {80, "TRPMODE", true, false},
    {81, "TS", true, false},
    {82, "TXONTIME", true, false},
    {83, "VIRTUAL", true, false},
    {84, "12GSDI", true, false},
    {85, "3GSDI", true, false},
    {86, "6GSDI", true, false},
    {87, "ASI", true, false},
    {88, "AVENC", true, false},
    {89, "NORVEXST", true, false},
    {90, "DEMOD", true, false},
    {91, "GPSTIME", true, false},
    {92, "HDMI", true, false},
    {93, "HDSDI", true, false},
    {94, "IFADC", true, false},
    {95, "IP", true, false},
    {96, "MOD", true, false},
    {97, "PHASENOISE", true, false},
    {98, "RS422", true, false},
    {99, "SDIRX", true, false},
    {100, "SDI", true, false},
    {101, "SPI", true, false},
    {102, "SPISDI", true, false},
    {103, "2160P50", false, true},
    {104, "2160P50B", false, true},
    {105, "2160P59_94", false, true},
    {106, "2160P59_94B", false, true},
    {107, "2160P60", false, true},
    {108, "2160P60B", false, true},
    {109, "1080P50", false, true},
    {110, "1080P50B", false, true},
    {111, "1080P59_94", false, true},
    {112, "1080P59_94B", false, true},
    {113, "1080P60", false, true},
    {114, "1080P60B", false, true},
    {115, "2160P23_98", false, true},
    {116, "2160P24", false, true},
    {117, "2160P25", false, true},
    {118, "2160P29_97", false, true},
    {119, "2160P30", false, true},
    {120, "1080I50", false, true},
    {121, "1080I59_94", false, true},
    {122, "1080I60", false, true},
    {123, "1080P23_98", false, true},
    {124, "1080P24", false, true},
    {125, "1080P25", false, true},
    {126, "1080P29_97", false, true},
    {127, "1080P30", false, true},
    {128, "1080PSF23_98", false, true},
    {129, "1080PSF24", false, true},
    {130, "1080PSF25", false, true},
    {131, "1080PSF29_97", false, true},
    {132, "1080PSF30", false, true},
    {133, "720P23_98", false, true},
    {134, "720P24", false, true},
    {135, "720P25", false, true},
    {136, "720P29_97", false, true},
    {137, "720P30", false, true},
    {138, "720P50", false, true},
    {139, "720P59_94", false, true},
    {140, "720P60", false, true},
    {141, "525I59_94", false, true},
    {142, "625I50", false, true},
    {143, "SPI525I59_94", false, true},
    {144, "SPI625I50", false, true},
    {145, "SCALE_12GTO3G", true, false},
    {146, "SCALE_BYPASS", true, false},
    {147, "MODHQ", true, false},
    {148, "LOWPWR", true, false},
    {149, "TX_ATSC", true, true},
    {150, "TX_ATSC3", true, true},
    {151, "TX_CMMB", true, true},
    {152, "TX_DAB", true, true},
    {153, "TX_DRM", true, true},
    {154, "TX_DTMB", true, true},
    {155, "TX_DVBC2", true, true},
    {156, "TX_DVBS", true, true},
    {157, "TX_DVBS2", true, true},
    {158, "TX_DVBS2X", true, true},
    {159, "TX_DVBT", true, true},
    {160, "TX_DVBT2", true, true},
    {162, "TX_HW8CH", true, true},
    {163, "TX_IQ", true, true},
    {164, "TX_ISDBS", true, true},
    {165, "TX_ISDBS3", true, true},
    {166, "TX_ISDBT", true, true},
    {167, "TX_ISDBTMM", true, true},
    {168, "TX_MH", true, true},
    {169, "TX_QAMA", true, true},
    {170, "TX_QAMB", true, true},
    {171, "TX_QAMC", true, true},
    {172, "TX_SWMC", true, true},
    {173, "TX_T2MI", true, true},
    {174, "TX_T2SPLP", true, true},
    {175, "ADJLVL", true, false},
    {176, "CM", true, true},
    {177, "CW", true, false},
    {178, "DIGIQ", true, false},
    {179, "DVBCID", true, false},
    {180, "IF", true, false},
    {181, "MUTE", true, false},
    {182, "ROLLOFF", true, false},
    {183, "S2APSK", true, false},
    {184, "SNR", true, true},
    {185, "SNR_GAUSSIAN", true, true},
    {186, "TX_16MHZ", true, true},
    {187, "TX_SFN", true, false},
    {188, "RFCLKEXT", true, false},
    {189, "RFCLKINT", true, false},
    {190, "RX_ATSC", true, true},
    {191, "RX_ATSC3", true, true},
    {192, "RX_ATSC3_KOREAN", true, true},
    {193, "RX_CMMB", true, true},
    {194, "RX_DAB", true, true},
    {195, "RX_DTMB", true, true},
    {196, "RX_DVBC2", true, true},
    {197, "RX_CID", true, true},
    {198, "RX_DVBS", true, true},
    {199, "RX_DVBS2", true, true},
    {200, "RX_DVBS2_MIS", true, true},
    {201, "RX_DVBT", true, true},
    {202, "RX_DVBT2", true, true},
    {204, "RX_IQ", true, true},
    {205, "RX_ISDBS", true, true},
    {206, "RX_ISDBT", true, true},
    {207, "RX_ISDBT_1_3", true, true},
    {208, "RX_MH", true, true},
    {209, "RX_QAMA", true, true},
    {210, "RX_QAMB", true, true},
    {211, "RX_QAMC", true, true},
    {212, "RX_T2MI", true, true},
    {213, "SPICLKEXT", true, false},
    {214, "SPICLKINT", true, false},
    {215, "SPIFIXEDCLK", true, false},
    {216, "SPIDVBMODE", true, false},
    {217, "SPISER8B", true, false},
    {218, "SPISER10B", true, false},
    {219, "SPILVDS1", true, false},
    {220, "SPILVDS2", true, false},
    {221, "SPILVTTL", true, false},
    {222, "EXTTSRATE", true, false},
    {223, "EXTRATIO", true, false},
    {224, "INTTSRATE", true, false},
    {225, "LOCK2INP", true, false},
    {226, "TODREF_INTERNAL", true, false},
    {227, "TODREF_STEADYCLOCK", true, false},
    {228, "ENC_H264", true, false},
    {229, "ENC_MP2V", true, false},
};

// This is room for the largest group, HDSDI, which lists exactly 21 members. A group with more
// would not compile, because its brace list would overflow the array. Shorter groups leave their
// trailing slots null.
constexpr int kMaxGroupSize = 21;

// A group names one capability that has a row, plus the members that end up in that entry's group
// set. Slots not given in the brace list are value-initialized to null pointers, and GroupMembers
// skips those.
struct CapabilityGroupRow {
    const char* name;
    const char* members[kMaxGroupSize];
};

// A group may list its own name as a member, as INPUT does, so that capability belongs to its own
// set. ENC_AG and ENC_AG2 list the same three members, so their sets come out equal. Capabilities
// with no group row here keep an empty group.
constexpr CapabilityGroupRow kCapabilityGroups[] = {
    {"ENC_AG", {"ENC_AAC", "ENC_AC3", "ENC_MP1L2"}},
    {"ENC_AG2", {"ENC_AAC", "ENC_AC3", "ENC_MP1L2"}},
    {"INPUT", {"INPUT", "SHAREDANT"}},
    {"INTINPUT", {"INTINPUT"}},
    {"INTOUTPUT", {"INTOUTPUT", "DBLBUF", "LOOPS2L3", "LOOPS2TS", "LOOPTHR"}},
    {"MONITOR", {"MONITOR"}},
    {"OUTPUT", {"OUTPUT", "DBLBUF", "LOOPS2L3", "LOOPS2TS", "LOOPTHR"}},
    {"12GSDI", {"2160P50", "2160P50B", "2160P59_94", "2160P59_94B", "2160P60", "2160P60B"}},
    {"3GSDI", {"1080P50", "1080P50B", "1080P59_94", "1080P59_94B", "1080P60", "1080P60B"}},
    {"6GSDI", {"2160P23_98", "2160P24", "2160P25", "2160P29_97", "2160P30"}},
    {"HDSDI", {"1080I50", "1080I59_94", "1080I60", "1080P23_98", "1080P24", "1080P25",
               "1080P29_97", "1080P30", "1080PSF23_98", "1080PSF24", "1080PSF25",
               "1080PSF29_97", "1080PSF30", "720P23_98", "720P24", "720P25", "720P29_97",
               "720P30", "720P50", "720P59_94", "720P60"}},
    {"SDI", {"525I59_94", "625I50"}},
    {"SPISDI", {"SPI525I59_94", "SPI625I50"}},
};

// Finds the matching row through NameLookup::RowIndex and returns that row's number, not its
// index. For "DBLBUF" the row index is 36, since rows 23 to 58 sit at indices 0 to 35, while the
// number is 59.
constexpr int CapabilityNumber(const char* name) {
    return kCapabilityRows[NameLookup::RowIndex(kCapabilityRows, name)].number;
}

// Walks all kMaxGroupSize slots and ORs in a one-element set for each non-null member, so a
// repeated member changes nothing. For SDI, the members 525I59_94 (141) and 625I50 (142) give a
// set whose Word(2) has bits 13 and 14 set, since 141 - 128 = 13.
constexpr CapabilitySet GroupMembers(const CapabilityGroupRow& row) {
    CapabilitySet members;
    for (const char* member : row.members) {
        if (member != nullptr) members = members | CapabilitySet(CapabilityNumber(member));
    }
    return members;
}

// Starts from a value-initialized table, so numbers without a row keep the defaults. The rows pass
// must come first, because it assigns whole entries, group included. Running the group pass before
// it would reset every group to empty. For INPUT (53), the first pass stores the name with both
// flags true and an empty set, and the second pass sets the group to {53, 58}.
constexpr std::array<CapabilityDescr, CapabilitySet::kNumCapabilities> BuildCapabilityTable() {
    std::array<CapabilityDescr, CapabilitySet::kNumCapabilities> table{};
    for (const CapabilityRow& row : kCapabilityRows) {
        table[row.number] = {row.name, row.firstFlag, row.secondFlag, CapabilitySet()};
    }
    for (const CapabilityGroupRow& row : kCapabilityGroups) {
        table[CapabilityNumber(row.name)].group = GroupMembers(row);
    }
    return table;
}

}  // namespace

// The header declares this extern, so the constexpr definition keeps external linkage. Because it
// is a constant expression, it is filled at compile time, before any dynamic initializer in
// another file could read it.
constexpr std::array<CapabilityDescr, CapabilitySet::kNumCapabilities> kCapabilityTable =
    BuildCapabilityTable();

}  // namespace Znapi
