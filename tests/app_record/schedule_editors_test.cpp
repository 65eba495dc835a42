// The record and capture schedule editors, opened from the schedule page's
// tabs: what a day stores, what the check refuses, the all-day switch,
// Copy through the copy-to-days dialog, Cancel back to the last Apply, the
// type lists by the recorder's support, and how they look.
#include "app/record/schedule_editors.h"

#include <functional>
#include <string>
#include <vector>

#include "app/common/app_ids.h"
#include "app/common/copy_week.h"
#include "app/record/record.h"
#include "app/record/schedule_page.h"
#include "app/record/schedule_records.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/propsheet.h"
#include "support/menu_frame_fixture.h"
#include "support/page_check.h"

namespace dialogs_test {
namespace {

class ScheduleEditorsTest : public frames_test::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        Use(frames_test::Recorder{.analog = 4, .ip = 8, .features = kFeatureCaptureSchedule});
        LogIn(frames_test::kAdmin);
    }
    // Opens the page on tab which, then the tab's editor; steps run inside
    // the editor (the last closes it). record receives the tab's record in
    // use after the editor closed.
    void RunEditor(int which, std::vector<std::function<void(HWND)>> steps,
                   const std::function<void(HWND tab)>& before = nullptr,
                   const std::function<void(HWND tab)>& after = nullptr) {
        ov_test::WithAreaPage(kRecordArea, 0, live_, [&](HWND window) {
            const HWND sheet = GetDlgItem(window, kPageSheetId);
            if (which != 0) {
                SendMessage(sheet, SHEET_SET_ACTIVE_INDEX, static_cast<WPARAM>(which), 0);
                Pump();
            }
            const HWND tab = static_cast<HWND>(SendMessage(sheet, SHEET_GET_PAGE, which, 0));
            ASSERT_TRUE(IsWindow(tab));
            if (before) before(tab);
            Steps().clear();
            for (auto& s : steps)
                Steps().push_back([this, s] { s(editor_ = GetActiveWindow()); });
            PostNextStep(live_);
            SendMessage(tab, WMSG_COMMAND, which == 0 ? kScheduleEditId : kSnapEditId, 0);
            Steps().clear();
            if (after) after(tab);
        });
    }
    static void SetTimes(HWND dialog, intptr_t id, int sh, int sm, int eh, int em) {
        const int values[] = {sh, sm, eh, em};
        for (int f = 1; f <= 4; ++f)
            SendDlgItemMessage(dialog, id, COMBO_SET_FIELD, f, values[f - 1]);
    }
    static void Choose(HWND dialog, intptr_t id, int value) {
        SendDlgItemMessage(dialog, id, COMBO_SET_CUR_INDEX, static_cast<WPARAM>(value), 0);
    }
    static void Command(HWND dialog, intptr_t id, int code = 0) {
        SendMessage(dialog, WMSG_COMMAND, MAKEWPARAM(id, code), 0);
    }
    // The next box over dialog: its text into box_, closed.
    void AnswerBox(HWND) {
        box_.clear();
        Steps().push_front([this] {
            const HWND box = GetActiveWindow();
            if (!IsMainWindow(box)) return;
            for (HWND h = GetNextChild(box, 0); h && h != HWND_INVALID; h = GetNextChild(box, h))
                if (GetDlgCtrlID(h) <= 0 && GetWindowCaption(h)) box_ = GetWindowCaption(h);
            SendMessage(box, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
        });
        PostNextStep(live_);
    }
    static const schedule_record& Record(HWND tab) {
        return *static_cast<const schedule_record*>(schedule_record_in_use(tab, 0));
    }
    HWND editor_ = HWND_INVALID;
    std::string box_;
};

std::string Times(const schedule_segment& s) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d-%02d:%02d/%d", s.start_hour, s.start_minute,
                  s.end_hour, s.end_minute, s.type);
    return text;
}

