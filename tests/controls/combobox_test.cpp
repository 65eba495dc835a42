// The combo box: the value and position APIs, the drop-down list's size and
// place, keys, wheel and held arrows in the drop-down and spin forms, the
// notifications with and without the notify style, and its pictures.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/display_model.h"
#include "controls_fixture.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combine.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/listbox.h"
#include "ov/font.h"
#include "ov/keyboard.h"
#include "ov/scrollbar.h"
#include "ov/text.h"
#include "support/golden.h"
#include "support/wait.h"

namespace {

using controls_test::Commands;
using controls_test::ControlsTest;

constexpr int kId = 57;
constexpr DWORD kDropDown = COMBO_MODE_DROPDOWN;
constexpr DWORD kSpin = COMBO_MODE_SPIN;
constexpr DWORD kSpinList = COMBO_MODE_SPIN_LIST;

// The helpers wrap the control's messages, so a test reads as a list of steps. Coordinates are the
// parent's for the control and the control's own for the drop-down rectangle and for mouse
// messages sent straight to the control.
class ComboTest : public ControlsTest {
  protected:
    // A failed creation is recorded by EXPECT, not ASSERT, because this helper returns a value.
    // The test then runs on with the invalid handle, so its later failures follow from the first
    // one.
    HWND MakeCombo(DWORD style, RECT rc = RECT{40, 40, 240, 70}, DWORD exStyle = 0) {
        const HWND h = Make(COMBOBOX_CLASS_NAME, "", style, kId, rc, exStyle);
        EXPECT_NE(h, HWND_INVALID);
        return h;
    }
    static LRESULT Send(HWND h, int message, WPARAM w = 0, LPARAM l = 0) {
        return SendMessage(h, message, w, l);
    }
    // The value travels in WPARAM and the text pointer in LPARAM. The message is a parameter so
    // that COMBO_ADD_DISABLED can take the same route as a plain add.
    static LRESULT Add(HWND h, const char* text, int value, int message = COMBO_ADD_STRING) {
        return Send(h, message, static_cast<WPARAM>(value), reinterpret_cast<LPARAM>(text));
    }
    static constexpr auto Field = controls_test::ComboFieldText;
    static constexpr auto Edit = controls_test::ComboEditOf;
    static constexpr auto List = controls_test::ComboDropOf;
    // The rectangle is measured from the control's own top left corner: a list below has a top
    // greater than the control's height, a list above has a negative bottom. Asking for it does
    // not need the list to be open.
    static RECT Drop(HWND h) {
        RECT rc{};
        Send(h, COMBO_GET_DROPPED_RECT, 0, reinterpret_cast<LPARAM>(&rc));
        return rc;
    }
    static int Height(HWND h) {
        RECT rc{};
        GetWindowRect(h, &rc);
        return rc.bottom - rc.top;
    }
    // The notification codes the combo box sent since the last call.
    std::vector<int> Codes(HWND h) { return CodesOf(h); }
    // The key goes straight to the combo box, whatever has the focus, and no key-up follows. Tests
    // that need the real input path use TypeKey instead.
    void Key(HWND h, int key) { Send(h, WMSG_KEY_DOWN, static_cast<WPARAM>(key)); }
    // Packs y into the high 16 bits and x into the low ones: At(190, 5) is 5 * 65536 + 190 =
    // 327870. Both must be from 0 up, since a negative x would set the bits that hold y.
    static LPARAM At(int x, int y) { return static_cast<LPARAM>((y << 16) | x); }
    void Compare(const char* name, RECT rc) { CompareGolden(name, rc); }
    // Values are ten times the position plus ten, so position 1 has value 20. As no value equals a
    // position, a test that mixes up the two APIs fails. The third item, position 2, is the
    // disabled one many tests rely on.
    HWND Cameras(DWORD style = kDropDown) {
        const HWND h = MakeCombo(style);
        Add(h, "Camera 1", 10);
        Add(h, "Camera 2", 20);
        Add(h, "Camera 3", 30, COMBO_ADD_DISABLED);
        Add(h, "Camera 4", 40);
        return h;
    }
};

TEST_F(ComboTest, TheDropDownFormTakesThePicturesHeightAndLaysOutItsField) {
    // The rectangle asks for 30 pixels of height, but the height expected below comes from the
    // arrow picture, so that picture has to be there before anything is compared with it.
    const HWND h = MakeCombo(kDropDown | COMBO_STYLE_NOTIFY, RECT{40, 40, 240, 70});
    const Bitmap* arrow = GetStockBitmap("downarrow", -1, -1);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(Height(h), static_cast<int>(arrow->height));
    RECT field{};
    GetWindowRect(Edit(h), &field);
    // The edit field gets what the arrow picture leaves of the 200 pixels of width.
    EXPECT_EQ(field.right - field.left, 200 - static_cast<int>(arrow->width));
    EXPECT_EQ(Send(h, WMSG_GET_DLG_CODE), COMBO_DLG_CODE_IDLE);
    HWND edit = HWND_INVALID, list = HWND_INVALID;
    // Both output pointers may be null: the call still answers 0 and simply has nothing to fill
    // in.
    EXPECT_EQ(Send(h, COMBO_GET_CHILDREN, 0, 0), 0);
    Send(h, COMBO_GET_CHILDREN, reinterpret_cast<WPARAM>(&edit), reinterpret_cast<LPARAM>(&list));
    EXPECT_STRCASEEQ(GetClassName(edit), "sledit");
    EXPECT_STRCASEEQ(GetClassName(list), "listbox");
    EXPECT_FALSE(IsWindowVisible(list));
}

TEST_F(ComboTest, TheValueApiSelectsAndReadsByTheValuesItemsWereAddedWith) {
    const HWND h = Cameras();
    struct Case {
        int value;
        LRESULT answer;
        const char* field;
        LRESULT read;
    } cases[] = {
        {20, 0, "Camera 2", 20},
        {40, 0, "Camera 4", 40},
        {30, COMBO_ERR_DISABLED, "", COMBO_ERR}, // a disabled item empties the field
        {99, COMBO_ERR, "", COMBO_ERR},          // no item has it
        {10, 0, "Camera 1", 10},
    };
    // The cases share one combo box and build on each other. Value 30 empties a field that showed
    // "Camera 4", and value 10 at the end proves that a selection works again after two refusals.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Send(h, COMBO_SET_CUR_INDEX, static_cast<WPARAM>(c.value)), c.answer);
        EXPECT_EQ(Field(h), c.field);
        EXPECT_EQ(Send(h, COMBO_GET_CUR_INDEX), c.read);
    }
}

// Unlike the value API, a refused position leaves the field as it was. Reading gives the position
// of the item whose text the field shows, and the item count when there is none.
TEST_F(ComboTest, ThePositionApiWorksWithIndexesAndMatchesTheField) {
    const HWND h = Cameras();
    struct Case {
        int index;
        LRESULT answer;
        const char* field;
        LRESULT read; // the count when the field matches no item
    } cases[] = {
        {1, 0, "Camera 2", 1},
        {2, COMBO_ERR_DISABLED, "Camera 2", 1}, // refused, the field kept
        {3, 0, "Camera 4", 3},
        {7, 0, "Camera 1", 0}, // the list box takes a position past the end as its first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const LRESULT a = Send(h, COMBO_SET_CUR_SEL, static_cast<WPARAM>(c.index));
        // Error answers must match exactly. For an accepted selection the 0 in the table only
        // stands for success, and any answer from 0 up passes.
        if (c.answer < 0) {
            EXPECT_EQ(a, c.answer);
        } else {
            EXPECT_GE(a, 0);
        }
        EXPECT_EQ(Field(h), c.field);
        EXPECT_EQ(Send(h, COMBO_GET_CUR_SEL), c.read);
    }
    // The text is not one of the four items, so the answer is the count, 4. That is one past the
    // last valid position and no error code, so a caller has to compare it with the count.
    Send(h, WMSG_SET_TEXT, 0, reinterpret_cast<LPARAM>("Camera 9"));
    EXPECT_EQ(Send(h, COMBO_GET_CUR_SEL), 4);
    // Setting the text reaches the disabled item that COMBO_SET_CUR_SEL refused above. The lookup
    // goes by text alone, and the list box's own selection ends up on the same position, 2, though
    // no message selected it there.
    Send(h, WMSG_SET_TEXT, 0, reinterpret_cast<LPARAM>("Camera 3"));
    EXPECT_EQ(Send(h, COMBO_GET_CUR_SEL), 2);
    EXPECT_EQ(Send(List(h), LISTBOX_GET_CUR_SEL), 2);
}

