// The structure ids the library knows: eight instances of most audio
// structures, two of one, one of each video and system structure.
#include "device/k9vtx_struct_id.h"

namespace Znapi {

constexpr std::array<K9VtxStructId, kNumK9VtxStructIds> kK9VtxStructIds = {{
    {"AAC", 0}, {"AAC", 1}, {"AAC", 2}, {"AAC", 3}, {"AAC", 4}, {"AAC", 5}, {"AAC", 6}, {"AAC", 7},
    {"AC3", 0}, {"AC3", 1}, {"AC3", 2}, {"AC3", 3}, {"AC3", 4}, {"AC3", 5}, {"AC3", 6}, {"AC3", 7},
    {"AE3", 0}, {"AE3", 1}, {"AE3", 2}, {"AE3", 3}, {"AE3", 4}, {"AE3", 5}, {"AE3", 6}, {"AE3", 7},
    {"DMD", 0}, {"DMD", 1}, {"DMD", 2}, {"DMD", 3}, {"DMD", 4}, {"DMD", 5}, {"DMD", 6}, {"DMD", 7},
    {"MPA", 0}, {"MPA", 1}, {"MPA", 2}, {"MPA", 3}, {"MPA", 4}, {"MPA", 5}, {"MPA", 6}, {"MPA", 7},
    {"ACP", 0}, {"ACP", 1},
    {"AEN", 0}, {"AEN", 1}, {"AEN", 2}, {"AEN", 3}, {"AEN", 4}, {"AEN", 5}, {"AEN", 6}, {"AEN", 7},
    {"264", 0},
    {"MP2", 0},
    {"SYS", 0},
    {"TMX", 0},
    {"TPG", 0},
    {"VCP", 0},
    {"VEN", 0},
}};

}  // namespace Znapi
