// Label and control pairs, title statics from the layout, and the tab walk of
// a page's property sheet.
#include "app/common/labelled_controls.h"
#include "ov/ctrl/propsheet.h"
#include "support/dialogs_fixture.h"

namespace dialogs_test {
namespace {

RECT RectOf(HWND w) {
    RECT rc{};
    GetWindowRect(w, &rc);
    return rc;
}

class LabelledControlsTest : public DialogsTest {};

TEST_F(LabelledControlsTest, CreationSplitsTheRowAndTheStyles) {
    struct Case {
        const char* cls;
        DWORD style, exStyle;
        int rowWidth;
        int labelWidth;
        DWORD labelStyle, labelEx, controlEx;
    } const cases[] = {
        // The default share (3 tenths) of the row.
        {"button", 0x08000000, 0, 300, 90, 0x48000105, 0, 0},
        {"button", 0x0C000000, 0, 301, 90, 0x4C000105, 0, 0}, // disabled too
        {"button", 0, 0, 300, 90, 0x40000105, 0, 0},          // hidden pair
        // Corner bits of the row's ends go to the label.
        {"button", 0x08000000, 0x10011, 300, 90, 0x48000105, 0x11, 0x10000},
        {"button", 0x08000000, 0x90000, 300, 90, 0x48000105, 0x11, 0x90000},
        {"button", 0x08000000, 0x80000, 300, 90, 0x48000105, 0x10, 0x80000},
        // Design-coordinate scaling of any kind scales the label both ways.
        {"button", 0x08000000, 0x100000, 300, 90, 0x48000105, 0x500000, 0x100000},
        // A row so wide that its share no longer fits an int before the division.
        {"button", 0x08000000, 0, 1000000000, 300000000, 0x48000105, 0, 0},
    };
    EXPECT_EQ(load_ctrl_scale(), 3);
    intptr_t id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.style << " " << c.exStyle);
        ++id;
        const HWND control = create_labelled_control(c.cls, "Name", c.style, c.exStyle, id, 20, 40,
                                                     c.rowWidth, 30, host_, 0);
        ASSERT_NE(control, HWND_INVALID);
        const HWND label = GetDlgItem(host_, id + 256);
        ASSERT_NE(label, HWND_INVALID);
        const RECT lr = RectOf(label), cr = RectOf(control);
        if (!(c.exStyle & 0x100000)) {
            EXPECT_EQ(lr.left, 20);
            EXPECT_EQ(lr.right - lr.left, c.labelWidth);
            EXPECT_EQ(cr.left, 20 + c.labelWidth);
            EXPECT_EQ(cr.right - cr.left, c.rowWidth - c.labelWidth);
            EXPECT_EQ(cr.top, 40);
        }
        EXPECT_EQ(GetWindowStyle(label) & 0x7C0001FFu, c.labelStyle);
        // The bits the pair shares out (the classes add none of them).
        constexpr DWORD kShared = 0xF900FFu;
        EXPECT_EQ(GetWindowExStyle(label) & kShared, c.labelEx);
        EXPECT_EQ(GetWindowExStyle(control) & kShared, c.controlEx);
        char text[16] = {};
        GetDlgItemText(host_, id + 256, text, sizeof text);
        EXPECT_STREQ(text, "Name");
    }
}

TEST_F(LabelledControlsTest, EnableAndShowReachBothOrOnlyTheControl) {
    const HWND control =
        create_labelled_control("button", "Mode", 0x08000000, 0, 30, 20, 40, 300, 30, host_, 0);
    enable_labelled_control(host_, 30, 0);
    EXPECT_FALSE(IsWindowEnabled(control));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(host_, 30 + 256)));
    show_labelled_control(host_, 30, SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(control));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(host_, 30 + 256)));
    // Without its label the control is still switched.
    DestroyWindow(GetDlgItem(host_, 30 + 256));
    enable_labelled_control(host_, 30, 1);
    EXPECT_TRUE(IsWindowEnabled(control));
    EXPECT_EQ(enable_labelled_control(host_, 99, 1), -1); // neither exists
}

TEST_F(LabelledControlsTest, TitleStaticFromTheLayoutHidesTheFirstUnnamedChild) {
    const HWND first = CreateWindowEx("static", "old", 0x08000000, 0, 0, 0, 0, 50, 20, host_, 0);
    EXPECT_EQ(create_static_from_key(host_, "cameramenu", "exit", nullptr), -1);
    EXPECT_FALSE(IsWindowVisible(first));
    // The new title is the second unnamed child, shown at the key's rectangle.
    HWND title = GetNextChild(host_, first);
    ASSERT_NE(title, HWND_INVALID);
    EXPECT_TRUE(IsWindowVisible(title));
    EXPECT_EQ(RectOf(title).right - RectOf(title).left, 200);
    // A missing key makes nothing; the first unnamed child is hidden all the same.
    EXPECT_EQ(create_static_from_key(host_, "cameramenu", "no_such_key", nullptr), -1);
    EXPECT_EQ(GetNextChild(host_, title), 0);
}

// A sheet of its own: three tabs, the active one kept here.
int g_active = 0;
LRESULT FakeSheetProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case SHEET_GET_ACTIVE_INDEX:
            return g_active;
        case SHEET_GET_PAGE_COUNT:
            return 3;
        case SHEET_SET_ACTIVE_INDEX:
            g_active = static_cast<int>(wParam);
            return 0;
        default:
            return ControlDefaultProc(window, message, wParam, lParam);
    }
}

TEST_F(LabelledControlsTest, ArrowsWalkTheTabsAndLeaveOnTheFirst) {
    WindowClassInfo info{};
    info.spClassName = "fakesheet";
    info.WinProc = FakeSheetProc;
    ASSERT_TRUE(RegisterWindowClass(&info));
    const HWND frame = MakeHost(RECT{40, 40, 984, 728});
    const HWND exitButton =
        CreateWindowEx("button", "Exit", 0x48000000, 0, 19215, 8, 600, 200, 36, frame, 0);
    const HWND other =
        CreateWindowEx("button", "Other", 0x48000000, 0, 19201, 8, 10, 200, 36, frame, 0);
    const HWND page = MakeHost(RECT{300, 60, 980, 700}, frame);
    SetFocusChild(other);
    CreateWindowEx("fakesheet", "", 0x08000000, 0, kPageSheetId, 0, 0, 600, 500, page, 0);
    struct Case {
        int active, backwards, expected;
    } const cases[] = {
        {0, 0, 1}, {1, 0, 2}, {2, 0, 2}, // no tab after the last
        {2, 1, 1}, {1, 1, 0},
    };
    for (const Case& c : cases) {
        g_active = c.active;
        navigate_property_pages(page, frame, 19215, c.backwards);
        EXPECT_EQ(g_active, c.expected) << c.active << " " << c.backwards;
    }
    EXPECT_EQ(GetFocusChild(frame), other);
    // Backwards on the first tab: the frame's exit button takes the keys.
    g_active = 0;
    navigate_property_pages(page, frame, 19215, 1);
    EXPECT_EQ(g_active, 0);
    EXPECT_EQ(GetFocusChild(frame), exitButton);
    // No sheet: nothing happens.
    navigate_property_pages(frame, frame, 19201, 1);
    EXPECT_EQ(GetFocusChild(frame), exitButton);
    Pump();
    if (DestroyMainWindow(page)) MainWindowThreadCleanup(page);
    if (DestroyMainWindow(frame)) MainWindowThreadCleanup(frame);
    UnregisterWindowClass("fakesheet");
}

} // namespace
} // namespace dialogs_test