// COMBO_DELETE_STRING takes a position and COMBO_DELETE_ITEM a value. Deleting position 3 leaves
// the disabled "Camera 3" last and the field empty; deleting position 2 leaves "Camera 2" last,
// and the field shows it.
TEST_F(ComboTest, DeletingAndResettingKeepTheFieldAndCountInStep) {
    const HWND h = Cameras();
    EXPECT_EQ(Send(h, COMBO_DELETE_STRING, 3), 0);
    EXPECT_EQ(Send(h, COMBO_GET_COUNT), 3);
    EXPECT_EQ(Field(h), ""); // the new last item is disabled
    EXPECT_EQ(Send(h, COMBO_DELETE_STRING, 2), 0);
    EXPECT_EQ(Field(h), "Camera 2");
    // A value no item has deletes nothing.
    EXPECT_EQ(Send(h, COMBO_DELETE_ITEM, 77), COMBO_ERR);
    EXPECT_EQ(Send(h, COMBO_GET_COUNT), 2);
    // Value 10 belongs to "Camera 1" at position 0. The item in the field moves from position 1 to
    // 0, yet its text stays.
    EXPECT_EQ(Send(h, COMBO_DELETE_ITEM, 10), 0);
    EXPECT_EQ(Field(h), "Camera 2");
    EXPECT_EQ(Send(h, COMBO_RESET_ITEMS), 0);
    EXPECT_EQ(Send(h, COMBO_GET_COUNT), 0);
    EXPECT_EQ(Field(h), "");
}

// Of 300 characters 127 reach the field, which with the terminator makes 128. Selecting the short
// item afterwards shows that nothing of the long text is left behind it.
TEST_F(ComboTest, ALongItemIsReadIntoTheFieldCutAndTerminated) {
    const HWND h = MakeCombo(kDropDown);
    const std::string longText(300, 'x');
    Add(h, longText.c_str(), 1);
    Add(h, "short", 2);
    EXPECT_EQ(Send(h, COMBO_SET_CUR_INDEX, 1), 0);
    EXPECT_EQ(Field(h), std::string(127, 'x'));
    EXPECT_EQ(Send(h, COMBO_SET_CUR_INDEX, 2), 0);
    EXPECT_EQ(Field(h), "short");
}

// Made while the auxiliary output is current, the combo box has no font of
// its own: its read-only field keeps the one it has and comes to rest,
// instead of taking the default font at each paint and repainting for ever.
TEST_F(ComboTest, AFieldUnderAComboWithoutAFontComesToRest) {
    // The display index matters while the control is being created, so it is switched just for
    // that call and put back before anything can fail. An ASSERT between the two lines would leave
    // the wrong display current.
    CurrentDisplayIndex = 0;
    const HWND h = Make(COMBOBOX_CLASS_NAME, "", kDropDown, kId, RECT{40, 40, 240, 70});
    CurrentDisplayIndex = 2;
    ASSERT_NE(h, HWND_INVALID);
    // The case means something only if the combo box really has no font, so this is checked before
    // the field is made to paint.
    ASSERT_EQ(GetWindowFont(h), nullptr);
    LogFont* const kept = GetWindowFont(Edit(h));
    // One forced paint starts the chain. Settle answers true once the window system has no work
    // left, which a field invalidating itself at each paint would never allow, and the same font
    // pointer afterwards shows that painting did not replace it.
    InvalidateRect(Edit(h), nullptr, TRUE);
    EXPECT_TRUE(ov_test::Settle()) << "the field kept repainting";
    EXPECT_EQ(GetWindowFont(Edit(h)), kept);
}

// The list normally opens two pixels below the control, goes above it when there is no room, grows
// to the right for a long item, and grows to the left when the right side has no room. On the
// auxiliary output its height stops at seven rows.
TEST_F(ComboTest, TheDropDownGrowsFlipsAboveAndWidens) {
    struct Case {
        const char* what;
        RECT rc;
        int items;
        const char* text;
        bool aux;
        RECT drop; // (0, 0, 0, 0): only the top's side is checked
        bool above;
    } cases[] = {
        {"below, three rows", {40, 40, 240, 70}, 3, "A", false, {0, 0, 200, 0}, false},
        {"near the bottom: above", {40, 420, 240, 450}, 3, "A", false, {0, 0, 200, 0}, true},
        {"long item widens", {40, 40, 140, 70}, 1, "A rather long camera name", false, {}, false},
        {"on the right: right-aligned",
         {520, 40, 620, 70},
         1,
         "A rather long camera name here",
         false,
         {},
         false},
        {"auxiliary output: seven rows", {40, 40, 240, 70}, 12, "A", true, {}, false},
    };
    // Rows are 40 pixels high and the list adds 4 for its frame: three items give 3 * 40 + 4 =
    // 124. Twelve items on the auxiliary output stop at 7 * 40 + 4 = 284.
    const int item = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The index stays at 0 while the control is made and filled, and returns to 2 before the
        // rectangle is asked for. Leaving it at 0 would carry over into the next case.
        if (c.aux) CurrentDisplayIndex = 0;
        const HWND h = MakeCombo(kDropDown, c.rc);
        for (int i = 0; i < c.items; ++i)
            Add(h, c.text, i + 1);
        CurrentDisplayIndex = 2;
        const RECT d = Drop(h);
        const int ch = Height(h);
        if (c.above) {
            // A list above ends two pixels over the control's top edge. With three items its top
            // is -2 - 124 = -126.
            EXPECT_EQ(d.bottom, -2);
            EXPECT_EQ(d.top, -2 - (c.items * item + 4));
        } else {
            EXPECT_EQ(d.top, ch + 2);
        }
        if (c.aux) {
            EXPECT_EQ(d.bottom - d.top, 7 * item + 4);
        }
        if (!c.above && !c.aux && c.items == 3) {
            EXPECT_EQ(d.bottom - d.top, 3 * item + 4);
        }
        // Of the expected rectangle only the right edge is used, as a width. Zero means the case
        // makes no claim about the width here.
        if (c.drop.right) {
            EXPECT_EQ(d.right - d.left, c.drop.right);
        }
        // The control runs from 40 to 140, so it is 100 wide. The list keeps the left edge at 0
        // and must reach past 100.
        if (std::string(c.what) == "long item widens") {
            EXPECT_EQ(d.left, 0);
            EXPECT_GT(d.right, 100);
        }
        // Here too the control is 100 wide, but it starts at 520. The right edges stay in line at
        // 100 and the extra width goes to the left, which makes the left edge negative.
        if (std::string(c.what) == "on the right: right-aligned") {
            EXPECT_LT(d.left, 0);
            EXPECT_EQ(d.right, 100);
        }
        DestroyWindow(h);
    }
}

