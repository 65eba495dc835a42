// The default window procedures: the choice by window kind, texts, the
// desktop's mouse messages, the dispatch to children with capture, hover and
// soft-keyboard rules, the non-client buttons, keys and auto-repeat.
#include <cstring>

#include "gui/kernel/display_state.h"
#include "ov/cursor.h"
#include "ov/input.h"
#include "paint_fixture.h"

namespace paint_test {
namespace {

// Added to a mouse message to form the desktop's variant of it, whose point is in screen
// coordinates.
constexpr int kDesktopMouse = 224;
// Lies above WMSG_USER, so it can't be mistaken for one of the system's own messages.
constexpr int kPrivate = WMSG_USER + 7;

// Sets up a main window with two children side by side. Tests send a message to a window, let
// Pump() deliver what was posted in answer, and then compare what the windows received.
// Calls::Get().Take() hands over that record and empties it, so each call returns only what came
// since the last.
class DefaultProcTest : public PaintTest {
  protected:
    // The main window has no frame, so its client area starts at (100, 100) on the screen. In
    // client coordinates a_ covers x 10 to 60 and b_ x 100 to 150, both y 10 to 40; the points
    // used below rest on these numbers.
    void SetUp() override {
        PaintTest::SetUp();
        main_ = Main({100, 100, 500, 400});
        a_ = Child(main_, {10, 10, 60, 40});
        b_ = Child(main_, {100, 10, 150, 40});
        Settle();
    }
    // A mouse message to the main window in its client coordinates.
    void Mouse(int message, int x, int y, WPARAM wParam = 0) {
        // SendMessage runs the window's procedure before it returns, but messages that the
        // procedure posts wait in the queue. Without Pump() a test would miss them.
        SendMessage(main_, message, wParam, Point(x, y));
        Pump();
    }
    HWND main_ = 0, a_ = 0, b_ = 0;
};

TEST_F(DefaultProcTest, TheProcedureIsChosenByWindowKind) {
    // The same message gets different answers depending on the window: the desktop gives 0, an
    // ordinary main window the length of its caption.
    EXPECT_EQ(DefaultWindowProc(__ov_hwnd_desktop, WMSG_GET_TEXT_LENGTH, 0, 0), 0)
        << "the desktop denies being a dialog";
    EXPECT_EQ(DefaultWindowProc(HWND_NULL, WMSG_IS_DIALOG, 0, 0), 1) << "the dialog procedure";
    EXPECT_EQ(DefaultWindowProc(main_, WMSG_GET_TEXT_LENGTH, 0, 0), 6); // "window"
    // The message is answered with 0 and changes nothing: the default procedure for controls
    // leaves the caption to the control class.
    EXPECT_EQ(DefaultWindowProc(a_, WMSG_SET_TEXT, 0, reinterpret_cast<LPARAM>("other")), 0);
    EXPECT_STREQ(GetWindowCaption(a_), "child") << "controls keep their caption";
}

TEST_F(DefaultProcTest, TextsAreCopiedWithinTheirLength) {
    SetWindowText(main_, "Camera");
    struct Case {
        WPARAM length;
        const char* text;
        LRESULT count;
    } cases[] = {{3, "Cam", 3}, {6, "Camera", 6}, {40, "Camera", 6}, {0, "", 0}};
    for (const Case& c : cases) {
        char buffer[48];
        // Filled with a non-zero byte, so EXPECT_STREQ passes only if the copy wrote its own
        // terminating zero.
        memset(buffer, 'x', sizeof buffer);
        // The length counts characters without the terminating zero. A length of 3 gives "Cam" and
        // returns 3, but fills 4 bytes, so a caller's buffer needs one byte more than the length
        // it passes.
        EXPECT_EQ(SendMessage(main_, WMSG_GET_TEXT, c.length, reinterpret_cast<LPARAM>(buffer)),
                  c.count);
        EXPECT_STREQ(buffer, c.text);
    }
    // Without a buffer nothing is copied and the count is 0, even though the window has a text.
    EXPECT_EQ(SendMessage(main_, WMSG_GET_TEXT, 3, 0), 0);
    EXPECT_EQ(SendMessage(main_, WMSG_GET_TEXT_LENGTH, 0, 0), 6);
}

TEST_F(DefaultProcTest, EnableAndCloseCommands) {
    SendMessage(a_, WMSG_ENABLE, 0, 0);
    EXPECT_FALSE(IsWindowEnabled(a_));
    SendMessage(a_, WMSG_ENABLE, 1, 0);
    EXPECT_TRUE(IsWindowEnabled(a_));
    // Two system commands go out and exactly one WMSG_CLOSE may come of them, so the other command
    // must not close the window.
    SendMessage(main_, WMSG_SYS_COMMAND, 0xF060, 0);
    SendMessage(main_, WMSG_SYS_COMMAND, 0xF020, 0);
    Pump();
    EXPECT_EQ(Of(Calls::Get().Take(), main_, WMSG_CLOSE).size(), 1u);
}

TEST_F(DefaultProcTest, DesktopMouseMessagesBecomeClientAndNonClientMessages) {
    const HWND framed = Main({100, 100, 400, 300}, WSTYLE_VISIBLE | WSTYLE_BORDER | WSTYLE_CAPTION);
    Settle();
    // Read from the window itself, because the border and caption move the client area inwards by
    // amounts the test doesn't assume.
    const RECT client = WindowFromHandle(framed)->client;
    auto send = [&](int message, int x, int y) {
        SendMessage(framed, message + kDesktopMouse, 0, Point(x, y));
        Pump();
        std::vector<Call> out;
        // Keeps the mouse messages, which are numbered up to WMSG_NC_RBUTTON_DBLCLK, and
        // WMSG_SET_CURSOR. Others that arrive in between, such as painting, would upset the
        // counts.
        for (const Call& c : Of(Calls::Get().Take(), framed))
            if (c.message <= WMSG_NC_RBUTTON_DBLCLK || c.message == WMSG_SET_CURSOR)
                out.push_back(c);
        return out;
    };
    auto down = send(WMSG_LBUTTON_DOWN, 200, 200);
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].message, WMSG_LBUTTON_DOWN);
    EXPECT_EQ(down[0].lParam, Point(200 - client.left, 200 - client.top));

