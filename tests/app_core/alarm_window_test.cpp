// The alarm and exception status window: the row's texts per event type and
// language, no row for another type or for a record without a current event
// (an all-zero record is not a full first disk), the row in the real window,
// its buttons on the main and the auxiliary display, Set by the user's
// rights, and its look in both languages.
#include <cstring>
#include <string>
#include <vector>

#include "app/common/channel_names.h"
#include "app/core/alarm_window.h"
#include "app/core/display_state.h"
#include "app/core/event_hooks.h"
#include "app/core/login.h"
#include "base/display_model.h"
#include "ov/ctrl/listview.h"
#include "support/popup_steps.h"

namespace dialogs_test {
namespace {

// The record is marked active, which is what sets disk 0 full (type 0, parameter 0) apart from an
// all-zero record. snprintf cuts a text that is too long for the field, and an omitted text leaves
// it empty.
alarm_event_record Event(int type, int parameter, const char* text = "") {
    alarm_event_record r{};
    r.active = 1;
    r.type = type;
    r.parameter = parameter;
    snprintf(r.text, sizeof r.text, "%s", text);
    return r;
}

// Looks the label up when called, so expected texts have to be built after RestartIn for a case in
// another language.
std::string Key(const char* key) {
    return LayoutText(kAlarmSection, key);
}

// Puts the window on display 2 of a recorder with two network interfaces and snapshots. The
// display indexes are globals, so their old values are kept here and put back in TearDown.
class AlarmWindowTest : public PopupScriptTest<alarmexception_window> {
  protected:
    void SetUp() override {
        PopupScriptTest::SetUp();
        reset_display_states();
        main_ = MainDisplayIndex;
        current_ = CurrentDisplayIndex;
        // Main and current are the same display, so Set is present by default; the Set test logs
        // its users in on this same display 2.
        MainDisplayIndex = CurrentDisplayIndex = 2;
        // Two interfaces make bits 0 and 1 of a network event's parameter meaningful; the case
        // with 0x4 relies on bit 2 lying beyond them.
        custom_.nic_count = 2;
        custom_.features1 |= kSnapshots;
        // The global points at the fixture's own object, so a test can change custom_ halfway and
        // the next row follows the change.
        g_dev_ability = &custom_;
    }
    void TearDown() override {
        // The posted event and the hooks live outside the fixture; left set, they would reach the
        // next test.
        sim_post_alarm_event(nullptr);
        set_event_hooks(nullptr);
        MainDisplayIndex = main_;
        CurrentDisplayIndex = current_;
        reset_display_states();
        PopupScriptTest::TearDown();
    }
    // The bit of features1 that picks the text of a record exception (type 12): set gives
    // event_record_except, cleared gives event_record_except_nopic.
    static constexpr uint32_t kSnapshots = 0x80;
    int main_ = 2;
    int current_ = 2;
};

// The texts are compared whole, so a detail includes its trailing space where the row writes one,
// as after each interface number.
struct RowCase {
    const char* what;
    alarm_event_record record;
    std::string event; // the expected texts
    std::string detail;
};

// Asks for any kind, so the type filter plays no part here. A failed ASSERT_TRUE leaves this
// helper and skips its remaining cases, but the calling test goes on.
void ExpectRows(const std::vector<RowCase>& cases) {
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.what);
        alarm_row_texts t{};
        ASSERT_TRUE(alarm_row_for(c.record, kAlarmAnyKind, &t));
        EXPECT_EQ(std::string(t.event), c.event);
        EXPECT_EQ(std::string(t.detail), c.detail);
    }
}

