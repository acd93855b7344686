// Message maps: static tables that route window messages and command
// notifications to member functions. Each class's table names its base
// class's table, so a message not found in a derived class's table is looked
// up in its base's, and so on to the root.
//
//   class CMyDlg : public CDialogEx { ... DECLARE_MESSAGE_MAP() };
//
//   BEGIN_MESSAGE_MAP(CMyDlg, CDialogEx)
//       ON_WM_PAINT()
//       ON_BN_CLICKED(IDC_GO, &CMyDlg::OnGoClicked)
//   END_MESSAGE_MAP()
#pragma once

#include <type_traits>

#include "platform/win32.h"

class CCmdTarget;

// Calls one handler on the object the message was sent to.
using MessageHandler = LRESULT (*)(CCmdTarget& target, WPARAM wParam, LPARAM lParam);

struct MessageMapEntry {
    UINT message;             // WM_COMMAND for commands and notifications
    UINT notificationCode;    // WM_COMMAND only: BN_CLICKED, EN_CHANGE, ...
    UINT id;                  // WM_COMMAND only: the command or control id
    MessageHandler handler;   // null ends the table
};

struct MessageMap {
    const MessageMap* (*base)();   // null for the root
    const MessageMapEntry* entries;
};

namespace message_map_detail {

template <class Member>
struct HandlerTraits;

// void OnPaint(), HICON OnQueryDragIcon(): no arguments.
template <class Class_, class Result_>
struct HandlerTraits<Result_ (Class_::*)()> {
    using Class = Class_;
    using Result = Result_;
    static constexpr bool kTakesParams = false;
};

// LRESULT OnSomething(WPARAM, LPARAM): the raw message arguments.
template <class Class_>
struct HandlerTraits<LRESULT (Class_::*)(WPARAM, LPARAM)> {
    using Class = Class_;
    using Result = LRESULT;
    static constexpr bool kTakesParams = true;
};

// One instance per handler: unpacks the message for it and packs its result.
template <auto Handler>
LRESULT Call(CCmdTarget& target, WPARAM wParam, LPARAM lParam) {
    using Traits = HandlerTraits<decltype(Handler)>;
    auto& object = static_cast<typename Traits::Class&>(target);
    if constexpr (Traits::kTakesParams) {
        return (object.*Handler)(wParam, lParam);
    } else if constexpr (std::is_void_v<typename Traits::Result>) {
        (object.*Handler)();
        return 0;
    } else {
        return reinterpret_cast<LRESULT>((object.*Handler)());
    }
}

}  // namespace message_map_detail

#define DECLARE_MESSAGE_MAP()                         \
protected:                                            \
    static const MessageMap* GetThisMessageMap();     \
    const MessageMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                         \
    const MessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const MessageMap* theClass::GetThisMessageMap() {                                  \
        using ThisClass [[maybe_unused]] = theClass;                                   \
        using BaseClass = baseClass;                                                   \
        static const MessageMapEntry kEntries[] = {

#define END_MESSAGE_MAP()                                                   \
            {0, 0, 0, nullptr}};                                            \
        static const MessageMap kMap = {&BaseClass::GetThisMessageMap, kEntries}; \
        return &kMap;                                                       \
    }

#define ZN_MESSAGE_ENTRY(message, code, id, handler) \
    {message, code, id, &message_map_detail::Call<handler>},

// void OnPaint()
#define ON_WM_PAINT() ZN_MESSAGE_ENTRY(WM_PAINT, 0, 0, &ThisClass::OnPaint)
// HCURSOR OnQueryDragIcon()
#define ON_WM_QUERYDRAGICON() ZN_MESSAGE_ENTRY(WM_QUERYDRAGICON, 0, 0, &ThisClass::OnQueryDragIcon)
// LRESULT handler(WPARAM, LPARAM)
#define ON_MESSAGE(message, handler) ZN_MESSAGE_ENTRY(message, 0, 0, handler)
// void handler(): a command (menu, accelerator or button) with this id.
#define ON_COMMAND(id, handler) ZN_MESSAGE_ENTRY(WM_COMMAND, 0, id, handler)
// void handler(): a notification from the control with this id.
#define ON_CONTROL(code, id, handler) ZN_MESSAGE_ENTRY(WM_COMMAND, code, id, handler)
#define ON_BN_CLICKED(id, handler) ON_CONTROL(BN_CLICKED, id, handler)
#define ON_EN_CHANGE(id, handler) ON_CONTROL(EN_CHANGE, id, handler)