    // Ten pixels below the window's top edge at y = 100, which puts the point in the caption. The
    // hit code travels in wParam.
    auto caption = send(WMSG_LBUTTON_DOWN, 200, 110);
    ASSERT_EQ(caption.size(), 1u);
    EXPECT_EQ(caption[0].message, WMSG_NC_LBUTTON_DOWN);
    EXPECT_EQ(caption[0].wParam, WPARAM(HIT_CAPTION));
    EXPECT_EQ(caption[0].lParam, Point(200, 110)) << "non-client points stay on the screen";

    // One move over the client area becomes three messages in a fixed order: the cursor is set
    // first, then the hit code is reported, and the client move comes last.
    auto move = send(WMSG_MOUSE_MOVE, 200, 200);
    ASSERT_EQ(move.size(), 3u);
    EXPECT_EQ(move[0].message, WMSG_SET_CURSOR);
    EXPECT_EQ(move[0].wParam, WPARAM(HIT_CLIENT));
    EXPECT_EQ(move[1].message, WMSG_NC_MOUSE_MOVE);
    EXPECT_EQ(move[1].wParam, WPARAM(HIT_CLIENT));
    EXPECT_EQ(move[2].message, WMSG_MOUSE_MOVE);

    EXPECT_TRUE(send(WMSG_WHEEL_A, 200, 110).empty()) << "the wheel only counts in the client";
    EXPECT_EQ(send(WMSG_WHEEL_A, 200, 200).size(), 1u);
}

