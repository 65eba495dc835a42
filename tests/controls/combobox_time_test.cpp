// Time fields of the combo box: stepping the field under the caret with wrap
// and the hour-24 rule, giving a typed text to the spinner, the field
// messages, keys, the drop-down spinner and its picture.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "controls_fixture.h"
#include "gui/controls/combobox/combobox_time_text.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/spintime.h"

namespace {

using controls_test::ControlsTest;

// A spinner record of `kind` with the separators its field count gives and
// these field ranges.
SpinTimeData Spinner(int kind, std::vector<std::pair<int, int>> ranges) {
    SpinTimeData d{};
    d.separator_kind = kind;
    std::snprintf(d.separators, sizeof d.separators, "%s",
                  kind == 3   ? ":-:"
                  : kind == 2 ? "::"
                              : ":");
    d.field_count = static_cast<int>(ranges.size());
    for (size_t i = 0; i < ranges.size(); ++i) {
        d.fields[i].min_value = ranges[i].first;
        d.fields[i].max_value = ranges[i].second;
        std::snprintf(d.fields[i].format, sizeof d.fields[i].format, "%%02d");
        std::snprintf(d.fields[i].text, sizeof d.fields[i].text, "0");
    }
    return d;
}

TEST(ComboTimeText, TheFieldUnderTheCaretStepsWithWrapAndTheHour24Rule) {
    struct Case {
        int kind;
        const char* text;
        int caret;
        bool up;
        const char* stepped; // nullptr: no step, the text unchanged
    } cases[] = {
        {1, "10:59", 4, true, "10:00"},        // minutes wrap forward
        {1, "10:59", 2, true, "11:59"},        // the separator's index is the hour's
        {1, "00:30", 0, false, "23:30"},       // hours wrap back
        {1, "10:59", -1, true, "10:00"},       // a negative caret picks the second field
        {1, "7:5", 3, true, "07:06"},          // rebuilt as two digits each
        {2, "23:59:59", 7, true, "23:59:00"},  // seconds wrap
        {2, "23:15:30", 1, true, "24:00:00"},  // hour 24 clears minutes and seconds
        {2, "00:15:30", 0, false, "24:00:00"}, //
        {2, "10:15", 1, true, nullptr},        // a missing separator ends the step
        {3, "08:30-17:45", 10, true, "08:30-17:46"},
        {3, "08:30-23:45", 7, true, "08:30-24:00"},
        {3, "23:30-17:45", 0, true, "24:00-17:45"},
        {3, "08:30-17:59", 3, false, "08:29-17:59"},
        {3, "08:30", 0, true, nullptr},
        {4, "08:30", 0, true, nullptr}, // no such kind
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " caret " << c.caret);
        const SpinTimeData d = c.kind == 1   ? Spinner(1, {{0, 23}, {0, 59}})
                               : c.kind == 2 ? Spinner(2, {{0, 24}, {0, 59}, {0, 59}})
                               : c.kind == 3 ? Spinner(3, {{0, 24}, {0, 59}, {0, 24}, {0, 59}})
                                             : Spinner(4, {{0, 23}});
        char text[kComboTimeBytes];
        std::snprintf(text, sizeof text, "%s", c.text);
        EXPECT_EQ(StepComboTimeField(text, sizeof text, c.caret, c.up, d), c.stepped != nullptr);
        EXPECT_STREQ(text, c.stepped ? c.stepped : c.text);
    }
}

TEST(ComboTimeText, ATypedTimeIsKeptWithinTheFieldRanges) {
    struct Case {
        int kind;
        const char* text;
        std::vector<std::string> fields; // the spinner's texts afterwards
        std::vector<int> maxima;
    } cases[] = {
        {2, "12:34:56", {"12", "34", "56"}, {24, 59, 59}},
        {2, "25:61:99", {"24", "00", "00"}, {24, 0, 0}}, // hour 24: nothing after it
        {2, "24:30:10", {"24", "00", "00"}, {24, 0, 0}},
        {2, "9:5:1", {"9", "5", "1"}, {24, 59, 59}},   // parts in range kept as typed
        {2, "10:20", {"10", "20", "0"}, {24, 59, 59}}, // as far as the text goes
        {3, "08:30-24:15", {"08", "30", "24", "00"}, {24, 59, 24, 0}},
        {1, "ab:07", {"00", "07"}, {23, 59}}, // no number: printed as the value 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SpinTimeData d = c.kind == 1   ? Spinner(1, {{0, 23}, {0, 59}})
                         : c.kind == 2 ? Spinner(2, {{0, 24}, {0, 59}, {0, 59}})
                                       : Spinner(3, {{0, 24}, {0, 59}, {0, 24}, {0, 59}});
        CommitComboTime(c.text, &d);
        for (size_t i = 0; i < c.fields.size(); ++i) {
            EXPECT_EQ(d.fields[i].text, c.fields[i]) << i;
            EXPECT_EQ(d.fields[i].max_value, c.maxima[i]) << i;
        }
    }
    // A value below the minimum also becomes the maximum.
    SpinTimeData d = Spinner(1, {{8, 20}, {0, 59}});
    CommitComboTime("07:00", &d);
    EXPECT_STREQ(d.fields[0].text, "20");
    SpinTimeData other = Spinner(5, {{0, 23}});
    CommitComboTime("07", &other);
    EXPECT_STREQ(other.fields[0].text, "0");
}

