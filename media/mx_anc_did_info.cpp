// Building and searching the DID tables, and the process-wide tables.
#include "media/mx_anc_did_info.h"

#include "media/mx_anc_did_entries.h"
#include "platform/startup_ranks.h"
#include "platform/startup_step.h"

namespace Znapi {
namespace {

// Replaces whatever the table held. The reserve makes each emplace_back fit without reallocating,
// and every record takes the list's type, so one table's records share a type.
template <typename Record>
void FillFrom(std::vector<Record>& table, const MxAncDidEntryList& list) {
    table.clear();
    table.reserve(list.count);
    for (size_t i = 0; i < list.count; ++i) {
        const MxAncDidEntry& e = list.entries[i];
        table.emplace_back(e.did, list.type, e.group, e.firstChannel, e.lastChannel);
    }
}

// A linear scan where the first match in table order wins; the tables hold four or eight entries.
template <typename Record>
bool FindFirst(const std::vector<Record>& table, int32_t did, Record& record) {
    for (const Record& entry : table) {
        if (entry.Did == did) {
            record = entry;
            return true;
        }
    }
    return false;
}

// Lets a const global be filled, at its definition, by a function that only takes a reference.
template <typename Table, typename Make>
Table MakeTable(Make make) {
    Table table;
    make(table);
    return table;
}

#define ZN_DID_RANK ZN_STARTUP_RANK(ZN_RANK_ANC_DID_TABLES)

// Built at start-up in this order: the DID table relies on the four audio
// tables before it being complete. Destruction runs in reverse. The list of
// values first is kept for this code's users; nothing fills it.
std::vector<uint32_t> g_didValues ZN_DID_RANK;
const MxAncAudioGroupTable g_sdAudioGroup ZN_DID_RANK = MakeTable<MxAncAudioGroupTable>(
    [](MxAncAudioGroupTable& t) { MakeAudioGroupDidTable(t, false); });
const MxAncAudioGroupTable g_hdAudioGroup ZN_DID_RANK = MakeTable<MxAncAudioGroupTable>(
    [](MxAncAudioGroupTable& t) { MakeAudioGroupDidTable(t, true); });
const MxAncAudioControlTable g_sdAudioControl ZN_DID_RANK = MakeTable<MxAncAudioControlTable>(
    [](MxAncAudioControlTable& t) { MakeAudioControlDidTable(t, false); });
const MxAncAudioControlTable g_hdAudioControl ZN_DID_RANK = MakeTable<MxAncAudioControlTable>(
    [](MxAncAudioControlTable& t) { MakeAudioControlDidTable(t, true); });
// BuildAncDidInfoTable reaches the four audio tables above through DescribeDid and the look-up
// functions, so it must stay defined after them.
const MxAncDidInfoTable g_didInfo ZN_DID_RANK = MakeTable<MxAncDidInfoTable>(&BuildAncDidInfoTable);
const StartupStep g_didTablesBuilt ZN_DID_RANK("ancillary-data identifier tables");

#undef ZN_DID_RANK

// Checks the HD groups, SD groups, HD control and SD control in that order. For example, 0xE7
// gives an HD audio group record for group 0, channels 0 to 3, and 0xFF gives SD group 0. No DID
// appears in two of the lists.
std::unique_ptr<MxAncDidInfo> DescribeDid(int32_t did) {
    MxAncDidInfoAudioGroup group;
    if (LookUpAudioGroupDid(group, did, true) || LookUpAudioGroupDid(group, did, false)) {
        return std::make_unique<MxAncDidInfoAudioGroup>(group);
    }
    MxAncDidInfoAudioControl control;
    if (LookUpAudioControlDid(control, did, true) || LookUpAudioControlDid(control, did, false)) {
        return std::make_unique<MxAncDidInfoAudioControl>(control);
    }
    // Only 0x80 is the deletion marker; every other unlisted DID is Other.
    const int32_t type = did == 0x80 ? MxAncDidType::MarkedForDeletion : MxAncDidType::Other;
    return std::make_unique<MxAncDidInfo>(did, type);
}

}  // namespace

void MakeAudioControlDidTable(MxAncAudioControlTable& table, bool hd) {
    FillFrom(table, hd ? kHdAudioControlDids : kSdAudioControlDids);
}

void MakeAudioGroupDidTable(MxAncAudioGroupTable& table, bool hd) {
    FillFrom(table, hd ? kHdAudioGroupDids : kSdAudioGroupDids);
}

// `hd` only picks which global table is searched; both are built at start-up.
bool LookUpAudioControlDid(MxAncDidInfoAudioControl& record, int32_t did, bool hd) {
    return FindFirst(hd ? g_hdAudioControl : g_sdAudioControl, did, record);
}

bool LookUpAudioGroupDid(MxAncDidInfoAudioGroup& record, int32_t did, bool hd) {
    return FindFirst(hd ? g_hdAudioGroup : g_sdAudioGroup, did, record);
}

void BuildAncDidInfoTable(MxAncDidInfoTable& table) {
    // Pushes DIDs 0 to 255 in order, so entry i describes DID i; a table that was not empty keeps
    // its old entries in front.
    for (int32_t did = 0; did <= 255; ++did) table.push_back(DescribeDid(did));
}

// The getters return the start-up tables themselves; they are filled before the rank's start-up
// step completes.
const MxAncAudioGroupTable& SdAudioGroupDidTable() { return g_sdAudioGroup; }
const MxAncAudioGroupTable& HdAudioGroupDidTable() { return g_hdAudioGroup; }
const MxAncAudioControlTable& SdAudioControlDidTable() { return g_sdAudioControl; }
const MxAncAudioControlTable& HdAudioControlDidTable() { return g_hdAudioControl; }
const MxAncDidInfoTable& AncDidInfoTable() { return g_didInfo; }

}  // namespace Znapi