// What Apply stores of Monday, and what the check refuses (the record then
// unchanged).
TEST_F(ScheduleEditorsTest, ApplyStoresTheDayOrSaysWhyNot) {
    struct Case {
        const char* name;
        int first[4], second[4];
        std::string box;
        std::string stored0, stored1;
    } const cases[] = {
        {"touching periods", {10, 0, 12, 0}, {12, 0, 14, 0}, "", "10:00-12:00/9", "12:00-14:00/1"},
        {"overlapping periods",
         {10, 0, 12, 30},
         {12, 0, 14, 0},
         "Time periods overlap.",
         "00:00-00:00/0",
         "00:00-00:00/0"},
        {"a period that ends where it starts",
         {8, 0, 8, 0},
         {0, 0, 0, 0},
         "A period must start before it ends.",
         "00:00-00:00/0",
         "00:00-00:00/0"},
        {"to midnight", {0, 0, 24, 0}, {0, 0, 0, 0}, "", "00:00-24:00/9", "00:00-00:00/1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box_.clear();
        std::string s0, s1;
        RunEditor(0,
                  {[&](HWND d) {
                       SetTimes(d, kEditTimeId, c.first[0], c.first[1], c.first[2], c.first[3]);
                       Choose(d, kEditTypeId, kScheduleEvent);
                       SetTimes(d, kEditTimeId + 2, c.second[0], c.second[1], c.second[2],
                                c.second[3]);
                       Choose(d, kEditTypeId + 2, kScheduleMotion);
                       if (!c.box.empty()) AnswerBox(d);
                       Command(d, kPageApplyId);
                   },
                   // A refused day cannot be stored by OK either: Cancel leaves.
                   [&](HWND d) { Command(d, c.box.empty() ? DIALOG_ID_OK : DIALOG_ID_CANCEL); }},
                  nullptr, [&](HWND tab) {
                      s0 = Times(Record(tab).week.segments[0][0]);
                      s1 = Times(Record(tab).week.segments[0][1]);
                  });
        EXPECT_EQ(box_, c.box);
        if (c.box.empty()) {
            EXPECT_EQ(s0, c.stored0);
            EXPECT_EQ(s1, c.stored1);
        } else {
            EXPECT_EQ(s0.substr(0, 11), "00:00-00:00");
        }
    }
}

// All day keeps the segments; Cancel returns to the last Apply.
TEST_F(ScheduleEditorsTest, AllDayKeepsTheSegmentsAndCancelReturnsToTheLastApply) {
    bool rowsEnabled = true;
    uint16_t flag = 0;
    uint8_t type = 0;
    std::string kept, afterCancel;
    RunEditor(0, {[&](HWND d) {
                  SetTimes(d, kEditTimeId, 1, 0, 2, 0);
                  Command(d, kPageApplyId);
                  SendDlgItemMessage(d, kEditAllDayId, BUTTON_SET_CHECK, 1, 0);
                  Command(d, kEditAllDayId);
                  rowsEnabled = IsWindowEnabled(GetDlgItem(d, kEditTimeId)) != 0;
                  Choose(d, kEditDayTypeId, kScheduleAlarm);
                  Command(d, kPageApplyId);
                  SetTimes(d, kEditTimeId, 5, 0, 6, 0);
                  SendDlgItemMessage(d, kEditAllDayId, BUTTON_SET_CHECK, 0, 0);
                  Command(d, kEditAllDayId);
                  Command(d, DIALOG_ID_CANCEL);
              }},
              nullptr, [&](HWND tab) {
                  flag = Record(tab).week.days[0].all_day;
                  type = Record(tab).week.days[0].type;
                  kept = Times(Record(tab).week.segments[0][0]);
              });
    EXPECT_FALSE(rowsEnabled);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(type, kScheduleAlarm);
    EXPECT_EQ(kept.substr(0, 11), "01:00-02:00");
}

// Copy from a segment day overwrites the targets' segments; the holiday is
// never a target.
TEST_F(ScheduleEditorsTest, CopyCarriesTheDayToTheTickedDays) {
    std::vector<std::string> days;
    RunEditor(0, {[&](HWND d) {
                  SetTimes(d, kEditTimeId, 7, 0, 9, 0);
                  Steps().push_front([&] {
                      const HWND week = GetActiveWindow();
                      SendDlgItemMessage(week, kCopyWeekAllId, BUTTON_SET_CHECK, 1, 0);
                      SendMessage(week, WMSG_COMMAND, kCopyWeekAllId, 0);
                      SendMessage(week, WMSG_COMMAND, DIALOG_ID_OK, 0);
                  });
                  PostNextStep(live_);
                  Command(d, kPageCopyId);
                  Command(d, DIALOG_ID_OK);
              }},
              nullptr, [&](HWND tab) {
                  for (int day = 0; day < kScheduleWeekDays; ++day)
                      days.push_back(Times(Record(tab).week.segments[day][0]).substr(0, 11));
                  days.push_back(Times(Record(tab).holiday.segments[0]).substr(0, 11));
              });
    std::vector<std::string> expected(kScheduleWeekDays, "07:00-09:00");
    expected.push_back("00:00-00:00");
    EXPECT_EQ(days, expected);
}

// The capture editor lists time and command only where the recorder
// supports them; the record editor lists time always, command never.
TEST_F(ScheduleEditorsTest, TypeListsFollowTheRecordersSupport) {
    struct Case {
        const char* name;
        int which;
        uint32_t supported;
        int items;
    } const cases[] = {
        {"record editor", 0, 0, 6},
        {"capture editor, nothing supported", 1, 0, 5},
        {"capture editor, time supported", 1, 0x1u, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        custom_.schedule_types = c.supported;
        int items = -1;
        RunEditor(c.which, {[&](HWND d) {
                      items = static_cast<int>(SendDlgItemMessage(
                          d, kEditTypeId + (c.which ? kSnapEditOffset : 0), COMBO_GET_COUNT, 0, 0));
                      Command(d, DIALOG_ID_CANCEL);
                  }});
        EXPECT_EQ(items, c.items);
    }
}

TEST_F(ScheduleEditorsTest, EditorsLookLikeRecorderDialogsInBothLanguages) {
    struct Case {
        int language, which;
        const char* name;
    } const cases[] = {{1, 0, "scheduleedit_en"},
                       {2, 0, "scheduleedit_zh"},
                       {1, 1, "scheduleedit_for_snap_en"},
                       {2, 1, "scheduleedit_for_snap_zh"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DropLiveView();
        RestartIn(c.language);
        live_ = MakeHost(RECT{0, 0, 1024, 768});
        Use(frames_test::Recorder{.analog = 4, .ip = 8, .features = kFeatureCaptureSchedule});
        LogIn(frames_test::kAdmin);
        ov_test::RgbImage image;
        RunEditor(c.which, {[&](HWND d) {
                                SetTimes(d, kEditTimeId + (c.which ? kSnapEditOffset : 0), 8, 0, 18,
                                         30);
                            },
                            [](HWND) {},
                            [&](HWND d) {
                                RECT rc{};
                                GetWindowRect(d, &rc);
                                // Painted as the screen paints it.
                                InvalidateRect(d, nullptr, TRUE);
                                Pump();
                                image = CaptureScreen(rc);
                                SaveScreenshot(c.name, image);
                                Command(d, DIALOG_ID_CANCEL);
                            }});
        ov_test::ExpectMatchesGolden(c.name, image);
    }
}

} // namespace
} // namespace dialogs_test
