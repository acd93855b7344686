// CCmdTarget: the root of every object that has a message map.
#pragma once

#include "installer/framework/message_map.h"

class CCmdTarget {
public:
    CCmdTarget() = default;
    virtual ~CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    // Looks the message up in this object's map and its bases' maps and calls
    // the first handler found. Returns false when no map has an entry.
    bool DispatchToMessageMap(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

protected:
    // The root map: it has no entries and no base.
    static const MessageMap* GetThisMessageMap();
    virtual const MessageMap* GetMessageMap() const;
};
