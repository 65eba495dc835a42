// Input routing: low-level messages posted to the desktop reach the active
// window (keys) and the window under the pointer, the one holding a button or
// the capture window (mouse), through the Alt logic, the hooks and the soft
// keyboard.
#include <deque>

#include "gui/kernel/input_routing.h"
#include "ov/ime.h"
#include "ov/input.h"
#include "ov/keyboard.h"
#include "support/wait.h"
#include "window_fixture.h"

namespace wm_test {
namespace {

constexpr int kMarker = WMSG_USER + 77;
constexpr int kDown = WMSG_LBUTTON_DOWN + WMSG_DESKTOP_MOUSE_OFFSET;
constexpr int kUp = WMSG_LBUTTON_UP + WMSG_DESKTOP_MOUSE_OFFSET;
constexpr int kMove = WMSG_MOUSE_MOVE + WMSG_DESKTOP_MOUSE_OFFSET;
constexpr int kWheel = WMSG_WHEEL_A + WMSG_DESKTOP_MOUSE_OFFSET;

LPARAM Point(int x, int y) {
    return LPARAM(MAKELONG(x, y));
}

bool IsInput(int message) {
    return (message >= 1 && message <= 31) || (message >= 225 && message <= 233) ||
           message == WMSG_MOUSE_HOVER || message == WMSG_NC_MOUSE_MOVE || message == WMSG_CLOSE ||
           message == WMSG_MOUSE_ACTIVATE;
}

// Input messages are only recorded: the default procedure would turn the
// desktop's mouse messages into further client messages of the window.
LRESULT RoutingProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    if (!IsInput(message) && message != kMarker) return TestProc(window, message, wParam, lParam);
    Log::Get().Add(Seen{window, message, wParam, lParam, {0, 0, 0, 0}});
    return 0;
}

class InputRouting : public WindowTest {
  protected:
    HWND Make(RECT rc, DWORD style = WSTYLE_VISIBLE, DWORD exStyle = 0) {
        return windows_.Make(ov_test::MainWindowInfo(rc, RoutingProc, "routing", style, exStyle));
    }
    void SetUp() override {
        WindowTest::SetUp();
        ResetInputRouting();
        SendMessage(__ov_hwnd_desktop, WMSG_SET_CAPTURE, 0, 0);
    }
    void TearDown() override {
        RegisterKeyMsgHook(0, nullptr);
        RegisterMouseMsgHook(0, nullptr);
        WindowTest::TearDown();
    }
    void Input(int message, WPARAM wParam, LPARAM lParam) {
        ASSERT_EQ(PostMessage(__ov_hwnd_desktop, message, wParam, lParam), 0);
    }
    void Key(int message, WPARAM scancode, LPARAM status = 0) { Input(message, scancode, status); }
    void Mouse(int message, int x, int y, WPARAM status = 0) {
        Input(message, status, Point(x, y));
    }
    // Everything the windows got from the input posted so far, in order; the
    // desktop broadcasts a marker behind it. The broadcast reaches the windows
    // one after the other, so a marker of an earlier call may still arrive:
    // each call numbers its own.
    std::vector<Seen> Routed() {
        // Each call broadcasts a record of its own: the desktop may still be
        // reading an earlier call's record while this one is written.
        static std::deque<MessageRecord> markers;
        static WPARAM sequence = 0;
        const MessageRecord& marker =
            markers.emplace_back(MessageRecord{0, kMarker, ++sequence, 0, 0, nullptr});
        PostMessage(__ov_hwnd_desktop, WMSG_BROADCAST, 0, reinterpret_cast<LPARAM>(&marker));
        std::vector<Seen> all;
        bool done = false;
        ov_test::WaitUntil([&] {
            Pump();
            for (const Seen& s : Log::Get().Take()) {
                if (s.message == kMarker && s.wParam == sequence) done = true;
                if (IsInput(s.message)) all.push_back(s);
            }
            return done;
        });
        EXPECT_TRUE(done) << "the desktop did not pass the marker on";
        return all;
    }
    static std::vector<int> Messages(const std::vector<Seen>& seen, HWND window) {
        std::vector<int> out;
        for (const Seen& s : seen)
            if (s.window == window) out.push_back(s.message);
        return out;
    }
};

using V = std::vector<int>;

TEST_F(InputRouting, KeysGoToTheActiveWindowUnchanged) {
    const HWND a = Make({0, 0, 100, 100});
    const HWND b = Make({200, 0, 300, 100});
    ASSERT_EQ(ActiveWindow(), b);
    Key(WMSG_KEY_DOWN, 30, KS_LEFTSHIFT);
    Key(WMSG_CHAR, 'A', KS_LEFTSHIFT);
    Key(WMSG_KEY_UP, 30, KS_LEFTSHIFT);
    Key(WMSG_KEY_DOWN, 120); // a key no window ever gets
    const auto seen = Routed();
    EXPECT_EQ(Messages(seen, b), (V{WMSG_KEY_DOWN, WMSG_CHAR, WMSG_KEY_UP}));
    EXPECT_TRUE(Messages(seen, a).empty());
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].wParam, 30u);
    EXPECT_EQ(seen[0].lParam, LPARAM(KS_LEFTSHIFT));
}

