// The filtered weave, shared by the portable operations and their vector
// overrides: even frame rows copy field 0's lines, odd rows are filtered
// from five field lines (filter_lines.h), `run` taking each row's first
// blocks (null: the portable blocks alone).
#pragma once

#include <vector>

#include "media/transform/filter_lines.h"
#include "media/transform/mx_plane_descr.h"

namespace Znapi {
namespace Qlx1_0 {

void FilteredWeave8Lines(const std::vector<MxPlaneDescr>& fields, const MxPlaneDescr& frame,
                         FilterBlockRun run);
void FilteredWeave10Lines(const std::vector<MxPlaneDescr>& fields, const MxPlaneDescr& frame,
                          FilterBlockRun run);

}  // namespace Qlx1_0
}  // namespace Znapi