TEST_F(DefaultProcTest, AButtonDownGoesToTheChildAndFocusesIt) {
    Mouse(WMSG_LBUTTON_DOWN, 20, 25, 1);
    const auto calls = Calls::Get().Take();
    // The activation must come before the button down, so the child is told of the hit before it
    // handles the click.
    EXPECT_EQ(Messages(calls, a_, {WMSG_MOUSE_ACTIVATE, WMSG_LBUTTON_DOWN}),
              (std::vector<int>{WMSG_MOUSE_ACTIVATE, WMSG_LBUTTON_DOWN}));
    EXPECT_EQ(Of(calls, a_, WMSG_MOUSE_ACTIVATE)[0].wParam, WPARAM(HIT_CLIENT));
    const auto down = Of(calls, a_, WMSG_LBUTTON_DOWN);
    // The child starts at (10, 10) in the main window, so the click at (20, 25) reaches it as (10,
    // 15).
    EXPECT_EQ(down[0].lParam, Point(10, 15)) << "the child's client coordinates";
    EXPECT_EQ(down[0].wParam, WPARAM(1));
    EXPECT_EQ(GetFocusChild(main_), a_);

    // Nothing under the pointer: the focused child hears of a click outside.
    Mouse(WMSG_LBUTTON_DOWN, 300, 200);
    const auto outside = Calls::Get().Take();
    EXPECT_EQ(Of(outside, a_, WMSG_MOUSE_ACTIVATE)[0].wParam, WPARAM(HIT_OUT));
    ASSERT_EQ(Of(outside, a_, WMSG_NC_LBUTTON_DOWN).size(), 1u);
    EXPECT_EQ(Of(outside, a_, WMSG_NC_LBUTTON_DOWN)[0].wParam, WPARAM(HIT_OUT));
    // A click beside the children informs the focused child but doesn't take the focus from it.
    EXPECT_EQ(GetFocusChild(main_), a_);

    // A disabled child counts as nothing.
    SendMessage(b_, WMSG_ENABLE, 0, 0);
    // The point (110, 20) lies inside b_, so only its disabled state keeps the click away.
    Mouse(WMSG_LBUTTON_DOWN, 110, 20);
    EXPECT_TRUE(Of(Calls::Get().Take(), b_, WMSG_LBUTTON_DOWN).empty());
}

TEST_F(DefaultProcTest, ARightClickClosesThePageControlAndSendsEsc) {
    Mouse(WMSG_RBUTTON_DOWN, 20, 20);
    Mouse(WMSG_RBUTTON_UP, 20, 20);
    const auto calls = Calls::Get().Take();
    // Records window and message together, because the test is about the order across the main
    // window and the child, not only within each.
    std::vector<std::pair<HWND, int>> order;
    for (const Call& c : calls)
        if (c.message == WMSG_KEY_DOWN || c.message == WMSG_RBUTTON_UP || c.message == WMSG_CLOSE)
            order.push_back({c.window, c.message});
    // The Esc reaches the focused control through the main window, and the
    // control's own default handling of the button up sends it one more.
    EXPECT_EQ(order, (std::vector<std::pair<HWND, int>>{{main_, WMSG_RBUTTON_UP},
                                                        {main_, WMSG_KEY_DOWN},
                                                        {a_, WMSG_KEY_DOWN},
                                                        {a_, WMSG_RBUTTON_UP},
                                                        {a_, WMSG_KEY_DOWN},
                                                        {a_, WMSG_CLOSE}}));
    // Key code 1 is the Esc that the right click stands for.
    EXPECT_EQ(Of(calls, main_, WMSG_KEY_DOWN)[0].wParam, WPARAM(1));
}

