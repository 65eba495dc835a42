// The behaviour a control class declares at registration: each flag and hook
// changes what the kernel does for a class of a made-up name, so no kernel
// path depends on a class being called "sledit", "ListView" or the like.
#include <atomic>
#include <climits>
#include <thread>

#include "gui/kernel/desktop_internal.h"
#include "ov/caret.h"
#include "paint_fixture.h"

namespace paint_test {
namespace {

constexpr const char* kTestClass = "behaves";

int g_styleSeen = -1;
int KeepWithStyle(DWORD style, DWORD) {
    g_styleSeen = static_cast<int>(style & 0xFFFF);
    return (style & 0x1) ? SOFTKBD_CLICK_KEEP_ANY : SOFTKBD_CLICK_FOLLOW;
}
int TakesNoTyping(DWORD, DWORD) {
    return SOFTKBD_CLICK_NONE;
}

std::vector<HWND> g_moved;
void RecordMove(HWND control) {
    g_moved.push_back(control);
}

class ClassBehaviourTest : public PaintTest {
  protected:
    void SetUp() override {
        PaintTest::SetUp();
        g_moved.clear();
        g_styleSeen = -1;
        main_ = Main({100, 100, 500, 400});
        edit_ = Child(main_, {10, 100, 110, 130}, WSTYLE_VISIBLE, 0, "sledit");
        Settle();
    }
    void TearDown() override {
        if (control_) Drop();
        PaintTest::TearDown();
    }
    // The test class with this behaviour, and one control of it.
    HWND Make(const ControlClassBehaviour& behaviour, DWORD style = WSTYLE_VISIBLE,
              RECT rc = {10, 200, 110, 280}) {
        behaviour_ = behaviour;
        WindowClassInfo info{};
        info.spClassName = kTestClass;
        info.iBkColor = 0x445566;
        info.WinProc = RecordingProc;
        info.pBehaviour = &behaviour_;
        EXPECT_TRUE(RegisterWindowClass(&info));
        behaviour_ = {}; // the registry keeps its own copy
        control_ = Child(main_, rc, style, 0, kTestClass);
        Settle();
        return control_;
    }
    // Destroys the control and unregisters the class.
    void Drop() {
        DestroyWindow(control_);
        control_ = 0;
        EXPECT_TRUE(UnregisterWindowClass(kTestClass));
        Settle();
    }
    void Mouse(int message, int x, int y) {
        SendMessage(main_, message, 0, Point(x, y));
        Pump();
    }
    static LRESULT ImeOn() { return SendMessage(__ov_hwnd_desktop, WMSG_GET_IME_STATUS, 1, 0); }

