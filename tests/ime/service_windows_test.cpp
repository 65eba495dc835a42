// The ClipBox and the bubble tip on their own threads against real edits and
// statics of the test's thread: copy and paste round trips by clicks on the
// box, the box's placement, the tip asked for its text across threads and
// shown at a tick of its timer, and the tip's placement rules.
#include <atomic>
#include <cstring>
#include <string>

#include "controls/controls_fixture.h"
#include "gui/ime/bubbletip/bubbletip.h"
#include "gui/ime/clipbox/clipbox.h"
#include "gui/ime/service/service_window.h"
#include "ov/clipboard.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/static.h"
#include "ov/font.h"
#include "ov/text.h"
#include "ov/ime.h"
#include "ov/timer.h"

namespace {

using controls_test::ControlsTest;

class ServiceWindowsTest : public ControlsTest {
  protected:
    void TearDown() override {
        // Each window leaves with its thread before the toolkit goes.
        for (HWND w : {GetClipBoxWindow(), GetBubbleTipWindow()})
            if (IsWindow(w)) SendNotifyMessage(w, WMSG_CLOSE, 0, 0);
        EXPECT_TRUE(ov_test::WaitFor([] { return !ClipBoxThreadRunning(); }));
        EXPECT_TRUE(ov_test::WaitFor([] { return !BubbleTipThreadRunning(); }));
        ControlsTest::TearDown();
    }
    HWND Edit(const char* text, RECT rc, DWORD style = 0) {
        return Make(EDIT_CLASS_NAME, text, style, 7, rc);
    }
    static std::string Text(HWND edit) {
        char buffer[64] = {};
        SendMessage(edit, WMSG_GET_TEXT, sizeof buffer - 1, reinterpret_cast<LPARAM>(buffer));
        return buffer;
    }
    static RECT WindowRect(HWND w) {
        RECT rc{};
        GetWindowRect(w, &rc);
        return rc;
    }
};

class ClipBoxTest : public ServiceWindowsTest {
  protected:
    void SetUp() override {
        ServiceWindowsTest::SetUp();
        ASSERT_EQ(StartClipBoxWindow(), 0);
        box_ = GetClipBoxWindow();
        ASSERT_TRUE(IsWindow(box_));
    }
    // Shows the box for the edit with its bottom-left corner at a screen point.
    void ShowFor(HWND edit, int x, int y) {
        SendMessage(box_, WMSG_CLIPBOX_SHOW, edit, (LPARAM(y) << 16) | LPARAM(x));
        // The desktop shows it: clicks reach it only then.
        Pump();
        ASSERT_TRUE(IsWindowVisible(box_));
    }
    // A click on the box at a point of its window (screen clicks through the
    // desktop, as a person's; the box asks this thread's edit meanwhile).
    void ClickBox(int fromX, int toX, int y) {
        const RECT rc = WindowRect(box_);
        const POINT main = ScreenPoint(0, 0);
        Button(true, rc.left + fromX - main.x, rc.top + y - main.y);
        Button(false, rc.left + toX - main.x, rc.top + y - main.y);
    }
    // Waits until the click has reached the box (through the desktop, or as
    // this thread's edit asking it to show), the box has taken its messages
    // and is back in its loop, and the desktop has shown or hidden it as the
    // box asked: only then is the box's visibility final (and read after the
    // desktop wrote it).
    void BoxDone() {
        Pump();
        ASSERT_TRUE(ov_test::WaitFor([&] { return HavePendingMessage(box_) == 0; }));
        SendMessage(box_, WMSG_BUBBLE_TIP_TARGET, 0, 0);
        Pump();
    }
    // Waits until the box has hidden itself and is back in its loop.
    bool Hidden() {
        if (!ov_test::WaitFor([&] { return !IsWindowVisible(box_); })) return false;
        BoxDone();
        return !IsWindowVisible(box_);
    }
    static std::string Clipboard() {
        char buffer[64] = {};
        const int n = GetClipBoardData(CLIPBOARD_TEXT, buffer, sizeof buffer - 1);
        return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
    }
    HWND box_ = HWND_INVALID;
};

constexpr int kCopyX = 40;
constexpr int kPasteX = 140;
constexpr int kMidY = 17;

TEST_F(ClipBoxTest, IsCreatedHiddenAtItsSizeAndRegistered) {
    EXPECT_FALSE(IsWindowVisible(box_));
    int w = 0, h = 0;
    GetClipBoxSize(&w, &h);
    EXPECT_EQ(w, 180);
    EXPECT_EQ(h, 34);
    EXPECT_EQ(StartClipBoxWindow(), -1) << "a second ClipBox is refused";
    EXPECT_TRUE(ClipBoxThreadRunning()) << "and the first keeps running";
}

TEST_F(ClipBoxTest, ShowsWithItsBottomLeftCornerAtThePoint) {
    const HWND e = Edit("hello", RECT{40, 40, 300, 70});
    ShowFor(e, 200, 100);
    const RECT rc = WindowRect(box_);
    EXPECT_EQ(rc.left, 200);
    EXPECT_EQ(rc.bottom, 100);
    EXPECT_EQ(rc.right - rc.left, 180);
    SendMessage(box_, WMSG_CLIPBOX_HIDE, 0, 0);
    EXPECT_FALSE(IsWindowVisible(box_));
}

TEST_F(ClipBoxTest, CopyAndPasteRoundTripBetweenEdits) {
    const HWND from = Edit("hello world", RECT{40, 40, 300, 70});
    const HWND to = Edit("abc", RECT{40, 90, 300, 120});
    const HWND readOnly = Edit("fixed", RECT{40, 140, 300, 170}, EDIT_STYLE_READ_ONLY);
    SendMessage(from, EDIT_SET_CARET_POS, 0, 0);
    ASSERT_EQ(SendMessage(from, EDIT_SELECT_TO, 0, 5), 5);
    SetClipBoardData(CLIPBOARD_TEXT, "old", 3, CBOP_REPLACE);

    ShowFor(from, 300, 300);
    ClickBox(kCopyX, kCopyX, kMidY);
    EXPECT_TRUE(ov_test::WaitFor([] { return Clipboard() == "hello"; }));
    // The box hides after a choice (once it has copied: wait for that).
    EXPECT_TRUE(Hidden()) << "the box hides after a choice";

    SendMessage(to, EDIT_SET_CARET_POS, 0, 3);
    ShowFor(to, 300, 300);
    ClickBox(kPasteX, kPasteX, kMidY);
    EXPECT_TRUE(ov_test::WaitFor([&] { return Text(to) == "abchello"; }));
    EXPECT_TRUE(Hidden());

    // Paste into a read-only edit only hides the box.
    ShowFor(readOnly, 300, 300);
    ClickBox(kPasteX, kPasteX, kMidY);
    EXPECT_TRUE(Hidden());
    EXPECT_EQ(Text(readOnly), "fixed");

    // A press in one half and a release in the other chooses nothing.
    ShowFor(to, 300, 300);
    ClickBox(kCopyX, kPasteX, kMidY);
    EXPECT_EQ(Text(to), "abchello");
    // The box is still up for the edit: a proper click on it still copies.
    SendMessage(to, EDIT_SET_CARET_POS, 0, 0);
    SendMessage(to, EDIT_SELECT_TO, 0, 3);
    ClickBox(kCopyX, kCopyX, kMidY);
    EXPECT_TRUE(ov_test::WaitFor([] { return Clipboard() == "abc"; }));
}

TEST_F(ClipBoxTest, ShownForAnotherEditWhileUpItServesThatEdit) {
    const HWND first = Edit("first", RECT{40, 40, 300, 70});
    const HWND second = Edit("second", RECT{40, 90, 300, 120});
    for (HWND e : {first, second}) {
        SendMessage(e, EDIT_SET_CARET_POS, 0, 0);
        SendMessage(e, EDIT_SELECT_TO, 0, 3);
    }
    ShowFor(first, 300, 300);
    ShowFor(second, 300, 300);
    ClickBox(kCopyX, kCopyX, kMidY);
    EXPECT_TRUE(ov_test::WaitFor([] { return Clipboard() == "sec"; })) << Clipboard();
}

TEST_F(ClipBoxTest, AClickOnAnEditShowsTheBoxAboveIt) {
    const RECT rc = {40, 200, 300, 230};
    Edit("hello", rc);
    Button(true, rc.left + 20, rc.top + 10);
    Button(false, rc.left + 20, rc.top + 10);
    ASSERT_TRUE(ov_test::WaitFor([&] { return IsWindowVisible(box_); }));
    BoxDone();
    const RECT box = WindowRect(box_);
    const POINT edit = ScreenPoint(rc.left, rc.top);
    EXPECT_EQ(box.bottom, edit.y);
    EXPECT_GT(box.left, edit.x) << "at the caret";
    EXPECT_LE(box.left, edit.x + 30);

    // Password edits never show it.
    SendMessage(box_, WMSG_CLIPBOX_HIDE, 0, 0);
    const RECT pr = {40, 260, 300, 290};
    Edit("secret", pr, EDIT_STYLE_PASSWORD);
    Button(true, pr.left + 20, pr.top + 10);
    Button(false, pr.left + 20, pr.top + 10);
    BoxDone();
    EXPECT_FALSE(IsWindowVisible(box_));
}

// The tip with its own timer, on the clock.
class BubbleTipDelayTest : public ServiceWindowsTest {
  protected:
    void SetUp() override {
        ServiceWindowsTest::SetUp();
        ASSERT_EQ(StartBubbleTipWindow(), 0);
        tip_ = GetBubbleTipWindow();
        ASSERT_TRUE(IsWindow(tip_));
    }
    // Returns once the tip's thread has handled what it was posted.
    void TipDone() {
        EXPECT_TRUE(ov_test::WaitFor([this] { return !HavePendingMessage(tip_); }));
        SendMessage(tip_, WMSG_BUBBLE_TIP_TARGET, 0, 0); // after the one it is handling
        Pump();                                          // and the desktop has shown or hidden it
    }
    HWND tip_ = HWND_INVALID;
};

class BubbleTipTest : public BubbleTipDelayTest {
  protected:
    void SetUp() override {
        BubbleTipDelayTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        // The test delivers the ticks itself.
        KillTimer(tip_, kBubbleTipTimer);
    }
    // The desktop's report of the pointer resting on the control.
    void Rest(HWND control) {
        RECT rc = WindowRect(control);
        ClientToScreen(GetParent(control), &rc.left, &rc.top);
        SendMessage(tip_, WMSG_BUBBLE_TIP_SHOW, control,
                    (LPARAM(rc.top + 2) << 16) | LPARAM(rc.left + 10));
    }
    void Tick() { SendMessage(tip_, WMSG_TIMER, kBubbleTipTimer, 0); }
};

constexpr const char* kLong = "A caption much too long to fit into the narrow label at all";

TEST_F(BubbleTipTest, TheTipShowsAtTheNextTickAboveTheControl) {
    const HWND label = Make("static", kLong, STATIC_TYPE_LEFT, 5, RECT{40, 200, 120, 220});
    // The tip asks the label on this thread while this thread waits for it.
    Rest(label);
    EXPECT_FALSE(IsWindowVisible(tip_)) << "nothing before the tick";
    EXPECT_EQ(SendMessage(tip_, WMSG_BUBBLE_TIP_TARGET, 0, 0), static_cast<LRESULT>(label));
    Tick();
    ASSERT_TRUE(IsWindowVisible(tip_));
    const RECT tip = WindowRect(tip_);
    EXPECT_LE(tip.bottom, ScreenPoint(40, 200).y) << "above the label";
    EXPECT_LT(tip.right - tip.left, 240) << "the text wraps near 200 pixels";
    const HDC dc = GetClientDC(main_);
    SelectFont(dc, g_SysLogFont[SYSFONT_CONTROL]);
    const int lineHeight = GetFontHeight(dc);
    ReleaseDC(dc);
    const RECT text = WindowRect(GetDlgItem(tip_, kBubbleTipStaticId));
    EXPECT_GE(text.bottom - text.top, 2 * lineHeight) << "on more than one line";

    SendMessage(tip_, WMSG_BUBBLE_TIP_HIDE, 0, 0);
    EXPECT_FALSE(IsWindowVisible(tip_));
    Tick();
    EXPECT_FALSE(IsWindowVisible(tip_)) << "a hidden tip waits for the next rest";

    // The pointer on the tip hides it; a control that went away hides it.
    Rest(label);
    Tick();
    ASSERT_TRUE(IsWindowVisible(tip_));
    SendMessage(tip_, WMSG_MOUSE_HOVER, 1, 0);
    EXPECT_FALSE(IsWindowVisible(tip_));
    Rest(label);
    ShowWindow(label, SW_HIDE);
    Tick();
    EXPECT_FALSE(IsWindowVisible(tip_));
}

TEST_F(BubbleTipTest, AControlWithoutATipShowsNothing) {
    // An edit fills no tip.
    const HWND fits = Edit("OK", RECT{40, 200, 240, 230});
    Rest(fits);
    Tick();
    EXPECT_FALSE(IsWindowVisible(tip_));
    EXPECT_EQ(SendMessage(tip_, WMSG_BUBBLE_TIP_TARGET, 0, 0), static_cast<LRESULT>(fits));
    EXPECT_EQ(StartBubbleTipWindow(), -1) << "a second tip window is refused";
    EXPECT_TRUE(BubbleTipThreadRunning()) << "and the first keeps running";
}

// The pointer coming to rest on a cut caption shows its tip at the fourth
// step of the tip's timer (400 ms) after it came, not before; moving away
// hides it.
TEST_F(BubbleTipDelayTest, TheTipShowsFourTimerStepsAfterThePointerCameToRest) {
    const HWND label = Make("static", kLong, STATIC_TYPE_LEFT, 5, RECT{40, 200, 120, 220});
    MoveTo(60, 210);
    ASSERT_TRUE(ov_test::WaitFor([&] {
        return SendMessage(tip_, WMSG_BUBBLE_TIP_TARGET, 0, 0) == static_cast<LRESULT>(label);
    }));
    Advance(300);
    TipDone();
    EXPECT_FALSE(IsWindowVisible(tip_)) << "shown before its time";
    Advance(100);
    // The clock has reached the fourth step: the tip's thread and the desktop
    // show it in their own time, which no clock of ours moves.
    EXPECT_TRUE(ov_test::WaitFor([&] { return IsWindowVisible(tip_); }));
    MoveTo(300, 400);
    TipDone();
    EXPECT_FALSE(IsWindowVisible(tip_));
}

// A service window that asks a window of the stopping thread on its way out
// (as the soft keyboard asks a combo box) is answered, so its thread ends and
// is joined: none is left running with its window when the toolkit goes.
HWND g_asked = HWND_INVALID;
std::atomic<HWND> g_asking{HWND_INVALID};
std::string g_answer;
std::atomic<bool> g_askingRunning{false};

LRESULT AskingWindowProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    if (message == WMSG_CREATE) g_asking = window;
    if (message != WMSG_CLOSE) return DefaultWindowProc(window, message, wParam, lParam);
    char text[32] = {};
    SendMessage(g_asked, WMSG_GET_TEXT, sizeof text - 1, reinterpret_cast<LPARAM>(text));
    g_answer = text;
    DestroyMainWindow(window);
    PostQuitMessage(window);
    return 0;
}