TEST_F(DefaultProcTest, HoverMovesFromOneChildToTheNextInOrder) {
    Mouse(WMSG_MOUSE_MOVE, 20, 20);
    // Throws away what the first move caused, so that only the change from a_ to b_ is left to
    // check.
    Calls::Get().Take();
    Mouse(WMSG_MOUSE_MOVE, 110, 20);
    const auto calls = Calls::Get().Take();
    std::vector<std::pair<HWND, WPARAM>> hovers;
    for (const Call& c : calls)
        if (c.message == WMSG_MOUSE_HOVER) hovers.push_back({c.window, c.wParam});
    // wParam 0 tells a child that the pointer has left it and 1 that it has arrived. The child
    // being left must hear first.
    EXPECT_EQ(hovers, (std::vector<std::pair<HWND, WPARAM>>{{a_, 0}, {b_, 1}}));
    // lParam names the other side of the change: a_ learns where the pointer went, b_ where it
    // came from.
    EXPECT_EQ(Of(calls, a_, WMSG_MOUSE_HOVER)[0].lParam, LPARAM(b_));
    EXPECT_EQ(Of(calls, b_, WMSG_MOUSE_HOVER)[0].lParam, LPARAM(a_));
    EXPECT_EQ(Of(calls, a_, WMSG_NC_MOUSE_MOVE)[0].wParam, WPARAM(HIT_OUT));
    EXPECT_EQ(Messages(calls, b_, {WMSG_SET_CURSOR, WMSG_NC_MOUSE_MOVE, WMSG_MOUSE_MOVE}),
              (std::vector<int>{WMSG_SET_CURSOR, WMSG_NC_MOUSE_MOVE, WMSG_MOUSE_MOVE}));
    EXPECT_EQ(WindowFromHandle(main_)->hoverChild, WindowFromHandle(b_));

    // The wheel goes to the hovered child.
    Mouse(WMSG_WHEEL_B, 120, 20, 3);
    const auto wheel = Of(Calls::Get().Take(), b_, WMSG_WHEEL_B);
    ASSERT_EQ(wheel.size(), 1u);
    // The main window's point (120, 20) less b_'s corner (100, 10).
    EXPECT_EQ(wheel[0].lParam, Point(20, 10));

    // No child lies at this point, so the hover ends without a successor: b_ is told that it was
    // left, and hoverChild becomes null.
    Mouse(WMSG_MOUSE_MOVE, 300, 200);
    EXPECT_EQ(WindowFromHandle(main_)->hoverChild, nullptr);
    EXPECT_EQ(Of(Calls::Get().Take(), b_, WMSG_MOUSE_HOVER)[0].wParam, WPARAM(0));

    // The pointer leaving the main window clears the hover child.
    Mouse(WMSG_MOUSE_MOVE, 20, 20);
    Calls::Get().Take();
    // Sent directly as a non-client move with HIT_OUT, since a point outside the window would not
    // arrive as a client move.
    SendMessage(main_, WMSG_NC_MOUSE_MOVE, HIT_OUT, Point(600, 600));
    Pump();
    const auto left = Calls::Get().Take();
    EXPECT_EQ(WindowFromHandle(main_)->hoverChild, nullptr);
    ASSERT_EQ(Of(left, a_, WMSG_MOUSE_HOVER).size(), 1u);
    EXPECT_EQ(Of(left, a_, WMSG_MOUSE_HOVER)[0].wParam, WPARAM(0));
}

TEST_F(DefaultProcTest, ACapturingPartKeepsTheMouseUntilTheButtonGoesUp) {
    // Makes b_ claim that the pointer is on its scroll bar, a part that captures the mouse; its
    // normal answer would be a plain client hit.
    Calls::Get().Answer(b_, WMSG_HIT_TEST, HIT_HSCROLL);
    Mouse(WMSG_LBUTTON_DOWN, 110, 20);
    auto calls = Calls::Get().Take();
    EXPECT_EQ(Of(calls, b_, WMSG_MOUSE_ACTIVATE)[0].wParam, WPARAM(HIT_HSCROLL));
    ASSERT_EQ(Of(calls, b_, WMSG_NC_LBUTTON_DOWN).size(), 1u);
    // The point stays in the main window's client coordinates. In b_'s own it would be (10, 10),
    // on the screen (210, 120).
    EXPECT_EQ(Of(calls, b_, WMSG_NC_LBUTTON_DOWN)[0].lParam, Point(110, 20));
    // The main window holds the capture, and capturedChild names the child the input is passed on
    // to. Both have to be set and cleared together.
    EXPECT_EQ(GetCapture(), main_);
    EXPECT_EQ(g_mouseState.capturedChild, b_);

    // Captured input arrives in screen coordinates.
    Mouse(WMSG_MOUSE_MOVE, 100 + 400, 100 + 30);
    calls = Calls::Get().Take();
    ASSERT_EQ(Of(calls, b_, WMSG_NC_MOUSE_MOVE).size(), 1u);
    EXPECT_EQ(Of(calls, b_, WMSG_NC_MOUSE_MOVE)[0].lParam, Point(400, 30));
    EXPECT_TRUE(Of(calls, a_).empty());

    // Becomes (10, 10) after the conversion, a point inside a_. The button up must still go to b_,
    // and it ends the capture.
    Mouse(WMSG_LBUTTON_UP, 100 + 10, 100 + 10);
    calls = Calls::Get().Take();
    EXPECT_EQ(Of(calls, b_, WMSG_NC_LBUTTON_UP).size(), 1u);
    EXPECT_EQ(GetCapture(), HWND_NULL);
    EXPECT_EQ(g_mouseState.capturedChild, HWND_NULL);
}

