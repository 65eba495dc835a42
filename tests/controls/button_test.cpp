// The button control: check states per kind, notification order on the mouse
// and key roads, capture, hover focus, "+" and "-", and the faces drawn from
// the stock bitmaps' cells.
#include <algorithm>

#include "controls_fixture.h"
#include "ov/ctrl/button.h"

namespace {

using controls_test::Command;
using controls_test::Commands;
using controls_test::ControlsTest;

// The rectangle is in the host window's coordinates and ScreenPoint turns it into screen ones. Its
// middle is (120, 55), the point that several tests below use as plain numbers, so moving it means
// changing those too.
constexpr RECT kButtonRect = {40, 40, 200, 70};
constexpr int kId = 31;

// Adds to the shared controls fixture what the button tests need: making a button, clicking its
// middle, and reading back the notifications the host recorded and the check state.
class ButtonTest : public ControlsTest {
  protected:
    // The defaults suit a test with a single button. A second one needs its own rectangle and id,
    // as in the tests that pass kId + 1.
    HWND MakeButton(DWORD style, const char* caption = "Apply", RECT rc = kButtonRect,
                    int id = kId) {
        return Make("button", caption, style, id, rc);
    }
    // Keeps only the codes sent by this control, in the order they arrived, so two buttons on one
    // host can be checked apart. The record grows through a test; clear Commands() to look at one
    // stretch alone.
    std::vector<int> CodesOf(HWND control) {
        std::vector<int> out;
        for (const Command& c : Commands())
            if (c.control == control) out.push_back(c.code);
        return out;
    }
    // Clicks the centre of the rectangle: for kButtonRect (40 + 200) / 2 = 120 and (40 + 70) / 2 =
    // 55.
    void Click(RECT rc) {
        const POINT p = ScreenPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
        ClickAt(p.x, p.y);
    }
    static int Check(HWND b) { return static_cast<int>(SendMessage(b, BUTTON_GET_CHECK, 0, 0)); }
};

// A mouse click and BUTTON_CLICK are separate columns because they can differ: the first mouse
// click takes an automatic three-state box from 0 to 1, while the message takes a fresh one to 2.
// While disabled, just the three kinds with a third state accept BUTTON_SET_CHECK.
TEST_F(ButtonTest, CheckStatesFollowClicksClickMessagesAndDisabledSetCheck) {
    struct Case {
        const char* what;
        DWORD kind;
        int afterClicks[3];    // after one, two and three mouse clicks
        int afterClickMessage; // BUTTON_CLICK on a fresh button
        int disabledSetCheck;  // BUTTON_SET_CHECK 1 while disabled
    } cases[] = {
        {"check box", BUTTON_TYPE_CHECKBOX, {0, 0, 0}, 0, 0},
        {"automatic check box", BUTTON_TYPE_AUTO_CHECKBOX, {1, 0, 1}, 1, 0},
        {"radio button", BUTTON_TYPE_RADIO, {0, 0, 0}, 0, 0},
        {"three-state box", BUTTON_TYPE_3STATE, {0, 0, 0}, 0, 1},
        {"automatic three-state box", BUTTON_TYPE_AUTO_3STATE, {1, 2, 0}, 2, 1},
        {"automatic radio button", BUTTON_TYPE_AUTO_RADIO, {1, 0, 1}, 1, 0},
        {"three-state switch", BUTTON_TYPE_ONOFF_3STATE, {1, 0, 1}, 2, 1},
        {"switch", BUTTON_TYPE_ONOFF, {1, 0, 1}, 1, 0},
        {"push button", BUTTON_TYPE_PUSH, {0, 0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HWND b = MakeButton(c.kind);
        ASSERT_NE(b, HWND_INVALID);
        // The clicks add up on one button, so each expected value starts from the one before: the
        // automatic three-state box goes 0, 1, 2 and back to 0.
        for (int expected : c.afterClicks) {
            Click(kButtonRect);
            EXPECT_EQ(Check(b), expected);
        }
        DestroyWindow(b);
        // A new button is needed because the three clicks may have left a state behind; a switch,
        // for one, stands at 1 after them.
        const HWND fresh = MakeButton(c.kind);
        SendMessage(fresh, BUTTON_CLICK, 0, 0);
        EXPECT_EQ(Check(fresh), c.afterClickMessage);
        DestroyWindow(fresh);
        const HWND disabled = MakeButton(c.kind | WSTYLE_DISABLED);
        SendMessage(disabled, BUTTON_SET_CHECK, 1, 0);
        EXPECT_EQ(Check(disabled), c.disabledSetCheck);
        DestroyWindow(disabled);
        Pump();
    }
}

// Automatic radio buttons do not clear each other: clicking B leaves A checked. A second click on
// A clears A itself, so this kind acts as a toggle.
TEST_F(ButtonTest, TwoAutomaticRadioButtonsCanBothBeChecked) {
    const RECT second = {40, 90, 200, 120};
    const HWND a = MakeButton(BUTTON_TYPE_AUTO_RADIO, "A");
    const HWND b = MakeButton(BUTTON_TYPE_AUTO_RADIO, "B", second, kId + 1);
    Click(kButtonRect);
    Click(second);
    EXPECT_EQ(Check(a), 1);
    EXPECT_EQ(Check(b), 1);
    Click(kButtonRect);
    EXPECT_EQ(Check(a), 0);
}

TEST_F(ButtonTest, NotificationOrderOnTheMouseAndKeyRoads) {
    const int x = 120, y = 55;
    // BUTTON_STYLE_NOTIFY is needed here; without it the focus, push and release codes are not
    // sent and only the click would show.
    const HWND b = MakeButton(BUTTON_TYPE_PUSH | BUTTON_STYLE_NOTIFY);
    // The pointer enters (focus), presses and releases inside.
    MoveTo(x, y);
    Button(true, x, y);
    EXPECT_EQ(GetCapture(), b);
    Button(false, x, y);
    // With the mouse the release is reported before the click, the reverse of the key order
    // checked further down.
    EXPECT_EQ(CodesOf(b), (std::vector<int>{BUTTON_NOTE_SETFOCUS, BUTTON_NOTE_PUSHED,
                                            BUTTON_NOTE_UNPUSHED, BUTTON_NOTE_CLICKED}));
    EXPECT_NE(GetCapture(), b);

    // Pressed inside, released outside: the release but no click.
    Commands().clear();
    Advance(ov_test::SingleClickGapMs()); // not a double click
    Button(true, x, y);
    // y = 200 lies well below the button's bottom edge at 70. The button still reports the release
    // because it took the capture on the press. No focus code appears either: it had the focus
    // already and keeps it when the pointer leaves.
    MoveTo(x, 200);
    Button(false, x, 200);
    EXPECT_EQ(CodesOf(b), (std::vector<int>{BUTTON_NOTE_PUSHED, BUTTON_NOTE_UNPUSHED}));
    EXPECT_NE(GetCapture(), b);

    // Keys: the click comes before the release report.
    Commands().clear();
    SetFocusChild(b);
    Pump();
    Key(true, SDL_SCANCODE_RETURN);
    Key(false, SDL_SCANCODE_RETURN);
    Key(true, SDL_SCANCODE_SPACE);
    Key(false, SDL_SCANCODE_SPACE);
    const std::vector<int> codes = CodesOf(b);
    const std::vector<int> press = {BUTTON_NOTE_PUSHED, BUTTON_NOTE_CLICKED, BUTTON_NOTE_UNPUSHED};
    std::vector<int> twice = press;
    twice.insert(twice.end(), press.begin(), press.end());
    // Must stay an ASSERT: with fewer than six codes, the iterator computed below would point
    // before the start of the vector.
    ASSERT_GE(codes.size(), twice.size());
    // Compares just the last six codes, so a focus note sent ahead of the keys does not matter.
    EXPECT_EQ(std::vector<int>(codes.end() - twice.size(), codes.end()), twice);
}

// The click also enters, presses and releases the button, yet the click code alone reaches the
// host.
TEST_F(ButtonTest, WithoutTheNotifyStyleOnlyClicksAreReported) {
    const HWND b = MakeButton(BUTTON_TYPE_AUTO_CHECKBOX);
    Click(kButtonRect);
    EXPECT_EQ(CodesOf(b), (std::vector<int>{BUTTON_NOTE_CLICKED}));
}

// Moving the pointer is enough to shift the focus, with no press. Both the host's record of its
// focus child and the button's own state bit are checked, since the two must agree.
TEST_F(ButtonTest, HoverMovesTheFocus) {
    const RECT second = {40, 90, 200, 120};
    const HWND a = MakeButton(BUTTON_TYPE_PUSH | BUTTON_STYLE_NOTIFY, "A");
    const HWND b = MakeButton(BUTTON_TYPE_PUSH | BUTTON_STYLE_NOTIFY, "B", second, kId + 1);
    MoveTo(100, 55);
    EXPECT_EQ(GetFocusChild(main_), a);
    EXPECT_TRUE(SendMessage(a, BUTTON_GET_STATE, 0, 0) & BUTTON_STATE_FOCUSED);
    MoveTo(100, 105);
    EXPECT_EQ(GetFocusChild(main_), b);
    EXPECT_FALSE(SendMessage(a, BUTTON_GET_STATE, 0, 0) & BUTTON_STATE_FOCUSED);
    EXPECT_EQ(CodesOf(a), (std::vector<int>{BUTTON_NOTE_SETFOCUS, BUTTON_NOTE_KILLFOCUS}));
    EXPECT_EQ(CodesOf(b), (std::vector<int>{BUTTON_NOTE_SETFOCUS}));
}

// The keys set a fixed state and do not toggle. As this button lacks the notify style, the empty
// list at the end shows that no click was reported.
TEST_F(ButtonTest, PlusAndMinusSetAndClearWithoutNotifying) {
    const HWND b = MakeButton(BUTTON_TYPE_AUTO_CHECKBOX);
    SetFocusChild(b);
    Pump();
    Commands().clear();
    Key(true, SDL_SCANCODE_EQUALS);
    Key(false, SDL_SCANCODE_EQUALS);
    EXPECT_EQ(Check(b), 1);
    Key(true, SDL_SCANCODE_MINUS);
    Key(false, SDL_SCANCODE_MINUS);
    EXPECT_EQ(Check(b), 0);
    EXPECT_TRUE(CodesOf(b).empty());
}

// The button is destroyed between press and release. The capture must go with it, and the late
// release must not produce a click.
TEST_F(ButtonTest, ADestroyedButtonGivesTheMouseBack) {
    const HWND b = MakeButton(BUTTON_TYPE_PUSH);
    MoveTo(120, 55);
    Button(true, 120, 55);
    ASSERT_EQ(GetCapture(), b);
    ASSERT_TRUE(DestroyWindow(b));
    EXPECT_NE(GetCapture(), b);
    Button(false, 120, 55);
    EXPECT_TRUE(Commands().empty());
}

// It is the host that is disabled, not the button. The click is sent straight to the button, so
// the silence does not depend on how mouse input is routed. The single code at the end also shows
// that the earlier click was dropped, not kept for later.
TEST_F(ButtonTest, ADisabledHostSilencesItsButtons) {
    const HWND b = MakeButton(BUTTON_TYPE_PUSH);
    EnableWindow(main_, FALSE);
    SendMessage(b, BUTTON_CLICK, 0, 0);
    Pump();
    EXPECT_TRUE(Commands().empty());
    EnableWindow(main_, TRUE);
    SendMessage(b, BUTTON_CLICK, 0, 0);
    Pump();
    EXPECT_EQ(CodesOf(b), (std::vector<int>{BUTTON_NOTE_CLICKED}));
}

// For a default push button the answer depends on further style bits: 0x900 changes it to 0x1000,
// and 0xE00 gives the same 0x200 as a plain push button.
TEST_F(ButtonTest, DialogCodesPerKind) {
    struct Case {
        DWORD style;
        LRESULT code;
    } cases[] = {
        {BUTTON_TYPE_PUSH, 0x200},
        {BUTTON_TYPE_DEF_PUSH, 0x100},
        {BUTTON_TYPE_DEF_PUSH | 0x900, 0x1000},
        {BUTTON_TYPE_DEF_PUSH | 0xE00, 0x200},
        {BUTTON_TYPE_CHECKBOX, 0x2008},
        {BUTTON_TYPE_RADIO, 0x2400},
        {BUTTON_TYPE_AUTO_3STATE, 0x800},
        {BUTTON_TYPE_FRAME, 0},
        {BUTTON_TYPE_ARROW, 0x200},
    };
    for (const Case& c : cases) {
        const HWND b = MakeButton(c.style);
        EXPECT_EQ(SendMessage(b, WMSG_GET_DLG_CODE, 0, 0), c.code) << std::hex << c.style;
        DestroyWindow(b);
    }
}

// The box of a check-type button shows the stock cell of its state, drawn
// over the page's background.
TEST_F(ButtonTest, BoxFacesAreTheStockCellsOfTheirState) {
    // columns and rows give the grid of the sprite sheet, column and row the cell expected from
    // it. For boxes and switches the column equals the check state and the row follows the look;
    // the arrow instead uses column 2 for disabled. A hovered two-state switch takes its cell from
    // a sheet of its own.
    struct Case {
        const char* what;
        DWORD kind;
        int check;
        bool disabled, pushed, focused;
        const char* sprite;
        int columns, rows, column, row;
    } cases[] = {
        {"check box normal", BUTTON_TYPE_CHECKBOX, 0, false, false, false, "checkbox", 2, 2, 0, 0},
        {"check box checked", BUTTON_TYPE_CHECKBOX, 1, false, false, false, "checkbox", 2, 2, 1, 0},
        {"check box disabled", BUTTON_TYPE_CHECKBOX, 1, true, false, false, "checkbox", 2, 2, 1, 1},
        {"check box pushed", BUTTON_TYPE_CHECKBOX, 0, false, true, false, "checkbox", 2, 2, 0, 0},
        {"radio normal", BUTTON_TYPE_RADIO, 0, false, false, false, "radiobutton", 2, 3, 0, 1},
        {"radio hover", BUTTON_TYPE_RADIO, 1, false, false, true, "radiobutton", 2, 3, 1, 0},
        {"radio pushed", BUTTON_TYPE_RADIO, 1, false, true, false, "radiobutton", 2, 3, 1, 1},
        {"radio disabled", BUTTON_TYPE_RADIO, 0, true, false, false, "radiobutton", 2, 3, 0, 2},
        {"switch on", BUTTON_TYPE_ONOFF, 1, false, false, false, "onoff", 2, 2, 1, 0},
        {"switch disabled", BUTTON_TYPE_ONOFF, 0, true, false, false, "onoff", 2, 2, 0, 1},
        {"switch hover", BUTTON_TYPE_ONOFF, 1, false, false, true, "onoffSel", 2, 1, 1, 0},
        {"three-state switch middle", BUTTON_TYPE_ONOFF_3STATE, 2, false, false, false,
         "onoff3state", 3, 3, 2, 0},
        {"three-state switch hover", BUTTON_TYPE_ONOFF_3STATE, 1, false, false, true, "onoff3state",
         3, 3, 1, 1},
        {"three-state switch disabled", BUTTON_TYPE_ONOFF_3STATE, 0, true, false, false,
         "onoff3state", 3, 3, 0, 2},
        {"arrow", BUTTON_TYPE_ARROW, 0, false, false, false, "button_arrow", 3, 2, 0, 0},
        {"arrow hover", BUTTON_TYPE_ARROW, 0, false, false, true, "button_arrow", 3, 2, 0, 1},
        {"arrow disabled", BUTTON_TYPE_ARROW, 0, true, false, false, "button_arrow", 3, 2, 2, 0},
    };
    const RECT rc = {20, 20, 220, 64};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HWND b = MakeButton(c.kind, "Box", rc);
        // The check must be set before the button is disabled: a disabled check box ignores
        // BUTTON_SET_CHECK, and the disabled case here expects the checked column.
        SendMessage(b, BUTTON_SET_CHECK, static_cast<WPARAM>(c.check), 0);
        if (c.pushed) SendMessage(b, BUTTON_SET_STATE, 1, 0);
        // Focus and enabled state are sent as messages directly to the button, so the look is
        // reached without moving the pointer.
        if (c.focused) SendMessage(b, WMSG_SET_FOCUS, 0, 0);
        if (c.disabled) SendMessage(b, WMSG_ENABLE, 0, 0);
        UpdateWindow(b, TRUE);
        Pump();
        const Bitmap* sprite = GetStockBitmap(c.sprite, -1, -1);
        ASSERT_NE(sprite, nullptr);
        const int w = static_cast<int>(sprite->width) / c.columns;
        const int h = static_cast<int>(sprite->height) / c.rows;
        // Where the box lies: the left edge (the arrow: centred), centred vertically.
        int bx = rc.left, by = rc.top + (rc.bottom - rc.top - h) / 2;
        // The arrow button takes the size of one cell.
        if (c.kind == BUTTON_TYPE_ARROW) by = rc.top;
        // For example, a cell 24 pixels high in this 44 pixel high button starts at 20 + (44 - 24)
        // / 2 = 30.
        const POINT at = ScreenPoint(bx, by);
        const std::vector<uint32_t> drawn = Capture(RECT{at.x, at.y, at.x + w, at.y + h});
        // The expected cell, drawn the same way over the same background
        // into a corner of the screen outside the window.
        const int ex = 800, ey = 700;
        // The brush takes the host's background colour so that see-through parts of the cell come
        // out the same in both places.
        SetDCAttr(HDC_SCREEN, DC_ATTR_BRUSH_COLOR, GetWindowBkColor(main_));
        FillBox(HDC_SCREEN, ex, ey, w, h);
        DrawBitmapSection(HDC_SCREEN, ex, ey, w, h, sprite, c.column * w, c.row * h);
        const std::vector<uint32_t> expected = Capture(RECT{ex, ey, ex + w, ey + h});
        // The loop indexes both vectors by the size of the first, so unequal sizes have to stop
        // the test here.
        ASSERT_EQ(drawn.size(), expected.size());
        int differ = 0;
        // Pixels are stored row by row, so i % w is the column and i / w the row. Only the first
        // three differences are reported, to keep a wrong cell from flooding the output.
        for (size_t i = 0; i < drawn.size(); ++i)
            if (drawn[i] != expected[i] && differ++ < 3)
                ADD_FAILURE() << "pixel " << i % w << "," << i / w << " is " << std::hex << drawn[i]
                              << ", cell has " << expected[i];
        DestroyWindow(b);
        Pump();
    }
}

// The push-like face is outlined on all four sides, the top edge too, with
// its corners cut by two pixels, in the normal and in the lit look.
TEST_F(ButtonTest, PushLikeFaceIsOutlinedAllRound) {
    const RECT rc = {20, 20, 140, 50};
    // The face is the client area less 2 pixels at the left and top and 1 at
    // the right and bottom: (2, 2) - (119, 29) in the button.
    const int left = 2, top = 2, right = 119, bottom = 29;
    for (const bool checked : {false, true}) {
        SCOPED_TRACE(checked ? "checked" : "normal");
        // The empty caption keeps text off the face, so the pixels read below belong to the
        // outline or the background.
        const HWND b = MakeButton(BUTTON_TYPE_AUTO_CHECKBOX | BUTTON_STYLE_PUSHLIKE, "", rc);
        ASSERT_NE(b, HWND_INVALID);
        SendMessage(b, BUTTON_SET_CHECK, checked ? 1 : 0, 0);
        UpdateWindow(b, TRUE);
        Pump();
        const uint32_t frame = WinElementColors[WEC_FRAME_CONTROL_NORMAL];
        // Takes coordinates inside the button and reads the pixel from the screen.
        auto at = [&](int x, int y) {
            const POINT p = ScreenPoint(rc.left + x, rc.top + y);
            return GetPixel(HDC_SCREEN, p.x, p.y);
        };
        // Samples x = 4, 60 and 116. The corner cuts take columns 2 and 3 on the left and 117 and
        // 118 on the right, so the outer samples are the first and last frame pixels of the edge.
        for (int x : {left + 2, (left + right) / 2, right - 3}) {
            EXPECT_EQ(at(x, top), frame) << "top at " << x;
            EXPECT_EQ(at(x, bottom - 1), frame) << "bottom at " << x;
        }
        EXPECT_EQ(at(left, (top + bottom) / 2), frame) << "left";
        // right and bottom are exclusive, so the last column of the face is 118 and its last row
        // 28.
        EXPECT_EQ(at(right - 1, (top + bottom) / 2), frame) << "right";
        EXPECT_NE(at(left, top), frame) << "the corner is cut";
        DestroyWindow(b);
        Pump();
    }
}

} // namespace