TEST_F(ServiceWindowsTest, StoppingAnswersAServiceWindowThatAsksOnItsWayOut) {
    g_asked = Make(STATIC_CLASS_NAME, "asked", 0, 9, RECT{10, 10, 110, 30});
    ServiceWindowParams params{};
    params.caption = "asking";
    params.proc = AskingWindowProc;
    params.rect = {0, 0, 40, 40};
    params.running = &g_askingRunning;
    ASSERT_EQ(StartServiceWindow(params), 0);
    ASSERT_TRUE(g_askingRunning.load());
    // Closed here, as the stop closes the registered ones; this thread does
    // not pump meanwhile.
    ASSERT_EQ(PostMessage(g_asking, WMSG_CLOSE, 0, 0), 0);
    StopServiceWindows();
    EXPECT_FALSE(g_askingRunning.load());
    EXPECT_EQ(g_answer, "asked");
}

TEST(BubbleTipPlacement, FollowsThePlacementAndStaysOnTheDisplay) {
    const RECT text = {0, 0, 100, 16}; // measured: 116 x 24 with the margins
    struct Case {
        int flags;
        RECT control;
        POINT pointer;
        RECT tip;
    } cases[] = {
        {1, {300, 200, 400, 220}, {310, 205}, {292, 170, 408, 194}},   // centred, 6 above
        {2, {300, 200, 400, 220}, {310, 205}, {310, 176, 426, 200}},   // at the pointer's x
        {4, {300, 200, 400, 220}, {310, 205}, {310, 181, 426, 205}},   // above the pointer
        {2, {950, 200, 1000, 220}, {990, 205}, {898, 176, 1014, 200}}, // 10 before the edge
        {2, {0, 200, 50, 220}, {2, 205}, {10, 176, 126, 200}},         // 10 after the left
        {2, {300, 0, 400, 20}, {310, 5}, {310, 20, 426, 44}},          // below a top control
        {1, {300, 0, 400, 20}, {310, 5}, {292, 20, 408, 44}},
        {4, {300, 0, 400, 20}, {310, 5}, {310, 10, 426, 34}}, // at y 10 above the pointer
    };
    for (const Case& c : cases) {
        const BubbleTipPlacement p = PlaceBubbleTip(text, c.flags, c.control, c.pointer, 1024);
        EXPECT_EQ(p.tip.left, c.tip.left) << c.flags << " at " << c.control.left;
        EXPECT_EQ(p.tip.top, c.tip.top) << c.flags << " at " << c.control.left;
        EXPECT_EQ(p.tip.right, c.tip.right) << c.flags << " at " << c.control.left;
        EXPECT_EQ(p.tip.bottom, c.tip.bottom) << c.flags << " at " << c.control.left;
    }
    const BubbleTipPlacement p = PlaceBubbleTip(text, 2, RECT{300, 200, 400, 220}, {0, 0}, 1024);
    EXPECT_EQ(p.text.left, 4);
    EXPECT_EQ(p.text.top, 4);
    EXPECT_EQ(p.text.right, 108);
    EXPECT_EQ(p.text.bottom, 20);
}

} // namespace