TEST_F(DefaultProcTest, ResetHoverTrackingReleasesTheCapture) {
    Calls::Get().Answer(b_, WMSG_HIT_TEST, HIT_VSCROLL);
    Mouse(WMSG_LBUTTON_DOWN, 110, 20);
    ASSERT_EQ(GetCapture(), main_);
    // Tracking belongs to the main window here, so a reset on behalf of another window must leave
    // the capture alone.
    ResetHoverTracking(a_);
    EXPECT_EQ(GetCapture(), main_) << "another window's tracking";
    ResetHoverTracking(main_);
    EXPECT_EQ(GetCapture(), HWND_NULL);
    EXPECT_EQ(g_mouseState.capturedChild, HWND_NULL);
}

TEST_F(DefaultProcTest, CaptionButtonsActOnlyWhenReleasedOnThemselves) {
    // Taking the calls empties the record, so each use counts only the closes since the one
    // before.
    auto closes = [&] { return Of(Calls::Get().Take(), main_, WMSG_CLOSE).size(); };
    const LPARAM at = Point(0, 0);
    SendMessage(main_, WMSG_NC_LBUTTON_DOWN, HIT_CLOSE_BUTTON, at);
    // The pointer slides off the button before the release, which cancels the press.
    SendMessage(main_, WMSG_NC_MOUSE_MOVE, HIT_CAPTION, at);
    SendMessage(main_, WMSG_NC_LBUTTON_UP, HIT_CAPTION, at);
    Pump();
    EXPECT_EQ(closes(), 0u);
    SendMessage(main_, WMSG_NC_LBUTTON_DOWN, HIT_CLOSE_BUTTON, at);
    SendMessage(main_, WMSG_NC_LBUTTON_UP, HIT_CLOSE_BUTTON, at);
    Pump();
    EXPECT_EQ(closes(), 1u);

    for (int code : {HIT_MAX_BUTTON, HIT_MIN_BUTTON}) {
        SendMessage(main_, WMSG_NC_LBUTTON_DOWN, code, at);
        SendMessage(main_, WMSG_NC_LBUTTON_UP, code, at);
    }
    Pump();
    // Also clears the record, so that the double click below starts from a count of 0.
    const auto calls = Calls::Get().Take();
    EXPECT_EQ(Of(calls, main_, WMSG_MAXIMIZE).size(), 1u);
    EXPECT_EQ(Of(calls, main_, WMSG_MINIMIZE).size(), 1u);

    SendMessage(main_, WMSG_NC_LBUTTON_DBLCLK, HIT_CAPTION, at);
    Pump();
    EXPECT_EQ(closes(), 1u) << "a double click on the caption closes";
    // Set straight in the window's record and only for the length of the SendMessage. The double
    // click must therefore be judged while it is being handled, not later when the queue is
    // pumped.
    WindowFromHandle(main_)->exStyle |= WEXSTYLE_OVER_PREVIEW;
    SendMessage(main_, WMSG_NC_LBUTTON_DBLCLK, HIT_CAPTION, at);
    WindowFromHandle(main_)->exStyle &= ~WEXSTYLE_OVER_PREVIEW;
    Pump();
    EXPECT_EQ(closes(), 0u) << "not over the live preview";
}

TEST_F(DefaultProcTest, KeysGoToTheFocusedChildOfAnEnabledWindow) {
    SetFocusChild(a_);
    Settle();
    SendMessage(main_, WMSG_KEY_DOWN, 28, 0);
    SendMessage(main_, WMSG_CHAR, 'a', 0);
    SendMessage(main_, WMSG_KEY_UP, 28, 0);
    // There is no Pump() before this check: the keys have to reach the child before SendMessage
    // returns, in the order they were sent.
    EXPECT_EQ(Messages(Calls::Get().Take(), a_, {WMSG_KEY_DOWN, WMSG_CHAR, WMSG_KEY_UP}),
              (std::vector<int>{WMSG_KEY_DOWN, WMSG_CHAR, WMSG_KEY_UP}))
        << "sent at once";
    // The focus still rests on a_, so only the disabled main window holds the key back. The style
    // is removed again right after.
    IncludeWindowStyle(main_, WSTYLE_DISABLED);
    SendMessage(main_, WMSG_KEY_DOWN, 28, 0);
    ExcludeWindowStyle(main_, WSTYLE_DISABLED);
    EXPECT_TRUE(Of(Calls::Get().Take(), a_).empty());
}