// The two table rows run the same keys with and without the notify style. The list must open and
// close alike in both; only the notifications differ.
TEST_F(ComboTest, EnterAndEscOpenAndCloseWithTheirNotifications) {
    struct Case {
        DWORD style;
        std::vector<int> open, choose, cancel;
    } cases[] = {
        {kDropDown | COMBO_STYLE_NOTIFY,
         {COMBO_NOTE_DROPDOWN},
         {COMBO_NOTE_SELECT_OK, COMBO_NOTE_CLOSEUP},
         {COMBO_NOTE_SELECT_CANCEL, COMBO_NOTE_CLOSEUP}},
        {kDropDown, {}, {}, {}},
    };
    for (const Case& c : cases) {
        const HWND h = Cameras(c.style);
        SetFocusChild(h);
        Pump();
        // Taking the focus may already have sent codes. They are read away here so that the
        // comparison after Enter sees just what opening sent.
        Codes(h);
        Key(h, SCANCODE_ENTER);
        EXPECT_TRUE(Send(h, COMBO_IS_DROPPED));
        EXPECT_EQ(Send(h, WMSG_GET_DLG_CODE), COMBO_DLG_CODE_DROPPED);
        EXPECT_EQ(Codes(h), c.open);
        Key(h, SCANCODE_CURSORBLOCKDOWN); // the open list takes the arrows
        Key(h, SCANCODE_ENTER);
        EXPECT_FALSE(Send(h, COMBO_IS_DROPPED));
        EXPECT_EQ(Send(h, WMSG_GET_DLG_CODE), COMBO_DLG_CODE_IDLE);
        std::vector<int> chosen = Codes(h);
        // The arrow may have sent a change code of its own. It is removed, as this test is about
        // the order in which choosing and closing are reported: first the choice, then the
        // close-up.
        std::erase(chosen, COMBO_NOTE_CHANGED);
        EXPECT_EQ(chosen, c.choose);
        Key(h, SCANCODE_CURSORBLOCKUP); // a closed list opens on an arrow
        EXPECT_TRUE(Send(h, COMBO_IS_DROPPED));
        Codes(h);
        Key(h, SCANCODE_ESCAPE);
        EXPECT_FALSE(Send(h, COMBO_IS_DROPPED));
        EXPECT_EQ(Codes(h), c.cancel);
        DestroyWindow(h);
    }
}

// The items are added and the last one is selected before the list has ever been shown, so the
// range, position and room of the scroll bar must be right at the first opening, with no later
// change to correct them.
TEST_F(ComboTest, AListFilledWhileClosedShowsItsScrollBarRightWhenFirstOpened) {
    constexpr int kItems = 60;
    const HWND h = MakeCombo(kDropDown, RECT{40, 40, 240, 70});
    for (int i = 1; i <= kItems; ++i)
        Add(h, ("Channel " + std::to_string(i)).c_str(), i);
    Send(h, COMBO_SET_CUR_SEL, kItems - 1);
    SetFocusChild(h);
    Pump();
    Key(h, SCANCODE_ENTER);
    Pump();
    ASSERT_TRUE(Send(h, COMBO_IS_DROPPED));
    const HWND list = List(h);
    int lo = -1, hi = -1;
    // The range counts items from 0, so sixty items give 0 to 59. The position in it is the index
    // of the top row, which must be past 0 for the last item to be seen.
    ASSERT_EQ(GetScrollRange(list, SB_VERT, &lo, &hi), 1);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, kItems - 1);
    ScrollInfo info{};
    info.fMask = SIF_ALL;
    ASSERT_EQ(GetScrollInfo(list, SB_VERT, &info), 1);
    EXPECT_EQ(info.nPos, Send(list, LISTBOX_GET_TOP_INDEX));
    EXPECT_GT(info.nPos, 0); // the chosen last item is in view
    RECT outer{}, client{};
    GetWindowRect(list, &outer);
    GetClientRect(list, &client);
    // The scroll bar belongs to the window's frame. If it is accounted for, the client area is
    // narrower than the whole window; otherwise items would be laid out under the bar.
    EXPECT_LT(client.right - client.left, outer.right - outer.left); // the bar takes its room
    // What opening drew is what a full repaint of the open list draws.
    int x = outer.left, y = outer.top;
    // GetWindowRect gives the list's place within its parent, while Capture takes screen
    // coordinates, so the corner is converted through the parent first.
    ClientToScreen(GetParent(list), &x, &y);
    const RECT onScreen{x, y, x + outer.right - outer.left, y + outer.bottom - outer.top};
    // The picture has to be taken before the repaint is forced. Both the frame, with its scroll
    // bar, and the client area are then drawn again, and any pixel that opening had left stale
    // shows up as a difference.
    const std::vector<uint32_t> opened = Capture(onScreen);
    SendMessage(list, WMSG_NC_PAINT, 0, 0);
    InvalidateRect(list, nullptr, TRUE);
    Pump();
    EXPECT_EQ(Capture(onScreen), opened);
}

TEST_F(ComboTest, APressOnTheButtonOpensAndASecondCloses) {
    const HWND h = Cameras(kDropDown | COMBO_STYLE_NOTIFY);
    Send(h, COMBO_SET_CUR_INDEX, 20);
    Codes(h);
    // With the control 200 wide, x = 190 lies on the arrow button. The list opens on the press
    // already; the release only adds the clicked code.
    Send(h, WMSG_LBUTTON_DOWN, 0, At(190, 5));
    EXPECT_TRUE(IsWindowVisible(List(h)));
    EXPECT_EQ(Send(List(h), LISTBOX_GET_CUR_SEL), 1); // the field's item
    Send(h, WMSG_LBUTTON_UP, 0, At(190, 5));
    EXPECT_EQ(Codes(h), (std::vector<int>{COMBO_NOTE_DROPDOWN, COMBO_NOTE_CLICKED}));
    // A press while the list is open closes it as a cancel, not as a choice. No release is sent
    // this time, so no clicked code is expected.
    Send(h, WMSG_LBUTTON_DOWN, 0, At(190, 5));
    EXPECT_FALSE(IsWindowVisible(List(h)));
    EXPECT_EQ(Codes(h), (std::vector<int>{COMBO_NOTE_SELECT_CANCEL, COMBO_NOTE_CLOSEUP}));
}

