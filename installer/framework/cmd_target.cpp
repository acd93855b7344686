/*
 * Looks up messages in a chain of maps, from the most derived map through each base map, and calls
 * the handler of the first entry that matches. An entry matches by message alone, except that a
 * WM_COMMAND entry must also match the control id and the notification code. A map with a null
 * base ends the chain.
 */
#include "installer/framework/cmd_target.h"

namespace {

bool Matches(const MessageMapEntry& entry, UINT message, WPARAM wParam) {
    if (entry.message != message) return false;
    if (message != WM_COMMAND) return true;
    return entry.id == LOWORD(wParam) && entry.notificationCode == HIWORD(wParam);
}

}  // namespace

const MessageMap* CCmdTarget::GetThisMessageMap() {
    // Each entries array ends at the first entry with a null handler; the root map holds only that
    // end marker.
    static const MessageMapEntry kEntries[] = {{0, 0, 0, nullptr}};
    static const MessageMap kMap = {nullptr, kEntries};
    return &kMap;
}

const MessageMap* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

bool CCmdTarget::DispatchToMessageMap(UINT message, WPARAM wParam, LPARAM lParam,
                                      LRESULT* result) {
    for (const MessageMap* map = GetMessageMap(); map != nullptr;
         map = map->base != nullptr ? map->base() : nullptr) {
        for (const MessageMapEntry* entry = map->entries; entry->handler != nullptr; ++entry) {
            // The first match wins, so an entry in a derived map hides one for the same message in
            // its bases.
            if (Matches(*entry, message, wParam)) {
                *result = entry->handler(*this, wParam, lParam);
                return true;
            }
        }
    }
    return false;
}
