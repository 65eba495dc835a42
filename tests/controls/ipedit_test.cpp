// The ip-address edit: texts split into and joined from the fields, typing
// and stepping through the fields as key sequences, the arrow walk, the MAC
// filter, the first number's range, the notifications and golden pictures.
#include <cstdlib>
#include <string>
#include <vector>

#include "controls_fixture.h"
#include "gui/controls/edit/edit_internal.h"
#include "gui/controls/ipedit/ipedit_internal.h"
#include "ov/caret.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/ipedit.h"
#include "support/golden.h"

namespace {

using controls_test::Command;
using controls_test::Commands;
using controls_test::ControlsTest;

// In coordinates of the main window, 220 wide and 30 high. The click test adds its left and top to
// positions inside the control.
constexpr RECT kRect = {40, 40, 260, 70};
constexpr int kId = 61;
constexpr DWORD kIPv4 = IPEDIT_MODE_IPV4;
constexpr DWORD kMac = IPEDIT_MODE_MAC;

class IPEditTest : public ControlsTest {
  protected:
    // Controls made here share kId, so CodesCount can't tell two of them apart. Tests that count
    // destroy one control before making the next, or clear the commands first.
    HWND MakeIP(DWORD style, const char* text = "", RECT rc = kRect) {
        const HWND h = Make(IPEDIT_CLASS_NAME, text, style, kId, rc);
        EXPECT_NE(h, HWND_INVALID);
        return h;
    }
    // A size of 0 sets no limit, so the buffer must hold the longest text: a MAC address takes 17
    // characters and the zero byte.
    static std::string Text(HWND ip, WPARAM size = 0) {
        char buffer[32] = {};
        SendMessage(ip, WMSG_GET_TEXT, size, reinterpret_cast<LPARAM>(buffer));
        return buffer;
    }
    static std::string Field(HWND ip, int k) {
        char buffer[8] = {};
        SendMessage(ip, IPEDIT_GET_FIELD_TEXT, static_cast<WPARAM>(2 * k),
                    reinterpret_cast<LPARAM>(buffer));
        return buffer;
    }
    // Focus on the control and editing started, as Enter on a page does.
    void StartEditing(HWND ip) {
        SetFocusChild(ip);
        Pump();
        SendMessage(ip, WMSG_KEY_DOWN, SCANCODE_ENTER, 0);
        // The dialog code is how these tests tell editing from idle. Keys typed while idle are
        // ignored, so a failed start would otherwise show up only as a wrong text later.
        ASSERT_EQ(SendMessage(ip, WMSG_GET_DLG_CODE, 0, 0), EDIT_DLG_CODE_EDITING);
    }
    // Sends characters straight to the control, without key-down messages. The tests with
    // scancodes cover the way from key to character.
    static void Type(HWND ip, const std::string& keys) {
        for (char c : keys)
            SendMessage(ip, WMSG_CHAR, static_cast<unsigned char>(c), 0);
    }
    // Counts what has gathered since the list was last cleared. Clearing is left to the caller.
    static int CodesCount(int code) {
        int n = 0;
        for (const Command& c : Commands())
            if (c.id == kId && c.code == code) ++n;
        return n;
    }
};

TEST_F(IPEditTest, TextsAreSplitIntoTheFieldsAndJoinedNormalised) {
    // An empty or missing part reads as 0, and a surplus part is dropped. In "010.1..7" the parts
    // are 010, 1, nothing and 7, which gives 10.1.0.7. "19216.8" keeps 192 in the first field, and
    // the cut digits don't spill over, so 8 still goes to the second. MAC parts are padded to two
    // digits instead of being stripped of zeros.
    struct Case {
        DWORD mode;
        const char* set;
        const char* get;
    } cases[] = {
        {kIPv4, "192.168.1.64", "192.168.1.64"},
        {kIPv4, "010.1..7", "10.1.0.7"},
        {kIPv4, "", "0.0.0.0"},
        {kIPv4, "1.2.3.4.5", "1.2.3.4"},
        {kIPv4, "19216.8", "192.8.0.0"}, // a part cut to its field
        {kMac, "0:1a:2b:3c::ff", "00:1a:2b:3c:00:ff"},
        {kMac, "5", "05:00:00:00:00:00"},
    };
    // Each text goes in by both ways, as the caption at creation and by message. The second
    // control starts with other contents, so a field that the new text fails to overwrite would
    // show.
    for (const Case& c : cases) {
        const HWND created = MakeIP(c.mode, c.set);
        EXPECT_EQ(Text(created), c.get) << "created with " << c.set;
        const HWND set = MakeIP(c.mode, "9.9.9.9");
        EXPECT_EQ(SendMessage(set, WMSG_SET_TEXT, 0, reinterpret_cast<LPARAM>(c.set)), 0);
        EXPECT_EQ(Text(set), c.get) << "set to " << c.set;
        EXPECT_EQ(SendMessage(set, WMSG_GET_TEXT, 0, reinterpret_cast<LPARAM>(nullptr)), 0);
        DestroyWindow(created);
        DestroyWindow(set);
    }
    const HWND ip = MakeIP(kIPv4, "192.168.1.64");
    EXPECT_EQ(SendMessage(ip, WMSG_SET_TEXT, 0, 0), -1);
    // A caller's smaller buffer gets what fits and its zero byte.
    EXPECT_EQ(Text(ip, 8), "192.168");
    // The result counts the characters without the zero byte, 7 for a buffer of 8. The temporary
    // string lives until the end of the whole expression, so its buffer is valid during the call.
    EXPECT_EQ(
        SendMessage(ip, WMSG_GET_TEXT, 8, reinterpret_cast<LPARAM>(std::string(8, 'x').data())), 7);
}

TEST_F(IPEditTest, TheFieldsAreLaidOutWithTheirSeparators) {
    const HWND ip = MakeIP(kIPv4, "10.0.0.1");
    const IPEditState* s = ControlState<IPEditState>(ip);
    ASSERT_NE(s, nullptr);
    // Fields and separators alternate in children: field k is at 2 * k and the separator after it
    // at 2 * k + 1. IPv4 has four fields and three separators, so 7 windows, and their ids follow
    // the same order.
    for (int i = 0; i < 7; ++i) {
        ASSERT_TRUE(IsWindow(s->children[i]));
        EXPECT_EQ(GetDlgCtrlID(s->children[i]), IPEDIT_FIRST_CHILD_ID + i);
    }
    EXPECT_EQ(s->children[7], HWND(0));
    EXPECT_STREQ(GetWindowCaption(s->children[1]), ".");
    // Equal cells across the width, the spare pixels shared by both ends.
    const int width = kRect.right - kRect.left;
    const int cell = s->fieldRects[0].right - s->fieldRects[0].left;
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(s->fieldRects[k].right - s->fieldRects[k].left, cell) << "field " << k;
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(s->separatorRects[k].left, s->fieldRects[k].right);
        EXPECT_EQ(s->fieldRects[k + 1].left, s->separatorRects[k].right);
    }
    const int before = s->fieldRects[0].left, after = width - s->fieldRects[3].right;
    EXPECT_GE(before, 4) << "inside the frame";
    EXPECT_LE(std::abs(before - after), 1);
    // The 4 pixels at each end belong to the frame and are not spare. With 3 pixels left over, the
    // ends would be 5 and 6 wide, which is why the check above allows a difference of 1.
    EXPECT_LT(before + after - 2 * 4, 4) << "less than a pixel a cell is spare";
    EXPECT_EQ(SendMessage(ip, IPEDIT_GET_LAST_FIELD, 0, 0), static_cast<LRESULT>(s->children[6]));
    EXPECT_EQ(SendMessage(s->children[0], EDIT_GET_LIMIT, 0, 0), 3);

