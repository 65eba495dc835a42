// The manual alarm page: offered only where the recorder has alarm outputs,
// the outputs listed with their names, and Trigger, Trigger all and Clear
// all, which change the list and the button only once the recorder took
// the request, and the two "all" ones only after a yes.
#include <string>

#include "app/record/manual_pages.h"
#include "encode_fixture.h"
#include "manual_double.h"
#include "ov/ctrl/listview.h"

namespace record_test {
namespace {

constexpr int kAlarmEntry = 2;

// Opens the alarm page and hands each test its output list. Tests that need outputs or answers set
// up the recorder and a ManualDouble first, because the names are read while the page opens.
class ManualAlarmTest : public RecordPageTest {
  protected:
    void WithAlarm(const std::function<void(settings_page&, HWND list)>& body) {
        bool opened = false;
        ov_test::WithAreaPage(
            kManualArea, kAlarmEntry, live_,
            [&](HWND window) {
                settings_page* s = settings_page_of(window);
                ASSERT_NE(s, nullptr);
                body(*s, GetDlgItem(s->page, kManualAlarmListId));
            },
            &opened);
        EXPECT_TRUE(opened);
    }
    // Text of a list cell, with row and column counted from 0. The buffer starts zeroed, so a cell
    // the list writes nothing for reads as "".
    static std::string Cell(HWND list, int row, int column) {
        char text[128] = {};
        ListViewSubItemRecord sub{};
        sub.row = row;
        sub.column = column;
        sub.text = text;
        sub.textLength = sizeof text;
        SendMessage(list, LISTVIEW_GET_SUBITEM_TEXT, 0, reinterpret_cast<LPARAM>(&sub));
        return text;
    }
    // Answers the question of action with the letter, then closes a box
    // that follows; the text of that box.
    std::string Answer(int letter, const std::function<void()>& action) {
        std::string after;
        Steps().clear();
        Steps().push_back([&] {
            const HWND box = GetActiveWindow();
            SendMessage(box, WMSG_CHAR, static_cast<WPARAM>(letter), 0);
            PostNextStep(live_);
        });
        Steps().push_back([&] { after = CloseBox(); });
        PostNextStep(live_);
        action();
        // Lets the second step run if action returned before it was handled; without this, a box
        // left open would go unseen.
        Pump();
        Steps().clear();
        return after;
    }
    static std::string Cap(const char* section, const char* key) {
        const char* c = find_caption(section, key);
        // A missing caption becomes "", since building a std::string from a null pointer is
        // undefined.
        return c ? c : "";
    }
};

TEST_F(ManualAlarmTest, ARecorderWithoutOutputsRefusesThePage) {
    // No alarm_outputs is given here, unlike in the tests below, and the permission check itself
    // shows the message before it returns -1.
    Use(frames_test::Recorder{.analog = 4, .ip = 8});
    EXPECT_EQ(BoxOf([&] { EXPECT_EQ(manualmenu_permission(live_, kAlarmEntry), -1); }),
              Cap("manualmenu", "no_alarmout"));
}

TEST_F(ManualAlarmTest, OutputsAreListedWithTheirNames) {
    Use(frames_test::Recorder{.analog = 4, .ip = 8, .alarm_outputs = 3});
    ManualDouble d;
    d.output_names[0] = "Siren"; // by port code: local output n is n - 1
    // Port 1 gets no name on purpose: the double then fails its read, and the row must still be
    // listed, only with an empty name.
    d.output_names[2] = "Strobe";
    WithAlarm([&](settings_page&, HWND list) {
        ASSERT_EQ(SendMessage(list, LISTVIEW_GET_ITEM_COUNT, 0, 0), 3);
        const std::string local = Cap("commons", "local");
        // Rows show the output number counted from 1, so port 0 reads "->1" and port 2 reads
        // "->3".
        EXPECT_EQ(Cell(list, 0, 0), local + "->1");
        EXPECT_EQ(Cell(list, 0, 1), "Siren");
        EXPECT_EQ(Cell(list, 1, 1), ""); // its settings could not be read
        EXPECT_EQ(Cell(list, 2, 0), local + "->3");
        EXPECT_EQ(Cell(list, 2, 1), "Strobe");
        EXPECT_EQ(Cell(list, 2, 2), Cap("commons", "No"));
    });
}

TEST_F(ManualAlarmTest, TriggerShowsTheNewStateOnlyWhenTheRecorderTookIt) {
    Use(frames_test::Recorder{.analog = 4, .ip = 8, .alarm_outputs = 2});
    ManualDouble d;
    WithAlarm([&](settings_page& s, HWND list) {
        // Selects the second row, counted from 0, which is why the requests below name port 1.
        SendMessage(list, LISTVIEW_SELECT_ITEM, 1, 0);
        // Opening the page has already logged its reads of the outputs; they are dropped so that
        // only the button's requests are compared.
        d.calls.clear();
        char refused[128] = {};
        // The message carries the recorder's code, here the -1 that alarm_code has by default.
        std::snprintf(refused, sizeof refused, find_caption("manualalarm", "trigger_failed"), -1);
        EXPECT_EQ(BoxOf([&] { Command(s, kManualAlarmTriggerId); }), refused);
        EXPECT_EQ(Cell(list, 1, 2), Cap("commons", "No"));
        EXPECT_EQ(Text(s.page, kManualAlarmTriggerId), Cap("manualalarm", "trigger"));
        // The page stays open: only the recorder's answer changes, so the same button now
        // succeeds.
        d.alarm_code = 0;
        EXPECT_EQ(BoxOf([&] { Command(s, kManualAlarmTriggerId); }), "");
        EXPECT_EQ(Cell(list, 1, 2), Cap("commons", "Yes"));
        EXPECT_EQ(Text(s.page, kManualAlarmTriggerId), Cap("manualalarm", "clear_single"));
        // Both requests carry state 1. A page that had switched its own state on the refusal would
        // have sent 0 the second time.
        EXPECT_EQ(d.calls, (std::vector<std::string>{"set output 1 1", "set output 1 1"}));
    });
}

TEST_F(ManualAlarmTest, TriggerAllAndClearAllGoOnOnlyAfterYes) {
    Use(frames_test::Recorder{.analog = 4, .ip = 8, .alarm_outputs = 2});
    ManualDouble d;
    d.alarm_code = 0;
    WithAlarm([&](settings_page& s, HWND) {
        // The cases run in order on one page and build on each other. "clear all, no" expects
        // "clear_single" because the yes before it left the outputs triggered, and the last yes
        // brings "trigger" back.
        struct Case {
            const char* name;
            intptr_t button;
            int letter;
            std::vector<std::string> calls;
            const char* caption;
        } const cases[] = {
            {"trigger all, no", kManualAlarmTriggerAllId, 'n', {}, "trigger"},
            {"trigger all, yes",
             kManualAlarmTriggerAllId,
             'y',
             {"set output -1 1", "read output 0", "read output 1"},
             "clear_single"},
            {"clear all, no", kManualAlarmClearAllId, 'n', {}, "clear_single"},
            {"clear all, yes",
             kManualAlarmClearAllId,
             'y',
             {"set output -1 0", "read output 0", "read output 1"},
             "trigger"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            d.calls.clear();
            EXPECT_EQ(Answer(c.letter, [&] { Command(s, c.button); }), "");
            // A no must send nothing at all. A yes sends one request for port -1, every output,
            // and then reads both outputs again, in that order.
            EXPECT_EQ(d.calls, c.calls);
            EXPECT_EQ(Text(s.page, kManualAlarmTriggerId), Cap("manualalarm", c.caption));
        }
    });
}

TEST_F(ManualAlarmTest, LooksLikeARecordersAlarmPageInBothLanguages) {
    // Lives outside the loop, so one double serves both languages. Only the first output has a
    // name, so the picture shows a named and an unnamed row.
    ManualDouble d;
    d.output_names[0] = "Siren";
    for (const auto& [language, suffix] : {std::pair{1, "en"}, std::pair{2, "zh"}}) {
        SCOPED_TRACE(suffix);
        DropLiveView();
        RestartIn(language);
        live_ = MakeHost(RECT{0, 0, 1024, 768});
        // The recorder and the login are set again after each restart, before the page opens and
        // reads them.
        Use(frames_test::Recorder{.analog = 4, .ip = 8, .alarm_outputs = 2});
        LogIn(frames_test::kAdmin);
        ov_test::RgbImage picture;
        WithAlarm([&](settings_page& s, HWND) {
            ov_test::PaintPage(s.window);
            picture = ov_test::PagePicture(s.window);
        });
        ov_test::ExpectMatchesGolden(std::string("manualalarm_") + suffix, picture);
    }
}

} // namespace
} // namespace record_test
