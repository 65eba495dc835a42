// The desktop procedure: close-all, quitting, the service-window registry,
// soft-keyboard status, capture, enabling, broadcasts and the idle logic.
#include <cstring>
#include <ctime>

#include "gui/kernel/display_state.h"
#include "window_fixture.h"

namespace wm_test {
namespace {

using DesktopProcTest = WindowTest;

// The answer is the number of windows asked: three here, the hidden and the top-most one included.
// The log is emptied after the first Pump so that messages left from creation cannot mix with the
// closes.
TEST_F(DesktopProcTest, CloseAllAsksEveryMenuWindowToCloseWithCode10) {
    const HWND a = Make({0, 0, 100, 100});
    const HWND b = Make({10, 10, 100, 100}, 0); // hidden windows close too
    const HWND top = Make({20, 20, 60, 60}, WSTYLE_VISIBLE, WEXSTYLE_TOPMOST);
    Pump();
    Log::Get().Take();
    EXPECT_EQ(ToDesktop(WMSG_CLOSE_ALL), 3);
    Pump();
    auto seen = Log::Get().Take();
    for (HWND w : {a, b, top}) {
        auto closes = Only(seen, w, WMSG_CLOSE);
        ASSERT_EQ(closes.size(), 1u);
        EXPECT_EQ(closes[0].lParam, 10);
    }
}

// The answer counts windows handled, not windows closed: both service windows get their own hide
// message instead of WMSG_CLOSE and still make 2. Unregistering at the end frees the two slots
// again.
TEST_F(DesktopProcTest, CloseAllOnlyHidesTheServiceWindows) {
    const HWND keyboard = Make({0, 0, 100, 100}, WSTYLE_VISIBLE, WEXSTYLE_TOPMOST);
    const HWND tip = Make({0, 0, 10, 10}, WSTYLE_VISIBLE, WEXSTYLE_TOPMOST);
    ASSERT_EQ(ToDesktop(WMSG_REGISTER_IME_WINDOW, keyboard), 0);
    ASSERT_EQ(ToDesktop(WMSG_REGISTER_BUBBLE_TIP, tip), 0);
    Pump();
    Log::Get().Take();
    EXPECT_EQ(ToDesktop(WMSG_CLOSE_ALL), 2);
    Pump();
    auto seen = Log::Get().Take();
    EXPECT_EQ(Count(seen, keyboard, WMSG_CLOSE), 0);
    EXPECT_EQ(Count(seen, keyboard, WMSG_IME_HIDE), 1);
    EXPECT_EQ(Count(seen, tip, WMSG_CLOSE), 0);
    EXPECT_EQ(Count(seen, tip, WMSG_BUBBLE_TIP_HIDE), 1);
    EXPECT_EQ(ToDesktop(WMSG_UNREGISTER_IME_WINDOW, keyboard), 0);
    EXPECT_EQ(ToDesktop(WMSG_UNREGISTER_BUBBLE_TIP, tip), 0);
}

TEST_F(DesktopProcTest, QuitIsRefusedWhileAWindowIsListed) {
    const HWND w = Make({0, 0, 10, 10});
    EXPECT_EQ(ToDesktop(WMSG_DESKTOP_QUIT), 0);
    EXPECT_TRUE(IsDesktopThreadRunning());
    // An answer naming the window shows that the refused quit left both the desktop's message
    // handling and its active window as they were.
    EXPECT_EQ(ToDesktop(WMSG_GET_ACTIVE_MAIN), static_cast<int>(w)); // still answering
}

TEST_F(DesktopProcTest, ServiceWindowSlotsTakeOneMainWindowEach) {
    const HWND first = Make({0, 0, 10, 10});
    const HWND second = Make({0, 0, 10, 10});
    struct Slot {
        int reg, unreg;
    } slots[] = {{WMSG_REGISTER_BUBBLE_TIP, WMSG_UNREGISTER_BUBBLE_TIP},
                 {WMSG_REGISTER_CLIPBOX, WMSG_UNREGISTER_CLIPBOX},
                 {WMSG_REGISTER_SERVICE_WINDOW, WMSG_UNREGISTER_SERVICE_WINDOW}};
    // The order matters: the second window is refused, for registering and for unregistering,
    // while the first holds the slot. The last unregister finds the slot empty and fails like one
    // from a window that is not the holder.
    for (const Slot& s : slots) {
        SCOPED_TRACE(s.reg);
        // The slot is still empty here, so -1 comes from the handle itself: the desktop cannot be
        // its own service window.
        EXPECT_EQ(ToDesktop(s.reg, __ov_hwnd_desktop), -1);
        EXPECT_EQ(ToDesktop(s.reg, first), 0);
        EXPECT_EQ(ToDesktop(s.reg, second), -1); // the first stays
        EXPECT_EQ(ToDesktop(s.unreg, second), -1);
        EXPECT_EQ(ToDesktop(s.unreg, first), 0);
        EXPECT_EQ(ToDesktop(s.unreg, first), -1);
    }
}

TEST_F(DesktopProcTest, SoftKeyboardRegistryAndStatus) {
    // Without a soft keyboard.
    EXPECT_EQ(ToDesktop(WMSG_GET_IME_STATUS, 0), 0);
    // Code 40 gives -17 as well, although codes beyond 32 give -13 once a keyboard is registered:
    // the missing keyboard is reported ahead of a bad code. Reading code 0 is the exception, since
    // it answers 0 instead of an error.
    for (int code : {1, 2, 3, 5, 40})
        EXPECT_EQ(ToDesktop(WMSG_SET_IME_STATUS, code, 1), -17) << code;
    EXPECT_EQ(ToDesktop(WMSG_GET_IME_STATUS, 1), -17);

    // The soft keyboard runs on its own thread, as it does in the product.
    ThreadWindow keyboardWindow({0, 0, 100, 50});
    const HWND keyboard = keyboardWindow.Handle();
    const HWND other = Make({0, 0, 100, 50});
    EXPECT_EQ(ToDesktop(WMSG_REGISTER_IME_WINDOW, keyboard), 0);
    // This slot has error codes of its own: -15 when another window holds it and -16 when the
    // caller is not the holder, where the other service slots answer -1 for both.
    EXPECT_EQ(ToDesktop(WMSG_REGISTER_IME_WINDOW, other), -15);
    EXPECT_EQ(ToDesktop(WMSG_UNREGISTER_IME_WINDOW, other), -16);
    // The keyboard handles its messages on another thread, so the log is read only after the
    // flush; read earlier, it could lack the two messages that registering causes.
    keyboardWindow.Flush();
    auto seen = Log::Get().Take();
    EXPECT_EQ(Count(seen, keyboard, WMSG_IME_HIDE), 1);
    EXPECT_EQ(Count(seen, keyboard, WMSG_IME_ACTIVE_WINDOW), 1);

    // The rows run in order and build on each other: code 2 is set to 1 and then read back as 1.
    // Code 0 now reads 1 because a keyboard is registered, and setting it is answered 0.
    struct Case {
        int message, code;
        int result;
    } cases[] = {{WMSG_GET_IME_STATUS, 0, 1},   {WMSG_SET_IME_STATUS, 0, 0},
                 {WMSG_SET_IME_STATUS, 2, 0},   {WMSG_GET_IME_STATUS, 2, 1},
                 {WMSG_SET_IME_STATUS, 5, -13}, {WMSG_SET_IME_STATUS, 33, -13},
                 {WMSG_GET_IME_STATUS, 33, -13}};
    for (const Case& c : cases)
        EXPECT_EQ(ToDesktop(c.message, c.code, 1), c.result) << c.message << " " << c.code;
    // Codes 3, 4 and 6..32 are the soft keyboard's own.
    Log::Get().Answer(WMSG_SET_IME_STATUS, 77);
    // The made-up answer 77 comes back unchanged, which shows that the code was handed to the
    // keyboard and its answer returned.
    EXPECT_EQ(ToDesktop(WMSG_SET_IME_STATUS, 7, 1), 77);
    Log::Get().Answer(WMSG_GET_IME_STATUS, 55);
    // Code 5 differs by direction: setting it is refused with -13 above, while reading it reaches
    // the keyboard.
    EXPECT_EQ(ToDesktop(WMSG_GET_IME_STATUS, 5), 55);
    // The prepared answers go back to 0 so that they cannot colour the status checks that follow.
    Log::Get().Answer(WMSG_SET_IME_STATUS, 0);
    Log::Get().Answer(WMSG_GET_IME_STATUS, 0);

    // Status 1 shows or hides the keyboard.
    Log::Get().Take();
    ToDesktop(WMSG_SET_IME_STATUS, 1, 1);
    EXPECT_EQ(ToDesktop(WMSG_GET_IME_STATUS, 1), 1);
    keyboardWindow.Flush();
    EXPECT_EQ(Count(Log::Get().Take(), keyboard, WMSG_IME_SHOW), 1);

    // With status 2 clear a target is stored, not passed on; with it set, posted.
    ImeTargetInfo target = {3, 4, 5, {6, 7, 8, 9}};
    // The loop value is also the expected number of messages: 0 with the status clear, 1 with it
    // set. The target must read back the same both times, and each Take empties the log for the
    // next round.
    for (int status2 : {0, 1}) {
        ToDesktop(WMSG_SET_IME_STATUS, 2, status2);
        EXPECT_EQ(ToDesktop(WMSG_SET_IME_TARGET, 0, reinterpret_cast<LPARAM>(&target)), 0);
        ImeTargetInfo back{};
        EXPECT_EQ(ToDesktop(WMSG_GET_IME_TARGET, 0, reinterpret_cast<LPARAM>(&back)), 0);
        EXPECT_EQ(memcmp(&back, &target, sizeof target), 0);
        keyboardWindow.Flush();
        EXPECT_EQ(Count(Log::Get().Take(), keyboard, WMSG_SET_IME_TARGET), status2);
    }

    EXPECT_EQ(ToDesktop(WMSG_UNREGISTER_IME_WINDOW, keyboard), 0);
    EXPECT_EQ(ToDesktop(WMSG_SET_IME_TARGET, 0, reinterpret_cast<LPARAM>(&target)), -17);
}

// The page, made second, is the active window. Asking for the keyboard still answers the page as
// the old active window, but the page stays active afterwards.
TEST_F(DesktopProcTest, ServiceWindowsAreNeverActivated) {
    const HWND keyboard = Make({0, 0, 100, 50});
    const HWND page = Make({0, 0, 100, 50});
    ASSERT_EQ(ToDesktop(WMSG_REGISTER_IME_WINDOW, keyboard), 0);
    HWND old = 0;
    ToDesktop(WMSG_SET_ACTIVE_MAIN, keyboard, reinterpret_cast<LPARAM>(&old));
    EXPECT_EQ(old, page);
    EXPECT_EQ(ActiveWindow(), page);
    EXPECT_EQ(ToDesktop(WMSG_UNREGISTER_IME_WINDOW, keyboard), 0);
}

TEST_F(DesktopProcTest, CaptureIsForgottenWithItsHiddenWindow) {
    const HWND w = Make({0, 0, 100, 100});
    // Starting from HWND_INVALID proves that the desktop wrote HWND_NULL, meaning no earlier
    // capture; a variable started at null would pass even if nothing were written.
    HWND previous = HWND_INVALID;
    ToDesktop(WMSG_SET_CAPTURE, w, reinterpret_cast<LPARAM>(&previous));
    EXPECT_EQ(previous, HWND_NULL);
    EXPECT_EQ(g_inputState.mouseOwner, w);
    HWND capture = 0;
    ToDesktop(WMSG_GET_CAPTURE, 0, reinterpret_cast<LPARAM>(&capture));
    EXPECT_EQ(capture, w);
    // No release is sent: hiding alone must end the capture, or mouse input would stay tied to a
    // window that is not shown. The variable still holds w, so the null read next has to come from
    // the desktop.
    ToDesktop(WMSG_HIDE_MAIN_WINDOW, w);
    ToDesktop(WMSG_GET_CAPTURE, 0, reinterpret_cast<LPARAM>(&capture));
    EXPECT_EQ(capture, HWND_NULL);
}

TEST_F(DesktopProcTest, EnableAnswersTheOldStateAndChangesOnlyOnAChange) {
    const HWND w = Make({0, 0, 100, 100});
    Pump();
    Log::Get().Take();
    // The answer is the state before the call, 1 for enabled, so a caller can put it back later.
    EXPECT_EQ(ToDesktop(WMSG_ENABLE_MAIN_WINDOW, w, 0), 1);
    EXPECT_TRUE(WindowFromHandle(w)->style & WSTYLE_DISABLED);
    EXPECT_EQ(ToDesktop(WMSG_IS_MAIN_WINDOW_ENABLED, w), 0);
    EXPECT_EQ(ActiveWindow(), HWND_NULL); // disabling deactivates
    Log::Get().Take();
    // Disabling twice answers 0 and must log nothing at all; only a real change may cause messages
    // or a repaint. The log was emptied just before, so any entry would come from this call.
    EXPECT_EQ(ToDesktop(WMSG_ENABLE_MAIN_WINDOW, w, 0), 0);
    EXPECT_TRUE(Log::Get().Take().empty());
    EXPECT_EQ(ToDesktop(WMSG_ENABLE_MAIN_WINDOW, w, 1), 0);
    EXPECT_EQ(Count(Log::Get().Take(), w, WMSG_NC_PAINT), 1);
    EXPECT_EQ(ToDesktop(WMSG_IS_MAIN_WINDOW_ENABLED, w), 1);
    EXPECT_EQ(ToDesktop(WMSG_ENABLE_MAIN_WINDOW, w, 1), 1);
}

TEST_F(DesktopProcTest, WindowCursorIsStoredAndThePreviousOneAnswered) {
    const HWND w = Make({0, 0, 100, 100});
    EXPECT_EQ(ToDesktop(WMSG_SET_WINDOW_CURSOR, w, 0x1234), 0);
    EXPECT_EQ(ToDesktop(WMSG_SET_WINDOW_CURSOR, w, 0x5678), 0x1234);
    EXPECT_EQ(WindowFromHandle(w)->cursor, 0x5678u);
}

// The answer is the number of windows posted to, and a window without WSTYLE_VISIBLE counts too.
// The messages show up in the log once the queue is pumped.
TEST_F(DesktopProcTest, BroadcastPostsToEveryMainWindow) {
    const HWND a = Make({0, 0, 100, 100});
    const HWND b = Make({0, 0, 100, 100}, 0);
    Pump();
    Log::Get().Take();
    EXPECT_EQ(BroadcastMessage(WMSG_USER + 1, 5, 6), 2);
    Pump();
    auto seen = Log::Get().Take();
    EXPECT_EQ(Count(seen, a, WMSG_USER + 1), 1);
    EXPECT_EQ(Count(seen, b, WMSG_USER + 1), 1);
}

TEST_F(DesktopProcTest, HooksAreSwappedAndTheOldOneAnswered) {
    // The desktop installs its idle hook for both at start.
    EXPECT_NE(g_keyHook.hook, nullptr);
    EXPECT_NE(g_mouseHook.hook, nullptr);
    const MsgHookFunc idle = g_keyHook.hook;
    auto mine = [](HWND, HWND, int, WPARAM, LPARAM) { return 1; };
    // A lambda without captures converts to a plain function pointer, which is what lets it travel
    // in an LPARAM and be compared with the stored hook.
    const MsgHookFunc hook = mine;
    ToDesktop(WMSG_SET_KEY_HOOK, 7, reinterpret_cast<LPARAM>(hook));
    EXPECT_EQ(g_keyHook.hook, hook);
    EXPECT_EQ(g_keyHook.window, 7u);
    // The hook is global state, so the idle hook goes back in; otherwise the lambda, which answers
    // 1 to everything, would stay installed after this test.
    ToDesktop(WMSG_SET_KEY_HOOK, __ov_hwnd_desktop, reinterpret_cast<LPARAM>(idle));
}

TEST_F(DesktopProcTest, ControlWindowsAreNotLinkedToAParentThatDoesNotHoldThem) {
    const HWND a = Make({0, 0, 100, 100});
    const HWND b = Make({0, 0, 100, 100});
    WindowClassInfo cls{};
    cls.spClassName = "linkpart";
    cls.WinProc = TestProc;
    ASSERT_TRUE(RegisterWindowClass(&cls));
    const HWND child = CreateWindowEx("linkpart", "", 0, 0, 1, 0, 0, 5, 5, a, 0);
    ASSERT_NE(child, HWND_INVALID);
    // b has no children at all; a does, but not this one after a second link.
    EXPECT_EQ(ToDesktop(WMSG_REMOVE_CONTROL, b, child), -1);
    ToDesktop(WMSG_SET_CAPTURE, child);
    // The sibling gives b a child of its own, so the second removal meets a parent with children
    // that lacks this one, where the first met a parent with none. Both fail with -1, yet the
    // second must still drop the child's capture.
    const HWND sibling = CreateWindowEx("linkpart", "", 0, 0, 2, 0, 0, 5, 5, b, 0);
    EXPECT_EQ(ToDesktop(WMSG_REMOVE_CONTROL, b, child), -1);
    EXPECT_EQ(g_inputState.capture, HWND_NULL); // released all the same
    EXPECT_TRUE(DestroyWindow(child));
    EXPECT_TRUE(DestroyWindow(sibling));
    EXPECT_TRUE(UnregisterWindowClass("linkpart"));
}

// ---- Idle logic: driven with a clock of the test's own, no desktop thread.

class IdleTest : public ::testing::Test {
  protected:
    // The settings and the switch flag are globals, so they are saved here and put back in
    // TearDown. The flag is set because the menu time-out does nothing without it, and all stamps
    // start equal so that no idle time has passed.
    void SetUp() override {
        saved_ = DisplaySettings;
        savedArmed_ = OutputSwitchReady.load();
        OutputSwitchReady = 1;
        g_idle = DesktopIdleState{kStart, kStart, kStart, false, false, false};
    }
    void TearDown() override {
        DisplaySettings = saved_;
        OutputSwitchReady = savedArmed_;
    }
    // Stores the code as two bytes, low byte first, in the current display's 32-byte entry: 1
    // becomes 01 00, and 0xFFFF fills both bytes.
    static void SetTimeoutCode(int code) {
        const int at = kSettingsDisplayEntry + CurrentDisplayIndex * 32 + kSettingsMenuTimeout;
        DisplaySettings.bytes[at] = static_cast<uint8_t>(code & 0xFF);
        DisplaySettings.bytes[at + 1] = static_cast<uint8_t>(code >> 8);
    }
    static constexpr int64_t kStart = 1000000;
    DisplaySettingsRecord saved_;
    int savedArmed_ = 0;
};

TEST_F(IdleTest, TimeoutTable) {
    // The index is the code and the value is in seconds. Only codes 1 to 6 have a time-out; -1
    // means none.
    const int expected[] = {-1, 60, 120, 300, 600, 1200, 1800, -1};
    for (int code = 0; code <= 7; ++code)
        EXPECT_EQ(MenuTimeoutSeconds(code), expected[code]) << code;
    EXPECT_EQ(MenuTimeoutSeconds(0xFFFF), -1);
}

TEST_F(IdleTest, MenusCloseOnceAfterTheTimeoutUntilTheNextInput) {
    SetTimeoutCode(1);
    // The clock moves a second at a time, as a big step counts as a clock jump. The limit of 60
    // must be exceeded: nothing closes at kStart + 60, the menus close at kStart + 61.
    for (int64_t t = kStart; t <= kStart + 60; ++t)
        RunIdleBookkeeping(t);
    EXPECT_FALSE(g_idle.menusClosed);
    RunIdleBookkeeping(kStart + 61);
    EXPECT_TRUE(g_idle.menusClosed);
    RunIdleBookkeeping(kStart + 200);
    EXPECT_TRUE(g_idle.menusClosed);
    NoteUserInput(kStart + 201);
    EXPECT_FALSE(g_idle.menusClosed);
    EXPECT_EQ(g_idle.menuStamp, kStart + 201);
}

// Until the start-up road has begun the time-out does nothing; it counts
// from the last input once it has.
TEST_F(IdleTest, NothingClosesBeforeTheStartUpRoadHasBegun) {
    SetTimeoutCode(1);
    OutputSwitchReady = 0;
    for (int64_t t = kStart; t <= kStart + 200; ++t)
        RunIdleBookkeeping(t);
    EXPECT_FALSE(g_idle.menusClosed);
    OutputSwitchReady = 1;
    NoteUserInput(kStart + 201);
    // This is 61 seconds after the input at kStart + 201, just past the limit; the 200 seconds
    // spent with the flag clear closed nothing.
    RunIdleBookkeeping(kStart + 262);
    EXPECT_TRUE(g_idle.menusClosed);
}

TEST_F(IdleTest, CodesWithoutATimeoutNeverClose) {
    for (int code : {0, 7, 0xFFFF}) {
        SetTimeoutCode(code);
        // Each code starts from a fresh state, because the clock returns to kStart and would
        // otherwise seem to run backwards. The 4000 seconds exceed the longest time-out, 1800.
        g_idle = DesktopIdleState{kStart, kStart, kStart, false, false, false};
        for (int64_t t = kStart; t < kStart + 4000; t += 1)
            RunIdleBookkeeping(t);
        EXPECT_FALSE(g_idle.menusClosed) << code;
    }
}

TEST_F(IdleTest, AClockJumpRestartsTheCountInsteadOfFiring) {
    SetTimeoutCode(1);
    // An hour in one step is far over the 60-second limit, but it is taken as a changed clock: the
    // stamp moves to the new time and the count starts anew.
    RunIdleBookkeeping(kStart + 3600);
    EXPECT_FALSE(g_idle.menusClosed);
    EXPECT_EQ(g_idle.menuStamp, kStart + 3600);
    RunIdleBookkeeping(kStart - 50); // backwards
    EXPECT_FALSE(g_idle.menusClosed);
    EXPECT_EQ(g_idle.menuStamp, kStart - 50);
}

// No time-out code is set here, as these flags are kept apart from the menus. By 301 seconds both
// are set, and a single input clears both.
TEST_F(IdleTest, TwentyAndThreeHundredSecondFlagsClearOnInput) {
    for (int64_t t = kStart; t <= kStart + 301; ++t)
        RunIdleBookkeeping(t);
    EXPECT_TRUE(g_idle.idle20);
    EXPECT_TRUE(g_idle.idle300);
    NoteUserInput(kStart + 302);
    EXPECT_FALSE(g_idle.idle20);
    EXPECT_FALSE(g_idle.idle300);
}

} // namespace
} // namespace wm_test