    const HWND flat = MakeIP(kMac | IPEDIT_STYLE_FLAT, "", RECT{40, 90, 320, 120});
    const IPEditState* f = ControlState<IPEditState>(flat);
    EXPECT_EQ(f->fieldRects[0].left, 0) << "a flat bar reaches both edges";
    // Field rectangles are relative to the control, so the right edge is its width, 280, and not
    // 320.
    EXPECT_EQ(f->fieldRects[5].right, 320 - 40);
    // Six MAC fields and five separators make 11 children. The last field is at 10 and the last
    // separator at 9.
    EXPECT_TRUE(IsWindow(f->children[10]));
    EXPECT_STREQ(GetWindowCaption(f->children[9]), ":");
    EXPECT_EQ(SendMessage(f->children[4], EDIT_GET_LIMIT, 0, 0), 2);

    // With this mode value the window is still created but has no fields, so there is no last
    // field to return and the text is empty.
    const HWND none = MakeIP(0x3);
    EXPECT_EQ(SendMessage(none, IPEDIT_GET_LAST_FIELD, 0, 0), -1);
    EXPECT_EQ(Text(none), "");
}

TEST_F(IPEditTest, TypingFillsTheFieldsAndStepsOn) {
    // In "1921" the third digit fills the first field, and the last 1 lands in the second. In
    // "12.\b5" the dot steps to the empty second field, Backspace returns to the first, and 5
    // replaces its 12. A colon does not step on in a MAC address: in "1:2" it is dropped and both
    // digits share the first field.
    struct Case {
        DWORD mode;
        const char* typed;
        const char* text;
    } cases[] = {
        {kIPv4, "1921", "192.1.0.0"},        // a full field steps on
        {kIPv4, "1.2 3", "1.2.3.0"},         // "." and Space step on
        {kIPv4, "..5", "5.0.0.0"},           // not from an empty field
        {kIPv4, "12.\b5", "5.0.0.0"},        // back from an empty field, whole text replaced
        {kIPv4, "1.2.3.4.5", "1.2.3.45"},    // the last field stays
        {kIPv4, "a1b", "1.0.0.0"},           // letters dropped
        {kMac, "1g2A", "12:0a:00:00:00:00"}, // "g" dropped, "A" lower case
        {kMac, "abcdef012345", "ab:cd:ef:01:23:45"},
        {kMac, "1:2", "12:00:00:00:00:00"},
    };
    for (const Case& c : cases) {
        // A new, empty control for each case, so fields the keys never reach read as 0.
        const HWND ip = MakeIP(c.mode);
        StartEditing(ip);
        Type(ip, c.typed);
        EXPECT_EQ(Text(ip), c.text) << "typed " << c.typed;
        DestroyWindow(ip);
    }
}

