// The search for the next window to paint goes on from where the last one
// ended. Whatever reaches a window earlier in the order meanwhile (a mark from
// a later window's paint, a show or hide by the style bit alone, a
// destruction) must still come out in the order a search from the root gives:
// parents before their controls, depth first, hidden windows passed over,
// hosted main windows after their host.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "paint_fixture.h"

namespace paint_test {
namespace {

// What one window does in its next paint, before its default paint.
struct PaintHook {
    HWND window = 0;
    std::function<void()> action;
};
PaintHook g_hook;

LRESULT HookedProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    if (message == WMSG_PAINT && window == g_hook.window && g_hook.action) {
        const std::function<void()> action = std::move(g_hook.action);
        g_hook = {};
        action();
    }
    return RecordingProc(window, message, wParam, lParam);
}

// The windows of the suite, in the order a search from the root visits them.
enum Win { kMain, kFirst, kSecond, kInner, kThird, kHosted, kHostedChild, kWinCount };

class PaintSearchTest : public PaintTest {
  protected:
    void SetUp() override {
        PaintTest::SetUp();
        g_hook = {};
    }
    void TearDown() override {
        g_hook = {};
        PaintTest::TearDown();
    }

    // Main window: three controls, the second with one of its own; a hosted
    // main window beside it with one control. Settled, then all invalid.
    void MakeTree() {
        win_[kMain] = Main({0, 0, 400, 300});
        win_[kFirst] = Child(win_[kMain], {10, 10, 110, 60});
        win_[kSecond] = Child(win_[kMain], {120, 10, 220, 60}, WSTYLE_VISIBLE, 0, "tstatic", 2);
        win_[kInner] = Child(win_[kSecond], {5, 5, 40, 40});
        win_[kThird] = Child(win_[kMain], {230, 10, 330, 60}, WSTYLE_VISIBLE, 0, "tstatic", 3);
        MainWindowCreateInfo info =
            ov_test::MainWindowInfo({0, 320, 200, 420}, RecordingProc, "hosted", WSTYLE_VISIBLE, 0);
        info.hHosting = win_[kMain];
        win_[kHosted] = windows_.Make(info);
        win_[kHostedChild] = Child(win_[kHosted], {10, 10, 60, 40});
        for (HWND h : win_)
            ASSERT_NE(h, HWND_INVALID);
        for (HWND h : win_)
            WindowFromHandle(h)->proc = HookedProc;
        Settle();
        InvalidateRect(win_[kMain], nullptr, TRUE);
        InvalidateRect(win_[kHosted], nullptr, TRUE);
    }

    // Delivers the next paint of the calling thread's windows: the window
    // painted, 0 when none waits.
    HWND PaintNext() {
        MessageRecord msg;
        if (!PeekMessage(&msg, win_[kMain], WMSG_PAINT, WMSG_PAINT, 1)) return 0;
        DispatchMessage(&msg);
        return msg.hwnd;
    }

    // The paints until none waits, as suite window numbers (-1: another).
    std::vector<int> PaintAll() {
        std::vector<int> order;
        for (int guard = 0; guard < 40; ++guard) {
            const HWND h = PaintNext();
            if (!h) break;
            order.push_back(IndexOf(h));
        }
        return order;
    }

    int IndexOf(HWND h) const {
        for (int i = 0; i < kWinCount; ++i)
            if (win_[i] == h) return i;
        return -1;
    }

