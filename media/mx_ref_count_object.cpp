/*
 * Implements the shared reference count: the constructor sets it to one, AddRef and Release change
 * it atomically, and Release deletes the object at zero.
 */
#include "media/mx_ref_count_object.h"

#include "platform/xp_functions.h"

namespace Znapi {

MxRefCountObject::MxRefCountObject() { XpInterlockedExchange(&refCount, 1); }

int32_t MxRefCountObject::AddRef() { return __atomic_add_fetch(&refCount, 1, __ATOMIC_SEQ_CST); }

int32_t MxRefCountObject::Release() {
    const int32_t remaining = __atomic_sub_fetch(&refCount, 1, __ATOMIC_SEQ_CST);
    // The count is held in a local, so returning it after delete reads no member.
    if (remaining == 0) delete this;
    return remaining;
}

int32_t MxRefCountObject::RefCount() const { return __atomic_load_n(&refCount, __ATOMIC_SEQ_CST); }

}  // namespace Znapi
