/*
 * Hashes a name by djb2: "A" gives 5381 * 33 + 65 = 177638, and a byte 0xE9 adds -23 rather than
 * 233.
 */
#include "platform/adapter_name_hash.h"

namespace Znapi {

int32_t AdapterNameHash(const char* name) {
    uint32_t hash = 5381;
    if (name != nullptr) {
        for (const char* c = name; *c != '\0'; ++c) {
            hash = hash * 33 +
                   static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*c)));
        }
    }
    return static_cast<int32_t>(hash);
}

}  // namespace Znapi
