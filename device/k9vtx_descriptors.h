// The encoder chip's structure descriptors: one class per structure and one
// constant instance of each (kK9VtxAacEnc for K9VtxAacEnc).
#pragma once

#include "device/k9vtx_struct_descr.h"

namespace Znapi {

// Declares a final descriptor class with the five overrides and an extern constant named k
// followed by the class name; the semicolon after each use ends that declaration.
// ZN_DEFINE_K9VTX_STRUCT_DESCR defines the methods and the constant in the file that holds the
// class's field table, which the class itself never stores.
#define ZN_DECLARE_K9VTX_STRUCT_DESCR(ClassName)                         \
    class ClassName final : public K9VtxStructDescrBase {                \
    public:                                                              \
        int NumFields() const override;                                  \
        int NumParams() const override;                                  \
        int NumStatus() const override;                                  \
        const K9VtxFieldDescr* FieldDescrs() const override;             \
        const char* const* FieldNames() const override;                  \
    };                                                                   \
    extern const ClassName k##ClassName

// Each line adds one class and its instance. The macro is undefined after the list, so it does not
// leak to files that include this one.
ZN_DECLARE_K9VTX_STRUCT_DESCR(K9VtxAacEnc);
ZN_DECLARE_K9VTX_STRUCT_DESCR(K9VtxAc3Enc);
ZN_DECLARE_K9VTX_STRUCT_DESCR(K9VtxAesEnc);
ZN_DECLARE_K9VTX_STRUCT_DESCR(K9VtxAudCap);
ZN_DECLARE_K9VTX_STRUCT_DESCR(K9VtxAudEnc);
ZN_DECLARE_K9VTX_STRUCT_DESCR(K9VtxMpaEnc);
ZN_DECLARE_K9VTX_STRUCT_DESCR(K9VtxChannel);
ZN_DECLARE_K9VTX_STRUCT_DESCR(K9VtxDbyMeta);
ZN_DECLARE_K9VTX_STRUCT_DESCR(K9VtxH264Enc);
ZN_DECLARE_K9VTX_STRUCT_DESCR(K9VtxHardware);
ZN_DECLARE_K9VTX_STRUCT_DESCR(K9VtxMp2vEnc);
ZN_DECLARE_K9VTX_STRUCT_DESCR(K9VtxSystem);
ZN_DECLARE_K9VTX_STRUCT_DESCR(K9VtxTsMux);
ZN_DECLARE_K9VTX_STRUCT_DESCR(K9VtxTsPid);
ZN_DECLARE_K9VTX_STRUCT_DESCR(K9VtxTsProg);
ZN_DECLARE_K9VTX_STRUCT_DESCR(K9VtxVidCap);
ZN_DECLARE_K9VTX_STRUCT_DESCR(K9VtxVidEnc);

#undef ZN_DECLARE_K9VTX_STRUCT_DESCR

}  // namespace Znapi