    HWND main_ = 0, edit_ = 0, control_ = 0;
    ControlClassBehaviour behaviour_{};
};

TEST_F(ClassBehaviourTest, AClickOnTheControlDoesWhatItsClassDeclaresToTheSoftKeyboard) {
    wm_test::ThreadWindow keyboard({600, 500, 900, 700}, 0);
    ASSERT_EQ(SendMessage(__ov_hwnd_desktop, WMSG_REGISTER_IME_WINDOW, keyboard.Handle(), 0), 0);
    Calls::Get().Answer(0, WMSG_QUERY_SOFT_KEYBOARD, 1);
    struct Case {
        const char* what;
        ControlClassBehaviour behaviour;
        DWORD style;
        LRESULT imeAfter; // the keyboard was opened over the edit first
        bool captures;
    } cases[] = {
        {"no behaviour: it leaves", {}, 0, 0, false},
        {"keeps it", {CLASS_KEEPS_SOFT_KEYBOARD, nullptr, nullptr}, 0, 1, false},
        {"a hook keeps it for this style", {0, KeepWithStyle, nullptr}, 0x1, 1, false},
        {"a hook lets it go for that style", {0, KeepWithStyle, nullptr}, 0x2, 0, false},
        {"takes text: captures, keyboard moves to it",
         {CLASS_TAKES_TEXT, nullptr, nullptr},
         0,
         1,
         true},
        {"takes no typing: captures, keyboard untouched",
         {CLASS_TAKES_TEXT, TakesNoTyping, nullptr},
         0,
         1,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Make(c.behaviour, WSTYLE_VISIBLE | c.style);
        Mouse(WMSG_LBUTTON_DOWN, 20, 110); // the edit opens the keyboard
        ReleaseCapture();
        ASSERT_EQ(ImeOn(), 1);
        Mouse(WMSG_LBUTTON_DOWN, 20, 210);
        EXPECT_EQ(ImeOn(), c.imeAfter);
        EXPECT_EQ(GetCapture() == control_, c.captures);
        ReleaseCapture();
        Drop();
    }
    EXPECT_EQ(g_styleSeen, 0x2) << "the hook reads the clicked control's style";
    SendMessage(__ov_hwnd_desktop, WMSG_UNREGISTER_IME_WINDOW, keyboard.Handle(), 0);
}

TEST_F(ClassBehaviourTest, ItemTipsAreAskedOnEveryMoveNotOnlyOnEntry) {
    struct Case {
        DWORD flags;
        size_t queries; // over three moves inside the control
    } cases[] = {{0, 1}, {CLASS_ITEM_TIPS, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        Make({c.flags, nullptr, nullptr});
        for (int x : {20, 30, 40})
            Mouse(WMSG_MOUSE_MOVE, x, 210);
        EXPECT_EQ(Of(Calls::Get().Take(), control_, WMSG_QUERY_TIP).size(), c.queries);
        Mouse(WMSG_MOUSE_MOVE, 300, 20); // leave it
        Drop();
    }
}

TEST_F(ClassBehaviourTest, TheMoveHookRunsBeforeTheControlMoves) {
    const HWND plain = Make({});
    EXPECT_TRUE(MoveWindow(plain, 20, 200, 100, 80, FALSE));
    EXPECT_TRUE(g_moved.empty());
    Drop();

    const HWND hooked = Make({0, nullptr, RecordMove});
    EXPECT_TRUE(MoveWindow(hooked, 30, 200, 100, 80, FALSE));
    EXPECT_EQ(g_moved, std::vector<HWND>{hooked});
    EXPECT_FALSE(MoveWindow(hooked, 30, 200, 100, 80, FALSE)) << "no move, no hook";
    EXPECT_EQ(g_moved.size(), 1u);
}

TEST_F(ClassBehaviourTest, TheDesktopBlinksTheCaretUnlessTheClassDrawsItsOwn) {
    struct Case {
        DWORD flags;
        bool blinks;
    } cases[] = {{0, true}, {CLASS_NO_CARET_BLINK, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        const HWND control = Make({c.flags, nullptr, nullptr});
        ASSERT_EQ(GetActiveMainWindow(CurrentDisplayIndex), main_);
        SendMessage(__ov_hwnd_desktop, WMSG_CARET_ON, control, 0);
        // Each tick counts 100 ms: far more than any blink time.
        for (int i = 0; i < 100; ++i)
            SendMessage(__ov_hwnd_desktop, WMSG_TIMER, 0, 0);
        SendMessage(__ov_hwnd_desktop, WMSG_CARET_OFF, control, 0);
        Pump();
        EXPECT_EQ(!Of(Calls::Get().Take(), control, WMSG_CARET_BLINK).empty(), c.blinks);
        Drop();
    }
}

// The tick looks at the caret's window record on the desktop thread; a
// thread that takes the caret from its control and then destroys it must not
// free the record under a tick that still looks (ThreadSanitizer tells). The
// tick here runs on a thread of the test's own, which says that it ended with
// a relaxed flag only: nothing else orders it before the destruction.
TEST_F(ClassBehaviourTest, TakingTheCaretAwayWaitsForTheTickLookingAtIt) {
    const HWND control = Make({0, nullptr, nullptr});
    // Never due to blink: the tick posts nothing back to the control.
    SetBlinkingCaret(control, INT_MAX);
    std::atomic<bool> ticked{false};
    std::thread tick([&] {
        TimerTick();
        ticked.store(true, std::memory_order_relaxed);
    });
    ASSERT_TRUE(ov_test::WaitUntil([&] { return ticked.load(std::memory_order_relaxed); }));
    SetBlinkingCaret(0, CARET_BLINK_TIME);
    Drop();
    tick.join();
    EXPECT_EQ(CaretWindowNow(), HWND(0));
}

} // namespace
} // namespace paint_test