// Clicks through the host window, as the pointer gives them: the dropped
// list lies outside the box, yet a click on one of its items is the list's.
TEST_F(ComboTest, AClickOnAnItemOfTheDroppedListChoosesIt) {
    // Each case gets a fresh box showing "Camera 1". The change code comes first, and only if the
    // pick differs from the item shown; the choice and the close-up follow for an enabled item in
    // either case.
    struct Case {
        int item;          // clicked, 0-based
        const char* shown; // the field afterwards
        std::vector<int> codes;
    } cases[] = {
        {1, "Camera 2", {COMBO_NOTE_CHANGED, COMBO_NOTE_SELECT_OK, COMBO_NOTE_CLOSEUP}},
        {3, "Camera 4", {COMBO_NOTE_CHANGED, COMBO_NOTE_SELECT_OK, COMBO_NOTE_CLOSEUP}},
        // The item shown already: chosen again, nothing changed.
        {0, "Camera 1", {COMBO_NOTE_SELECT_OK, COMBO_NOTE_CLOSEUP}},
        // A disabled item is no choice: the list stays open, the release
        // counts as one on the box.
        {2, "Camera 1", {COMBO_NOTE_CLICKED}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const HWND h = Cameras(kDropDown | COMBO_STYLE_NOTIFY);
        Send(h, COMBO_SET_CUR_INDEX, 10);
        const POINT button = ScreenPoint(40 + 190, 40 + 15);
        ClickAt(button.x, button.y);
        ASSERT_TRUE(IsWindowVisible(List(h)));
        // Opening by a click sends its own codes. They are dropped so that the next comparison
        // holds just those of the click on the item.
        Codes(h);
        const RECT d = Drop(h);
        const int item = static_cast<int>(Send(h, COMBO_GET_ITEM_HEIGHT));
        // The drop rectangle is relative to the box, hence the box's own 40 on both axes. Two
        // pixels of border come before the first row; with 40-pixel rows the middle of item 1 is 2
        // + 40 + 20 = 62 below the list's top.
        const POINT at = ScreenPoint(40 + d.left + 40, 40 + d.top + 2 + c.item * item + item / 2);
        ClickAt(at.x, at.y);
        EXPECT_EQ(Field(h), c.shown);
        EXPECT_EQ(Codes(h), c.codes);
        EXPECT_EQ(IsWindowVisible(List(h)) != 0, c.item == 2);
        DestroyWindow(h);
        Pump();
    }
}

// A list opened by a click on a page: the page leaves the keys to it, so
// the arrows step through the items instead of moving the focus on, and
// Enter and Esc close it rather than the page.
TEST_F(ComboTest, AListOpenedByAClickOnAPageTakesTheKeys) {
    // The box starts on "Camera 1", and here no item is disabled. Two steps down and Enter
    // therefore give "Camera 3", and down then up comes back to "Camera 1" with the list still
    // open.
    struct Case {
        const char* what;
        std::vector<SDL_Scancode> keys;
        const char* shown;
        bool open;
    } cases[] = {
        {"down twice and enter",
         {SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_RETURN},
         "Camera 3",
         false},
        {"down then up", {SDL_SCANCODE_DOWN, SDL_SCANCODE_UP}, "Camera 1", true},
        {"esc", {SDL_SCANCODE_ESCAPE}, "Camera 1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A plain static window serves as the page once its procedure is replaced by
        // DefaultPageProc, which brings in the page's key handling that the open list has to win
        // against. Its own procedure is kept and put back before the window is destroyed.
        const HWND page =
            CreateWindowEx("static", "", WSTYLE_VISIBLE, 0, 11, 0, 0, 400, 400, main_, 0);
        ASSERT_NE(page, HWND_INVALID);
        const WNDPROC staticProc = GetWindowCallbackProc(page);
        SetWindowCallbackProc(page, DefaultPageProc);
        // Created directly rather than through MakeCombo, because the parent must be the page and
        // not the main window.
        const HWND h = CreateWindowEx(COMBOBOX_CLASS_NAME, "", WSTYLE_VISIBLE | kDropDown, 0, kId,
                                      40, 40, 200, 30, page, 0);
        // Where the arrows would move the focus on.
        CreateWindowEx("button", "B", WSTYLE_VISIBLE | BUTTON_TYPE_PUSH, 0, 5, 40, 300, 80, 30,
                       page, 0);
        for (const auto& [text, value] :
             {std::pair{"Camera 1", 10}, {"Camera 2", 20}, {"Camera 3", 30}, {"Camera 4", 40}})
            Add(h, text, value);
        Send(h, COMBO_SET_CUR_INDEX, 10);
        Pump();
        const POINT button = ScreenPoint(40 + 190, 40 + 15);
        ClickAt(button.x, button.y);
        ASSERT_TRUE(IsWindowVisible(List(h)));
        // TypeKey sends the keys in as the keyboard would, so the page sees them on their way. A
        // message sent straight to the combo box would pass the page by and prove nothing.
        for (const SDL_Scancode key : c.keys)
            TypeKey(key);
        EXPECT_EQ(Field(h), c.shown);
        EXPECT_EQ(IsWindowVisible(List(h)) != 0, c.open);
        EXPECT_EQ(GetFocusChild(page), h); // not the button below it
        SetWindowCallbackProc(page, staticProc);
        DestroyWindow(page);
        Pump();
    }
}

TEST_F(ComboTest, TheWheelStepsRoundTheItemsSkippingDisabledOnesAlwaysNotifying) {
    const HWND h = Cameras(kDropDown); // no notify style: 9 and 1 still come
    Send(h, COMBO_SET_CUR_INDEX, 10);
    SetFocusChild(h);
    SetFocusChild(Edit(h));
    Codes(h);
    // The order is fixed: the choice is reported before the change. Each turn of the wheel must
    // send exactly this pair.
    const std::vector<int> each = {COMBO_NOTE_SELECT_OK, COMBO_NOTE_CHANGED};
    // From "Camera 1" the wheel goes to "Camera 2", passes over the disabled "Camera 3" to "Camera
    // 4", and then wraps to "Camera 1". The other direction wraps too, from the first item back to
    // "Camera 4".
    const char* const afterA[] = {"Camera 2", "Camera 4", "Camera 1"};
    for (const char* want : afterA) {
        Send(h, WMSG_WHEEL_A, 0, At(10, 5));
        EXPECT_EQ(Field(h), want);
        EXPECT_EQ(Codes(h), each);
    }
    Send(h, WMSG_WHEEL_B, 0, At(10, 5));
    EXPECT_EQ(Field(h), "Camera 4");
}

TEST_F(ComboTest, AListOfOnlyDisabledItemsKeepsItsField) {
    // One enabled item and one disabled one: the step passes over "A" and comes round to "Off"
    // again. The search has to end there, and both codes are sent although the field has not
    // changed.
    const HWND h = MakeCombo(kDropDown);
    Add(h, "Off", 1);
    Add(h, "A", 2, COMBO_ADD_DISABLED);
    Send(h, COMBO_SET_CUR_INDEX, 1);
    SetFocusChild(h);
    SetFocusChild(Edit(h));
    Codes(h);
    Send(h, WMSG_WHEEL_A, 0, At(10, 5));
    EXPECT_EQ(Field(h), "Off");
    EXPECT_EQ(Codes(h), (std::vector<int>{COMBO_NOTE_SELECT_OK, COMBO_NOTE_CHANGED}));
}

TEST_F(ComboTest, FocusAndKillFocusNotifyOnlyWithTheNotifyStyle) {
    // A second control is needed to take the focus away. It is made once, outside the loop, and
    // serves both styles.
    const HWND other = Make("button", "B", 0, 5, RECT{300, 300, 380, 330});
    for (const DWORD style : {kDropDown | COMBO_STYLE_NOTIFY, kDropDown}) {
        const HWND h = Cameras(style);
        Codes(h);
        SetFocusChild(h);
        Pump();
        Key(h, SCANCODE_ENTER);
        // Losing the focus closes an open list as a cancel. The cancel and the close-up are
        // reported before the loss of focus itself, so a parent sees the list gone by the time the
        // box is left.
        SetFocusChild(other);
        Pump();
        EXPECT_FALSE(Send(h, COMBO_IS_DROPPED));
        const std::vector<int> want =
            (style & COMBO_STYLE_NOTIFY)
                ? std::vector<int>{COMBO_NOTE_SET_FOCUS, COMBO_NOTE_DROPDOWN,
                                   COMBO_NOTE_SELECT_CANCEL, COMBO_NOTE_CLOSEUP,
                                   COMBO_NOTE_KILL_FOCUS}
                : std::vector<int>{};
        EXPECT_EQ(Codes(h), want);
        DestroyWindow(h);
    }
}

TEST_F(ComboTest, PicturesOfAClosedAndAnOpenDropDown) {
    const HWND h = MakeCombo(kDropDown, RECT{40, 40, 240, 70});
    Add(h, "Camera 1", 1);
    Add(h, "Camera 2", 2);
    Add(h, "Camera 3", 3);
    Send(h, COMBO_SET_CUR_INDEX, 2);
    Compare("combobox_closed", RECT{30, 30, 250, 90});
    // The same control is opened between the two pictures, so they differ just by what opening
    // changes. The second area reaches further down to hold the three rows.
    Key(h, SCANCODE_ENTER);
    Compare("combobox_open", RECT{30, 30, 250, 230});
}

// A new spin field runs from 0 to 100 with steps of 1 and 5. The arrows wrap at the ends if the
// style is set, and send the spin key code even when the number stays. The page keys do not send
// it, and they stop at the end: 3 - 5 gives 0.
TEST_F(ComboTest, SpinKeysStepTheNumberWrapOrStopAndNotify) {
    struct Case {
        const char* what;
        DWORD style;
        bool wrap;
        int from, key;
        const char* shown;
        std::vector<int> codes;
    } cases[] = {
        {"up at the top wraps",
         kSpin | COMBO_STYLE_NOTIFY,
         true,
         100,
         SCANCODE_CURSORBLOCKUP,
         "0",
         {COMBO_NOTE_EDIT_CHANGED, COMBO_NOTE_SPIN_KEY}},
        {"without notify only 12",
         kSpin,
         true,
         100,
         SCANCODE_CURSORBLOCKUP,
         "0",
         {COMBO_NOTE_SPIN_KEY}},
        {"no wrap stops",
         kSpin | COMBO_STYLE_NOTIFY,
         false,
         100,
         SCANCODE_CURSORBLOCKUP,
         "100",
         {COMBO_NOTE_SPIN_KEY}},
        {"down at the bottom wraps",
         kSpin,
         true,
         0,
         SCANCODE_CURSORBLOCKDOWN,
         "100",
         {COMBO_NOTE_SPIN_KEY}},
        {"page up by five",
         kSpin | COMBO_STYLE_NOTIFY,
         true,
         10,
         SCANCODE_PAGEUP,
         "15",
         {COMBO_NOTE_EDIT_CHANGED}},
        {"page down clamps", kSpin, false, 3, SCANCODE_PAGEDOWN, "0", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HWND h = MakeCombo(c.style, RECT{40, 40, 200, 70});
        // Wrapping is switched on by the control itself, though the style passed in does not ask
        // for it. A case without wrapping therefore has to take the style away after creation.
        EXPECT_TRUE(GetWindowStyle(h) & COMBO_STYLE_WRAP);
        if (!c.wrap) ExcludeWindowStyle(h, COMBO_STYLE_WRAP);
        EXPECT_EQ(Send(h, COMBO_SPIN_SET_VALUE, static_cast<WPARAM>(c.from)), 0);
        // Setting the start value may send an edit change of its own, so the codes are cleared
        // between that and the key.
        Codes(h);
        Key(h, c.key);
        EXPECT_EQ(Field(h), c.shown);
        EXPECT_EQ(Codes(h), c.codes);
        DestroyWindow(h);
    }
}

TEST_F(ComboTest, TheSpinListStepsItemsByKeysWheelAndArrows) {
    struct Case {
        const char* what;
        bool wrapList;
        int message;
        WPARAM w;
        LPARAM l;
        const char* shown;
    } cases[] = {
        {"Up: next item", false, WMSG_KEY_DOWN, SCANCODE_CURSORBLOCKUP, 0, "B"},
        {"Down: previous item", false, WMSG_KEY_DOWN, SCANCODE_CURSORBLOCKDOWN, 0, "A"},
        {"wheel B: next item", false, WMSG_WHEEL_B, 0, At(10, 5), "B"},
        {"wheel A: previous item", false, WMSG_WHEEL_A, 0, At(10, 5), "A"},
    };
    // The cases share one control and run in order, going from A to B and back twice. Each one
    // ends where the next must start, so adding or moving a case changes what the others expect.
    const HWND h = MakeCombo(kSpinList | COMBO_STYLE_NOTIFY, RECT{40, 40, 200, 70});
    Add(h, "A", 1);
    Add(h, "B", 2);
    Add(h, "C", 3);
    Send(h, COMBO_SET_CUR_SEL, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Send(h, c.message, c.w, c.l);
        Pump(); // the list reports its move through the queue
        EXPECT_EQ(Field(h), c.shown);
    }
    Codes(h);
    // The cases end on A, so step 1 moves to B. This is the same direction as the Up key.
    Send(h, COMBO_SPIN_STEP, 1);
    Pump();
    EXPECT_EQ(Field(h), "B");
    std::vector<int> codes = Codes(h);
    // Only the presence of the edit change code is required; other codes may come with it, in any
    // order.
    EXPECT_NE(std::find(codes.begin(), codes.end(), COMBO_NOTE_EDIT_CHANGED), codes.end());
}

// Over a number, wheel A counts down and wheel B up. From 0 with wrapping that gives 100 and then
// 0 again; without it the first turn is stopped at 0 and the second gives 1.
TEST_F(ComboTest, TheWheelStepsTheNumberOverTheField) {
    for (const bool wrap : {true, false}) {
        SCOPED_TRACE(wrap);
        const HWND h = MakeCombo(kSpin, RECT{40, 40, 200, 70});
        if (!wrap) ExcludeWindowStyle(h, COMBO_STYLE_WRAP);
        Send(h, COMBO_SPIN_SET_VALUE, 0);
        Send(h, WMSG_WHEEL_A, 0, At(10, 5)); // down from the bottom
        EXPECT_EQ(Field(h), wrap ? "100" : "0");
        Send(h, WMSG_WHEEL_B, 0, At(10, 5));
        EXPECT_EQ(Field(h), wrap ? "0" : "1");
        DestroyWindow(h);
    }
}

TEST_F(ComboTest, AHeldArrowStepsOnceThenRepeatsByThePageStep) {
    const HWND h = MakeCombo(kSpin, RECT{40, 40, 200, 70});
    // The wide range keeps the repeat away from the upper end, where wrapping would spoil the sum
    // below. From 10 the press gives 11, and the repeats then go to 16, 21 and so on.
    Send(h, COMBO_SPIN_SET_RANGE, 0, 1000000);
    Send(h, COMBO_SPIN_SET_VALUE, 10);
    RECT rc{};
    GetClientRect(h, &rc);
    // The point is three pixels in from the right edge and two above the middle, which puts it on
    // the upper arrow. The 40 added at the press turns it into the parent's coordinates.
    const int w = rc.right - rc.left, mid = (rc.bottom - rc.top) / 2;
    SetFocusChild(h);
    Button(true, 40 + w - 3, 40 + mid - 2); // the upper arrow
    // Held for a while: the window system repeats on its idle ticks.
    Advance(900);
    Button(false, 40 + w - 3, 40 + mid - 2);
    const int held = atoi(Field(h).c_str());
    EXPECT_GT(held, 11);
    EXPECT_EQ((held - 11) % 5, 0); // 11, then steps of five while held
    // Any repeat still waiting would run now. The same number afterwards shows that the release
    // ended the stepping.
    Pump();
    EXPECT_EQ(atoi(Field(h).c_str()), held); // the release stopped the repeat
}

TEST_F(ComboTest, RangeValueAndStepsMessages) {
    const HWND h = MakeCombo(kSpin, RECT{40, 40, 200, 70});
    // Narrowing the range moves the number to the nearest end: 5 becomes 10 and 25 becomes 20,
    // while 15 stays. A range with its ends the wrong way round is refused, and the field keeps
    // its number.
    struct Case {
        int lo, hi;
        const char* before;
        LRESULT answer;
        const char* after;
    } ranges[] = {
        {10, 20, "5", 0, "10"},
        {10, 20, "25", 0, "20"},
        {10, 20, "15", 0, "15"},
        {30, 20, "15", COMBO_ERR, "15"},
    };
    for (const auto& r : ranges) {
        SCOPED_TRACE(r.before);
        // The range is widened first, so each row starts from the same state and not from the
        // limits the row before has left.
        Send(h, COMBO_SPIN_SET_RANGE, 0, 100);
        Send(h, WMSG_SET_TEXT, 0, reinterpret_cast<LPARAM>(r.before));
        EXPECT_EQ(Send(h, COMBO_SPIN_SET_RANGE, static_cast<WPARAM>(r.lo), r.hi), r.answer);
        EXPECT_EQ(Field(h), r.after);
    }
    int lo = -1, hi = -1, step = 0, page = 0;
    EXPECT_EQ(
        Send(h, COMBO_SPIN_GET_RANGE, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi)),
        0);
    Send(h, COMBO_SPIN_SET_RANGE, 10, 20);
    EXPECT_EQ(
        Send(h, COMBO_SPIN_GET_RANGE, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi)),
        0);
    EXPECT_EQ(lo, 10);
    EXPECT_EQ(hi, 20);
    // Setting a value outside the range is refused and not clamped, unlike the number already in
    // the field when the range changes. The field therefore keeps 15.
    EXPECT_EQ(Send(h, COMBO_SPIN_SET_VALUE, 21), COMBO_ERR);
    EXPECT_EQ(Field(h), "15");
    // A step of 0 does not make the field stand still: the step reads back as 1, while the page
    // step takes the 3 it was given.
    Send(h, COMBO_SPIN_SET_STEPS, 0, 3);
    Send(h, COMBO_SPIN_GET_STEPS, reinterpret_cast<WPARAM>(&step), reinterpret_cast<LPARAM>(&page));
    EXPECT_EQ(step, 1);
    EXPECT_EQ(page, 3);
    EXPECT_EQ(Send(h, COMBO_SPIN_GET_RANGE, 0, 0), 0);
    // Text without a number reads as 0, even though the range is now 10 to 20. The answer is thus
    // not bound to lie within the range.
    Send(h, WMSG_SET_TEXT, 0, reinterpret_cast<LPARAM>("x"));
    EXPECT_EQ(Send(h, COMBO_SPIN_GET_VALUE), 0);
}

// A device's spin format sets the step a press moves by; format 0 keeps the
// step the field had.
TEST_F(ComboTest, ASpinFormatIsTheStep) {
    const HWND h = MakeCombo(kSpin, RECT{40, 40, 200, 70});
    Send(h, COMBO_SPIN_SET_RANGE, 0, 100);
    // The cases add up on one control: 10 + 4 = 14, then format 0 keeps the step of 4 and gives
    // 18, then a step of 1 gives 19.
    struct Case {
        WPARAM format;
        int after;
    } cases[] = {{4, 14}, {0, 18}, {1, 19}};
    Send(h, COMBO_SPIN_SET_VALUE, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(Send(h, COMBO_SPIN_SET_FORMAT, c.format, 0), 0);
        Send(h, COMBO_SPIN_STEP, 0);
        EXPECT_EQ(Send(h, COMBO_SPIN_GET_VALUE), c.after);
    }
    // The format touches just the small step. The page step must still be the 5 the field began
    // with.
    int step = 0, page = 0;
    Send(h, COMBO_SPIN_GET_STEPS, reinterpret_cast<WPARAM>(&step), reinterpret_cast<LPARAM>(&page));
    EXPECT_EQ(page, 5);
}

TEST_F(ComboTest, ANumberFormatMustHoldExactlyOneIntegerConversion) {
    const HWND h = MakeCombo(kSpin, RECT{40, 40, 200, 70});
    // The field has one int to print. "%s" would take it for a pointer, "%d:%d" and "%*d" would
    // want a further argument, and "plain" would show no number at all. A width and a literal "%%"
    // do no harm, so they are accepted.
    struct Case {
        const char* format;
        LRESULT answer;
    } cases[] = {
        {"%02d", 0},          {"%d%%", 0},          {"%s", COMBO_ERR},
        {"%d:%d", COMBO_ERR}, {"plain", COMBO_ERR}, {"%n", COMBO_ERR},
        {"%c", COMBO_ERR},    {"%ld", COMBO_ERR},   {"%*d", COMBO_ERR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(Send(h, COMBO_SET_NUMBER_FORMAT, 0, reinterpret_cast<LPARAM>(c.format)),
                  c.answer);
    }
    EXPECT_EQ(Send(h, COMBO_SET_NUMBER_FORMAT, 0, 0), COMBO_ERR);
    // The last good format stays in use.
    Send(h, COMBO_SET_NUMBER_FORMAT, 0, reinterpret_cast<LPARAM>("%02d"));
    // The refusals above must not have left a bad format behind. With "%02d" the 5 is shown as
    // "05" and still reads back as 5.
    Send(h, COMBO_SPIN_SET_VALUE, 5);
    EXPECT_EQ(Field(h), "05");
    EXPECT_EQ(Send(h, COMBO_SPIN_GET_VALUE), 5);
}

// The printed width is no reading limit: "%02d" printed 100 as "100", and
// reading it back with that width gave 10.
TEST_F(ComboTest, ANumberIsReadBackWhateverItsPrintedWidth) {
    const HWND h = MakeCombo(kSpin, RECT{40, 40, 200, 70});
    Send(h, COMBO_SPIN_SET_RANGE, 0, 5000);
    struct Case {
        const char* format;
        const char* text;
        int value;
    } cases[] = {
        {"%02d", "100", 100},  {"%02d", "07", 7},   {"%03d", "1234", 1234},
        {"%d%%", "250%", 250}, {"%2d", "999", 999}, {"%02d", "x", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.text);
        Send(h, COMBO_SET_NUMBER_FORMAT, 0, reinterpret_cast<LPARAM>(c.format));
        // The text is put in directly and not printed through the format, so this tests the
        // reading alone. The percent sign after 250 is passed over, and text with no digits gives
        // 0.
        Send(h, WMSG_SET_TEXT, 0, reinterpret_cast<LPARAM>(c.text));
        EXPECT_EQ(Send(h, COMBO_SPIN_GET_VALUE), c.value);
    }
}

TEST_F(ComboTest, TheNumberFieldTakesOnlyDigits) {
    const HWND h = MakeCombo(kSpin, RECT{40, 40, 200, 70});
    Send(h, COMBO_SPIN_CLEAR);
    const HWND edit = Edit(h);
    // WPARAM 0 takes read-only off, so that the field itself judges the characters. Of "1a2-b3" it
    // keeps 123: the minus sign is refused along with the letters.
    SendMessage(edit, EDIT_SET_READ_ONLY, 0, 0);
    for (const char c : std::string("1a2-b3"))
        SendMessage(edit, WMSG_CHAR, static_cast<WPARAM>(c), 0);
    EXPECT_EQ(Field(h), "123");
}

TEST_F(ComboTest, PictureOfASpinField) {
    const HWND h = MakeCombo(kSpin, RECT{40, 40, 200, 70});
    Send(h, COMBO_SPIN_SET_VALUE, 42);
    SetFocusChild(h);
    Compare("combobox_spin", RECT{30, 30, 210, 90});
}

TEST_F(ComboTest, TheSimpleFormShowsItsListBelowTheFieldAlways) {
    constexpr int kList = 120;
    // The last argument of Make hands the control the height of its list, 120. The control's own
    // rectangle does not decide it, as the move below shows.
    const HWND h = Make(COMBOBOX_CLASS_NAME, "", COMBO_MODE_SIMPLE | COMBO_STYLE_NOTIFY, kId,
                        RECT{40, 40, 240, 300}, 0, kList);
    ASSERT_NE(h, HWND_INVALID);
    for (const char* t : {"Main stream", "Sub stream", "Third stream"})
        Add(h, t, 0);
    EXPECT_EQ(Send(h, COMBO_GET_COUNT), 3);
    // The field's height follows the control font plus 6 pixels, so it is worked out here and not
    // written as a number. The total is that, the list's 120 and 4 more for the gaps, not the 400
    // asked for.
    const int field = GetSysFontHeight(SYSFONT_CONTROL) + 6;
    // A move asks for the field, the list and their gaps, whatever was asked.
    MoveWindow(h, 40, 40, 200, 400, TRUE);
    Pump();
    EXPECT_EQ(Height(h), field + kList + 4);
    const HWND list = List(h);
    EXPECT_TRUE(IsWindowVisible(list));
    RECT rc{};
    GetWindowRect(list, &rc);
    EXPECT_EQ(rc.left, WinMainMetrics[6]);
    EXPECT_EQ(rc.top, field + 2);
    EXPECT_EQ(rc.bottom - rc.top, kList);
    EXPECT_EQ(rc.right, 200);
    // The list's choice shows in the field; the list stays.
    Codes(h);
    Send(List(h), LISTBOX_SET_CUR_SEL, 1);
    // Selecting by message does not make the list report to its parent here, so the notification
    // is built by hand: the code in the high half of WPARAM, 101 in the low half, the list's
    // handle in LPARAM.
    Send(h, WMSG_COMMAND, (LISTBOX_NOTE_SEL_CHANGED << 16) | 101, static_cast<LPARAM>(list));
    EXPECT_EQ(Field(h), "Sub stream");
    // Just the change is reported. With a list that never closes there is no choice to confirm and
    // no close-up to announce.
    EXPECT_EQ(Codes(h), std::vector<int>{COMBO_NOTE_CHANGED});
    EXPECT_TRUE(IsWindowVisible(list));
    EXPECT_EQ(Send(h, COMBO_GET_CUR_SEL), 1);
    Compare("combobox_simple", RECT{30, 30, 250, 40 + field + kList + 14});
}

TEST_F(ComboTest, SelectStringShowsTheFirstItemBeginningWithTheText) {
    const HWND h = Cameras();
    Send(h, COMBO_SET_CUR_INDEX, 10);
    // The search begins at the start position itself, so "Cam" from 3 finds "Camera 4" at once.
    // The answer is the position found, and any refusal leaves the field as the case before left
    // it.
    struct Case {
        WPARAM start;
        const char* text;
        LRESULT answer;
        const char* field;
    } cases[] = {
        {0, "Camera 2", 1, "Camera 2"},
        {3, "Cam", 3, "Camera 4"},
        {2, "Camera", COMBO_ERR_DISABLED, "Camera 4"}, // the disabled item is refused
        {0, "Door", COMBO_ERR, "Camera 4"},            // nothing begins so
        {0, nullptr, COMBO_ERR, "Camera 4"},
        {9, "Camera 1", 0, "Camera 1"}, // a start past the end searches from the top
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        EXPECT_EQ(Send(h, COMBO_SELECT_STRING, c.start, reinterpret_cast<LPARAM>(c.text)),
                  c.answer);
        EXPECT_EQ(Field(h), c.field);
    }
}

class FilterComboTest : public ComboTest {
  protected:
    // The five names hold two doors, two cameras and one that fits neither, so typed text can
    // narrow the list by steps. Values run from 1, which makes value 4 "Yard", the text a cancel
    // has to bring back.
    HWND Places(DWORD style = kDropDown | COMBO_STYLE_NOTIFY, DWORD ex = COMBO_EX_FILTER) {
        const HWND h = MakeCombo(style, RECT{40, 40, 240, 70}, ex);
        int v = 1;
        for (const char* t : {"Camera 1", "Door 1", "Camera 2", "Yard", "Door 2"})
            Add(h, t, v++);
        Send(h, COMBO_SET_CUR_INDEX, 4); // "Yard"
        return h;
    }
    // The characters go to the edit field and not to the combo box, as typing would. Nothing is
    // pumped here, so a test must call Pump before it looks at the narrowed list.
    static void Type(HWND h, const char* text) {
        for (const char* p = text; *p; ++p)
            SendMessage(Edit(h), WMSG_CHAR, static_cast<WPARAM>(*p), 0);
    }
    // Counts the rows of the list box, which holds just the matching items while a filter is in
    // force.
    static int Shown(HWND h) { return static_cast<int>(Send(List(h), LISTBOX_GET_COUNT)); }
};

TEST_F(FilterComboTest, TypingNarrowsTheListAndACancelGivesTheTextBack) {
    // Both cases type and pick the same item and differ in the closing key. Esc discards the pick
    // and gives back the text from before the list opened; Enter keeps the pick.
    struct Case {
        const char* what;
        int closeKey;
        const char* field;
        int code;
    } cases[] = {
        {"Esc", SCANCODE_ESCAPE, "Yard", COMBO_NOTE_SELECT_CANCEL},
        {"Enter on a pick", SCANCODE_ENTER, "Door 2", COMBO_NOTE_SELECT_OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HWND h = Places();
        EXPECT_EQ(GetWindowStyle(Edit(h)) & EDIT_STYLE_READ_ONLY, 0u);
        Send(h, WMSG_LBUTTON_DOWN, 0, At(10, 5)); // on the field
        Send(h, WMSG_LBUTTON_UP, 0, At(10, 5));
        Pump();
        EXPECT_TRUE(Send(h, COMBO_IS_DROPPED));
        EXPECT_EQ(Field(h), ""); // typed afresh
        // Case does not count: "do" finds "Door 1" and "Door 2". With "or 2" added the text is
        // "door 2" and one item is left.
        Type(h, "do");
        Pump();
        EXPECT_EQ(Shown(h), 2);
        Type(h, "or 2");
        Pump();
        EXPECT_EQ(Shown(h), 1);
        // Position 0 is counted in the narrowed list, where "Door 2" is now the one row, although
        // it was added fifth.
        Send(List(h), LISTBOX_SET_CUR_SEL, 0);
        Send(h, WMSG_COMMAND, (LISTBOX_NOTE_SEL_CHANGED << 16) | 101, static_cast<LPARAM>(List(h)));
        Codes(h);
        Key(h, c.closeKey);
        EXPECT_FALSE(Send(h, COMBO_IS_DROPPED));
        EXPECT_EQ(Field(h), c.field);
        EXPECT_EQ(Codes(h), (std::vector<int>{c.code, COMBO_NOTE_CLOSEUP}));
        Send(h, WMSG_LBUTTON_DOWN, 0, At(190, 5)); // the button: every item again
        EXPECT_EQ(Shown(h), 5);
        DestroyWindow(h);
    }
}

TEST_F(FilterComboTest, ALongFieldTextIsKeptCutAndGivenBackTerminated) {
    const HWND h = Places();
    const std::string longText(400, 'z');
    // The edit field's own limit is raised first, so that it can take all 400 characters. What is
    // cut afterwards is then cut by the combo box when it sets the text aside.
    Send(Edit(h), EDIT_LIMIT_TEXT, 1000);
    Send(h, WMSG_SET_TEXT, 0, reinterpret_cast<LPARAM>(longText.c_str()));
    Send(h, WMSG_LBUTTON_DOWN, 0, At(10, 5));
    Send(h, WMSG_LBUTTON_UP, 0, At(10, 5));
    EXPECT_EQ(Field(h), "");
    Key(h, SCANCODE_ESCAPE);
    // At 512 bytes the buffer is larger than the text, so the 255 characters found are what Esc
    // gave back and not a limit of this read.
    char buf[512] = {};
    Send(h, WMSG_GET_TEXT, sizeof buf, reinterpret_cast<LPARAM>(buf));
    EXPECT_EQ(std::string(buf), std::string(255, 'z'));
}

TEST_F(FilterComboTest, APressOnANarrowFieldPutsTheListBesideTheKeyboardsRoom) {
    const HWND h = Places();
    const RECT drop = Drop(h);
    Send(h, WMSG_LBUTTON_DOWN, 0, At(190, 5)); // the button: the drop rectangle
    RECT rc{};
    GetWindowRect(List(h), &rc);
    EXPECT_EQ(rc.right - rc.left, drop.right - drop.left);
    EXPECT_EQ(rc.top, drop.top);
    // The list has to be closed in between, or the next press would meet an open list and not
    // choose its place afresh.
    Key(h, SCANCODE_ESCAPE);
    Send(h, WMSG_LBUTTON_DOWN, 0, At(10, 5)); // the field: 304 wide, clear of the keyboard
    GetWindowRect(List(h), &rc);
    EXPECT_EQ(rc.right - rc.left, 304);
    // The list starts at least 180 pixels lower than the plain drop rectangle would, and must
    // still have room for two rows of 40.
    EXPECT_GE(rc.top, drop.top + 180);
    EXPECT_GE(rc.bottom - rc.top, 2 * 40);
}

TEST_F(FilterComboTest, TheTypingGridPutsPickedCharactersAtTheCaretAndStaysOpen) {
    // Low on the page: the grid goes above, leaving the keyboard's room below.
    const HWND h =
        MakeCombo(kDropDown | COMBO_STYLE_GRID, RECT{40, 300, 240, 330}, COMBO_EX_FILTER);
    for (const char* t : {"A", "B", "C", "D", "E", "F", "G"})
        Add(h, t, 0);
    // The caret is set behind the two letters, so a picked character must come after them. At the
    // start of the field the same pick would give "CAB".
    Send(h, WMSG_SET_TEXT, 0, reinterpret_cast<LPARAM>("AB"));
    Send(Edit(h), EDIT_SET_CARET_POS, 0, 2);
    // The two states differ here: the dialog code already says that the control holds the keys,
    // while the list itself is not yet dropped.
    Key(h, SCANCODE_ENTER); // the keyboard opens, the grid is not shown
    EXPECT_EQ(Send(h, WMSG_GET_DLG_CODE), COMBO_DLG_CODE_DROPPED);
    EXPECT_FALSE(Send(h, COMBO_IS_DROPPED));
    Send(h, WMSG_LBUTTON_DOWN, 0, At(190, 5)); // already armed: this press only disarms
    Send(h, WMSG_LBUTTON_DOWN, 0, At(190, 5));
    EXPECT_TRUE(Send(h, COMBO_IS_DROPPED));
    EXPECT_EQ(Field(h), "AB"); // the grid keeps the field
    Send(List(h), LISTBOX_SET_CUR_SEL, 2);
    // A pick by mouse reports both a new selection and a click. Both are sent, yet "C" must go in
    // once, and the grid stays open for the next pick.
    Send(h, WMSG_COMMAND, (LISTBOX_NOTE_SEL_CHANGED << 16) | 101, static_cast<LPARAM>(List(h)));
    Send(h, WMSG_COMMAND, (LISTBOX_NOTE_CLICKED << 16) | 101, static_cast<LPARAM>(List(h)));
    EXPECT_TRUE(Send(h, COMBO_IS_DROPPED));
    EXPECT_EQ(Field(h), "ABC");
    RECT grid{};
    GetWindowRect(List(h), &grid);
    EXPECT_EQ(grid.right - grid.left, 304);
    EXPECT_EQ(grid.bottom, -2); // just above the control
    Compare("combobox_grid", RECT{30, 200, 360, 350});
}

TEST_F(ComboTest, GridListsGrowByRowsOfTheirKind) {
    // The number of rows depends on the kind of grid. Swatches round up, so 9 at eight a row need
    // 2 and 40 at sixteen a row need 3. A numbered grid of 7 items is 3 * 40 + 8 = 128 high, a
    // filter grid of 7 is 2 * 40 + 4 = 84.
    struct Case {
        const char* what;
        DWORD ex;
        int items;
        int rows;
        int margin;
    } cases[] = {
        {"numbered grid: a spare row", 0, 7, 3, 8},
        {"numbered grid, full rows", 0, 12, 3, 8},
        {"filter grid", COMBO_EX_FILTER, 7, 2, 4},
        {"swatches, eight a row", COMBO_EX_SWATCH, 9, 2, 4},
        {"swatches past 32, sixteen a row", COMBO_EX_SWATCH, 40, 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HWND h = MakeCombo(kDropDown | COMBO_STYLE_GRID, RECT{40, 40, 240, 70}, c.ex);
        for (int i = 0; i < c.items; ++i)
            Add(h, "1", i);
        // Swatches keep the font's own item height.
        const int item = (c.ex & COMBO_EX_SWATCH) ? GetFontHeight(HDC_SCREEN) + 2 : 40;
        const RECT d = Drop(h);
        EXPECT_EQ(d.bottom - d.top, c.rows * item + c.margin);
        // The width is the same for all these grids and does not follow the control, which is 200
        // wide.
        EXPECT_EQ(d.right - d.left, 360);
        DestroyWindow(h);
    }
}

TEST_F(ComboTest, ASwatchFieldShowsAndMatchesItemsByTheirColour) {
    const HWND h = MakeCombo(kDropDown | COMBO_STYLE_GRID, RECT{40, 40, 240, 70}, COMBO_EX_SWATCH);
    const LPARAM colours[] = {0xFF0000, 0x00FF00, 0x0000FF};
    for (int i = 0; i < 3; ++i) {
        // The texts are all empty, so they cannot tell the items apart. The colour kept as item
        // data is what the field must show and what a lookup has to go by.
        Add(h, "", i);
        Send(h, COMBO_SET_ITEM_DATA, static_cast<WPARAM>(i), colours[i]);
    }
    EXPECT_TRUE(GetWindowExStyle(Edit(h)) & EDIT_EXSTYLE_SWATCH);
    EXPECT_GE(Send(h, COMBO_SET_CUR_SEL, 1), 0);
    EXPECT_EQ(Send(Edit(h), EDIT_GET_SWATCH), colours[1]);
    // The colour is changed in the edit field, behind the combo box's back. The next read of the
    // selection must find position 2 from the field's colour and not answer with the 1 selected
    // before.
    Send(Edit(h), EDIT_SET_SWATCH, 0, colours[2]);
    EXPECT_EQ(Send(h, COMBO_GET_CUR_SEL), 2);
    Send(Edit(h), EDIT_SET_SWATCH, 0, 0x123456);
    EXPECT_EQ(Send(h, COMBO_GET_CUR_SEL), 3); // no item has that colour
}

TEST_F(ComboTest, TheSelectorsTogetherOnOnePage) {
    const HWND closed = MakeCombo(kDropDown, RECT{40, 40, 240, 70});
    const HWND dropped = MakeCombo(kDropDown, RECT{260, 40, 460, 70});
    // Both lists get the same items and selection, so in the picture the two boxes differ just in
    // being closed or open.
    for (const HWND h : {closed, dropped}) {
        for (const char* t : {"Camera 1", "Camera 2", "Camera 3"})
            Add(h, t, 0);
        Send(h, COMBO_SET_CUR_SEL, 1);
    }
    const HWND spin = MakeCombo(kSpin, RECT{40, 100, 200, 130});
    Send(spin, COMBO_SPIN_SET_VALUE, 25);
    const HWND combine =
        Make(COMBINE_CLASS_NAME, "Channel", COMBINE_STYLE_EDIT, 77, RECT{40, 160, 200, 220});
    Send(combine, COMBINE_SET_TEXT, 3, reinterpret_cast<LPARAM>("3"));
    // The list is opened last, after all the other controls exist, so that the picture shows it
    // dropped among the finished page.
    SetFocusChild(dropped);
    Key(dropped, SCANCODE_ENTER);
    Compare("combobox_page", RECT{30, 30, 470, 240});
}

} // namespace
