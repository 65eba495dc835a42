// The combine control: its two forms, the caption messages, the clear button
// and key, focus and highlight, the notifications and its pictures.
#include <string>
#include <vector>

#include "controls_fixture.h"
#include "ov/ctrl/combine.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/font.h"
#include "support/golden.h"

namespace {

using controls_test::Commands;
using controls_test::ControlsTest;

// Drives a captioned control that hosts either an edit field or a combo box, using messages for
// its state and simulated mouse buttons for clicks. The style decides the form, and Child fetches
// the hosted window so that a test can measure it or act on it behind the control's back. Most
// checks read the text or value back and then compare the notification codes, which Codes returns
// and empties. Windows share one id and one default place, so the loops destroy each window before
// making the next.
constexpr int kId = 61;
constexpr RECT kRect = {40, 40, 200, 100};
// The edit flag is the whole difference between the two forms: with it the child is a "sledit",
// without it a "combobox".
constexpr DWORD kField = COMBINE_STYLE_EDIT | COMBINE_STYLE_NOTIFY;
constexpr DWORD kCombo = COMBINE_STYLE_NOTIFY;

class CombineTest : public ControlsTest {
  protected:
    // A failed creation is recorded but does not stop the test, so the calls after it still run
    // with the bad handle.
    HWND MakeCombine(DWORD style, const char* caption = "Channel", DWORD ex = 0, RECT rc = kRect) {
        const HWND h = Make(COMBINE_CLASS_NAME, caption, style, kId, rc, ex);
        EXPECT_NE(h, HWND_INVALID);
        return h;
    }
    static LRESULT Send(HWND h, int message, WPARAM w = 0, LPARAM l = 0) {
        return SendMessage(h, message, w, l);
    }
    static HWND Child(HWND h) {
        // The handle comes back through the pointer, not as the message's result; it stays 0 if
        // nothing is written.
        HWND child = 0;
        Send(h, COMBINE_GET_CHILD, 0, reinterpret_cast<LPARAM>(&child));
        return child;
    }
    static std::string Text(HWND h) {
        // The buffer starts zeroed, so the result is a proper string even if the control writes
        // nothing into it.
        char buf[64] = {};
        Send(h, COMBINE_GET_TEXT, sizeof buf, reinterpret_cast<LPARAM>(buf));
        return buf;
    }
    std::vector<int> Codes(HWND h) { return CodesOf(h); }
    // The middle of the clear button, in the main window's client area.
    POINT ClearButton(HWND h, RECT rc = kRect) {
        // The child's rectangle is relative to its parent, so the parent's origin in rc is added.
        // The button sits 2 pixels inside the child's top right corner. With a 16 by 16 bitmap and
        // a child whose right is 140 and top 25, kRect gives x = 40 + 140 - 2 - 8 = 170 and y = 40
        // + 25 + 2 + 8 = 75.
        RECT child{};
        GetWindowRect(Child(h), &child);
        const int w = static_cast<int>(SystemBitmap[7].width);
        const int ht = static_cast<int>(SystemBitmap[7].height);
        return POINT{rc.left + child.right - 2 - w / 2, rc.top + child.top + 2 + ht / 2};
    }
    void Compare(const char* name, RECT rc) { CompareGolden(name, rc); }
};

TEST_F(CombineTest, EachFormHostsItsChildCentredBelowTheCaption) {
    struct Case {
        DWORD style;
        const char* cls;
        int id;
    } cases[] = {{kField, "sledit", COMBINE_EDIT_ID}, {kCombo, "combobox", COMBINE_COMBO_ID}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        const HWND h = MakeCombine(c.style);
        const HWND child = Child(h);
        EXPECT_STRCASEEQ(GetClassName(child), c.cls);
        EXPECT_EQ(GetDlgCtrlID(child), c.id);
        RECT rc{};
        GetWindowRect(child, &rc);
        const int w = kRect.right - kRect.left;
        // The left margin must equal the right one; the tolerance of 1 takes up the odd pixel when
        // the spare width does not halve evenly.
        EXPECT_NEAR(rc.left, w - rc.right, 1); // centred across
        EXPECT_GE(rc.top, GetSysFontHeight(SYSFONT_DEFAULT) + 6);
        EXPECT_EQ(Send(h, WMSG_GET_DLG_CODE), COMBO_DLG_CODE_IDLE);
        DestroyWindow(h);
    }
    // On a device of fewer than 65 channels the field holds six digits, and
    // the clear button beside them when it has one.
    const HWND h = MakeCombine(kField);
    // Placed beside the first window at the same width of 160, so the children differ in width
    // through the clear button alone.
    const HWND bare = MakeCombine(kField, "", COMBINE_EX_NO_CLEAR, RECT{220, 40, 380, 100});
    RECT rc{}, rcBare{};
    GetWindowRect(Child(h), &rc);
    GetWindowRect(Child(bare), &rcBare);
    EXPECT_GE(rcBare.right - rcBare.left, 6 * GetSysCharWidth());
    EXPECT_EQ(rc.right - rc.left,
              rcBare.right - rcBare.left + static_cast<int>(SystemBitmap[7].width) + 2);
}

TEST_F(CombineTest, TheCaptionIsCopiedCutAndTerminated) {
    const HWND h = MakeCombine(kField, "Channel");
    // The count leaves out the terminator. Asking for 3 stores "Cha" and a zero in buf[3], so
    // buf[4] is the first byte that must still hold the filler; a count of 0 still writes the
    // zero.
    struct Case {
        WPARAM count;
        LRESULT answer;
        const char* read;
    } cases[] = {{3, 3, "Cha"}, {20, 7, "Channel"}, {7, 7, "Channel"}, {0, 0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        char buf[32];
        std::fill(std::begin(buf), std::end(buf), '#');
        EXPECT_EQ(Send(h, COMBINE_GET_CAPTION, c.count, reinterpret_cast<LPARAM>(buf)), c.answer);
        EXPECT_STREQ(buf, c.read);
        EXPECT_EQ(buf[c.answer + 1], '#'); // nothing written past the end
    }
    // A null buffer is answered with 0, while a null caption is an error and answers -1.
    EXPECT_EQ(Send(h, COMBINE_GET_CAPTION, 5, 0), 0);
    EXPECT_EQ(Send(h, COMBINE_SET_CAPTION, 0, 0), -1);
    // A caption is cut to 255 characters when it is set. The request for 399 leaves one byte of
    // the 400 for the terminator, and building a string from the buffer shows that the zero stands
    // right after the 255th character.
    const std::string longer(300, 'c');
    EXPECT_EQ(Send(h, COMBINE_SET_CAPTION, 0, reinterpret_cast<LPARAM>(longer.c_str())), 0);
    std::vector<char> buf(400, '#');
    EXPECT_EQ(Send(h, COMBINE_GET_CAPTION, 399, reinterpret_cast<LPARAM>(buf.data())), 255);
    EXPECT_EQ(std::string(buf.data()), std::string(255, 'c'));
    // An empty caption leaves the buffer alone.
    EXPECT_EQ(Send(h, COMBINE_SET_CAPTION, 0, reinterpret_cast<LPARAM>("")), 0);
    // With an empty caption not even the terminator is written, unlike a count of 0 with a caption
    // present.
    char untouched[4] = {'a', 'b', 'c', '\0'};
    EXPECT_EQ(Send(h, COMBINE_GET_CAPTION, 3, reinterpret_cast<LPARAM>(untouched)), 0);
    EXPECT_STREQ(untouched, "abc");
}

TEST_F(CombineTest, TheClearButtonAndKeyShowXUnlessTheButtonIsOff) {
    struct Case {
        const char* what;
        DWORD ex;
        bool click; // else key 183
        const char* shown;
        std::vector<int> codes;
    } cases[] = {
        {"click", 0, true, COMBINE_CLEARED_TEXT, {COMBINE_NOTE_CLEARED}},
        {"key", 0, false, COMBINE_CLEARED_TEXT, {COMBINE_NOTE_CLEARED}},
        {"click, no button", COMBINE_EX_NO_CLEAR, true, "12", {COMBINE_NOTE_CLICKED}},
        {"key, no button", COMBINE_EX_NO_CLEAR, false, "12", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HWND h = MakeCombine(kField, "Channel", c.ex);
        EXPECT_EQ(Send(h, COMBINE_SET_TEXT, 12, reinterpret_cast<LPARAM>("12")), 0);
        Codes(h);
        if (c.click) {
            // The same formula serves the rows without a button. There the point lands on the
            // right end of the bare field and counts as an ordinary click, so the text stays "12".
            const POINT p = ClearButton(h);
            Button(true, p.x, p.y);
            Button(false, p.x, p.y);
        } else {
            Send(h, WMSG_KEY_DOWN, COMBINE_KEY_CLEAR);
        }
        EXPECT_EQ(Text(h), c.shown);
        std::vector<int> codes = Codes(h);
        // A click also brings the focus, which is not the subject here, so its code is removed
        // before comparing.
        std::erase(codes, COMBINE_NOTE_SET_FOCUS);
        EXPECT_EQ(codes, c.codes);
        DestroyWindow(h);
    }
}

TEST_F(CombineTest, AClickOnTheFieldAwayFromTheButtonAndEnterReportAClick) {
    const HWND h = MakeCombine(kField);
    Codes(h);
    RECT child{};
    GetWindowRect(Child(h), &child);
    // Three pixels in from the child's top left corner, at the opposite end from the clear button.
    Button(true, kRect.left + child.left + 3, kRect.top + child.top + 3);
    Button(false, kRect.left + child.left + 3, kRect.top + child.top + 3);
    std::vector<int> codes = Codes(h);
    std::erase(codes, COMBINE_NOTE_SET_FOCUS);
    EXPECT_EQ(codes, std::vector<int>{COMBINE_NOTE_CLICKED});
    for (const WPARAM key : {WPARAM{SCANCODE_ENTER}, WPARAM{COMBINE_KEY_OK}}) {
        Send(h, WMSG_KEY_DOWN, key);
        EXPECT_EQ(Codes(h), std::vector<int>{COMBINE_NOTE_CLICKED});
    }
    // In this form Enter is just a click. In the combo form the same key changes the dialog code.
    EXPECT_EQ(Send(h, WMSG_GET_DLG_CODE), COMBO_DLG_CODE_IDLE); // the field keeps its code
}

TEST_F(CombineTest, TheFieldFormKeepsItsOwnValueAndIgnoresItemMessages) {
    const HWND h = MakeCombine(kField);
    // The number and the text are stored side by side: the value 42 comes back from
    // COMBINE_GET_SEL and the text from COMBINE_GET_TEXT, and setting the index later replaces the
    // number without touching the text.
    EXPECT_EQ(Send(h, COMBINE_SET_TEXT, 42, reinterpret_cast<LPARAM>("Cam 42")), 0);
    EXPECT_EQ(Text(h), "Cam 42");
    EXPECT_EQ(Send(h, COMBINE_GET_SEL), 42);
    EXPECT_EQ(Send(h, COMBINE_SET_INDEX, 7), 0);
    EXPECT_EQ(Send(h, COMBINE_GET_INDEX), 7);
    EXPECT_EQ(Text(h), "Cam 42"); // the value alone changes
    // Each item message answers 0 and must leave the value at 7, as there is no list behind the
    // field.
    for (const int m :
         {COMBINE_ADD_STRING, COMBINE_RESET_ITEMS, COMBINE_DELETE_STRING, COMBINE_DELETE_ITEM}) {
        SCOPED_TRACE(m);
        EXPECT_EQ(Send(h, m, 1, reinterpret_cast<LPARAM>("x")), 0);
    }
    EXPECT_EQ(Send(h, COMBINE_GET_INDEX), 7);
}

TEST_F(CombineTest, TheComboFormPassesItemsOnAndReportsASteppedValue) {
    const HWND h = MakeCombine(kCombo);
    for (const char* t : {"Off", "Low", "High"})
        EXPECT_GE(Send(h, COMBINE_ADD_STRING, 0, reinterpret_cast<LPARAM>(t)), 0);
    const HWND combo = Child(h);
    EXPECT_EQ(Send(combo, COMBO_GET_COUNT), 3);
    Send(h, COMBINE_SET_INDEX, 1);
    EXPECT_EQ(Send(h, COMBINE_GET_SEL), 1);
    Codes(h);
    // Sent to the inner combo box directly, so the control learns of the step from its child. The
    // selection goes from 1 to 2, and the stepped code is searched for because other codes may
    // come with it.
    Send(combo, COMBO_SPIN_STEP, 1); // one item on
    Pump();
    EXPECT_EQ(Send(h, COMBINE_GET_SEL), 2);
    const std::vector<int> codes = Codes(h);
    EXPECT_NE(std::find(codes.begin(), codes.end(), COMBINE_NOTE_STEPPED), codes.end());
    // Counts are read from the inner combo box, which proves that the control passed the messages
    // on: 3 items, 2 after the deletion, 0 after the reset.
    EXPECT_EQ(Send(h, COMBINE_DELETE_STRING, 0), 0);
    EXPECT_EQ(Send(combo, COMBO_GET_COUNT), 2);
    EXPECT_EQ(Send(h, COMBINE_RESET_ITEMS), 0);
    EXPECT_EQ(Send(combo, COMBO_GET_COUNT), 0);
    // The field's messages mean nothing here.
    EXPECT_EQ(Send(h, COMBINE_SET_TEXT, 5, reinterpret_cast<LPARAM>("5")), 0);
    // Enter gives the arrow keys to the field and back.
    Send(h, WMSG_KEY_DOWN, SCANCODE_ENTER);
    EXPECT_EQ(Send(h, WMSG_GET_DLG_CODE), COMBO_DLG_CODE_FIELD_KEYS);
    Send(h, WMSG_KEY_DOWN, SCANCODE_ENTER);
    EXPECT_EQ(Send(h, WMSG_GET_DLG_CODE), COMBO_DLG_CODE_IDLE);
}

TEST_F(CombineTest, FocusAndHighlightChangeTheLookAndNotifyOnce) {
    // Gives the focus somewhere to go, so that the control under test loses it.
    const HWND other = Make("button", "B", 0, 5, RECT{300, 300, 380, 330});
    struct Case {
        DWORD style;
        std::vector<int> codes;
    } cases[] = {{kField, {COMBINE_NOTE_SET_FOCUS, COMBINE_NOTE_KILL_FOCUS}},
                 {COMBINE_STYLE_EDIT, {}}};
    for (const Case& c : cases) {
        const HWND h = MakeCombine(c.style);
        Codes(h);
        Send(h, WMSG_SET_FOCUS);
        Send(h, WMSG_SET_FOCUS); // already focused: nothing more
        SetFocusChild(other);
        Pump();
        EXPECT_EQ(Codes(h), c.codes);
        DestroyWindow(h);
    }
    const HWND h = MakeCombine(kField);
    EXPECT_EQ(Send(h, COMBINE_GET_HILITE), 0);
    // Set twice on purpose: repeating the state must leave it on, and a single reset must bring
    // the background back to the disabled control colour.
    Send(h, COMBINE_SET_HILITE, 1);
    Send(h, COMBINE_SET_HILITE, 1);
    EXPECT_EQ(Send(h, COMBINE_GET_HILITE), 1);
    EXPECT_EQ(GetWindowBkColor(h), GetExtraColorEx(9));
    Send(h, COMBINE_SET_HILITE, 0);
    EXPECT_EQ(Send(h, COMBINE_GET_HILITE), 0);
    EXPECT_EQ(GetWindowBkColor(h), WinElementColors[WEC_BKC_CONTROL_DISABLED]);
}

TEST_F(CombineTest, PicturesOfBothForms) {
    const HWND field = MakeCombine(kField, "Channel", 0, RECT{40, 40, 200, 100});
    Send(field, COMBINE_SET_TEXT, 12, reinterpret_cast<LPARAM>("12"));
    const HWND combo = MakeCombine(kCombo, "Stream", 0, RECT{220, 40, 380, 100});
    for (const char* t : {"Main", "Sub"})
        Send(combo, COMBINE_ADD_STRING, 0, reinterpret_cast<LPARAM>(t));
    Send(combo, COMBINE_SET_INDEX, 0);
    // One form is highlighted and the other focused, so a single picture holds both looks. The
    // rectangle takes in both windows with a margin of 10 pixels.
    Send(field, COMBINE_SET_HILITE, 1);
    Send(combo, WMSG_SET_FOCUS);
    Compare("combine_forms", RECT{30, 30, 390, 110});
}

} // namespace
