// How the library describes a fixed-layout parameter or status structure of
// the encoder chip, field by field.
#pragma once

#include <cstdint>

namespace Znapi {

// The bits of K9VtxFieldDescr::flags.
enum K9VtxFieldFlag : int32_t {
    K9VtxInParams = 1,        // the field lies in the parameter structure
    K9VtxInStatus = 2,        // the field lies in the status structure
    K9VtxHeaderOrStatus = 4,
    K9VtxParamClass1 = 8,     // every parameter field has one of these three
    K9VtxParamClass2 = 16,
    K9VtxParamClass3 = 32,
};

enum K9VtxFieldKind : int32_t {
    K9VtxUnsignedRange = 0,   // minimum and maximum read as unsigned 32-bit values
    K9VtxSignedRange = 1,
    K9VtxBoolean = 2,         // 0 or 1
    K9VtxEnumerated = 3,      // one of the allowed values
};

struct K9VtxFieldDescr {
    int32_t offset;      // byte offset in the field's structure
    int32_t flags;       // K9VtxFieldFlag bits
    int32_t kind;        // K9VtxFieldKind
    int32_t minimum;     // 0 for enumerated, header and status fields
    int32_t maximum;
    int32_t numValues;   // allowed values of an enumerated field, else 0
    const int32_t* values;
};

// The descriptor classes answer with constants and hold no data: each is a
// single constant object, so it has no virtual destructor and cannot be
// deleted through this base.
class K9VtxStructDescrBase {
public:
    virtual int NumFields() const = 0;  // header, parameter and status fields
    virtual int NumParams() const = 0;
    virtual int NumStatus() const = 0;
    virtual const K9VtxFieldDescr* FieldDescrs() const = 0;
    virtual const char* const* FieldNames() const = 0;  // parallel to FieldDescrs

protected:
    ~K9VtxStructDescrBase() = default;
};

}  // namespace Znapi
