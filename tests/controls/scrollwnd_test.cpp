// The scrolled window with its container: adding and finding controls,
// resetting the content, commands passed to the parent, the shared dialog
// code, focus walking with the view following, and the frame.
#include <vector>

#include "controls_fixture.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/scrollwnd.h"
#include "ov/keyboard.h"
#include "ov/scrollbar.h"

namespace {

using controls_test::ControlsTest;

// Drives a scrolled window through its messages and checks what happens to the container inside it
// and the controls that container holds. The fixture's main window gets a recording procedure, so
// commands coming up from a check box land in a static vector as this struct. That vector and the
// dialog code shared by all scrolled windows outlive a test, so SetUp resets both. Most tests then
// stack check boxes, set a content size larger than the view, send keys or positions, and read
// back the position, focus or rectangles.
struct ContainerCmd {
    WPARAM wParam;
    LPARAM lParam;
};

std::vector<ContainerCmd>& ContainerCmds() {
    static std::vector<ContainerCmd> cmds;
    return cmds;
}

// Container commands end here with 0; everything else goes on to the fixture's own procedure, so
// the main window keeps working as in other control tests.
LRESULT RecordingMain(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    if (message == WMSG_CONTAINER_CMD) {
        ContainerCmds().push_back(ContainerCmd{wParam, lParam});
        return 0;
    }
    return controls_test::MainProc(window, message, wParam, lParam);
}

LRESULT Send(HWND h, int message, WPARAM w = 0, LPARAM l = 0) {
    return SendMessage(h, message, w, l);
}

constexpr int kBoxH = 30;

class ScrollWndTest : public ControlsTest {
  protected:
    void SetUp() override {
        // The base part runs first, because the next line needs main_.
        ControlsTest::SetUp();
        SetWindowCallbackProc(main_, RecordingMain);
        ContainerCmds().clear();
        // Leave the shared dialog code as a fresh start has it.
        if (GetScrollWndDlgCode() != SCROLLWND_DLG_CODE) {
            // The dialog code belongs to no single window, so an earlier test may have left it
            // changed. Escape sent to any scrolled window puts it back; this one exists only for
            // that and is destroyed before the test makes its own.
            const HWND h = MakeWnd(0);
            Send(h, WMSG_KEY_DOWN, SCANCODE_ESCAPE);
            DestroyWindow(h);
        }
    }
    // A scrollwnd with a 200 x 100 client area.
    HWND MakeWnd(DWORD style, int id = 70) {
        const HWND h = Make(SCROLLWND_CLASS_NAME, "", style, id, RECT{20, 20, 220, 120});
        EXPECT_NE(h, HWND_INVALID);
        return h;
    }
    // count check boxes stacked from y 0, ids 100, 101, ...
    static void AddBoxes(HWND h, int count) {
        for (int i = 0; i < count; ++i) {
            // Box i sits at y i * 30 with id 100 + i, so box 3 covers 90 to 120. The focus walk
            // works out its positions from this. One template goes with each message, hence the
            // count of 1.
            const ControlTemplate t{BUTTON_CLASS_NAME,
                                    BUTTON_TYPE_AUTO_CHECKBOX | WSTYLE_VISIBLE,
                                    0,
                                    i * kBoxH,
                                    150,
                                    kBoxH,
                                    100 + i,
                                    "box",
                                    0,
                                    0};
            EXPECT_EQ(Send(h, SCROLLWND_ADD_CONTROLS, 1, reinterpret_cast<LPARAM>(&t)), 0);
        }
    }
    static HWND Container(HWND h) {
        // Goes through box 100, so AddBoxes must have run and the box must still exist.
        return GetParent(static_cast<HWND>(Send(h, SCROLLWND_GET_CONTROL, 100)));
    }
    static int ContentY(HWND h) { return static_cast<int>(Send(h, SCROLLWND_GET_CONTENT_Y)); }
};

TEST_F(ScrollWndTest, AddControlsCreatesInOrderAndNothingForAnEmptyList) {
    const HWND h = MakeWnd(0);
    const ControlTemplate t{
        BUTTON_CLASS_NAME, BUTTON_TYPE_AUTO_CHECKBOX, 0, 0, 50, 20, 5, "x", 0, 0};
    // A count of 0 with a valid template and a count of 1 with a null one both answer 0, the same
    // as success. The look-up of id 5 is what proves that nothing was created.
    EXPECT_EQ(Send(h, SCROLLWND_ADD_CONTROLS, 0, reinterpret_cast<LPARAM>(&t)), 0);
    EXPECT_EQ(Send(h, SCROLLWND_ADD_CONTROLS, 1, 0), 0);
    EXPECT_EQ(static_cast<HWND>(Send(h, SCROLLWND_GET_CONTROL, 5)), HWND_NULL);
    AddBoxes(h, 3);
    for (int id = 100; id < 103; ++id) {
        const HWND c = static_cast<HWND>(Send(h, SCROLLWND_GET_CONTROL, id));
        ASSERT_NE(c, HWND_INVALID) << id;
        EXPECT_STRCASEEQ(GetClassName(GetParent(c)), CONTAINER_CLASS_NAME);
        // The templates don't ask for the child style, so it must have been added while creating
        // the control.
        EXPECT_TRUE(GetWindowStyle(c) & WSTYLE_CHILD);
        EXPECT_FALSE(GetWindowStyle(c) & WSTYLE_TABSTOP); // only under the focus style
    }
}

TEST_F(ScrollWndTest, ResetContentEmptiesTheContainerAndShrinksItToTheView) {
    const HWND h = MakeWnd(0);
    AddBoxes(h, 8);
    Send(h, SCROLLWND_SET_CONTENT_SIZE, 300, 8 * kBoxH);
    Send(h, SCROLLWND_SET_CONTENT_POS, 20, 60);
    // Fetched before the reset, because afterwards there is no box 100 to find the container by.
    const HWND container = Container(h);
    RECT rc{};
    GetWindowRect(container, &rc);
    // The container slides against the content position: 20 to the right moves its left edge 20 to
    // the left of the margin, and 60 down moves its top 60 up.
    EXPECT_EQ(rc.left, SCROLLED_MARGIN - 20);
    EXPECT_EQ(rc.top, SCROLLED_MARGIN - 60);

    EXPECT_EQ(Send(h, SCROLLWND_RESET_CONTENT), 0);
    EXPECT_EQ(GetNextChild(container, HWND_NULL), HWND_NULL);
    EXPECT_EQ(Send(h, SCROLLWND_GET_CONTENT_X), 0);
    EXPECT_EQ(ContentY(h), 0);
    const int vw = static_cast<int>(Send(h, SCROLLWND_GET_VISIBLE_WIDTH));
    const int vh = static_cast<int>(Send(h, SCROLLWND_GET_VISIBLE_HEIGHT));
    // After a reset the content is exactly as large as the view, which leaves nothing to scroll in
    // either direction.
    EXPECT_EQ(Send(h, SCROLLWND_GET_CONTENT_WIDTH), vw);
    EXPECT_EQ(Send(h, SCROLLWND_GET_CONTENT_HEIGHT), vh);
    GetWindowRect(container, &rc);
    EXPECT_EQ(rc.left, SCROLLED_MARGIN);
    EXPECT_EQ(rc.top, SCROLLED_MARGIN);
    EXPECT_EQ(rc.right - rc.left, vw);
    EXPECT_EQ(rc.bottom - rc.top, vh);
}

TEST_F(ScrollWndTest, ACheckBoxCommandReachesTheParentAsAContainerCommand) {
    const HWND h = MakeWnd(0);
    AddBoxes(h, 2);
    const HWND box = static_cast<HWND>(Send(h, SCROLLWND_GET_CONTROL, 101));
    Send(box, BUTTON_CLICK);
    Pump();
    // Checked with an assertion that stops the test, since the next lines index the first entry.
    // It also shows that one click sends one command and not several.
    ASSERT_EQ(ContainerCmds().size(), 1u);
    // The notification code is in the high half and the control's id in the low half. The handle
    // passed along is the box's own and not the scrolled window's.
    EXPECT_EQ(ContainerCmds()[0].wParam, static_cast<WPARAM>(BUTTON_NOTE_CLICKED << 16 | 101));
    EXPECT_EQ(static_cast<HWND>(ContainerCmds()[0].lParam), box);
    EXPECT_EQ(Send(box, BUTTON_GET_CHECK), BUTTON_CHECKED);
}

TEST_F(ScrollWndTest, EnterAndEscToggleTheDialogCodeOfEveryScrollWnd) {
    const HWND a = MakeWnd(0, 70);
    const HWND b = MakeWnd(0, 71);
    // The state in which the scrolled window asks for every key on top of its usual code.
    constexpr DWORD kAll = SCROLLWND_DLG_CODE | DLG_CODE_WANT_ALL_KEYS;
    struct Case {
        HWND target;
        int key;
        DWORD code;
    } cases[] = {
        {a, SCANCODE_ESCAPE, SCROLLWND_DLG_CODE},
        {a, SCANCODE_ENTER, kAll},
        {b, SCANCODE_CURSORBLOCKDOWN, kAll},
        {b, SCANCODE_ENTER, SCROLLWND_DLG_CODE},
        {b, SCANCODE_ENTER, kAll},
        {a, SCANCODE_ESCAPE, SCROLLWND_DLG_CODE},
        {a, SCANCODE_ESCAPE, SCROLLWND_DLG_CODE},
    };
    // The rows build on each other, starting from the plain code that SetUp ensures. Enter
    // switches either way, Escape only ever goes back to the plain code and may be repeated, and
    // an arrow key changes nothing. Both windows are asked after each key, since a key sent to one
    // must show in the other.
    for (const Case& c : cases) {
        EXPECT_EQ(Send(c.target, WMSG_KEY_DOWN, c.key), 0);
        EXPECT_EQ(static_cast<DWORD>(Send(a, WMSG_GET_DLG_CODE)), c.code) << c.key;
        EXPECT_EQ(static_cast<DWORD>(Send(b, WMSG_GET_DLG_CODE)), c.code) << c.key;
    }
}

TEST_F(ScrollWndTest, ArrowKeysScrollWithoutTheFocusStyle) {
    const HWND h = MakeWnd(0);
    AddBoxes(h, 10);
    // The content is larger than the view in both directions, so the arrows have room to move.
    Send(h, SCROLLWND_SET_CONTENT_SIZE, 400, 10 * kBoxH);
    struct Case {
        int key, x, y;
    } cases[] = {
        {SCANCODE_CURSORBLOCKDOWN, 0, 15},   {SCANCODE_CURSORBLOCKDOWN, 0, 30},
        {SCANCODE_CURSORBLOCKRIGHT, 15, 30}, {SCANCODE_CURSORBLOCKUP, 15, 15},
        {SCANCODE_CURSORBLOCKLEFT, 0, 15},   {SCANCODE_HOME, 0, 15},
    };
    // Each row goes on from the position before it, in steps of 15 pixels. Home is not a scrolling
    // key here, so the last row stays at 0, 15.
    for (const Case& c : cases) {
        Send(h, WMSG_KEY_DOWN, c.key);
        EXPECT_EQ(Send(h, SCROLLWND_GET_CONTENT_X), c.x) << c.key;
        EXPECT_EQ(ContentY(h), c.y) << c.key;
    }
    // A notch moves by one line like an arrow: A goes down from 15 to 30, B back up to 15.
    Send(h, WMSG_WHEEL_A);
    EXPECT_EQ(ContentY(h), 30);
    Send(h, WMSG_WHEEL_B);
    EXPECT_EQ(ContentY(h), 15);
}

TEST_F(ScrollWndTest, FocusWalkFollowsTheViewAndWrapsBackToTheTop) {
    const HWND h = MakeWnd(SCROLLWND_STYLE_FOCUS);
    AddBoxes(h, 6);
    Send(h, SCROLLWND_SET_CONTENT_SIZE, 192, 6 * kBoxH);
    const int vh = static_cast<int>(Send(h, SCROLLWND_GET_VISIBLE_HEIGHT));
    // The walk needs a view too short for all six boxes, or nothing would scroll.
    ASSERT_LT(vh, 6 * kBoxH);
    SetFocusChild(h);
    Pump();
    auto focusId = [&] {
        // Asks for the focused control afresh on each call, so it can be used after every key.
        return static_cast<int>(GetDlgCtrlID(static_cast<HWND>(Send(h, SCROLLWND_GET_FOCUS))));
    };
    EXPECT_EQ(focusId(), 100);
    EXPECT_TRUE(GetWindowStyle(static_cast<HWND>(Send(h, SCROLLWND_GET_CONTROL, 100))) &
                WSTYLE_TABSTOP);
    // The view moves only as far as needed. Going down, a box's bottom edge meets the bottom of
    // the view: box 103 ends at 120, so the position is 120 - vh. Going up, its top edge meets the
    // top: box 102 starts at 60. With a vh of 90, the end position 180 - 90 = 90 still shows box
    // 103 whole, so nothing moves until 102.
    struct Case {
        int key, focus, contentY;
    } cases[] = {
        {SCANCODE_CURSORBLOCKDOWN, 101, 0},
        {SCANCODE_CURSORBLOCKDOWN, 102, 0},
        {SCANCODE_CURSORBLOCKDOWN, 103, 4 * kBoxH - vh},
        {SCANCODE_CURSORBLOCKDOWN, 104, 5 * kBoxH - vh},
        {SCANCODE_CURSORBLOCKDOWN, 105, 6 * kBoxH - vh},
        {SCANCODE_CURSORBLOCKDOWN, 100, 0}, // wrapped: back to the top
        {SCANCODE_CURSORBLOCKUP, 105, 6 * kBoxH - vh},
        {SCANCODE_CURSORBLOCKUP, 104, 6 * kBoxH - vh},
        {SCANCODE_CURSORBLOCKUP, 103, 6 * kBoxH - vh},
        {SCANCODE_CURSORBLOCKUP, 102, 2 * kBoxH},
        {SCANCODE_CURSORBLOCKUP, 101, kBoxH},
        {SCANCODE_CURSORBLOCKUP, 100, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Send(h, WMSG_KEY_DOWN, c.key), 0);
        EXPECT_EQ(focusId(), c.focus) << c.key;
        EXPECT_EQ(ContentY(h), c.contentY) << c.focus;
    }
}

TEST_F(ScrollWndTest, KeyOneTwentySevenPressesTheFocusedBox) {
    const HWND h = MakeWnd(SCROLLWND_STYLE_FOCUS);
    AddBoxes(h, 2);
    SetFocusChild(h);
    Pump();
    // Moves the focus from box 100 to 101 first, so that the key can be shown to act on the
    // focused box and not simply on the first one.
    Send(h, WMSG_KEY_DOWN, SCANCODE_CURSORBLOCKDOWN);
    Send(h, WMSG_KEY_DOWN, 127);
    Pump();
    EXPECT_EQ(Send(static_cast<HWND>(Send(h, SCROLLWND_GET_CONTROL, 101)), BUTTON_GET_CHECK),
              BUTTON_CHECKED);
    EXPECT_EQ(Send(static_cast<HWND>(Send(h, SCROLLWND_GET_CONTROL, 100)), BUTTON_GET_CHECK),
              BUTTON_UNCHECKED);
}

TEST_F(ScrollWndTest, FrameAndScrolledBoxesMatchTheGolden) {
    const HWND h = Make(SCROLLWND_CLASS_NAME, "", WSTYLE_VSCROLL, 70, RECT{20, 20, 220, 120});
    AddBoxes(h, 6);
    Send(h, SCROLLWND_SET_CONTENT_SIZE, 192, 6 * kBoxH);
    // Scrolled by one box height, so box 100 is out of view above, 101 is at the top and the
    // checked box 102 comes second.
    Send(h, SCROLLWND_SET_CONTENT_POS, 0, kBoxH);
    Send(static_cast<HWND>(Send(h, SCROLLWND_GET_CONTROL, 102)), BUTTON_SET_CHECK, BUTTON_CHECKED);
    // The picture takes in 10 pixels around the window on each side, so the frame is compared too.
    CompareGolden("scrollwnd", RECT{10, 10, 230, 130});
}

} // namespace