constexpr int kId = 61;
constexpr RECT kTimeRect = {40, 40, 200, 70};

class ComboTimeTest : public ControlsTest {
  protected:
    HWND MakeTime(DWORD style = COMBO_STYLE_NOTIFY, RECT rc = kTimeRect) {
        const HWND h = Make(COMBOBOX_CLASS_NAME, "", COMBO_MODE_TIME | style, kId, rc);
        EXPECT_NE(h, HWND_INVALID);
        CodesOf(h);
        return h;
    }
    // A time field of hours, minutes and seconds, as pages set them up.
    HWND MakeClock(DWORD style = COMBO_STYLE_NOTIFY) {
        const HWND h = MakeTime(style);
        EXPECT_EQ(Send(h, COMBO_SET_FIELD_COUNT, 3), 1);
        Send(h, COMBO_SET_FIELD1_RANGE, 0, 23);
        Send(h, COMBO_SET_FIELD2_RANGE, 0, 59);
        Send(h, COMBO_SET_FIELD3_RANGE, 0, 59);
        CodesOf(h);
        return h;
    }
    static LRESULT Send(HWND h, int message, WPARAM w = 0, LPARAM l = 0) {
        return SendMessage(h, message, w, l);
    }
    static constexpr auto Field = controls_test::ComboFieldText;
    static constexpr auto Edit = controls_test::ComboEditOf;
    static constexpr auto Spinner = controls_test::ComboDropOf;
    static void PressButton(HWND h) {
        RECT rc{};
        GetClientRect(h, &rc);
        Send(h, WMSG_LBUTTON_DOWN, 0,
             static_cast<LPARAM>(((rc.bottom / 2) << 16) | (rc.right - 5)));
    }
    // Typing starts, the edit gets text; typing ends with key unless 0.
    static void Type(HWND h, const char* text, int endKey = SCANCODE_ENTER) {
        Send(h, WMSG_KEY_DOWN, SCANCODE_ENTER);
        Send(Edit(h), WMSG_SET_TEXT, 0, reinterpret_cast<LPARAM>(text));
        if (endKey) Send(h, WMSG_KEY_DOWN, static_cast<WPARAM>(endKey));
    }
};

TEST_F(ComboTimeTest, FieldMessagesKeepValuesWithinTheirRanges) {
    const HWND h = MakeClock();
    EXPECT_EQ(Field(h), "00:00:00");
    struct Case {
        WPARAM field;
        LPARAM value;
        LRESULT answer;
        const char* shown;
    } cases[] = {
        {1, 13, 1, "13:00:00"},  {2, 75, 1, "13:59:00"},  // above the range: the maximum
        {3, 100, 1, "13:59:59"}, {3, 101, 0, "13:59:59"}, // above 100: refused
        {2, 7, 1, "13:07:59"},   {0, 5, 0, "13:07:59"},   // no field 0
        {4, 5, 0, "13:07:59"},   {5, 5, 0, "13:07:59"},   // beyond the field count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "field " << c.field << " value " << c.value);
        EXPECT_EQ(Send(h, COMBO_SET_FIELD, c.field, c.value), c.answer);
        EXPECT_EQ(Field(h), c.shown);
    }
    EXPECT_EQ(Send(h, COMBO_GET_FIELD, 1), 13);
    EXPECT_EQ(Send(h, COMBO_GET_FIELD, 2), 7);
    EXPECT_EQ(Send(h, COMBO_GET_FIELD, 4), 0);
    // A narrower range pulls the value into it; a reversed one is refused.
    EXPECT_EQ(Send(h, COMBO_SET_FIELD2_RANGE, 10, 20), 0);
    EXPECT_EQ(Field(h), "13:10:59");
    Send(h, COMBO_SET_FIELD1_RANGE, 15, 10);
    EXPECT_EQ(Send(h, COMBO_GET_FIELD, 1), 13);
    EXPECT_EQ(Send(h, COMBO_SET_FIELD_COUNT, 5), 0);
    EXPECT_EQ(Send(h, COMBO_SET_FIELD_COUNT, 0), 0);
    // Four fields read as a start and an end time.
    EXPECT_EQ(Send(h, COMBO_SET_FIELD_COUNT, 4), 1);
    EXPECT_STREQ(GetSpinTimeData(Spinner(h))->separators, ":-:");
}