// A held key stays with the window its press went to: when the press closed
// that window (a box shut by Esc) the window below, active now, gets neither
// the key's repeats nor its release; its next press reaches it.
TEST_F(InputRouting, AHeldKeyActsOnlyOnTheWindowItWasPressedIn) {
    struct Case {
        const char* what;
        bool boxCloses; // the box goes between the press and its repeats
        V held;         // what the box gets of the repeats and the release
    } const cases[] = {
        {"the box closes", true, V{}},
        {"the box stays", false, V{WMSG_KEY_DOWN, WMSG_KEY_LONG_PRESS, WMSG_KEY_UP}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HWND below = Make({0, 0, 200, 200});
        const HWND box = Make({50, 50, 150, 150});
        ASSERT_EQ(ActiveWindow(), box);
        Key(WMSG_KEY_DOWN, SCANCODE_ESCAPE);
        EXPECT_EQ(Messages(Routed(), box), (V{WMSG_KEY_DOWN}));
        if (c.boxCloses) ShowWindow(box, SW_HIDE);
        Key(WMSG_KEY_DOWN, SCANCODE_ESCAPE); // the key repeats while held
        Key(WMSG_KEY_LONG_PRESS, SCANCODE_ESCAPE);
        Key(WMSG_KEY_UP, SCANCODE_ESCAPE);
        const auto held = Routed();
        EXPECT_EQ(Messages(held, box), c.held);
        EXPECT_TRUE(Messages(held, below).empty());
        if (!c.boxCloses) ShowWindow(box, SW_HIDE);
        ASSERT_EQ(ActiveWindow(), below);
        Key(WMSG_KEY_DOWN, SCANCODE_ESCAPE);
        Key(WMSG_KEY_UP, SCANCODE_ESCAPE);
        EXPECT_EQ(Messages(Routed(), below), (V{WMSG_KEY_DOWN, WMSG_KEY_UP}));
        windows_.DestroyAll();
    }
}

TEST_F(InputRouting, AltEscapeClosesTheActiveWindowAndNothingElse) {
    const HWND a = Make({0, 0, 100, 100});
    Key(WMSG_KEY_DOWN, 56, KS_LEFTALT);
    Key(WMSG_KEY_DOWN, 1, KS_LEFTALT);
    Key(WMSG_KEY_UP, 1, KS_LEFTALT);
    Key(WMSG_KEY_UP, 56, 0);
    EXPECT_EQ(Messages(Routed(), a), (V{WMSG_CLOSE}));
    EXPECT_FALSE(GetKeyRoutingState().altHeld);
    EXPECT_FALSE(GetKeyRoutingState().altEscape);
}

TEST_F(InputRouting, AltWithALetterBecomesSystemKeys) {
    const HWND a = Make({0, 0, 100, 100});
    Key(WMSG_KEY_DOWN, 56, KS_LEFTALT);
    Key(WMSG_KEY_DOWN, 33, KS_LEFTALT);
    Key(WMSG_KEY_UP, 33, KS_LEFTALT);
    Key(WMSG_KEY_UP, 56, 0);
    Key(WMSG_KEY_DOWN, 56, KS_LEFTALT);
    Key(WMSG_KEY_DOWN, 15, KS_LEFTALT); // Alt+Tab: dropped
    Key(WMSG_KEY_UP, 56, 0);
    const auto seen = Routed();
    EXPECT_EQ(Messages(seen, a),
              (V{WMSG_SYS_KEY_DOWN, WMSG_SYS_KEY_UP, WMSG_SYS_KEY_UP, WMSG_SYS_KEY_UP}));
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].wParam, 33u);
    EXPECT_EQ(seen[1].wParam, 33u);
    EXPECT_EQ(seen[2].wParam, 56u);
}

TEST_F(InputRouting, CtrlAltKeysReachNoWindowAndBackspaceClosesTheLiveView) {
    const HWND live = Make({0, 0, 1024, 768}, WSTYLE_VISIBLE, WEXSTYLE_OVER_PREVIEW);
    const HWND page = Make({100, 100, 400, 400});
    const LPARAM ctrlAlt = KS_LEFTCTRL | KS_LEFTALT;
    Key(WMSG_KEY_DOWN, 30, ctrlAlt);
    Key(WMSG_KEY_DOWN, 111, ctrlAlt);
    Key(WMSG_KEY_DOWN, 14, ctrlAlt);
    const auto seen = Routed();
    // The program ends the way closing its main window ends it: the live
    // view is asked to close; the toolkit itself keeps running meanwhile.
    EXPECT_EQ(Messages(seen, live), (V{WMSG_CLOSE}));
    EXPECT_TRUE(Messages(seen, page).empty());
    EXPECT_TRUE(IsDesktopThreadRunning());
}

