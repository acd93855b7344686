/*
 * Tests how CCmdTarget::DispatchToMessageMap finds a handler. DerivedTarget's map is searched
 * first, then BaseTarget's, and only the first matching entry is called. Each handler appends to
 * the shared calls string, which shows which handlers ran. The result pointer shows the value
 * handed back to the caller.
 */
#include "installer/framework/cmd_target.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A base and a derived target whose handlers record what they were called
// with.
class BaseTarget : public CCmdTarget {
public:
    std::string calls;

    void OnBaseCommand() { calls += "base-command;"; }
    void OnShared() { calls += "base-shared;"; }
    LRESULT OnRaw(WPARAM wParam, LPARAM lParam) {
        calls += "raw(" + std::to_string(wParam) + "," + std::to_string(lParam) + ");";
        return 77;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BaseTarget, CCmdTarget)
    ON_COMMAND(10, &BaseTarget::OnBaseCommand)
    ON_BN_CLICKED(20, &BaseTarget::OnShared)
    ON_MESSAGE(WM_USER + 1, &BaseTarget::OnRaw)
END_MESSAGE_MAP()

class DerivedTarget : public BaseTarget {
public:
    void OnShared() { calls += "derived-shared;"; }
    void OnChanged() { calls += "changed;"; }
    void OnPaint() { calls += "paint;"; }
    // Returns a fixed non-null icon value, so the test can see it come back as the message result.
    HICON OnQueryDragIcon() { return reinterpret_cast<HICON>(static_cast<INT_PTR>(0x1234)); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DerivedTarget, BaseTarget)
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_BN_CLICKED(20, &DerivedTarget::OnShared)
    ON_EN_CHANGE(30, &DerivedTarget::OnChanged)
END_MESSAGE_MAP()

struct Dispatch {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool handled;
    LRESULT result;
    const char* calls;
};

}  // namespace

TEST(MessageMap, RoutesToTheMostDerivedEntryThenToTheBaseMaps) {
    // Command 10 and WM_USER + 1 are found only in BaseTarget's map. OnRaw receives both
    // parameters and its 77 becomes the result. ON_COMMAND matches control 10 with code 0, but not
    // with code 1.
    const Dispatch cases[] = {
        {WM_PAINT, 0, 0, true, 0, "paint;"},
        {WM_QUERYDRAGICON, 0, 0, true, 0x1234, ""},
        {WM_COMMAND, MAKEWPARAM(20, BN_CLICKED), 0, true, 0, "derived-shared;"},
        {WM_COMMAND, MAKEWPARAM(10, 0), 0, true, 0, "base-command;"},
        {WM_COMMAND, MAKEWPARAM(30, EN_CHANGE), 0, true, 0, "changed;"},
        {WM_USER + 1, 5, 6, true, 77, "raw(5,6);"},
        // The id and the notification code must both match.
        {WM_COMMAND, MAKEWPARAM(30, EN_UPDATE), 0, false, 0, ""},
        {WM_COMMAND, MAKEWPARAM(31, EN_CHANGE), 0, false, 0, ""},
        {WM_COMMAND, MAKEWPARAM(10, 1), 0, false, 0, ""},
        {WM_TIMER, 0, 0, false, 0, ""},
    };
    for (const Dispatch& c : cases) {
        // A fresh target for each case, so calls holds only this dispatch.
        DerivedTarget target;
        // Starting at -1 tells a handler's 0 apart from an untouched result; the result is checked
        // only for handled messages.
        LRESULT result = -1;
        const bool handled = target.DispatchToMessageMap(c.message, c.wParam, c.lParam, &result);
        EXPECT_EQ(handled, c.handled) << c.message << " " << c.wParam;
        if (handled) {
            EXPECT_EQ(result, c.result) << c.message << " " << c.wParam;
        }
        EXPECT_EQ(target.calls, c.calls) << c.message << " " << c.wParam;
    }
}

TEST(MessageMap, ABaseObjectUsesOnlyItsOwnMap) {
    BaseTarget target;
    LRESULT result = 0;
    // The base object reaches its own OnShared for control 20. WM_PAINT is mapped only in
    // DerivedTarget, so the base object does not handle it.
    EXPECT_TRUE(target.DispatchToMessageMap(WM_COMMAND, MAKEWPARAM(20, BN_CLICKED), 0, &result));
    EXPECT_FALSE(target.DispatchToMessageMap(WM_PAINT, 0, 0, &result));
    EXPECT_EQ(target.calls, "base-shared;");
}