    HWND win_[kWinCount] = {};
};

TEST_F(PaintSearchTest, AllWaitingPaintInTreeOrder) {
    MakeTree();
    EXPECT_EQ(PaintAll(),
              (std::vector<int>{kMain, kFirst, kSecond, kInner, kThird, kHosted, kHostedChild}));
    EXPECT_EQ(PaintNext(), HWND(0)) << "a search that found nothing finds nothing again";
}

// A window marked while a later one paints comes next, wherever it is.
TEST_F(PaintSearchTest, AWindowMarkedDuringALaterPaintComesNext) {
    // A corner of the main window that none of its controls covers.
    static const RECT kCorner = {350, 200, 390, 290};
    struct Case {
        const char* name;
        Win painter;
        Win marked;
        const RECT* rc;
        std::vector<int> order;
    };
    const Case cases[] = {
        {"an earlier sibling",
         kSecond,
         kFirst,
         nullptr,
         {kMain, kFirst, kSecond, kFirst, kInner, kThird, kHosted, kHostedChild}},
        {"the main window, from its grandchild",
         kInner,
         kMain,
         &kCorner,
         {kMain, kFirst, kSecond, kInner, kMain, kThird, kHosted, kHostedChild}},
        {"the window painting itself",
         kFirst,
         kFirst,
         nullptr,
         {kMain, kFirst, kSecond, kInner, kThird, kHosted, kHostedChild}},
        {"a later window already waiting",
         kFirst,
         kThird,
         nullptr,
         {kMain, kFirst, kSecond, kInner, kThird, kHosted, kHostedChild}},
        {"the host's control, from a hosted window's control",
         kHostedChild,
         kSecond,
         nullptr,
         {kMain, kFirst, kSecond, kInner, kThird, kHosted, kHostedChild, kSecond, kInner}},
        {"the host, from the hosted window",
         kHosted,
         kMain,
         &kCorner,
         {kMain, kFirst, kSecond, kInner, kThird, kHosted, kMain, kHostedChild}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeTree();
        const HWND marked = win_[c.marked];
        const RECT* rc = c.rc;
        g_hook = {win_[c.painter], [marked, rc] { InvalidateRect(marked, rc, FALSE); }};
        EXPECT_EQ(PaintAll(), c.order);
        windows_.DestroyAll();
        Pump();
    }
}

// The whole main window asked again while its first control paints (before
// that control's own paint takes its new work): the main window comes again
// before the controls after it.
TEST_F(PaintSearchTest, TheParentAskedWholeAgainWhileItsControlsPaint) {
    MakeTree();
    const HWND main = win_[kMain];
    g_hook = {win_[kFirst], [main] { InvalidateRect(main, nullptr, TRUE); }};
    EXPECT_EQ(PaintAll(), (std::vector<int>{kMain, kFirst, kMain, kSecond, kInner, kThird, kHosted,
                                            kHostedChild}));
}

// Shown or hidden by the style bit alone, with no mark: a hidden window and
// its controls are passed over, and a window shown again with its work still
// waiting comes in its place, before the window the last search found.
TEST_F(PaintSearchTest, StyleBitHidesAndShowsBetweenPaints) {
    MakeTree();
    EXPECT_EQ(IndexOf(PaintNext()), kMain);
    ExcludeWindowStyle(win_[kFirst], WSTYLE_VISIBLE);
    EXPECT_EQ(IndexOf(PaintNext()), kSecond);
    ExcludeWindowStyle(win_[kSecond], WSTYLE_VISIBLE);
    EXPECT_EQ(IndexOf(PaintNext()), kThird) << "the hidden control's own control is passed over";
    IncludeWindowStyle(win_[kFirst], WSTYLE_VISIBLE);
    IncludeWindowStyle(win_[kSecond], WSTYLE_VISIBLE);
    EXPECT_EQ(PaintAll(), (std::vector<int>{kFirst, kInner, kHosted, kHostedChild}));
}

// The window the last search found, or one after it, destroyed while it
// waits: the next search neither visits it nor loses the windows after it.
TEST_F(PaintSearchTest, WindowsDestroyedWhileWaiting) {
    MakeTree();
    EXPECT_EQ(IndexOf(PaintNext()), kMain);
    EXPECT_EQ(IndexOf(PaintNext()), kFirst);
    ASSERT_TRUE(DestroyWindow(win_[kFirst]));
    ASSERT_TRUE(DestroyWindow(win_[kThird]));
    EXPECT_EQ(PaintAll(), (std::vector<int>{kSecond, kInner, kHosted, kHostedChild}));

    InvalidateRect(win_[kSecond], nullptr, TRUE);
    InvalidateRect(win_[kHosted], nullptr, TRUE);
    EXPECT_EQ(IndexOf(PaintNext()), kSecond);
    ASSERT_TRUE(DestroyWindow(win_[kSecond])) << "with its own control still waiting";
    EXPECT_EQ(PaintAll(), (std::vector<int>{kHosted, kHostedChild}));
}

} // namespace
} // namespace paint_test