TEST_F(AlarmWindowTest, RowTextsByEventType) {
    std::string local = LayoutText("commons", "local");
    const std::string lan = Key("netbroken_info");
    // The name of channel 20 comes from the program's own formatter, while the analog names are
    // spelt out in the cases (channel 1 is A1).
    char ipChannel[kChannelShortNameSize] = "";
    ASSERT_EQ(format_channel_short_name(20, ipChannel), 0);
    // Disks and arrays are numbered from 0 in the record and from 1 in the row, so parameter 2
    // reads "3" and -1 gives no number. Channels already count from 1. A network parameter is a
    // bit mask: 0x3 names interfaces 1 and 2. An alarm input keeps the low half: 0x10003 & 0xFFFF
    // is 3, shown as "<-3".
    ExpectRows({
        {"disk full: disks count from 1", Event(0, 2), Key("event_hdfull"), "3"},
        {"disk error", Event(1, 0), Key("event_hderror"), "1"},
        {"disk error without a disk", Event(1, -1), Key("event_hderror"), ""},
        {"array", Event(15, 1), Key("event_array_except"), "2"},
        {"both interfaces broken", Event(2, 0x3), Key("event_netbroken"), lan + "1 " + lan + "2 "},
        {"the second interface", Event(2, 0x2), Key("event_netbroken"), lan + "2 "},
        {"an interface the recorder lacks", Event(2, 0x4), Key("event_netbroken"), ""},
        {"video loss: short channel name", Event(7, 1), Key("event_loss"), "A1"},
        {"motion on an IP channel", Event(11, 20), Key("event_motion"), ipChannel},
        {"line crossing", Event(22, 3), Key("event_vca_crossline_except"), "A3"},
        {"plate recognition", Event(38, 2), Key("event_vca_vlpr_except"), "A2"},
        {"alarm input: the port's low 16 bits, no text", Event(9, 0x10003, "10:00:00"),
         Key("event_alarmin"), local + "<-3"},
        {"record exception with snapshots", Event(12, 1), Key("event_record_except"), "A1"},
        {"IP address conflict: the text only", Event(3, 0, "10:00:00"), Key("event_ipconflict"),
         "10:00:00"},
        {"the text after a detail", Event(0, 0, "10:00:00"), Key("event_hdfull"), "1  10:00:00"},
        {"temperature", Event(16, 45), Key("event_temperature"),
         "45\xC2\xB0"
         "C"},
    });
    // A recorder without snapshots: the record exception covers recordings only.
    custom_.features1 &= ~kSnapshots;
    // The same record as in the table above, type 12 on channel 1: the ability bit changes the
    // event text and leaves the detail at A1.
    ExpectRows({{"record exception without snapshots", Event(12, 1),
                 Key("event_record_except_nopic"), "A1"}});
    // A recorder that claims more interfaces than the parameter has bits:
    // every bit names its interface, none past the 32nd.
    custom_.nic_count = 255;
    // 0x80000001 has bits 0 and 31 set, which name interfaces 1 and 32. A loop that ran to 255
    // would shift a 32-bit value by more than 31, which C++ leaves undefined.
    ExpectRows({{"more interfaces than bits", Event(2, static_cast<int>(0x80000001u)),
                 Key("event_netbroken"), lan + "1 " + lan + "32 "}});
    custom_.nic_count = 2;
    // A type outside the table: the fallback text, no detail.
    alarm_row_texts t{};
    // An unknown type still counts as an event and gets a row. The check looks just for the type's
    // number in the text, so the wording around it may change.
    ASSERT_TRUE(alarm_row_for(Event(8, 1), kAlarmAnyKind, &t));
    EXPECT_NE(std::string(t.event).find('8'), std::string::npos) << t.event;
    EXPECT_EQ(std::string(t.detail), "");
}

// Chinese is not among the languages that write the degree sign: its unit
// comes from the common texts.
TEST_F(AlarmWindowTest, RowTextsInChinese) {
    RestartIn(2);
    // Set again so that the cases below see the fixture's two interfaces, whatever the restart
    // left in the pointer.
    g_dev_ability = &custom_;
    // These expectations are read after the restart, so they are the Chinese labels. The -5 also
    // shows that a temperature keeps its sign, unlike a disk number, where -1 means none.
    ExpectRows({
        {"disk full", Event(0, 0), Key("event_hdfull"), "1"},
        {"network", Event(2, 0x1), Key("event_netbroken"), Key("netbroken_info") + "1 "},
        {"temperature", Event(16, -5), Key("event_temperature"),
         "-5" + LayoutText("commons", "temp_unit")},
        {"face", Event(26, 1), Key("event_vca_face_except"), "A1"},
    });
}

TEST_F(AlarmWindowTest, NoRowForAnotherTypeOrWithoutAnEvent) {
    alarm_row_texts t{};
    // A kind equal to the record's type lets the row through, just as kAlarmAnyKind does.
    EXPECT_TRUE(alarm_row_for(Event(7, 1), 7, &t));
    EXPECT_FALSE(alarm_row_for(Event(7, 1), 5, &t)) << "opened for another type";
    EXPECT_FALSE(alarm_row_for(alarm_event_record{}, kAlarmAnyKind, &t))
        << "an all-zero record is no event";
    // Kind 0 is disk full and the zero record's type is 0 too, so the types match and the inactive
    // flag alone has to refuse the row.
    EXPECT_FALSE(alarm_row_for(alarm_event_record{}, 0, &t));
}

