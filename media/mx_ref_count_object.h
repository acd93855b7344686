// Root of the media code's shared objects: a reference count that starts at
// one for the creator and deletes the object when the last reference goes.
#pragma once

#include <cstdint>

namespace Znapi {

class MxRefCountObject {
public:
    MxRefCountObject();
    virtual ~MxRefCountObject() = default;
    MxRefCountObject(const MxRefCountObject&) = delete;
    MxRefCountObject& operator=(const MxRefCountObject&) = delete;

    // Both are atomic and return the new count. Release deletes the object
    // when the count reaches 0, so counted objects live on the heap.
    int32_t AddRef();
    int32_t Release();
    int32_t RefCount() const;

private:
    volatile int32_t refCount = 0;
};

}  // namespace Znapi
