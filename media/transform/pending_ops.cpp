// MxTransform: the operations whose conversions are not built yet. Each
// writes nothing until it is.
#include "media/transform/mx_transform.h"

namespace Znapi {
namespace Qlx1_0 {

void MxTransform::Merge2siUyvy8(const std::vector<MxPlaneDescr>&, const MxPlaneDescr&) {}
void MxTransform::Merge2siUyvy10(const std::vector<MxPlaneDescr>&, const MxPlaneDescr&) {}
void MxTransform::Merge2siUyvy10ToUyvy16(const std::vector<MxPlaneDescr>&, const MxPlaneDescr&) {}
void MxTransform::Merge2siUyvy16(const std::vector<MxPlaneDescr>&, const MxPlaneDescr&) {}
void MxTransform::Merge2siUyvy8ToYuv422P8(const std::vector<MxPlaneDescr>&,
                                          const std::vector<MxPlaneDescr>&) {}
void MxTransform::Merge2siUyvy10ToYuv422P16(const std::vector<MxPlaneDescr>&,
                                            const std::vector<MxPlaneDescr>&) {}
void MxTransform::Merge2siUyvy16ToYuv422P16(const std::vector<MxPlaneDescr>&,
                                            const std::vector<MxPlaneDescr>&) {}
void MxTransform::Merge2siUyvy10ToV210(const std::vector<MxPlaneDescr>&, const MxPlaneDescr&) {}
void MxTransform::MergeQuadrantsUyvy8(const std::vector<MxPlaneDescr>&, const MxPlaneDescr&) {}
void MxTransform::MergeQuadrantsUyvy10(const std::vector<MxPlaneDescr>&, const MxPlaneDescr&) {}
void MxTransform::MergeQuadrantsUyvy16(const std::vector<MxPlaneDescr>&, const MxPlaneDescr&) {}
void MxTransform::MergeQuadrantsUyvy10ToV210(const std::vector<MxPlaneDescr>&,
                                             const MxPlaneDescr&) {}
void MxTransform::MergeQuadrantsUyvy8ToYuv420P2_8(const std::vector<MxPlaneDescr>&,
                                                  const std::vector<MxPlaneDescr>&) {}
void MxTransform::MergeQuadrantsUyvy10ToYuv422P16(const std::vector<MxPlaneDescr>&,
                                                  const std::vector<MxPlaneDescr>&) {}
void MxTransform::InterleaveSamples4Uyvy10(const std::vector<MxPlaneDescr>&, const MxPlaneDescr&) {}
void MxTransform::InterleaveSamples4Uyvy16(const std::vector<MxPlaneDescr>&, const MxPlaneDescr&) {}
void MxTransform::SplitQuadrantsUyvy8(const MxPlaneDescr&, const std::vector<MxPlaneDescr>&) {}
void MxTransform::SplitQuadrantsUyvy10(const MxPlaneDescr&, const std::vector<MxPlaneDescr>&) {}
void MxTransform::SplitQuadrantsUyvy16(const MxPlaneDescr&, const std::vector<MxPlaneDescr>&) {}
void MxTransform::SplitQuadrantsUyvy16ToUyvy10(const MxPlaneDescr&,
                                               const std::vector<MxPlaneDescr>&) {}
void MxTransform::SplitQuadrantsYuv422P8ToUyvy8(const std::vector<MxPlaneDescr>&,
                                                const std::vector<MxPlaneDescr>&) {}
void MxTransform::SplitQuadrantsYuv422P16ToUyvy16(const std::vector<MxPlaneDescr>&,
                                                  const std::vector<MxPlaneDescr>&) {}
void MxTransform::SplitQuadrantsYuv422P16ToUyvy10(const std::vector<MxPlaneDescr>&,
                                                  const std::vector<MxPlaneDescr>&) {}
void MxTransform::SplitQuadrantsV210ToUyvy10(const MxPlaneDescr&,
                                             const std::vector<MxPlaneDescr>&) {}
void MxTransform::Split2siUyvy8(const MxPlaneDescr&, const std::vector<MxPlaneDescr>&) {}
void MxTransform::Split2siUyvy10(const MxPlaneDescr&, const std::vector<MxPlaneDescr>&) {}
void MxTransform::Split2siUyvy16(const MxPlaneDescr&, const std::vector<MxPlaneDescr>&) {}
void MxTransform::Split2siYuv422P8ToUyvy8(const std::vector<MxPlaneDescr>&,
                                          const std::vector<MxPlaneDescr>&) {}
void MxTransform::Split2siYuv422P16ToUyvy16(const std::vector<MxPlaneDescr>&,
                                            const std::vector<MxPlaneDescr>&) {}
void MxTransform::Split2siYuv422P16ToUyvy10(const std::vector<MxPlaneDescr>&,
                                            const std::vector<MxPlaneDescr>&) {}
void MxTransform::Split2siV210ToUyvy10(const MxPlaneDescr&, const std::vector<MxPlaneDescr>&) {}
void MxTransform::DeinterleaveSamples4Uyvy10(const MxPlaneDescr&,
                                             const std::vector<MxPlaneDescr>&) {}
void MxTransform::DeinterleaveSamples4Uyvy16(const MxPlaneDescr&,
                                             const std::vector<MxPlaneDescr>&) {}

}  // namespace Qlx1_0
}  // namespace Znapi
