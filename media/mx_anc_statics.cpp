// The ancillary-data code's process-wide buffer and table of contents. They
// are built at start-up in this order and destroyed in reverse at exit;
// nothing in this library reads them afterwards, they are kept for that
// code's users.
#include "media/mx_anc_toc.h"
#include "media/mx_data_buf_anc.h"

namespace Znapi {
namespace {

MxDataBufAnc g_ancBuffer;
MxAncToc g_ancToc;

}  // namespace
}  // namespace Znapi