TEST_F(DefaultProcTest, AutoRepeatReachesTheRegisteredWindowOnIdle) {
    const HWND other = Main({0, 0, 50, 50});
    Settle();
    SetAutoRepeatMessage(a_, kPrivate, 1, 2);
    EXPECT_EQ(IsAutoRepeatMessageRegistered(), 1);
    // a_ isn't a child of this window, so its idle message must not trigger the repeat.
    SendMessage(other, WMSG_IDLE, 0, 0);
    SendMessage(main_, WMSG_IDLE, 0, 0);
    Pump();
    const auto calls = Of(Calls::Get().Take(), a_, kPrivate);
    ASSERT_EQ(calls.size(), 1u) << "only the registered window's main window repeats it";
    EXPECT_EQ(calls[0].wParam, WPARAM(1));
    EXPECT_EQ(calls[0].lParam, 2);

    // The two special handles differ: HWND_INVALID leaves the registration as it is, while
    // HWND_NULL further down removes it.
    SetAutoRepeatMessage(HWND_INVALID, kPrivate, 0, 0);
    EXPECT_EQ(g_autoRepeat.window, a_) << "-1 is ignored";
    // Clears the repeat only if it belongs to the window given, and it belongs to a_.
    ClearAutoRepeatOf(b_);
    EXPECT_EQ(g_autoRepeat.window, a_);
    SetAutoRepeatMessage(HWND_NULL, 0, 0, 0);
    EXPECT_EQ(IsAutoRepeatMessageRegistered(), 0);
    SendMessage(main_, WMSG_IDLE, 0, 0);
    Pump();
    EXPECT_TRUE(Of(Calls::Get().Take(), a_, kPrivate).empty());
}

TEST_F(DefaultProcTest, TheSoftKeyboardFollowsTheClickedControl) {
    const HWND edit = Child(main_, {10, 100, 110, 130}, WSTYLE_VISIBLE, 0, "sledit");
    const HWND button = Child(main_, {10, 150, 110, 180}, WSTYLE_VISIBLE, 0, "button");
    const HWND list = Child(main_, {10, 200, 110, 280}, WSTYLE_VISIBLE | 0x400, 0, "listbox");
    wm_test::ThreadWindow keyboard({600, 500, 900, 700}, 0);
    // The desktop must know a keyboard window before a click on a control can switch the soft
    // keyboard on.
    ASSERT_EQ(SendMessage(__ov_hwnd_desktop, WMSG_REGISTER_IME_WINDOW, keyboard.Handle(), 0), 0);
    Calls::Get().Answer(0, WMSG_QUERY_SOFT_KEYBOARD, 1);
    Settle();
    auto imeOn = [] { return SendMessage(__ov_hwnd_desktop, WMSG_GET_IME_STATUS, 1, 0); };

    Mouse(WMSG_LBUTTON_DOWN, 20, 110);
    EXPECT_EQ(imeOn(), 1);
    ImeTargetInfo target{};
    SendMessage(__ov_hwnd_desktop, WMSG_GET_IME_TARGET, 0, reinterpret_cast<LPARAM>(&target));
    EXPECT_EQ(target.request, 1);
    // The edit's rectangle in the main window, {10, 100, 110, 130}, moved by the client corner at
    // (100, 100).
    EXPECT_TRUE(SameRect(target.target, RECT{110, 200, 210, 230})) << "the edit on the screen";
    EXPECT_EQ(GetCapture(), edit) << "an edit captures the mouse";
    // While the edit holds the capture the next click would go to it, wherever it lands, and the
    // button would not be tried.
    ReleaseCapture();

    Mouse(WMSG_LBUTTON_DOWN, 20, 160);
    EXPECT_EQ(imeOn(), 0) << "a button switches it off";
    // Switches the keyboard on again, since the list check can show "left on" only when it starts
    // from on.
    Mouse(WMSG_LBUTTON_DOWN, 20, 110);
    ReleaseCapture();
    EXPECT_EQ(imeOn(), 1);
    Mouse(WMSG_LBUTTON_DOWN, 20, 210);
    EXPECT_EQ(imeOn(), 1) << "a list with style 0x400 leaves it on";
    (void)button;
    (void)list;

    // Done before the keyboard window goes out of scope at the end of the test, so the desktop
    // doesn't keep a handle to a window that is gone.
    SendMessage(__ov_hwnd_desktop, WMSG_UNREGISTER_IME_WINDOW, keyboard.Handle(), 0);
}

