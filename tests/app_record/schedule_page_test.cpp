// The record menu's schedule page, opened through the record frame: on the
// simulated recorder (its writes fail) and over a recorder double that keeps
// every channel's schedules: the legend and drags by mouse messages, what
// Apply writes, and how the page looks.
#include "app/record/schedule_page.h"

#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "app/common/app_ids.h"
#include "app/common/captions.h"
#include "app/common/layout.h"
#include "app/common/property_sheet.h"
#include "app/core/event_hooks.h"
#include "app/record/record.h"
#include "app/record/schedule_records.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/propsheet.h"
#include "support/menu_frame_fixture.h"
#include "support/golden.h"
#include "support/page_check.h"

namespace dialogs_test {
namespace {

constexpr int kScheduleEntry = 0;

// A recorder that keeps the schedules it is given.
struct ScheduleDouble {
    std::map<int, week_schedule> week;
    std::map<int, holiday_schedule> holiday;
    std::map<int, capture_schedule> capture;
    std::set<int> written;
    std::set<int> unreadable; // week reads that fail
    static ScheduleDouble*& Current() {
        static ScheduleDouble* current = nullptr;
        return current;
    }
    ScheduleDouble() {
        Current() = this;
        schedule_source source{};
        source.read_week = [](int c, week_schedule* out) {
            *out = Current()->week[c];
            return Current()->unreadable.count(c) ? -1 : 0;
        };
        source.read_holiday = [](int c, holiday_schedule* out) {
            *out = Current()->holiday[c];
            return 0;
        };
        source.write_week = [](int c, week_schedule* in) {
            Current()->week[c] = *in;
            Current()->written.insert(c);
            return 0;
        };
        source.write_holiday = [](int c, holiday_schedule* in) {
            Current()->holiday[c] = *in;
            return 0;
        };
        source.read_capture = [](int c, capture_schedule* out) {
            *out = Current()->capture[c];
            return 0;
        };
        source.write_capture = [](int c, capture_schedule* in) {
            Current()->capture[c] = *in;
            return 0;
        };
        set_schedule_source(&source);
    }
    ~ScheduleDouble() {
        set_schedule_source(nullptr);
        Current() = nullptr;
    }
};

class SchedulePageTest : public frames_test::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        Use(frames_test::Recorder{.analog = 4, .ip = 8, .features = kFeatureCaptureSchedule});
        LogIn(frames_test::kAdmin);
    }
    // body gets the record tab.
    void WithTab(const std::function<void(HWND tab)>& body, int index = 0) {
        bool opened = false;
        ov_test::WithAreaPage(
            kRecordArea, kScheduleEntry, live_,
            [&](HWND window) {
                const HWND sheet = GetDlgItem(window, kPageSheetId);
                ASSERT_TRUE(IsWindow(sheet));
                if (index != 0) {
                    SendMessage(sheet, SHEET_SET_ACTIVE_INDEX, static_cast<WPARAM>(index), 0);
                    Pump();
                }
                const HWND tab = static_cast<HWND>(SendMessage(sheet, SHEET_GET_PAGE, index, 0));
                ASSERT_TRUE(IsWindow(tab));
                body(tab);
            },
            &opened);
        EXPECT_TRUE(opened);
    }
    static void Mouse(HWND tab, int message, POINT p) {
        SendMessage(tab, message, 0, MAKELPARAM(p.x, p.y));
    }
    // A control's rectangle in the tab's client area.
    static RECT Rect(HWND tab, intptr_t id) {
        RECT rc{};
        GetWindowRect(GetDlgItem(tab, id), &rc);
        return rc;
    }
    // The swatch of legend row i: left of the row's button.
    static POINT Swatch(HWND tab, intptr_t legendId, int row) {
        const RECT b = Rect(tab, legendId + row);
        return POINT{b.left - 12, (b.top + b.bottom) / 2};
    }
    // The middle of hour cell (hour, day) of the grid, found from the day
    // labels (left of the grid) and the grid's 24 columns right of them.
    static POINT Cell(HWND tab, int hour, int day) {
        const RECT label = Rect(tab, kScheduleDayLabelId + day);
        const ControlResource* r = layout_record(kScheduleSection, "rect_schedule");
        const ControlResource* mon = layout_record(kScheduleSection, "rect_mon");
        const int cell = (r->w - mon->w) / 25;
        return POINT{label.right + hour * cell + cell / 2, (label.top + label.bottom) / 2};
    }
    static void Drag(HWND tab, POINT from, POINT to) {
        Mouse(tab, WMSG_LBUTTON_DOWN, from);
        Mouse(tab, WMSG_MOUSE_MOVE, to);
        Mouse(tab, WMSG_LBUTTON_UP, to);
    }
    static bool ApplyEnabled(HWND tab) { return IsWindowEnabled(GetDlgItem(tab, kPageApplyId)); }
    // Runs action and answers the text of the box it opens (Esc closes it);
    // empty when none.
    std::string BoxOf(const std::function<void()>& action) {
        std::string text;
        Steps().clear();
        Steps().push_back([&] {
            const HWND box = GetActiveWindow();
            const char* attention = find_caption("commons", "attention");
            const char* title = GetWindowCaption(box);
            if (!IsDialog(box) || !title || !attention || std::strcmp(title, attention) != 0)
                return;
            HWND last = 0;
            for (HWND h = GetNextChild(box, 0); h && h != HWND_INVALID; h = GetNextChild(box, h))
                if (GetDlgCtrlID(h) <= 0) last = h;
            text = last && GetWindowCaption(last) ? GetWindowCaption(last) : "?";
            SendMessage(box, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
        });
        PostNextStep(live_);
        action();
        Pump();
        Steps().clear();
        return text;
    }
    static const schedule_record& Record(HWND tab, int channel) {
        return *static_cast<const schedule_record*>(schedule_channel_record(tab, 0, channel));
    }
};

// The record tab of the simulated recorder: twelve channels, the legend of
// seven types, a type picked and dragged; Apply fails there and stays.
TEST_F(SchedulePageTest, OnTheSimulatedRecorderApplySaysTheSaveFailed) {
    WithTab([&](HWND tab) {
        EXPECT_EQ(SendDlgItemMessage(tab, kScheduleChannelId, COMBO_GET_COUNT, 0, 0), 12);
        EXPECT_EQ(schedule_current_channel(tab, 0), 1);
        for (int i = 0; i < kScheduleLegendRows; ++i)
            EXPECT_TRUE(IsWindow(GetDlgItem(tab, kScheduleLegendId + i))) << i;
        EXPECT_FALSE(ApplyEnabled(tab));
        Mouse(tab, WMSG_LBUTTON_DOWN, Swatch(tab, kScheduleLegendId, 2)); // motion
        EXPECT_EQ(schedule_selected_type(tab), kScheduleMotion);
        Drag(tab, Cell(tab, 10, 1), Cell(tab, 12, 3));
        EXPECT_TRUE(ApplyEnabled(tab));
        for (int day = 1; day <= 3; ++day) {
            const schedule_segment& s = Record(tab, 1).week.segments[day][0];
            EXPECT_EQ(segment_start(s), 10 * 60) << day;
            EXPECT_EQ(segment_end(s), 13 * 60) << day;
            EXPECT_EQ(s.type, kScheduleMotion) << day;
        }
        EXPECT_TRUE(segment_free(Record(tab, 1).week.segments[0][0]));
        EXPECT_EQ(BoxOf([&] { SendMessage(tab, WMSG_COMMAND, kPageApplyId, 0); }),
                  find_caption("commons", "savefailed"));
        EXPECT_TRUE(ApplyEnabled(tab));
    });
}

// A press beside the legend and the grid drops the type; the eraser then
// takes whole hours away again.
TEST_F(SchedulePageTest, TheEraserTakesWholeHoursAway) {
    ScheduleDouble recorder;
    WithTab([&](HWND tab) {
        Mouse(tab, WMSG_LBUTTON_DOWN, Swatch(tab, kScheduleLegendId, 0)); // time
        Drag(tab, Cell(tab, 0, 0), Cell(tab, 23, 0));
        Mouse(tab, WMSG_LBUTTON_DOWN, Swatch(tab, kScheduleLegendId, 6)); // none
        EXPECT_EQ(schedule_selected_type(tab), kScheduleNone);
        Drag(tab, Cell(tab, 8, 0), Cell(tab, 9, 0));
        Mouse(tab, WMSG_LBUTTON_DOWN, POINT{2, 2});
        EXPECT_EQ(schedule_selected_type(tab), -1);
        const auto& day = Record(tab, 1).week.segments[0];
        EXPECT_EQ(segment_start(day[0]), 0);
        EXPECT_EQ(segment_end(day[0]), 8 * 60);
        EXPECT_EQ(segment_start(day[1]), 10 * 60);
        EXPECT_EQ(segment_end(day[1]), 24 * 60);
    });
}

// Two channels' painted segments and enable boxes go to the recorder with
// Apply and come back when the page opens again; channels not visited are
// not written.
TEST_F(SchedulePageTest, TwoChannelsRoundTripThroughTheRecorder) {
    ScheduleDouble recorder;
    WithTab([&](HWND tab) {
        Mouse(tab, WMSG_LBUTTON_DOWN, Swatch(tab, kScheduleLegendId, 3)); // alarm
        Drag(tab, Cell(tab, 2, 4), Cell(tab, 3, 4));
        SendDlgItemMessage(tab, kScheduleEnableId, BUTTON_SET_CHECK, 1, 0);
        SendMessage(tab, WMSG_COMMAND, MAKEWPARAM(kScheduleEnableId, BUTTON_NOTE_CLICKED), 0);
        SendDlgItemMessage(tab, kScheduleChannelId, COMBO_SET_CUR_INDEX, 3, 0);
        SendMessage(tab, WMSG_COMMAND, MAKEWPARAM(kScheduleChannelId, COMBO_NOTE_CHANGED), 0);
        EXPECT_EQ(schedule_current_channel(tab, 0), 3);
        Drag(tab, Cell(tab, 20, 6), Cell(tab, 20, 6));
        SendMessage(tab, WMSG_COMMAND, kPageApplyId, 0);
        EXPECT_FALSE(ApplyEnabled(tab));
    });
    EXPECT_EQ(recorder.written, (std::set<int>{1, 3}));
    WithTab([&](HWND tab) {
        const schedule_segment& one = Record(tab, 1).week.segments[4][0];
        EXPECT_EQ(segment_start(one), 2 * 60);
        EXPECT_EQ(segment_end(one), 4 * 60);
        EXPECT_EQ(one.type, kScheduleAlarm);
        EXPECT_EQ(Record(tab, 1).week.enable, 1);
        const schedule_segment& three = Record(tab, 3).week.segments[6][0];
        EXPECT_EQ(segment_start(three), 20 * 60);
        EXPECT_EQ(segment_end(three), 21 * 60);
        EXPECT_EQ(Record(tab, 3).week.enable, 0);
        EXPECT_EQ(SendDlgItemMessage(tab, kScheduleEnableId, BUTTON_GET_CHECK, 0, 0), 1);
    });
}

// A week read that fails at the load leaves that channel and the ones after
// it unread: an edit there is laid over the schedule read afresh at Apply.
// While that read fails nothing of it is written, the read-failure box says
// so and Apply stays; once it succeeds the edit joins what the recorder
// holds.
TEST_F(SchedulePageTest, AnEditOfAChannelNeverReadIsReportedNotDropped) {
    ScheduleDouble recorder;
    recorder.unreadable = {3};
    recorder.week[3].segments[5][0] = make_segment(60, 120, kScheduleAlarm);
    const std::string opened = BoxOf([&] {
        WithTab([&](HWND tab) {
            SendDlgItemMessage(tab, kScheduleChannelId, COMBO_SET_CUR_INDEX, 3, 0);
            SendMessage(tab, WMSG_COMMAND, MAKEWPARAM(kScheduleChannelId, COMBO_NOTE_CHANGED), 0);
            Mouse(tab, WMSG_LBUTTON_DOWN, Swatch(tab, kScheduleLegendId, 0));
            Drag(tab, Cell(tab, 2, 0), Cell(tab, 3, 0));
            EXPECT_EQ(BoxOf([&] { SendMessage(tab, WMSG_COMMAND, kPageApplyId, 0); }),
                      find_caption("commons", "getrecordhint"));
            EXPECT_TRUE(ApplyEnabled(tab));
            EXPECT_EQ(recorder.written, std::set<int>{1}); // left before the edit: read
            recorder.unreadable.clear();
            EXPECT_EQ(BoxOf([&] { SendMessage(tab, WMSG_COMMAND, kPageApplyId, 0); }), "");
            EXPECT_FALSE(ApplyEnabled(tab));
        });
    });
    EXPECT_EQ(opened, find_caption("commons", "getrecordhint"));
    EXPECT_EQ(recorder.written, (std::set<int>{1, 3}));
    const auto& week = recorder.week[3];
    EXPECT_EQ(segment_start(week.segments[0][0]), 2 * 60);
    EXPECT_EQ(segment_end(week.segments[0][0]), 4 * 60);
    EXPECT_EQ(segment_start(week.segments[5][0]), 60); // the recorder's own
    EXPECT_EQ(week.segments[5][0].type, kScheduleAlarm);
}

// Copy lays the shown schedule over each chosen channel as the recorder
// holds it: a channel the load never reached is read first (its reserved
// bytes are kept); one that cannot be read is left out, and a box says so.
TEST_F(SchedulePageTest, ACopyReadsATargetTheLoadNeverReached) {
    ScheduleDouble recorder;
    recorder.unreadable = {3};
    recorder.week[4].reserved[0] = 0x66;
    static event_hooks events = kEventStandIn;
    events.copy_to_channels = [](HWND, int, int, big_bit* chosen) {
        big_bit_set(chosen, 2); // channel 3
        big_bit_set(chosen, 3); // channel 4
    };
    set_event_hooks(&events);
    std::string copied, applied;
    const std::string opened = BoxOf([&] {
        WithTab([&](HWND tab) {
            Mouse(tab, WMSG_LBUTTON_DOWN, Swatch(tab, kScheduleLegendId, 3)); // alarm
            Drag(tab, Cell(tab, 5, 1), Cell(tab, 5, 1));
            copied = BoxOf([&] { SendMessage(tab, WMSG_COMMAND, kPageCopyId, 0); });
            applied = BoxOf([&] { SendMessage(tab, WMSG_COMMAND, kPageApplyId, 0); });
        });
    });
    set_event_hooks(nullptr);
    EXPECT_EQ(opened, find_caption("commons", "getrecordhint"));
    EXPECT_EQ(copied, find_caption("commons", "getrecordhint"));
    EXPECT_EQ(applied, "");
    EXPECT_EQ(recorder.written, (std::set<int>{1, 4}));
    EXPECT_EQ(segment_start(recorder.week[4].segments[1][0]), 5 * 60);
    EXPECT_EQ(recorder.week[4].segments[1][0].type, kScheduleAlarm);
    EXPECT_EQ(recorder.week[4].reserved[0], 0x66);
}

// Apply lays only what the user changed over the schedules as the recorder
// holds them now, on either tab: a switch held as another non-zero value
// goes back as it is, and what another writer changed since the page
// opened (another day, the holiday) stays.
TEST_F(SchedulePageTest, AnApplyLaysOnlyTheEditOverTheRecordersSchedule) {
    for (const int index : {0, 1}) {
        SCOPED_TRACE(index == 0 ? "record tab" : "capture tab");
        ScheduleDouble recorder;
        recorder.week[1].enable = 7;
        recorder.capture[1].enable = 7;
        const schedule_segment other = make_segment(8 * 60, 9 * 60, kScheduleMotion);
        WithTab(
            [&](HWND tab) {
                const intptr_t legend = index == 0 ? kScheduleLegendId : kSnapLegendId;
                const intptr_t enable = index == 0 ? kScheduleEnableId : kSnapEnableId;
                EXPECT_EQ(SendDlgItemMessage(tab, enable, BUTTON_GET_CHECK, 0, 0), 1);
                // Another writer, after the page read the schedules.
                recorder.week[1].segments[6][0] = other;
                recorder.holiday[1].segments[0] = other;
                recorder.capture[1].segments[6][0] = other;
                recorder.capture[1].holiday_segments[0] = other;
                Mouse(tab, WMSG_LBUTTON_DOWN, Swatch(tab, legend, 3)); // alarm
                Drag(tab, Cell(tab, 2, 0), Cell(tab, 2, 0));
                EXPECT_EQ(BoxOf([&] { SendMessage(tab, WMSG_COMMAND, kPageApplyId, 0); }), "");
            },
            index);
        const bool record = index == 0;
        const schedule_segment& monday =
            record ? recorder.week[1].segments[0][0] : recorder.capture[1].segments[0][0];
        EXPECT_EQ(segment_start(monday), 2 * 60);
        EXPECT_EQ(monday.type, kScheduleAlarm);
        EXPECT_EQ(record ? recorder.week[1].enable : recorder.capture[1].enable, 7);
        const schedule_segment& sunday =
            record ? recorder.week[1].segments[6][0] : recorder.capture[1].segments[6][0];
        const schedule_segment& holiday =
            record ? recorder.holiday[1].segments[0] : recorder.capture[1].holiday_segments[0];
        for (const schedule_segment* kept : {&sunday, &holiday}) {
            EXPECT_EQ(segment_start(*kept), 8 * 60);
            EXPECT_EQ(kept->type, kScheduleMotion);
        }
    }
}

// The capture tab without time support: no time entry, its place empty.
TEST_F(SchedulePageTest, TheCaptureTabOffersTimeOnlyWhereSupported) {
    WithTab(
        [&](HWND tab) {
            EXPECT_FALSE(IsWindow(GetDlgItem(tab, kSnapLegendId)));
            for (int i = 1; i < kScheduleLegendRows; ++i)
                EXPECT_TRUE(IsWindow(GetDlgItem(tab, kSnapLegendId + i))) << i;
            Mouse(tab, WMSG_LBUTTON_DOWN, Swatch(tab, kSnapLegendId, 1));
            EXPECT_EQ(schedule_selected_type(tab), kScheduleEvent);
        },
        1);
}

// The tabs share one selection: a type picked on the record tab is
// dropped when the capture tab is shown, and the capture tab keeps its own
// table.
TEST_F(SchedulePageTest, ATabSwitchDropsTheSelectedType) {
    ScheduleDouble recorder;
    WithTab([&](HWND tab) {
        Mouse(tab, WMSG_LBUTTON_DOWN, Swatch(tab, kScheduleLegendId, 2));
        EXPECT_EQ(schedule_selected_type(tab), kScheduleMotion);
        const HWND sheet = GetDlgItem(sheet_tab_owner(tab), kPageSheetId);
        SendMessage(sheet, SHEET_SET_ACTIVE_INDEX, 1, 0);
        Pump();
        EXPECT_EQ(schedule_selected_type(tab), -1);
        const HWND capture = static_cast<HWND>(SendMessage(sheet, SHEET_GET_PAGE, 1, 0));
        Mouse(capture, WMSG_LBUTTON_DOWN, Swatch(capture, kSnapLegendId, 3)); // alarm
        Drag(capture, Cell(capture, 5, 0), Cell(capture, 5, 0));
        const auto* c =
            static_cast<const capture_schedule_record*>(schedule_channel_record(tab, 1, 1));
        EXPECT_EQ(segment_start(c->schedule.segments[0][0]), 5 * 60);
        EXPECT_EQ(c->schedule.segments[0][0].type, kScheduleAlarm);
        EXPECT_TRUE(segment_free(Record(tab, 1).week.segments[0][0]));
    });
}

TEST_F(SchedulePageTest, RecordTabLooksLikeARecorderMenuInBothLanguages) {
    ov_test::ExpectPageGoldens(kRecordArea, kScheduleEntry, "scheduleset", [this](int language) {
        DropLiveView();
        RestartIn(language);
        live_ = MakeHost(RECT{0, 0, 1024, 768});
        Use(frames_test::Recorder{.analog = 4, .ip = 8, .features = kFeatureCaptureSchedule});
        LogIn(frames_test::kAdmin);
        return live_;
    });
}

TEST_F(SchedulePageTest, CaptureTabLooksLikeARecorderMenuInBothLanguages) {
    for (int language : {1, 2}) {
        const std::string name =
            language == 1 ? "scheduleset_snapshot_en" : "scheduleset_snapshot_zh";
        SCOPED_TRACE(name);
        DropLiveView();
        RestartIn(language);
        live_ = MakeHost(RECT{0, 0, 1024, 768});
        Use(frames_test::Recorder{.analog = 4, .ip = 8, .features = kFeatureCaptureSchedule});
        LogIn(frames_test::kAdmin);
        ov_test::RgbImage picture;
        WithTab(
            [&](HWND tab) {
                const HWND window = sheet_tab_owner(tab);
                ov_test::PaintPage(window);
                picture = ov_test::PagePicture(window);
            },
            1);
        ov_test::ExpectMatchesGolden(name, picture);
    }
}

} // namespace
} // namespace dialogs_test
