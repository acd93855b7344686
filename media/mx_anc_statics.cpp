// The ancillary-data code's process-wide buffer, table of contents and
// lists. They are built at start-up in this order and destroyed in reverse
// at exit; nothing in this library reads them afterwards, they are kept for
// that code's users, each list with the pointer through which they reach it.
#include <cstdint>
#include <vector>

#include "media/mx_anc_toc.h"
#include "media/mx_data_buf_anc.h"
#include "platform/startup_ranks.h"
#include "platform/startup_step.h"

namespace Znapi {
namespace {

// An entry of the second list: its own list of values lies in its third to
// fifth words in the 32-bit build.
struct MxAncListEntry {
    uint32_t head[2];
    std::vector<uint32_t> values;
    uint32_t tail[5];
};

struct MxAncRecord {
    uint32_t words[12];
};

static_assert(sizeof(void*) != 4 || sizeof(MxAncListEntry) == 40, "40-byte entries");
static_assert(sizeof(MxAncRecord) == 48, "48-byte records");

#define ZN_ANC_RANK ZN_STARTUP_RANK(ZN_RANK_ANC_BUFFERS)

MxDataBufAnc g_ancBuffer ZN_ANC_RANK;
MxAncToc g_ancToc ZN_ANC_RANK;
// The pointers are constant-initialised: they hold their lists' addresses
// from program load.
std::vector<uint32_t> g_ancWords ZN_ANC_RANK;
std::vector<uint32_t>* const g_ancWordsRef = &g_ancWords;
std::vector<MxAncListEntry> g_ancLists ZN_ANC_RANK;
std::vector<MxAncListEntry>* const g_ancListsRef = &g_ancLists;
std::vector<MxAncRecord> g_ancRecords ZN_ANC_RANK;
std::vector<MxAncRecord>* const g_ancRecordsRef = &g_ancRecords;
const StartupStep g_ancBuilt ZN_ANC_RANK("ancillary-data buffers");

}  // namespace
}  // namespace Znapi
