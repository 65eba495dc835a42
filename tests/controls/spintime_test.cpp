// The time spinner: stepping with wrap by arrows, held arrows and the wheel,
// the joined text it writes into its combo box's field, the notification on
// the combo box's behalf, the layout's shrinking and its picture.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "controls_fixture.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/spintime.h"

namespace {

using controls_test::ControlsTest;

// Exercises a time spinner whose parent is a combo box. MakeSpinner creates both, writes ranges
// and texts straight into the spinner's data and sends a size change to lay the fields out; tests
// then aim mouse and wheel messages at the resulting rectangles. A step shows up in a field's
// text, in the joined text in the combo box's field, and as a notification in the combo box's
// name. Tests that build several spinners destroy the combo box at the end of each round.
constexpr int kComboId = 44;
constexpr RECT kSpinner = {0, 40, 300, 80}; // in the combo box

class SpinTimeTest : public ControlsTest {
  protected:
    // A spinner dropping from a combo box, with fields of these ranges and texts.
    HWND MakeSpinner(std::vector<std::pair<int, const char*>> fields, DWORD comboStyle = 0,
                     DWORD style = 0) {
        // Made first, as the spinner needs it for a parent. It is kept in a member so that Field
        // and the tests can reach it later.
        combo_ = Make(COMBOBOX_CLASS_NAME, "", COMBO_MODE_DROPDOWN | comboStyle, kComboId,
                      RECT{40, 40, 340, 70});
        const HWND h =
            CreateWindowEx(SPINTIME_CLASS_NAME, "", WSTYLE_VISIBLE | style, WEXSTYLE_LAYERED, 103,
                           kSpinner.left, kSpinner.top, 300, 40, combo_, 0);
        EXPECT_NE(h, HWND_INVALID);
        SpinTimeData* d = GetSpinTimeData(h);
        EXPECT_NE(d, nullptr);
        // The fields are changed behind the control's back, so the size change sent below is
        // needed to lay out rectangles for the new count. Without it, clicks would aim at places
        // that don't belong to these fields.
        d->field_count = static_cast<int>(fields.size());
        for (size_t i = 0; i < fields.size(); ++i) {
            d->fields[i].max_value = fields[i].first;
            snprintf(d->fields[i].text, sizeof d->fields[i].text, "%s", fields[i].second);
        }
        const RECT client = {0, 0, 300, 40};
        SendMessage(h, WMSG_SIZE_CHANGED, 0, reinterpret_cast<LPARAM>(&client));
        return h;
    }
    static LPARAM Centre(const RECT& r) {
        // Packs y into the high 16 bits and x into the low. For the rectangle 0, 0, 300, 40 that
        // is y 20 and x 150.
        return static_cast<LPARAM>((((r.top + r.bottom) / 2) << 16) | ((r.left + r.right) / 2));
    }
    // The pointer over a field's part, then the press and release.
    static void Click(HWND h, const RECT& r) {
        // The move comes first so that the spinner knows which part is under the pointer, and the
        // release ends the press so that it does not go on as a held arrow.
        SendMessage(h, WMSG_MOUSE_MOVE, 0, Centre(r));
        SendMessage(h, WMSG_LBUTTON_DOWN, 0, Centre(r));
        SendMessage(h, WMSG_LBUTTON_UP, 0, Centre(r));
    }
    static std::string Text(HWND h, int i) { return GetSpinTimeData(h)->fields[i].text; }
    std::string Field() {
        char buf[128] = {};
        SendMessage(combo_, WMSG_GET_TEXT, sizeof buf, reinterpret_cast<LPARAM>(buf));
        return buf;
    }
    HWND combo_ = HWND_INVALID;
};

TEST_F(SpinTimeTest, ArrowsAndTheWheelStepTheFieldUnderThePointerWithWrap) {
    const HWND h = MakeSpinner({{23, "23"}, {59, "59"}});
    // No style was passed in, so wrapping is there by default and the cases below rely on it.
    EXPECT_TRUE(GetWindowStyle(h) & SPINTIME_STYLE_WRAP);
    const SpinTimeData* d = GetSpinTimeData(h);
    struct Case {
        const char* what;
        int field;
        int message; // 0: a click on the up arrow, 1: on the down arrow
        const char* shown;
    } cases[] = {
        {"up from the top wraps", 0, 0, "00"},
        {"down from the bottom wraps", 0, 1, "23"},
        {"down", 0, 1, "22"},
        {"minutes up wraps", 1, 0, "00"},
        {"wheel A steps down", 1, WMSG_WHEEL_A, "59"},
        {"wheel B steps up", 1, WMSG_WHEEL_B, "00"},
    };
    // The rows build on each other. Field 0 goes 23, 00, 23, 22 and field 1 goes 59, 00, 59, 00.
    // Small values are padded to two digits.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SpinTimeField& f = d->fields[c.field];
        if (c.message == 0 || c.message == 1) {
            Click(h, c.message == 0 ? f.up_rect : f.down_rect);
        } else {
            // A notch acts on the field the pointer was last moved over, so the move has to come
            // before the wheel message.
            SendMessage(h, WMSG_MOUSE_MOVE, 0, Centre(f.box));
            SendMessage(h, c.message, 0, Centre(f.box));
        }
        EXPECT_EQ(Text(h, c.field), c.shown);
    }
    // A wheel notch with the pointer outside every field changes nothing.
    SendMessage(h, WMSG_MOUSE_MOVE, 0, static_cast<LPARAM>((39 << 16) | 299));
    // The corner at x 299, y 39 is inside the control but outside the boxes, so both texts must
    // keep the values the table left.
    SendMessage(h, WMSG_WHEEL_A, 0, static_cast<LPARAM>((39 << 16) | 299));
    EXPECT_EQ(Text(h, 0), "22");
    EXPECT_EQ(Text(h, 1), "00");
}

