// The network detection page (its interface list, the one-second tick fed
// by a test's counter readings, the ticks stopping with the page), the
// default settings page (a question of its own per restoration, the reboot
// window after yes) and the restore-default-password dialog (the serial
// number, every code refused and wiped from the field, no soft keyboard,
// its place from the login dialog's corner).
#include <cstring>
#include <string>
#include <vector>

#include "app/common/display_settings.h"
#include "app/common/list_columns.h"
#include "app/core/login.h"
#include "app/core/login_dialog.h"
#include "app/system/netda.h"
#include "app/system/wiring.h"
#include "ov/ime.h"
#include "support/box_reader.h"
#include "support/box_script.h"
#include "support/shown_texts.h"
#include "tests/app_system/maint_fixture.h"

namespace maint_test {
namespace {

// The room a cell's text leaves before the next column's text.
constexpr int kCellClearance = 12;

// Reads as many cells as the list has columns, so a column added or lost shows up as a different
// row and not only as a different text.
std::vector<std::string> Row(HWND list, int row) {
    std::vector<std::string> cells;
    const int columns = static_cast<int>(SendMessage(list, LISTVIEW_GET_COLUMN_COUNT, 0, 0));
    for (int c = 0; c < columns; ++c) {
        // Cleared for each column, so a cell the list writes nothing for reads as empty and not as
        // the text of the column before.
        char text[kListCellTextSize] = {};
        ListViewSubItemRecord rec{};
        rec.row = row;
        rec.column = c;
        rec.text = text;
        rec.textLength = sizeof text;
        SendMessage(list, LISTVIEW_GET_SUBITEM_TEXT, 0, reinterpret_cast<LPARAM>(&rec));
        cells.push_back(text);
    }
    return cells;
}

// Time here is the test's own: Advance moves the clock, and each tick takes the next reading from
// the double's queue.
class NetdaPageTest : public MaintTest {
  protected:
    void WithTraffic(const std::function<void(HWND tab)>& body) {
        WithTab(kMaintenanceArea, kNetdaEntry, 0, body);
    }
    // One second on: the tick runs.
    void Tick() { Advance(1000); }
    // Readings of the current interface's counters, each a second after
    // the one before, that give these receive rates (bits per second).
    static void Feed(std::vector<uint64_t> rates) {
        // Rates come in bits and counters go out in bytes, as running totals. {1500, 600} queues
        // 0, 187 and 262 bytes; the division drops the remainder, so 1500 comes back as 187 * 8 =
        // 1496 bit/s. The send counter stays at 0. Readings are added behind those already queued.
        uint64_t bytes = 0;
        Maint().readings.push_back({bytes, bytes});
        for (uint64_t r : rates) {
            bytes += r / 8;
            Maint().readings.push_back({bytes, 0});
        }
    }
};

TEST_F(NetdaPageTest, TheListShowsEachInterfaceOfTheConfiguration) {
    // pppoe is written to the double's network settings, and rows is the whole list expected from
    // them, top to bottom.
    struct Case {
        const char* what;
        int pppoe;
        std::vector<std::vector<std::string>> rows;
    } const cases[] = {
        {"the model",
         0,
         {{"eth0", Caption("commons", "result_success"), Caption("netda", "iftype_eth"),
           "00:1a:2b:3c:4d:5e", "1500", Caption("netset", "nettype100MALL"), ""},
          {"eth1", Caption("commons", "result_success"), Caption("netda", "iftype_eth"),
           "00:1a:2b:3c:4d:5e", "1500", Caption("netset", "nettype100MALL"), ""}}},
        {"PPPoE first, without a MAC",
         1,
         {{"ppp0", Caption("commons", "result_success"), Caption("netda", "iftype_ppp"), "", "1500",
           Caption("netset", "nettype100MALL"), ""},
          {"eth0", Caption("commons", "result_success"), Caption("netda", "iftype_eth"),
           "00:1a:2b:3c:4d:5e", "1500", Caption("netset", "nettype100MALL"), ""},
          {"eth1", Caption("commons", "result_success"), Caption("netda", "iftype_eth"),
           "00:1a:2b:3c:4d:5e", "1500", Caption("netset", "nettype100MALL"), ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the tab opens, so the list is built from this case's settings.
        Maint().net.pppoe_on = c.pppoe;
        std::vector<std::vector<std::string>> rows;
        std::vector<std::string> crowded;
        std::string current;
        WithTraffic([&](HWND tab) {
            const HWND list = GetDlgItem(tab, kNetdaNicListId);
            for (int r = 0; r < SendMessage(list, LISTVIEW_GET_ITEM_COUNT, 0, 0); ++r)
                rows.push_back(Row(list, r));
            crowded = ov_test::CrowdedCells(list, kCellClearance);
            current = TextOf(tab, kNetdaCurrentNicId);
        });
        // The rows are compared as a whole, so the order of the interfaces and the empty cells
        // count too.
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(crowded, std::vector<std::string>{});
        // The first row is the one selected at the start: eth0 for the model, ppp0 once PPPoE puts
        // its own row on top.
        EXPECT_EQ(current, c.rows[0][0]);
    }
}

// The simulated recorder's interfaces: link down, MTU 1, no speed.
TEST_F(NetdaPageTest, TheSimulatedRecorderShowsTwoIdleEthernetInterfaces) {
    // Takes out the double that SetUp installed, so the page reads the simulated recorder. It is
    // put back at the end, because TearDown removes it again.
    Remove();
    std::vector<std::vector<std::string>> rows;
    std::string axis, send;
    std::vector<std::string> crowded;
    WithTraffic([&](HWND tab) {
        const HWND list = GetDlgItem(tab, kNetdaNicListId);
        for (int r = 0; r < SendMessage(list, LISTVIEW_GET_ITEM_COUNT, 0, 0); ++r)
            rows.push_back(Row(list, r));
        // "Disconnected" keeps clear of the type beside it.
        crowded = ov_test::CrowdedCells(list, kCellClearance);
        // The labels are read after one tick, when the page has written its rates.
        Tick();
        axis = TextOf(tab, kNetdaAxisMaxId);
        send = TextOf(tab, kNetdaSendRateId);
    });
    const std::vector<std::string> down = {"",
                                           Caption("commons", "result_fail"),
                                           Caption("netda", "iftype_eth"),
                                           "00:00:00:00:00:00",
                                           "1",
                                           "",
                                           ""};
    // Stops here on a wrong count, because the next lines index both rows.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], "eth0");
    EXPECT_EQ(rows[1][0], "eth1");
    for (auto& r : rows) {
        // The name was checked above; blanking it lets both rows be compared with the one expected
        // row.
        r[0] = "";
        EXPECT_EQ(r, down);
    }
    EXPECT_EQ(crowded, std::vector<std::string>{});
    // With no traffic at all the axis still tops out at 1Kbps, not at zero.
    EXPECT_EQ(axis, "1Kbps");
    char expected[64];
    // The caption is itself the format, with a place for the rate's text, so the expected line
    // follows the language in use.
    snprintf(expected, sizeof expected, Caption("netda", "speed_upload").c_str(), "0bps");
    EXPECT_EQ(send, expected);
    Install();
}

TEST_F(NetdaPageTest, EachTickRescalesTheGraphAndShowsTheNewestRates) {
    // The three ticks take the totals 0, 187 and 374 bytes. The first gives no rate, so the axis
    // stays at 1Kbps; each of the others gives 1496 bit/s, which lifts the axis to 2Kbps and is
    // shown as 1Kbps, without its fraction.
    Feed({1500, 1500, 600});
    std::vector<std::string> axis, receive;
    WithTraffic([&](HWND tab) {
        for (int i = 0; i < 3; ++i) {
            Tick();
            // Kept tick by tick, because a label holds only the latest value.
            axis.push_back(TextOf(tab, kNetdaAxisMaxId));
            receive.push_back(TextOf(tab, kNetdaReceiveRateId));
        }
        // The 1500 bit/s samples are still among the last 61.
        EXPECT_EQ(TextOf(tab, kNetdaAxisMaxId), "2Kbps");
    });
    // The first reading only starts the count.
    EXPECT_EQ(axis, (std::vector<std::string>{"1Kbps", "2Kbps", "2Kbps"}));
    const auto line = [](const char* rate) {
        char text[64];
        snprintf(text, sizeof text, Caption("netda", "speed_download").c_str(), rate);
        return std::string(text);
    };
    EXPECT_EQ(receive, (std::vector<std::string>{line("0bps"), line("1Kbps"), line("1Kbps")}));
}

TEST_F(NetdaPageTest, ARateCaptionThatIsNoFittingFormatIsShownAsItStands) {
    // This caption asks for an integer before the string, while the page has only the rate's text
    // to give. The label must then show the caption raw, percent signs included.
    dialogs_test::CaptionSwap swap("netda", "speed_upload", "Send %d %s");
    std::string send;
    WithTraffic([&](HWND tab) {
        Tick();
        send = TextOf(tab, kNetdaSendRateId);
    });
    EXPECT_EQ(send, "Send %d %s");
}

TEST_F(NetdaPageTest, ChoosingAnotherInterfaceStartsItsGraphAndClosingStopsTheTicks) {
    // Lives outside the callback so that the count taken while the page was open can be compared
    // after it has closed.
    int readsBeforeClose = 0;
    std::string current;
    WithTraffic([&](HWND tab) {
        Tick();
        const HWND list = GetDlgItem(tab, kNetdaNicListId);
        SelectRow(tab, kNetdaNicListId, 1);
        const NOTIFPROC notify = GetNotificationCallback(list);
        ASSERT_NE(notify, nullptr);
        // Calls the list's own notification callback, so the page's handler for a changed
        // selection runs right here, before the name is read.
        notify(list, kNetdaNicListId, LISTVIEW_NOTE_SEL_CHANGED, 0);
        current = TextOf(tab, kNetdaCurrentNicId);
        Tick();
        readsBeforeClose = Maint().traffic_reads;
    });
    EXPECT_EQ(current, "eth1");
    // Two ticks, two reads: neither opening the page nor changing the interface reads the counters
    // by itself.
    EXPECT_EQ(readsBeforeClose, 2);
    // Three more seconds would be three more reads if the tick had outlived the page.
    Advance(3000);
    EXPECT_EQ(Maint().traffic_reads, readsBeforeClose);
}

// Adds nothing to MaintTest; it gives these tests a suite name of their own.
class DefaultsetPageTest : public MaintTest {};

TEST_F(DefaultsetPageTest, EachRestorationAsksItsOwnQuestionAndNoLeavesEverything) {
    struct Case {
        intptr_t button;
        const char* question;
    } const cases[] = {
        {kDefaultRestoreDefId, "continue_def"},
        {kDefaultRestoreFacId, "continue_fac"},
        {kDefaultRestoreActId, "continue_act"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        std::vector<std::string> opened;
        std::string admin;
        WithTab(kMaintenanceArea, kDefaultEntry, 0, [&](HWND tab) {
            // The emptied name is a marker: reading the users again would fill it in, so a name
            // still empty afterwards shows that No read nothing.
            std::memset(app_user_table()[0].name, 0, sizeof app_user_table()[0].name);
            // The second letter stands ready for a window that should not come. If one opened
            // after No, it would be recorded and the comparison below would fail.
            opened = Boxes([&] { Command(tab, c.button); }, {'n', 0});
            admin = app_user_table()[0].name;
            // Still the 0 the tab left there: No did not read the output configuration again
            // either.
            EXPECT_EQ(app_output_config().language_id, 0);
        });
        EXPECT_EQ(opened, std::vector<std::string>{Caption("defaultset", c.question)});
        EXPECT_EQ(admin, "") << "the users were not read again";
    }
}

TEST_F(DefaultsetPageTest, YesReadsAgainWhatTheRestorationChangesAndShowsTheRebootWindow) {
    // config and users tell which of the two tables the restoration must read again; the other
    // must stay as the test left it.
    struct Case {
        intptr_t button;
        const char* question;
        bool config;
        bool users;
    } const cases[] = {
        {kDefaultRestoreDefId, "continue_def", true, false},
        {kDefaultRestoreFacId, "continue_fac", true, false},
        {kDefaultRestoreActId, "continue_act", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        // A value that is neither 0 nor a language the test uses, so the 0 seen later can only
        // come from the tab. For continue_def the field goes from 77 to 0 on opening and to the
        // recorder's language after yes; for continue_act it stays 0.
        app_output_config().language_id = 77;
        std::vector<std::string> opened;
        int cleared = -1, language = -1;
        std::string admin;
        bool frameBack = false;
        WithTab(kMaintenanceArea, kDefaultEntry, 0, [&](HWND tab) {
            cleared = app_output_config().language_id;
            std::memset(app_user_table()[0].name, 0, sizeof app_user_table()[0].name);
            // 'y' answers the question. The second step finds the reboot window and closes it
            // without using its letter.
            opened = Boxes([&] { Command(tab, c.button); }, {'y', 0});
            language = app_output_config().language_id;
            admin = app_user_table()[0].name;
            // The frame must take input again once the reboot window is closed, so this is read
            // while the page is still open.
            frameBack = IsWindowEnabled(kMaintenanceArea.state->frame) != 0;
        });
        EXPECT_EQ(cleared, 0) << "the tab clears the output configuration";
        EXPECT_EQ(opened,
                  (std::vector<std::string>{Caption("defaultset", c.question), kRebootWindow}));
        EXPECT_EQ(language, c.config ? sim_get_language_id() : 0);
        // Only the restoration with users set brings the emptied name back as "admin".
        EXPECT_EQ(admin, c.users ? "admin" : "");
        EXPECT_TRUE(frameBack);
        EXPECT_EQ(GetPowerKeyDownFlag(), 0);
    }
}

// The dialog holds control inside defaultpasswd_create, so all that a test does to it is queued
// beforehand and runs from the dialog's own message loop.
class DefaultpasswdTest : public MaintTest {
  protected:
    // Runs the dialog over host; each step gets the dialog.
    void InDialog(HWND host, const std::vector<std::function<void(HWND)>>& steps) {
        Steps().clear();
        // The handle is known only once the dialog is up, after the steps have been built. They
        // share this one cell, which the first step fills; a handle captured by value would stay
        // HWND_INVALID.
        auto dialog = std::make_shared<HWND>(HWND_INVALID);
        Steps().push_back([dialog, host] { *dialog = LastHosted(host); });
        for (const auto& s : steps)
            Steps().push_back([dialog, s] { s(*dialog); });
        // Leaves the dialog at the end so that defaultpasswd_create returns. If a step has already
        // closed it, nothing is sent.
        Steps().push_back([dialog] {
            if (frames_test::Exists(*dialog))
                SendMessage(*dialog, WMSG_COMMAND, DIALOG_ID_CANCEL, 0);
        });
        PostNextStep(host);
        EXPECT_EQ(defaultpasswd_create(host), 0);
        Pump();
        Steps().clear();
    }
};

TEST_F(DefaultpasswdTest, EveryCodeIsRefusedAndWipedFromTheField) {
    Maint().serial = "NV0816A0123456789";
    std::string serial, box, left, title;
    bool open = false, focused = false, noKeyboard = false;
    InDialog(live_,
             {[&](HWND d) {
                  title = GetWindowCaption(d);
                  serial = TextOf(d, kDefaultPasswdSerialId);
                  // The soft keyboard opens only for a field that answers text (1)
                  // or password (3).
                  const LRESULT kind =
                      SendDlgItemMessage(d, kDefaultPasswdCodeId, WMSG_QUERY_SOFT_KEYBOARD, 0, 0);
                  noKeyboard = kind != 1 && kind != 3;
                  SetDlgItemText(d, kDefaultPasswdCodeId, "0123456789abcdef");
                  // Posted, not sent: the refusal's box opens inside the command's handler, and a
                  // sent message would hold this step there, while it is the next step that reads
                  // and closes the box.
                  PostMessage(d, WMSG_COMMAND, MAKEWPARAM(DIALOG_ID_OK, BUTTON_NOTE_CLICKED), 0);
              },
              [&](HWND) { box = search_test::ReadAndCloseBox(); },
              [&](HWND d) {
                  // Read after the box is closed: the refusal must leave the dialog open, with the
                  // field empty and focused for another try.
                  open = frames_test::Exists(d);
                  left = TextOf(d, kDefaultPasswdCodeId);
                  focused = GetFocusChild(d) == GetDlgItem(d, kDefaultPasswdCodeId);
              }});
    EXPECT_EQ(title, Caption("defaultpasswd", "defaultmenu_rect"));
    EXPECT_EQ(serial, "NV0816A0123456789");
    EXPECT_TRUE(noKeyboard);
    EXPECT_EQ(box, Caption("defaultpasswd", "err_hint"));
    EXPECT_TRUE(open);
    EXPECT_EQ(left, "");
    EXPECT_TRUE(focused);
}

// Digits typed on the keyboard land in the code field, which has the focus.
TEST_F(DefaultpasswdTest, TypedDigitsReachTheCodeField) {
    std::string typed;
    InDialog(live_, {[&](HWND) {
                         for (SDL_Scancode key : {SDL_SCANCODE_2, SDL_SCANCODE_0, SDL_SCANCODE_7})
                             PushKey(key);
                         // Waits until the keys have been handled, because the next step reads the
                         // field.
                         ASSERT_TRUE(ov_test::SettleOthers());
                     },
                     [&](HWND d) { typed = TextOf(d, kDefaultPasswdCodeId); }});
    EXPECT_EQ(typed, "207");
}

// The system area hands this dialog to the login dialog, whose hidden
// corner opens it; the login closes after it.
TEST_F(DefaultpasswdTest, TheLoginDialogsCornerOpensIt) {
    // Must come before login_open, since the double click below needs the restore dialog wired to
    // the login dialog.
    WireSystemServices();
    set_display_login(MainDisplayIndex, -2, -2);
    std::string title, typed;
    bool loginLeft = false;
    Steps().clear();
    Steps().push_back([&] {
        const HWND login = LastHosted(live_);
        RECT client{};
        GetClientRect(login, &client);
        // One pixel in from the left edge and one below the top of the corner's strip. In a client
        // area 300 high with a corner of 24, y would be 277. Posted, so that this step ends before
        // the restore dialog takes over.
        PostMessage(login, WMSG_LBUTTON_DBLCLK, 0,
                    MAKELONG(client.left + 1, client.bottom - kLoginRestoreCorner + 1));
    });
    Steps().push_back([&] {
        for (SDL_Scancode key : {SDL_SCANCODE_2, SDL_SCANCODE_0, SDL_SCANCODE_7})
            PushKey(key);
        ASSERT_TRUE(ov_test::SettleOthers());
    });
    Steps().push_back([&] {
        // The restore dialog is hosted by the login dialog, which is hosted by the live view,
        // hence two steps down.
        const HWND dialog = LastHosted(LastHosted(live_));
        // A missing dialog or caption becomes an empty title, which fails the check at the end;
        // building a string from a null pointer would be undefined.
        const char* caption = frames_test::Exists(dialog) ? GetWindowCaption(dialog) : nullptr;
        title = caption ? caption : "";
        typed = TextOf(dialog, kDefaultPasswdCodeId);
        PostMessage(dialog, WMSG_COMMAND, DIALOG_ID_CANCEL, 0);
    });
    Steps().push_back([&] {
        const HWND login = LastHosted(live_);
        loginLeft = !frames_test::Exists(login);
        // If the login dialog is still there it is cancelled here, so login_open returns and the
        // test fails on loginLeft and does not hang.
        if (!loginLeft) PostMessage(login, WMSG_COMMAND, kLoginCancelId, 0);
    });
    // Posted first, because login_open returns only when both dialogs are done.
    PostNextStep(live_);
    login_open(live_);
    Pump();
    Steps().clear();
    EXPECT_EQ(title, Caption("defaultpasswd", "defaultmenu_rect"));
    EXPECT_EQ(typed, "207");
    EXPECT_TRUE(loginLeft);
}

} // namespace
} // namespace maint_test