TEST_F(ComboTimeTest, FieldMessagesAnswerZeroWithoutASpinner) {
    const HWND list = Make(COMBOBOX_CLASS_NAME, "", COMBO_MODE_DROPDOWN, kId, kTimeRect);
    EXPECT_EQ(Send(list, COMBO_SET_FIELD_COUNT, 3), 0);
    EXPECT_EQ(Send(list, COMBO_SET_FIELD, 1, 5), 0);
    EXPECT_EQ(Send(list, COMBO_GET_FIELD, 1), 0);
}

TEST_F(ComboTimeTest, TypedTimesAreKeptWithinRangeAndUpDownStepTheFieldUnderTheCaret) {
    const HWND h = MakeClock();
    Type(h, "25:61:07");
    EXPECT_EQ(Field(h), "23:59:07");
    EXPECT_TRUE(GetWindowStyle(Edit(h)) & EDIT_STYLE_READ_ONLY);
    EXPECT_EQ(GetComboDlgCode(), COMBO_DLG_CODE_IDLE);
    EXPECT_EQ(CodesOf(h).front(), COMBO_NOTE_CHANGED); // Enter starts typing

    struct Case {
        const char* text;
        int caret, key;
        const char* shown;
    } cases[] = {
        {"10:59:00", 4, SCANCODE_CURSORBLOCKUP, "10:00:00"},
        {"10:59:00", 1, SCANCODE_CURSORBLOCKDOWN, "09:59:00"},
        {"00:00:00", 0, SCANCODE_CURSORBLOCKDOWN, "23:00:00"},
        {"10:20:59", 8, SCANCODE_CURSORBLOCKUP, "10:20:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " caret " << c.caret);
        Type(h, c.text, 0);
        EXPECT_EQ(GetComboDlgCode(), COMBO_DLG_CODE_FIELD_KEYS);
        Send(Edit(h), EDIT_SET_CARET_POS, 0, c.caret);
        CodesOf(h);
        Send(h, WMSG_KEY_DOWN, static_cast<WPARAM>(c.key));
        EXPECT_EQ(Field(h), c.shown);
        EXPECT_EQ(Send(Edit(h), EDIT_GET_CARET_POS), c.caret);
        EXPECT_EQ(CodesOf(h), std::vector<int>{COMBO_NOTE_CHANGED});
        Send(h, WMSG_KEY_DOWN, SCANCODE_ESCAPE);
    }
}

TEST_F(ComboTimeTest, AnHourOf24LeavesNoMinutes) {
    const HWND h = MakeTime();
    Send(h, COMBO_SET_FIELD_COUNT, 3);
    Send(h, COMBO_SET_FIELD1_RANGE, 0, 24);
    Type(h, "24:30:15");
    EXPECT_EQ(Field(h), "24:00:00");
    Type(h, "24:00:00", 0);
    Send(Edit(h), EDIT_SET_CARET_POS, 0, 0);
    Send(h, WMSG_KEY_DOWN, SCANCODE_CURSORBLOCKDOWN);
    EXPECT_EQ(Field(h), "23:00:00");
    Send(Edit(h), EDIT_SET_CARET_POS, 0, 4);
    Send(h, WMSG_KEY_DOWN, SCANCODE_CURSORBLOCKUP);
    EXPECT_EQ(Field(h), "23:01:00");
}

TEST_F(ComboTimeTest, APressDropsTheSpinnerAndASecondOneWritesItsTime) {
    const HWND h = MakeClock();
    Send(h, COMBO_SET_FIELD, 1, 8);
    const HWND spinner = Spinner(h);
    ASSERT_NE(spinner, HWND(0));
    EXPECT_EQ(GetDlgCtrlID(spinner), COMBO_SPINNER_ID);
    EXPECT_FALSE(IsWindowVisible(spinner));
    PressButton(h);
    EXPECT_TRUE(IsWindowVisible(spinner));
    // Below the field, at least 300 wide on a main output.
    RECT field{}, drop{};
    GetWindowRect(h, &field);
    GetWindowRect(spinner, &drop);
    EXPECT_EQ(drop.top, field.bottom - field.top + 2); // in the combo box's coordinates
    EXPECT_EQ(drop.right - drop.left, 300);
    EXPECT_EQ(drop.bottom - drop.top, 40);
    // The spinner steps its own field; the combo box's field follows on close.
    const SpinTimeField& hours = GetSpinTimeData(spinner)->fields[0];
    const auto centre = [](const RECT& r) {
        return static_cast<LPARAM>((((r.top + r.bottom) / 2) << 16) | ((r.left + r.right) / 2));
    };
    Send(spinner, WMSG_MOUSE_MOVE, 0, centre(hours.up_rect));
    Send(spinner, WMSG_LBUTTON_DOWN, 0, centre(hours.up_rect));
    Send(spinner, WMSG_LBUTTON_UP, 0, centre(hours.up_rect));
    EXPECT_EQ(Field(h), "08:00:00");
    EXPECT_EQ(CodesOf(h), std::vector<int>{COMBO_NOTE_CHANGED});
    PressButton(h);
    EXPECT_FALSE(IsWindowVisible(spinner));
    EXPECT_EQ(Field(h), "09:00:00");
    // Esc on an open spinner forgets what was stepped in it.
    PressButton(h);
    Send(spinner, WMSG_MOUSE_MOVE, 0, centre(hours.up_rect));
    Send(spinner, WMSG_LBUTTON_DOWN, 0, centre(hours.up_rect));
    Send(h, WMSG_KEY_DOWN, SCANCODE_ESCAPE);
    EXPECT_FALSE(IsWindowVisible(spinner));
    EXPECT_STREQ(hours.text, "09");
    EXPECT_EQ(Field(h), "09:00:00");
}

// A click elsewhere closes the open spinner: the window system takes it off
// the screen and tells the combo box, which shows the time stepped in it at
// once and says the drop-down closed; the next press on the button opens
// it again. With the field holding the focus and without.
TEST_F(ComboTimeTest, AClickElsewhereClosesTheSpinnerAndShowsItsTime) {
    for (const bool focused : {true, false}) {
        SCOPED_TRACE(focused ? "focused" : "not focused");
        const HWND h = MakeClock();
        if (focused) SetFocusChild(h);
        RECT rc{};
        GetClientRect(h, &rc);
        const int bx = kTimeRect.left + rc.right - 5, by = kTimeRect.top + rc.bottom / 2;
        const auto click = [&](int x, int y) {
            MoveTo(x, y);
            Button(true, x, y);
            Button(false, x, y);
        };
        // Through the pointer, as a user does it: the button, an hour up, then
        // a place of the window far from the field.
        click(bx, by);
        const HWND spinner = Spinner(h);
        ASSERT_TRUE(IsWindowVisible(spinner));
        RECT drop{};
        GetWindowRect(spinner, &drop);
        const RECT& up = GetSpinTimeData(spinner)->fields[0].up_rect;
        click(kTimeRect.left + drop.left + (up.left + up.right) / 2,
              kTimeRect.top + drop.top + (up.top + up.bottom) / 2);
        CodesOf(h);
        click(500, 400);
        EXPECT_FALSE(IsWindowVisible(spinner));
        const std::vector<int> codes = CodesOf(h);
        EXPECT_NE(std::find(codes.begin(), codes.end(), COMBO_NOTE_CLOSEUP), codes.end())
            << "the combo box did not hear its spinner close";
        EXPECT_EQ(Field(h), "01:00:00");
        click(bx, by);
        EXPECT_TRUE(IsWindowVisible(spinner)) << "the next press did not open it again";
        click(500, 400);
        DestroyWindow(h);
        Pump();
    }
}

TEST_F(ComboTimeTest, TheSpinnerOpensAboveAFieldAtTheScreensBottom) {
    int x = 0, y = 0;
    ScreenToClient(main_, &x, &y);
    const int bottom = g_rcScr.bottom + y; // the screen's bottom in client coordinates
    const HWND h = MakeTime(0, RECT{40, bottom - 40, 200, bottom - 10});
    Send(h, COMBO_SET_FIELD_COUNT, 2);
    PressButton(h);
    RECT field{}, drop{};
    GetWindowRect(h, &field);
    GetWindowRect(Spinner(h), &drop);
    EXPECT_EQ(drop.bottom, -2); // in the combo box's coordinates
    EXPECT_EQ(drop.top, -42);
}

TEST_F(ComboTimeTest, PictureOfATimeFieldWithItsSpinnerDropped) {
    const HWND h = MakeClock();
    Send(h, COMBO_SET_FIELD, 1, 8);
    Send(h, COMBO_SET_FIELD, 2, 30);
    PressButton(h);
    CompareGolden("combobox_time_dropped", RECT{30, 30, 350, 120});
}

} // namespace