TEST_F(InputRouting, DisabledWindowsAndHookedKeysGetNothing) {
    const HWND a = Make({0, 0, 100, 100});
    struct Hook {
        static int Drop(HWND, HWND, int message, WPARAM w, LPARAM) {
            return message == WMSG_KEY_DOWN && w == 2;
        }
    };
    RegisterKeyMsgHook(a, Hook::Drop);
    Key(WMSG_KEY_DOWN, 2);
    Key(WMSG_KEY_DOWN, 3);
    EXPECT_EQ(Messages(Routed(), a), (V{WMSG_KEY_DOWN}));
    ToDesktop(WMSG_ENABLE_MAIN_WINDOW, a, 0);
    Key(WMSG_KEY_DOWN, 3);
    EXPECT_TRUE(Messages(Routed(), a).empty());
}

TEST_F(InputRouting, AVisibleSoftKeyboardTakesTheKeysOfTheActiveWindow) {
    const HWND page = Make({0, 0, 100, 100});
    const HWND keyboard = Make({0, 500, 400, 700}, WSTYLE_VISIBLE, WEXSTYLE_TOPMOST);
    ASSERT_EQ(RegisterIMEWindow(keyboard), 0);
    SendMessage(__ov_hwnd_desktop, WMSG_SET_ACTIVE_MAIN, page, 0);
    Key(WMSG_KEY_DOWN, 30);
    auto seen = Routed();
    EXPECT_EQ(Messages(seen, keyboard), (V{WMSG_KEY_DOWN}));
    EXPECT_TRUE(Messages(seen, page).empty());
    // Without an active window the key is dropped.
    SendMessage(__ov_hwnd_desktop, WMSG_SET_ACTIVE_MAIN, 0, 0);
    Key(WMSG_KEY_DOWN, 31);
    seen = Routed();
    EXPECT_TRUE(Messages(seen, keyboard).empty());
    EXPECT_EQ(UnregisterIMEWindow(keyboard), 0);
}

TEST_F(InputRouting, TheOutputKeyLatchesInSingleOutputModeAndAClickClearsIt) {
    const HWND a = Make({0, 0, 100, 100});
    Key(WMSG_KEY_DOWN, 157);
    Key(WMSG_KEY_UP, 157);
    EXPECT_TRUE(Messages(Routed(), a).empty());
    EXPECT_EQ(GetOutputKeyLatch(), 1);
    Mouse(WMSG_LBUTTON_DOWN, 10, 10);
    Mouse(WMSG_LBUTTON_UP, 10, 10);
    Routed();
    EXPECT_EQ(GetOutputKeyLatch(), 0);
}

TEST_F(InputRouting, TheButtonHolderGetsEverythingUntilTheButtonIsUp) {
    const HWND x = Make({0, 0, 100, 100});
    const HWND y = Make({200, 0, 300, 100});
    Mouse(WMSG_MOUSE_MOVE, 50, 50);
    Routed();
    Mouse(WMSG_LBUTTON_DOWN, 50, 50, KS_LEFTBUTTON);
    Mouse(WMSG_MOUSE_MOVE, 250, 50, KS_LEFTBUTTON);
    Mouse(WMSG_LBUTTON_UP, 250, 50);
    const auto seen = Routed();
    EXPECT_EQ(Messages(seen, x), (V{WMSG_MOUSE_ACTIVATE, kDown, kMove, kUp}));
    EXPECT_TRUE(Messages(seen, y).empty());
    // Now that the button is up, the pointer over y is y's.
    Mouse(WMSG_MOUSE_MOVE, 251, 50);
    const auto after = Routed();
    EXPECT_EQ(Messages(after, x), (V{WMSG_MOUSE_HOVER, WMSG_NC_MOUSE_MOVE}));
    EXPECT_EQ(Messages(after, y), (V{WMSG_MOUSE_HOVER, kMove}));
}