TEST_F(DefaultProcTest, SystemRequestsAskTheApplication) {
    // The shutdown question is answered with anything but yes: nothing is shut down.
    SendMessage(main_, WMSG_SHUTDOWN_REQUEST, 0, 0);
    // Sending the request puts the question and handles the answer before it returns, so the flag
    // can be read without a Pump().
    EXPECT_EQ(GetPowerKeyDownFlag(), 0) << "cleared when the answer is not yes";
    EXPECT_TRUE(IsWindow(main_));

    // Both flags are set by hand, as if a switch were under way. If a refusal left either one set,
    // the switch would still count as pending.
    OutputSwitchKeyPending = 1;
    OutputSwitchPending = 1;
    SendMessage(main_, WMSG_OUTPUT_SWITCH_REQUEST, 0, 0);
    EXPECT_EQ(OutputSwitchKeyPending.load(), 0) << "a refused switch clears both flags";
    EXPECT_EQ(OutputSwitchPending.load(), 0);
}

TEST_F(DefaultProcTest, CloseAllForShutdownAsksEveryMenuWindowToClose) {
    const HWND other = Main({0, 0, 50, 50});
    Settle();
    CloseAllForShutdown();
    // Checked before Pump(), so the flag must be set by the call itself and not by the windows
    // closing.
    EXPECT_EQ(DisplayReadyFlag.load(), 1);
    Pump();
    const auto calls = Calls::Get().Take();
    for (HWND h : {main_, other}) {
        const auto closes = Of(calls, h, WMSG_CLOSE);
        ASSERT_EQ(closes.size(), 1u);
        // Both closes must carry the same lParam, 10, which lets a window's procedure tell this
        // request by its value.
        EXPECT_EQ(closes[0].lParam, 10);
    }
}

TEST_F(DefaultProcTest, AFullRepaintIsPosted) {
    SendMessage(a_, WMSG_FULL_REPAINT, 0, 0);
    // Nothing may be painted by the time SendMessage returns. Only the Pump() below delivers the
    // repaint, the frame first and then the background.
    EXPECT_TRUE(Of(Calls::Get().Take(), a_, WMSG_NC_PAINT).empty());
    Pump();
    EXPECT_EQ(Messages(Calls::Get().Take(), a_, {WMSG_NC_PAINT, WMSG_ERASE_BACKGROUND}),
              (std::vector<int>{WMSG_NC_PAINT, WMSG_ERASE_BACKGROUND}));
}

TEST_F(DefaultProcTest, TheDeepestWindowUnderTheCursor) {
    POINT p{};
    GetCursorPos(&p);
    // Built around the pointer wherever it is, so the test needn't move it. The window reaches 100
    // pixels each way from the pointer, the outer child 50 and the inner one 10, so all three
    // contain it.
    const HWND screen = Main({p.x - 100, p.y - 100, p.x + 100, p.y + 100});
    const HWND outer = Child(screen, {50, 50, 150, 150});
    const HWND inner = Child(outer, {40, 40, 60, 60});
    Settle();
    EXPECT_EQ(GetWindowUnderCursor(), inner);
    // With the inner window hidden, the search must stop at its parent and not return the hidden
    // one.
    ShowWindow(inner, SW_HIDE);
    EXPECT_EQ(GetWindowUnderCursor(), outer);
    Pump();
}

TEST_F(DefaultProcTest, LayeredChildrenAreTriedFirst) {
    // Covers the point (20, 20) together with a_, so the result shows which of the two is tried
    // first. It is created hidden and then shown with ShowWindow.
    const HWND drop = Child(main_, {0, 0, 80, 80}, 0, WEXSTYLE_LAYERED);
    ShowWindow(drop, SW_SHOW);
    Settle();
    int code = 0;
    EXPECT_EQ(GetChildAtPoint(main_, 20, 20, &code), drop);
    EXPECT_EQ(code, HIT_CLIENT);
    // HIT_TRANSPARENT means that the window doesn't want the point, so the search goes on to the
    // ordinary children and finds a_.
    Calls::Get().Answer(drop, WMSG_HIT_TEST, HIT_TRANSPARENT);
    EXPECT_EQ(GetChildAtPoint(main_, 20, 20, &code), a_) << "a transparent answer lets it pass";
    ShowWindow(drop, SW_HIDE);
    Pump();
}

} // namespace
} // namespace paint_test