TEST_F(SpinTimeTest, TheJoinedTextTakesTheFieldCountsForm) {
    struct Case {
        std::vector<std::pair<int, const char*>> fields;
        const char* joined;
    } cases[] = {
        {{{23, "08"}}, "08"},
        {{{23, "08"}, {59, "30"}}, "08:30"},
        {{{23, "08"}, {59, "30"}, {59, "17"}}, "08:30:17"},
        {{{24, "08"}, {59, "30"}, {24, "17"}, {59, "45"}}, "08:30-17:45"},
    };
    // The number of fields alone decides the form: colons for up to three, and for four two times
    // with a dash between them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.joined);
        const HWND h = MakeSpinner(c.fields);
        SendMessage(h, SPINTIME_UPDATE, 0, 0);
        EXPECT_EQ(Field(), c.joined);
        DestroyWindow(combo_);
    }
}

TEST_F(SpinTimeTest, WideValuesAreCutToNineCharactersAndJoinedWithinBounds) {
    const HWND h = MakeSpinner({{1000000000, "999999999"}, {59, "0"}, {59, "0"}, {59, "0"}});
    SpinTimeData* d = GetSpinTimeData(h);
    d->fields[0].min_value = 0;
    const SpinTimeField& f = d->fields[0];
    // 999999999 plus 1 is still within the maximum, so it does not wrap; its last digit is cut and
    // 100000000 remains.
    Click(h, f.up_rect); // 1000000000 has ten digits
    EXPECT_EQ(Text(h, 0), "100000000");
    // Texts filled to their last byte, as a combo box may leave them, still
    // join into a bounded, terminated text.
    for (SpinTimeField& each : d->fields)
        std::fill(std::begin(each.text), std::end(each.text), '7');
    // Raised well above the expected length, so that any cut seen below comes from the joining and
    // not from the combo box's own limit.
    SendMessage(combo_, COMBO_LIMIT_TEXT, 200, 0);
    SendMessage(h, SPINTIME_UPDATE, 0, 0);
    const std::string joined = Field();
    // A text without a terminator gives at most 12 characters before its separator. Four of those
    // and three separators would make 51, so the bound of 47 means that the joined text is cut as
    // well.
    EXPECT_EQ(joined.substr(0, 13), std::string(12, '7') + ":");
    EXPECT_LE(joined.size(), 47u);
}

TEST_F(SpinTimeTest, ASteppedValueNotifiesForTheComboBoxOnlyWithItsNotifyStyle) {
    for (const DWORD style : {DWORD{COMBO_STYLE_NOTIFY}, DWORD{0}}) {
        // The style goes to the combo box and not to the spinner, since it is the combo box that
        // the notification speaks for.
        const HWND h = MakeSpinner({{23, "10"}}, style);
        // The result is dropped on purpose: only codes raised by the click are meant to be
        // compared.
        CodesOf(combo_);
        Click(h, GetSpinTimeData(h)->fields[0].up_rect);
        const std::vector<int> want =
            style ? std::vector<int>{COMBO_NOTE_CHANGED} : std::vector<int>{};
        EXPECT_EQ(CodesOf(combo_), want);
        // The value steps from 10 to 11 with or without the notify style; only the telling
        // differs.
        EXPECT_EQ(Text(h, 0), "11");
        DestroyWindow(combo_);
    }
}

TEST_F(SpinTimeTest, FieldsShrinkTogetherWhenTheControlIsNarrow) {
    const HWND h = MakeSpinner({{23, "08"}, {59, "30"}, {23, "17"}, {59, "45"}});
    const SpinTimeData* d = GetSpinTimeData(h);
    const auto width = [&](int i) { return d->fields[i].box.right - d->fields[i].box.left; };
    // 300 pixels cannot hold four fields of 120: all four shrink alike.
    EXPECT_LT(width(0), 120);
    EXPECT_EQ(width(0), width(3));
    const int gap = d->fields[1].box.left - d->fields[0].box.right;
    // The space left by the four boxes is divided into four equal shares, rounded down, although
    // only three gaps lie between them. Boxes 60 wide, for example, would leave 60 pixels and gaps
    // of 15.
    EXPECT_EQ(gap, (300 - 4 * width(0)) / 4);
    EXPECT_STREQ(d->separators, ":-:");
    EXPECT_EQ(d->separator_kind, 3);
    EXPECT_LE(d->fields[3].box.right, 300);
}

TEST_F(SpinTimeTest, PictureOfTwoFields) {
    for (const DWORD style : {DWORD{0}, DWORD{SPINTIME_STYLE_SIDES}}) {
        const HWND h = MakeSpinner({{23, "08"}, {59, "30"}}, 0, style);
        // Puts the pointer over the first up arrow, so the picture is taken with the mouse on that
        // arrow.
        SendMessage(h, WMSG_MOUSE_MOVE, 0, Centre(GetSpinTimeData(h)->fields[0].up_rect));
        // The combo box is at 40, 40 and the spinner 40 below its top, which puts the picture's
        // upper edge at 80.
        CompareGolden(style ? "spintime_sides" : "spintime_stacked", RECT{40, 80, 340, 120});
        DestroyWindow(combo_);
    }
}

} // namespace