// The window shows the current record's row (or none), rows twice the font
// high on a main output, with the focus on Exit.
TEST_F(AlarmWindowTest, TheWindowShowsTheCurrentRow) {
    // A row needs both a posted event and a kind that is either any or the event's own type 7;
    // each of the two empty cases lacks one of these.
    struct Case {
        const char* what;
        bool posted;
        int kind;
        int rows;
    } const cases[] = {
        {"nothing current, from the hint", false, kAlarmAnyKind, 0},
        {"video loss, from the hint", true, kAlarmAnyKind, 1},
        {"video loss, opened for it", true, 7, 1},
        {"video loss, opened for disk full", true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        alarm_event_record record = Event(7, 2, "10:00:00");
        sim_post_alarm_event(c.posted ? &record : nullptr);
        // Starts at -1 so that a step that never ran cannot pass for an empty list.
        int rows = -1;
        std::string event, detail;
        bool exitFocused = false;
        // The list and the focus are read in a step inside the window's loop, because the window
        // is gone once Run returns. The second step presses Exit, which ends the loop with the
        // expected result 0.
        EXPECT_EQ(Run({[&] {
                           const HWND list = GetDlgItem(alarmexception_window(), kAlarmListId);
                           rows =
                               static_cast<int>(SendMessage(list, LISTVIEW_GET_ITEM_COUNT, 0, 0));
                           for (int col = 0; col < 2 && rows > 0; ++col) {
                               char text[256] = "";
                               ListViewSubItemRecord cell{};
                               cell.column = col;
                               // The list copies into this buffer, which lasts for one pass, so
                               // the text is moved into a std::string before the next column.
                               cell.text = text;
                               cell.textLength = sizeof text;
                               SendMessage(list, LISTVIEW_GET_SUBITEM_TEXT, 0,
                                           reinterpret_cast<LPARAM>(&cell));
                               (col == 0 ? event : detail) = text;
                           }
                           exitFocused = GetFocusChild(alarmexception_window()) ==
                                         GetDlgItem(alarmexception_window(), kAlarmExitId);
                       },
                       Command(kAlarmExitId)},
                      [&](HWND owner) {
                          return alarmexception_create(owner, static_cast<WPARAM>(c.kind));
                      }),
                  0);
        EXPECT_EQ(rows, c.rows);
        if (c.rows) {
            EXPECT_EQ(event, Key("event_loss"));
            // Channel 2 gives "A2"; two spaces part it from the record's own text.
            EXPECT_EQ(detail, "A2  10:00:00");
        }
        EXPECT_TRUE(exitFocused);
    }
}

// Set only on the main display; the buttons sit 45 pixels above the client
// bottom on a main output, 40 on another, the auxiliary display's too.
TEST_F(AlarmWindowTest, ButtonsByDisplay) {
    ControlResource* exit = nullptr;
    ASSERT_EQ(GetControlResource(kAlarmSection, "exit", &exit), 1);
    // Two rules are told apart: Set depends on current being equal to main, the foot on which
    // display is current. So 1/1 has Set with a foot of 40, while 2/1 has the same foot without
    // Set.
    struct Case {
        int main;
        int current;
        bool set;
        int foot;
    } const cases[] = {{2, 2, true, 45}, {3, 3, true, 45}, {1, 1, true, 40}, {2, 1, false, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.main) + "/" + std::to_string(c.current));
        MainDisplayIndex = c.main;
        CurrentDisplayIndex = c.current;
        bool set = false;
        RECT client{}, button{};
        // A control's rectangle is in its parent's client coordinates, so the button's top can be
        // compared with the client bottom without conversion.
        Run({[&] {
                 const HWND w = alarmexception_window();
                 set = IsWindow(GetDlgItem(w, kAlarmSetId));
                 GetClientRect(w, &client);
                 GetWindowRect(GetDlgItem(w, kAlarmExitId), &button);
             },
             Command(kAlarmExitId)},
            [](HWND owner) { return alarmexception_create(owner, static_cast<WPARAM>(-1)); });
        EXPECT_EQ(set, c.set);
        EXPECT_EQ(button.left, exit->x);
        EXPECT_EQ(button.top, client.bottom - c.foot);
    }
}

// A global, since the hook that counts is a lambda without captures.
int g_settingsOpened = 0;

// Set opens the exception settings for a user with the parameter right and
// tells the others they may not.
TEST_F(AlarmWindowTest, SetNeedsTheParameterRight) {
    event_hooks counting = kEventStandIn;
    counting.open_exception_settings = [](HWND, int) { ++g_settingsOpened; };
    set_event_hooks(&counting);
    // The zeroed record grants no rights; it goes into slot 1, beside the administrator's slot 0.
    user_record guest{};
    snprintf(guest.name, sizeof guest.name, "%s", "guest");
    ASSERT_EQ(sim_set_user_record(1, &guest), 0);
    struct Case {
        const char* what;
        int slot;
        int opened;
        bool told;
    } const cases[] = {{"administrator", 0, 1, false}, {"user without rights", 1, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_display_login(2, c.slot, c.slot + 1);
        g_settingsOpened = 0;
        std::string told;
        // The middle step answers the refusal box before Exit is pressed. For the administrator no
        // box opens and the step does nothing, so told stays empty.
        Run({Command(kAlarmSetId),
             [&] {
                 if (c.told) AnswerBoxOver(alarmexception_window(), 0, &told);
             },
             Command(kAlarmExitId)},
            [](HWND owner) { return alarmexception_create(owner, static_cast<WPARAM>(-1)); });
        EXPECT_EQ(g_settingsOpened, c.opened);
        EXPECT_EQ(told, c.told ? LayoutText("commons", "permission") : "");
    }
    // Empties slot 1 again, since TearDown does not remove the guest.
    sim_set_user_record(1, nullptr);
}

TEST_F(AlarmWindowTest, LooksLikeARecordersWindowInBothLanguages) {
    // A fixed time in the text keeps the picture the same on each run.
    alarm_event_record record = Event(7, 2, "2026-12-15 10:00:00");
    sim_post_alarm_event(&record);
    ExpectGoldenInBothLanguages(
        "alarmexception",
        [](HWND owner) { return alarmexception_create(owner, static_cast<WPARAM>(-1)); },
        {Command(kAlarmExitId)});
}

} // namespace
} // namespace dialogs_test
