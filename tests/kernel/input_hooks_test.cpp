// Hooks, notification callbacks and the soft-keyboard registry.
#include "ov/ime.h"
#include "window_fixture.h"

namespace wm_test {
namespace {

using InputHooks = WindowTest;

// Both callbacks have the same body, since the test below compares only their addresses.
int Callback(HWND, intptr_t, int, uintptr_t) {
    return 0;
}
int OtherCallback(HWND, intptr_t, int, uintptr_t) {
    return 0;
}

TEST_F(InputHooks, NotificationCallbacksBelongToRealWindowsOnly) {
    const HWND w = Make({0, 0, 10, 10});
    EXPECT_EQ(SetNotificationCallback(w, Callback), nullptr);
    // Setting answers the callback it replaces: null on the new window, then Callback, while the
    // getter shows the latest one.
    EXPECT_EQ(SetNotificationCallback(w, OtherCallback), Callback);
    EXPECT_EQ(GetNotificationCallback(w), OtherCallback);
    // None of these handles takes a callback: setting answers null, and the getter still finds
    // none afterwards.
    for (HWND refused : {HWND(0), HWND_INVALID, __ov_hwnd_desktop}) {
        EXPECT_EQ(SetNotificationCallback(refused, Callback), nullptr);
        EXPECT_EQ(GetNotificationCallback(refused), nullptr);
    }
}

int KeyHook(HWND, HWND, int, WPARAM, LPARAM) {
    return 0;
}

TEST_F(InputHooks, RegisteringAHookAnswersThePreviousOne) {
    const HWND w = Make({0, 0, 10, 10});
    const MSGHOOK idle = RegisterKeyMsgHook(w, KeyHook); // the desktop's own
    EXPECT_NE(idle, nullptr);
    // Putting the saved hook back with window 0 answers KeyHook, which proves it was installed and
    // leaves the desktop's own hook for later tests.
    EXPECT_EQ(RegisterKeyMsgHook(0, idle), KeyHook);
    const MSGHOOK mouse = RegisterMouseMsgHook(w, KeyHook);
    EXPECT_EQ(RegisterMouseMsgHook(0, mouse), KeyHook);
}

TEST_F(InputHooks, OneSoftKeyboardAtATime) {
    const HWND first = Make({0, 0, 10, 10});
    const HWND second = Make({0, 0, 10, 10});
    EXPECT_EQ(GetIMEStatus(0), 0);
    // Status cannot be set while no soft keyboard is registered.
    EXPECT_EQ(SetIMEStatus(1, 1), IME_ERR_NO_WINDOW);
    EXPECT_EQ(RegisterIMEWindow(first), 0);
    EXPECT_EQ(RegisterIMEWindow(second), IME_ERR_REGISTERED);
    // Status 0 follows the registration: 0 before, 1 while a window holds the place, 0 again after
    // it leaves. The refused second window does not disturb it.
    EXPECT_EQ(GetIMEStatus(0), 1);
    EXPECT_EQ(UnregisterIMEWindow(second), IME_ERR_NOT_REGISTERED);
    EXPECT_EQ(UnregisterIMEWindow(first), 0);
    EXPECT_EQ(GetIMEStatus(0), 0);
}

TEST_F(InputHooks, TargetInfoIsStoredAndPassedOnOnlyWithStatus2) {
    const HWND keyboard = Make({0, 0, 10, 10});
    ASSERT_EQ(RegisterIMEWindow(keyboard), 0);
    // Empties the queue and the log of what creating and registering the window caused, so the
    // counts below start from zero.
    Pump();
    Log::Get().Take();
    const ImeTargetInfo info{1, 5, 6, {10, 20, 30, 40}};
    EXPECT_EQ(SetIMETargetInfo(&info), 0);
    ImeTargetInfo got{};
    EXPECT_EQ(GetIMETargetInfo(&got), 0);
    EXPECT_EQ(got.request, 1);
    EXPECT_EQ(got.target.bottom, 40);
    Pump();
    // Status 2 is not set yet, so the info can be read back but no message reaches the keyboard.
    EXPECT_EQ(Count(Log::Get().Take(), keyboard, WMSG_SET_IME_TARGET), 0);
    EXPECT_EQ(SetIMEStatus(2, 1), 0);
    EXPECT_EQ(GetIMEStatus(2), 1);
    EXPECT_EQ(SetIMETargetInfo(&info), 0);
    Pump();
    // The same info set again with status 2 on gives exactly one message.
    EXPECT_EQ(Count(Log::Get().Take(), keyboard, WMSG_SET_IME_TARGET), 1);
    const POINT at{77, 88};
    EXPECT_EQ(SetIMEPos(&at), 0);
    POINT back{};
    EXPECT_EQ(GetIMEPos(&back), 0);
    EXPECT_EQ(back.x, 77);
    EXPECT_EQ(back.y, 88);
    EXPECT_EQ(UnregisterIMEWindow(keyboard), 0);
    EXPECT_EQ(GetIMETargetInfo(&got), IME_ERR_NO_WINDOW);
}

} // namespace
} // namespace wm_test
