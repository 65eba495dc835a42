// Window attributes: styles, application words, colours, fonts, procedures,
// captions and texts, state bitmaps, rectangles and coordinate conversions.
#include <cstring>

#include "gui/kernel/window_attributes.h"
#include "ov/font.h"
#include "paint_fixture.h"

namespace paint_test {
namespace {

// Checks the calls that read and change one window's stored attributes, using windows built by the
// PaintTest helpers. Many setters hand back the former value, others a success flag, and handles
// they refuse give 0, false, null or -1. Some changes also send messages, so a test settles the
// new window first, makes its change, pumps the queue and then counts what Calls recorded for that
// window. Where no call exposes a value, the tests look into the record from WindowFromHandle.
class AttributesTest : public PaintTest {};

TEST_F(AttributesTest, StylesAndWordsWithTheirRefusals) {
    const HWND w = Main({0, 0, 100, 100});
    Settle();
    // Include and exclude touch only the bits they are given: adding 0x3 and then removing 0x1
    // leaves 0x2. SetWindowExStyle below replaces the whole word instead.
    EXPECT_TRUE(IncludeWindowStyle(w, 0x3));
    EXPECT_EQ(GetWindowStyle(w) & 0x3, 0x3u);
    EXPECT_TRUE(ExcludeWindowStyle(w, 0x1));
    EXPECT_EQ(GetWindowStyle(w) & 0x3, 0x2u);
    EXPECT_TRUE(IncludeWindowExStyle(w, 0x4000));
    EXPECT_TRUE(ExcludeWindowExStyle(w, 0x4000));
    EXPECT_TRUE(SetWindowExStyle(w, WEXSTYLE_TOPMOST));
    EXPECT_EQ(GetWindowExStyle(w), DWORD(WEXSTYLE_TOPMOST));
    SetWindowExStyle(w, 0);
    EXPECT_EQ(SetWindowAdditionalData(w, 7), 0u);
    EXPECT_EQ(SetWindowAdditionalData(w, 8), 7u);
    EXPECT_EQ(GetWindowAdditionalData(w), 8u);
    // Returns 0 although the first word already holds 8: the two additional words are stored
    // apart.
    EXPECT_EQ(SetWindowAdditionalData2(w, 9), 0u);
    EXPECT_EQ(GetWindowAdditionalData2(w), 9u);
    // 0x102030 is the colour the window had since its creation, returned as the former value.
    EXPECT_EQ(SetWindowBkColor(w, 0x111111), 0x102030u);
    EXPECT_EQ(GetWindowBkColor(w), 0x111111u);
    EXPECT_TRUE(InvalidRegionOf(w).empty()) << "SetWindowBkColor does not repaint";

    // The desktop is refused by these calls just like a null or invalid handle.
    for (HWND bad : {HWND_NULL, HWND_INVALID, __ov_hwnd_desktop}) {
        EXPECT_EQ(GetWindowStyle(bad), 0u);
        EXPECT_FALSE(IncludeWindowStyle(bad, 1));
        EXPECT_FALSE(SetWindowExStyle(bad, 1));
        EXPECT_FALSE(IsWindowEnabled(bad));
        EXPECT_FALSE(IsWindowVisible(bad));
        EXPECT_EQ(SetWindowAdditionalData(bad, 5), 0u);
        EXPECT_EQ(GetWindowAdditionalData2(bad), 0u);
        EXPECT_EQ(SetWindowBkColor(bad, 5), 0u);
        EXPECT_EQ(GetWindowFont(bad), nullptr);
        EXPECT_EQ(SetWindowFont(bad, nullptr), nullptr);
        EXPECT_EQ(SetWindowCursor(bad, 5), 0u);
        EXPECT_EQ(GetWindowCallbackProc(bad), nullptr);
        EXPECT_EQ(GetWindowCaption(bad), nullptr);
        EXPECT_FALSE(SetWindowCaption(bad, "x"));
        // The refusal is -1 here because 0 is a possible length of a real text.
        EXPECT_EQ(GetWindowTextLength(bad), -1);
        EXPECT_FALSE(SetWindowText(bad, "x"));
    }
    Pump();
}

TEST_F(AttributesTest, ControlBackgroundTakesAnyWindowAndRepaints) {
    const HWND w = Main({0, 0, 100, 100});
    const HWND c = Child(w, {10, 10, 40, 40});
    Settle();
    // Unlike SetWindowBkColor, this call repaints the control: after the pump exactly one
    // background erase has reached it. Settling beforehand keeps the erase from its creation out
    // of that count.
    EXPECT_EQ(SetControlBkColor(c, 0xABCDEF), 0x445566u);
    EXPECT_EQ(GetControlBkColor(c), 0xABCDEFu);
    Pump();
    EXPECT_EQ(Of(Calls::Get().Take(), c, WMSG_ERASE_BACKGROUND).size(), 1u);
    // The desktop is accepted here and gives the colour in its own record, while an invalid handle
    // gives 0.
    EXPECT_EQ(GetControlBkColor(__ov_hwnd_desktop), WindowFromHandle(__ov_hwnd_desktop)->bkPixel);
    EXPECT_EQ(GetControlBkColor(HWND_INVALID), 0u);
    Pump();
}

TEST_F(AttributesTest, VisibilityNeedsEveryParent) {
    const HWND w = Main({0, 0, 100, 100});
    // Style 0 leaves out WSTYLE_VISIBLE, so inner is hidden by its parent although its own style
    // is visible.
    const HWND outer = Child(w, {0, 0, 80, 80}, 0);
    const HWND inner = Child(outer, {0, 0, 20, 20});
    EXPECT_FALSE(IsWindowVisible(inner));
    ShowWindow(outer, SW_SHOW);
    EXPECT_TRUE(IsWindowVisible(inner));
    ShowWindow(w, SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(w));
    EXPECT_FALSE(IsWindowVisible(inner)) << "the main window counts too";
    Pump();
}

TEST_F(AttributesTest, FontChangesCanBeRefused) {
    const HWND w = Main({0, 0, 100, 100});
    Settle();
    LogFont* original = GetWindowFont(w);
    // A made-up address that is only compared. It must not stay in the window when messages are
    // pumped, since painting could read a font through it.
    LogFont* other = reinterpret_cast<LogFont*>(0x1000);
    // A non-zero answer to WMSG_FONT_CHANGING vetoes the change: the setter returns null and the
    // old font stays.
    Calls::Get().Answer(w, WMSG_FONT_CHANGING, 1);
    EXPECT_EQ(SetWindowFont(w, other), nullptr);
    EXPECT_EQ(GetWindowFont(w), original);
    Calls::Get().Answer(w, WMSG_FONT_CHANGING, 0);
    // Written straight into the record, so no font message goes out and the count at the end
    // covers only the SetWindowFont calls.
    WindowFromHandle(w)->font = other;
    EXPECT_EQ(SetWindowFont(w, nullptr), other);
    EXPECT_EQ(GetWindowFont(w), g_SysLogFont[SYSFONT_WINDOW]) << "NULL is the system font";
    Pump();
    const auto changed = Of(Calls::Get().Take(), w, WMSG_FONT_CHANGED);
    // Two calls were made but only the accepted one announces a change.
    EXPECT_EQ(changed.size(), 1u);
}

TEST_F(AttributesTest, ProceduresAndControlCursors) {
    const HWND w = Main({0, 0, 100, 100});
    const HWND c = Child(w, {10, 10, 40, 40});
    // Null only asks: the current procedure is returned and stays in place.
    EXPECT_EQ(SetWindowCallbackProc(w, nullptr), RecordingProc);
    EXPECT_EQ(GetWindowCallbackProc(w), RecordingProc) << "NULL keeps the procedure";
    EXPECT_EQ(SetWindowCursor(c, 0x99), 0u);
    EXPECT_EQ(GetWindowCursor(c), 0x99u);
    Pump();
}

TEST_F(AttributesTest, CaptionsAndTexts) {
    const HWND w = Main({0, 0, 100, 100}, WSTYLE_VISIBLE, 0, "Camera");
    const HWND c = Child(w, {10, 10, 40, 40});
    char buffer[16];
    // Filling the buffer with 'x' proves that a terminator is written: without it the comparison
    // with "Cam" would run on into the filler.
    memset(buffer, 'x', sizeof buffer);
    // The limit counts characters without the terminator, so a limit of 3 needs 4 bytes. For the
    // same reason the later call passes sizeof buffer - 1.
    EXPECT_EQ(GetWindowText(w, buffer, 3), 3);
    EXPECT_STREQ(buffer, "Cam");
    EXPECT_EQ(GetWindowTextLength(w), 6);

    EXPECT_TRUE(SetWindowCaption(w, "Record"));
    EXPECT_STREQ(GetWindowCaption(w), "Record");
    // A control's default procedure keeps its caption; SetWindowCaption copies.
    EXPECT_TRUE(SetWindowText(c, "changed"));
    EXPECT_STREQ(GetWindowCaption(c), "child");
    EXPECT_TRUE(SetWindowCaption(c, "label"));
    EXPECT_STREQ(GetWindowCaption(c), "label");
    // A null caption reports success yet leaves "label" in place.
    EXPECT_TRUE(SetWindowCaption(c, nullptr));
    EXPECT_STREQ(GetWindowCaption(c), "label");
    EXPECT_EQ(GetWindowText(c, buffer, sizeof buffer - 1), 5);
    EXPECT_STREQ(buffer, "label");
    Pump();
}

TEST_F(AttributesTest, StateBitmapsRefuseBadPairs) {
    const HWND w = Main({0, 0, 100, 100});
    Bitmap small{}, big{};
    small.width = small.height = 4;
    big.width = big.height = 8;
    testing::internal::CaptureStderr();
    // The foreground comes first, then the background, then the state number. An 8x8 foreground
    // does not fit on a 4x4 background, so the pair is refused.
    SetWindowStateBitmaps(w, &big, &small, 1);
    SetWindowStateBitmaps(w, nullptr, &big, 1);
    const std::string errors = testing::internal::GetCapturedStderr();
    // The text is compared byte for byte, spelling included, and in the order of the two refused
    // calls.
    EXPECT_EQ(errors, "Error: Background bitmap cannot smaller than forceground bitmap!\n"
                      "Error: Normal forceground bitmap cannot be NULL!\n");
    // Neither refused call has stored anything.
    EXPECT_EQ(WindowFromHandle(w)->stateBitmaps[0].foreground, nullptr);
    // States count from 1 and are stored from index 0, so state 1 is read back from
    // stateBitmaps[0] and state 3 from stateBitmaps[2]. The record keeps the bitmap addresses.
    SetWindowStateBitmaps(w, &small, &big, 1);
    SetWindowStateBitmaps(w, nullptr, nullptr, 3);
    EXPECT_EQ(WindowFromHandle(w)->stateBitmaps[0].foreground, &small);
    EXPECT_EQ(WindowFromHandle(w)->stateBitmaps[0].background, &big);
    EXPECT_EQ(WindowFromHandle(w)->stateBitmaps[2].foreground, nullptr);
}

TEST_F(AttributesTest, CoordinateConversions) {
    // Three nested windows, with borders, a caption or a thin frame, so that client and window
    // origins differ and a conversion that mixed them up would give another result.
    const HWND w = Main({100, 50, 500, 450}, WSTYLE_VISIBLE | WSTYLE_BORDER | WSTYLE_CAPTION);
    const HWND c = Child(w, {10, 20, 210, 220}, WSTYLE_VISIBLE | WSTYLE_THINFRAME);
    const HWND g = Child(c, {5, 6, 50, 60}, WSTYLE_VISIBLE | WSTYLE_BORDER);
    // A child's rectangles are relative to its parent's client area, so a screen position is the
    // sum of the client origins on the way up. Reading them from the records keeps frame sizes out
    // of the expected values.
    const RECT mc = WindowFromHandle(w)->client, cc = WindowFromHandle(c)->client,
               gc = WindowFromHandle(g)->client, gw = WindowFromHandle(g)->window;
    // The four conversions share one signature and change the point in place. For example,
    // WindowToScreen on the main window turns 1, 2 into 100 + 1 and 50 + 2, that is 101, 52.
    struct Case {
        const char* what;
        void (*convert)(HWND, int*, int*);
        HWND window;
        int x, y, expectX, expectY;
    } cases[] = {
        {"client of a main window to screen", ClientToScreen, w, 0, 0, mc.left, mc.top},
        {"client two levels deep to screen", ClientToScreen, g, 0, 0, mc.left + cc.left + gc.left,
         mc.top + cc.top + gc.top},
        {"screen to client two levels deep", ScreenToClient, g, mc.left + cc.left + gc.left + 3,
         mc.top + cc.top + gc.top + 4, 3, 4},
        {"window of a main window to screen", WindowToScreen, w, 1, 2, 101, 52},
        {"window two levels deep to screen", WindowToScreen, g, 0, 0, mc.left + cc.left + gw.left,
         mc.top + cc.top + gw.top},
        {"screen to window two levels deep", ScreenToWindow, g, mc.left + cc.left + gw.left,
         mc.top + cc.top + gw.top, 0, 0},
        {"refused handles leave the point", ClientToScreen, __ov_hwnd_desktop, 7, 8, 7, 8},
    };
    for (const Case& k : cases) {
        int x = k.x, y = k.y;
        k.convert(k.window, &x, &y);
        EXPECT_EQ(x, k.expectX) << k.what;
        EXPECT_EQ(y, k.expectY) << k.what;
    }
    RECT rc;
    // The desktop has a client rectangle, the whole screen, but GetWindowRect refuses it below.
    ASSERT_TRUE(GetClientRect(__ov_hwnd_desktop, &rc));
    EXPECT_TRUE(SameRect(rc, g_rcScr));
    ASSERT_TRUE(GetClientRect(g, &rc));
    // A client rectangle starts at 0, 0 and carries only the size, whereas a child's window
    // rectangle keeps its place in the parent.
    EXPECT_TRUE(SameRect(rc, RECT{0, 0, gc.right - gc.left, gc.bottom - gc.top}));
    ASSERT_TRUE(GetWindowRect(c, &rc));
    EXPECT_TRUE(SameRect(rc, RECT{10, 20, 210, 220}));
    EXPECT_FALSE(GetWindowRect(__ov_hwnd_desktop, &rc));
    EXPECT_FALSE(GetClientRect(HWND_INVALID, &rc));
    Pump();
}

} // namespace
} // namespace paint_test