TEST_F(InputRouting, HoverMessagesNameTheOtherWindow) {
    const HWND x = Make({0, 0, 100, 100});
    const HWND y = Make({200, 0, 300, 100});
    // The desktop queue merges moves waiting one behind the other: route each.
    Mouse(WMSG_MOUSE_MOVE, 10, 10);
    auto seen = Routed();
    Mouse(WMSG_MOUSE_MOVE, 210, 10);
    for (const Seen& s : Routed())
        seen.push_back(s);
    ASSERT_EQ(Messages(seen, x),
              (V{WMSG_MOUSE_HOVER, kMove, WMSG_MOUSE_HOVER, WMSG_NC_MOUSE_MOVE}));
    ASSERT_EQ(Messages(seen, y), (V{WMSG_MOUSE_HOVER, kMove}));
    const auto onlyX = Only(seen, x, WMSG_MOUSE_HOVER);
    EXPECT_EQ(onlyX[0].wParam, 1u);
    EXPECT_EQ(onlyX[0].lParam, 0);
    EXPECT_EQ(onlyX[1].wParam, 0u);
    EXPECT_EQ(onlyX[1].lParam, LPARAM(y));
    const auto onlyY = Only(seen, y, WMSG_MOUSE_HOVER);
    EXPECT_EQ(onlyY[0].wParam, 1u);
    EXPECT_EQ(onlyY[0].lParam, LPARAM(x));
    EXPECT_EQ(Only(seen, y, kMove)[0].lParam, Point(210, 10));
}

TEST_F(InputRouting, AClickRaisesAndActivatesTheWindowBelow) {
    const HWND below = Make({0, 0, 200, 200});
    const HWND above = Make({100, 100, 300, 300});
    ASSERT_EQ(ActiveWindow(), above);
    Mouse(WMSG_LBUTTON_DOWN, 20, 20, KS_LEFTBUTTON);
    Mouse(WMSG_LBUTTON_UP, 20, 20);
    const auto seen = Routed();
    EXPECT_EQ(Messages(seen, below), (V{WMSG_MOUSE_ACTIVATE, kDown, kUp}));
    EXPECT_EQ(ActiveWindow(), below);
    EXPECT_EQ(ListWindows(MainZOrder).front(), below);
    // A click on no window deactivates.
    Mouse(WMSG_LBUTTON_DOWN, 900, 700, KS_LEFTBUTTON);
    Mouse(WMSG_LBUTTON_UP, 900, 700);
    Routed();
    EXPECT_EQ(ActiveWindow(), HWND(0));
}

TEST_F(InputRouting, ARightUpWithoutADownGoesToTheActiveWindow) {
    const HWND a = Make({0, 0, 100, 100});
    const HWND b = Make({500, 500, 600, 600});
    SendMessage(__ov_hwnd_desktop, WMSG_SET_ACTIVE_MAIN, b, 0);
    Mouse(WMSG_RBUTTON_UP, 10, 10);
    const auto seen = Routed();
    const auto up = Only(seen, b, WMSG_RBUTTON_UP);
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].wParam & KS_CAPTURED, KS_CAPTURED);
    EXPECT_TRUE(Only(seen, a, WMSG_RBUTTON_UP + WMSG_DESKTOP_MOUSE_OFFSET).empty());
}

TEST_F(InputRouting, TheCaptureWindowGetsThePlainMessages) {
    const HWND x = Make({0, 0, 100, 100});
    const HWND y = Make({200, 0, 300, 100});
    SendMessage(__ov_hwnd_desktop, WMSG_SET_CAPTURE, x, 0);
    Mouse(WMSG_LBUTTON_DOWN, 250, 50, KS_LEFTBUTTON);
    Mouse(WMSG_MOUSE_MOVE, 260, 50, KS_LEFTBUTTON);
    const auto seen = Routed();
    EXPECT_EQ(Messages(seen, x), (V{WMSG_LBUTTON_DOWN, WMSG_MOUSE_MOVE}));
    EXPECT_EQ(Only(seen, x, WMSG_LBUTTON_DOWN)[0].wParam, KS_LEFTBUTTON | KS_CAPTURED);
    EXPECT_TRUE(Messages(seen, y).empty());
    SendMessage(__ov_hwnd_desktop, WMSG_SET_CAPTURE, 0, 0);
}

TEST_F(InputRouting, WheelAndTheMouseHook) {
    const HWND a = Make({0, 0, 100, 100});
    Mouse(WMSG_WHEEL_A, 10, 10, KS_WHEEL);
    EXPECT_EQ(Messages(Routed(), a), (V{kWheel}));
    struct Hook {
        static int Drop(HWND, HWND target, int message, WPARAM, LPARAM) {
            return message == WMSG_WHEEL_A && target != 0 ? 1 : 0;
        }
    };
    RegisterMouseMsgHook(a, Hook::Drop);
    Mouse(WMSG_WHEEL_A, 10, 10, KS_WHEEL);
    Mouse(WMSG_WHEEL_B, 10, 10, KS_WHEEL);
    EXPECT_EQ(Messages(Routed(), a), (V{WMSG_WHEEL_B + WMSG_DESKTOP_MOUSE_OFFSET}));
}

} // namespace
} // namespace wm_test