TEST_F(IPEditTest, ArrowsWalkBetweenTheFields) {
    const HWND ip = MakeIP(kIPv4, "1.22.3.44");
    StartEditing(ip);
    EXPECT_EQ(IPEditCurrent(ip), 0);
    // Left at the start of the first field does nothing.
    SendMessage(ip, WMSG_KEY_DOWN, SCANCODE_CURSORBLOCKLEFT, 0);
    EXPECT_EQ(IPEditCurrent(ip), 0);
    struct Step {
        int key;
        int field;    // current field afterwards
        int caretPos; // in that field
    } steps[] = {
        {SCANCODE_CURSORBLOCKRIGHT, 0, 1}, {SCANCODE_CURSORBLOCKRIGHT, 1, 0},
        {SCANCODE_CURSORBLOCKRIGHT, 1, 1}, {SCANCODE_CURSORBLOCKLEFT, 1, 0},
        {SCANCODE_CURSORBLOCKLEFT, 0, 1},  {SCANCODE_CURSORBLOCKUP, 0, 1},
        {SCANCODE_CURSORBLOCKDOWN, 0, 1},  {SCANCODE_END, 0, 1},
    };
    // The first field holds one digit, so the first Right moves behind it and the second enters
    // field 1 at position 0. Going back, Left from position 0 enters field 0 at its end, position
    // 1. Up, Down and End then change nothing. IPEditCurrent gives an index into children, hence 2
    // * field.
    for (const Step& st : steps) {
        SendMessage(ip, WMSG_KEY_DOWN, static_cast<WPARAM>(st.key), 0);
        EXPECT_EQ(IPEditCurrent(ip), 2 * st.field) << "key " << st.key;
        EXPECT_EQ(SendMessage(ip, EDIT_GET_CARET_POS, 0, 0), st.caretPos) << "key " << st.key;
    }
    // Right at the end of the last field does nothing.
    SendMessage(ip, WMSG_STEP_FIELD, 0, 1);
    SendMessage(ip, WMSG_STEP_FIELD, 0, 1);
    SendMessage(ip, WMSG_STEP_FIELD, 0, 1);
    // The walk ended in field 0, so the three steps lead to field 3, which is child 6. End puts
    // the caret behind "44", at position 2.
    SendMessage(ip, WMSG_KEY_DOWN, SCANCODE_END, 0);
    SendMessage(ip, WMSG_KEY_DOWN, SCANCODE_CURSORBLOCKRIGHT, 0);
    EXPECT_EQ(IPEditCurrent(ip), 6);
    EXPECT_EQ(SendMessage(ip, EDIT_GET_CARET_POS, 0, 0), 2);
    // Digit keys type into the current field; Esc ends editing.
    SendMessage(ip, WMSG_KEY_DOWN, SCANCODE_BACKSPACE, 0);
    // The digit keys have consecutive scancodes, so this is the 7. Backspace has cut 44 to 4, and
    // the key makes it 47.
    SendMessage(ip, WMSG_KEY_DOWN, SCANCODE_1 + 6, 0);
    EXPECT_EQ(Text(ip), "1.22.3.47");
    SendMessage(ip, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
    EXPECT_EQ(SendMessage(ip, WMSG_GET_DLG_CODE, 0, 0), EDIT_DLG_CODE_IDLE);
    SendMessage(ip, WMSG_KEY_DOWN, SCANCODE_1, 0);
    EXPECT_EQ(Text(ip), "1.22.3.47") << "no typing outside editing";
}

TEST_F(IPEditTest, MacKeysTypeHexadecimalLetters) {
    const HWND ip = MakeIP(kMac);
    StartEditing(ip);
    // The six letters fill three fields of two digits each, the q is dropped, and the 1 stands
    // alone in the fourth field, which reads as 01.
    for (int key : {30, 48, 46, 32, 18, 33, 16 /* q */, SCANCODE_1})
        SendMessage(ip, WMSG_KEY_DOWN, static_cast<WPARAM>(key), 0);
    EXPECT_EQ(Text(ip), "ab:cd:ef:01:00:00");
    // Removes that single 1. The emptied field reads as 00.
    SendMessage(ip, WMSG_KEY_DOWN, SCANCODE_BACKSPACE, 0);
    EXPECT_EQ(Text(ip), "ab:cd:ef:00:00:00");
}

// The fields correct a value outside their range when they paint (the edit's
// own rule, tested with the edit); here: which range each field is given.
TEST_F(IPEditTest, TheFirstNumberTakesTheHostRangeAsTheStyleSays) {
    // The range 1 to 223 applies only if the host bit stands alone. Adding the flat style or 0x40
    // to it brings back 0 to 255.
    struct Case {
        DWORD style;
        int min, max;
    } cases[] = {
        {kIPv4, 0, 255},
        {kIPv4 | IPEDIT_STYLE_FIRST_HOST_A, 1, 223},
        {kIPv4 | IPEDIT_STYLE_FIRST_HOST_B, 1, 223},
        {kIPv4 | IPEDIT_STYLE_FIRST_HOST_A | IPEDIT_STYLE_FLAT, 0, 255}, // 0x30: not alone
        {kIPv4 | IPEDIT_STYLE_FIRST_HOST_A | 0x40, 0, 255},
    };
    for (const Case& c : cases) {
        const HWND ip = MakeIP(c.style, "10.1.2.3");
        const IPEditState* s = ControlState<IPEditState>(ip);
        EXPECT_EQ(EditOf(s->children[0])->minValue, c.min) << std::hex << c.style;
        EXPECT_EQ(EditOf(s->children[0])->maxValue, c.max) << std::hex << c.style;
        // The even children after the first are the other three number fields, whose range doesn't
        // depend on the style.
        for (int i = 2; i < 7; i += 2) {
            EXPECT_EQ(EditOf(s->children[i])->minValue, 0);
            EXPECT_EQ(EditOf(s->children[i])->maxValue, 255);
        }
        DestroyWindow(ip);
    }
    // A MAC field gets -1 as its maximum, where an IPv4 field has a number.
    const HWND mac = MakeIP(kMac, "00:11");
    EXPECT_EQ(EditOf(ControlState<IPEditState>(mac)->children[0])->maxValue, -1);
}

TEST_F(IPEditTest, FieldNotificationsReachTheParentAsTheStyleSays) {
    for (DWORD style : {kIPv4, kIPv4 | IPEDIT_STYLE_NOTIFY}) {
        const HWND ip = MakeIP(style, "1.2.3.4");
        StartEditing(ip);
        // Starting to edit sends an Enter too. Clearing here leaves only what the three actions
        // below cause.
        Commands().clear();
        Type(ip, "5");
        const HWND field0 = ControlState<IPEditState>(ip)->children[0];
        // The double click goes to the field's own window, so the note can reach the page only if
        // the control passes it on.
        SendMessage(field0, WMSG_LBUTTON_DBLCLK, 0, 0);
        SendMessage(ip, WMSG_KEY_DOWN, SCANCODE_ENTER, 0);
        Pump();
        // Typing and double clicks are reported only with the notify style, while Enter is
        // reported once either way.
        const int notify = (style & IPEDIT_STYLE_NOTIFY) ? 1 : 0;
        EXPECT_EQ(CodesCount(IPEDIT_NOTE_TYPED), notify);
        EXPECT_EQ(CodesCount(IPEDIT_NOTE_DBLCLK), notify);
        EXPECT_EQ(CodesCount(EDIT_NOTE_ENTER), 1);
        EXPECT_EQ(CodesCount(EDIT_NOTE_CHANGED), 0) << "the fields' changes stay inside";
        DestroyWindow(ip);
    }
}

TEST_F(IPEditTest, AClickPicksTheFieldUnderThePointer) {
    const HWND ip = MakeIP(kIPv4, "10.20.30.40");
    Pump();
    const IPEditState* s = ControlState<IPEditState>(ip);
    struct Case {
        int x;     // in the control
        int field; // current afterwards
    } cases[] = {
        {s->fieldRects[2].left + 2, 2},
        {s->separatorRects[0].left + 1, 1}, // a separator gives the field after it
        {s->fieldRects[3].right - 2, 3},
        {s->fieldRects[0].left + 1, 0},
    };
    // No two neighbouring cases share a field, so a click that moved nothing would be noticed.
    for (const Case& c : cases) {
        Commands().clear();
        const int x = kRect.left + c.x, y = kRect.top + 10;
        Button(true, x, y);
        Button(false, x, y);
        EXPECT_EQ(IPEditCurrent(ip), 2 * c.field) << "x " << c.x;
        // Focus has two levels: the main window's focus child is the control, and the control's
        // own is the field.
        EXPECT_EQ(GetFocusChild(ip), s->children[2 * c.field]);
        EXPECT_EQ(GetFocusChild(main_), ip);
        // A press and release together give one note, and it comes without the notify style.
        EXPECT_EQ(CodesCount(IPEDIT_NOTE_CLICKED), 1);
    }
    EXPECT_EQ(SendMessage(ip, WMSG_QUERY_INPUT_KIND, 0, 0), EDIT_INPUT_TEXT);
    const HWND ro = MakeIP(kIPv4 | IPEDIT_STYLE_READ_ONLY, "1.2.3.4", RECT{40, 90, 260, 120});
    EXPECT_EQ(SendMessage(ro, WMSG_QUERY_INPUT_KIND, 0, 0), EDIT_INPUT_READ_ONLY);
}

// What a network page shows: framed address fields, one focused, a flat MAC
// bar and a disabled field.
TEST_F(IPEditTest, GoldenFields) {
    MakeIP(kIPv4, "192.168.1.64", RECT{20, 20, 240, 50});
    const HWND focused = MakeIP(kIPv4, "255.255.255.0", RECT{20, 60, 240, 90});
    MakeIP(kMac | IPEDIT_STYLE_FLAT, "00:1a:2b:3c:4d:5e", RECT{20, 100, 300, 130});
    MakeIP(kIPv4 | WSTYLE_DISABLED, "8.8.8.8", RECT{20, 140, 240, 170});
    SetFocusChild(focused);
    Pump();
    // The caret belongs to the field's window, not to the control. It blinks, so it is hidden to
    // keep the picture the same in every run, and the second Pump lets the screen settle before
    // the comparison.
    HideCaret(ControlState<IPEditState>(focused)->children[0]);
    Pump();
    const POINT at = ScreenPoint(0, 0);
    ov_test::ExpectMatchesGolden("ipedit_fields", ScreenSurface,
                                 RECT{at.x, at.y, at.x + 320, at.y + 190});
}

} // namespace
