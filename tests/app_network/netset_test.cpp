// The network settings page as System -> Network opens it: its tabs by the
// recorder, the TCP/IP collect's order and the report of every answer of a
// configuration write, the DDNS cache, field rules and regions, the UPnP
// port rows, and what the NTP, PPPoE and host tabs check and write through
// a recorder that records the writes.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/common/app_ids.h"
#include "app/common/netset_base.h"
#include "app/core/settings_page.h"
#include "app/network/ddns_fields.h"
#include "app/network/netset_base_collect.h"
#include "app/network/upnpset.h"
#include "app/system/system.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/propsheet.h"
#include "ov/ime.h"
#include "ov/input.h"
#include "ov/keyboard.h"
#include "sim/kept_records.h"
#include "support/menu_frame_fixture.h"
#include "support/page_check.h"
#include "tests/app_network/network_double.h"

namespace network_test {
namespace {

using dialogs_test::PostNextStep;
using dialogs_test::Steps;
using frames_test::LastHosted;

// WithPage passes this entry with the system area, so each test in the file that needs the page or
// a tab reaches it by the menu's own route instead of building a tab by itself.
constexpr int kNetsetEntry = 1;
// These five bits together add six tabs to the five a recorder without features has: the SIP tab
// comes along with them, though the UPnP bit alone does not bring it. The tabs test expects eleven
// titles for this mask.
constexpr uint32_t kAllTabs = SIM_NET_FEATURE_PLATFORM | SIM_NET_FEATURE_PPPOE |
                              SIM_NET_FEATURE_FTP_PICTURE | SIM_NET_FEATURE_SNMP |
                              SIM_NET_FEATURE_UPNP;

// The buffer starts zeroed, so a control with no text reads as an empty string. Text beyond 255
// characters would be cut, which is far above what the tests type.
std::string TextOf(HWND w, intptr_t id) {
    char text[256] = {};
    GetDlgItemText(w, id, text, sizeof text);
    return text;
}

// A key the lookup does not answer with 1, or one without a caption, gives an empty string and not
// a null. TheCountriesOfEachContinent relies on that to prove that a country key has a caption.
std::string Caption(const char* section, const char* key) {
    ControlResource* r = nullptr;
    return GetControlResource(section, key, &r) == 1 && r->caption ? r->caption : "";
}

// Opens the settings page on a simulated recorder whose configuration reads and writes go to the
// network double. A test first sets the recorder, custom_ and the double, then opens a tab with
// WithTab, because the tab takes its rows and values from them as it opens. Boxes answers the
// message boxes that an action on the tab brings up. The double lives as long as the test, so a
// test that loops over cases must set again whatever an earlier case changed.
class NetsetTest : public frames_test::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        LogIn(frames_test::kAdmin);
        Install();
        Recorder(0);
    }
    // The double goes before the base fixture, in the reverse order of SetUp. A test may have
    // called Remove itself to work on the simulator's kept records, so Remove has to bear a second
    // call here.
    void TearDown() override {
        Remove();
        FrameTest::TearDown();
    }
    // Chooses the recorder by its network feature bits and its number of NICs. The tests change
    // custom_ after this call and before they open a page, so their own settings come on top of
    // the ones made here.
    void Recorder(uint32_t netFeatures, int nics = 1) {
        frames_test::Recorder r;
        r.net_features = netFeatures;
        Use(r);
        custom_.nic_count = static_cast<uint8_t>(nics);
        // With this word at 0 the DDNS tab offers no type at all, which
        // WithoutAnOfferedTypeTheListIsEmptyAndTheStatusSaysDisabled uses. The other tests need
        // the non-zero value to have types to choose from.
        custom_.netset_word = 0x1F;
    }
    static HWND Sheet(HWND page) { return GetDlgItem(page, kPageSheetId); }
    static int TabCount(HWND page) {
        return static_cast<int>(SendMessage(Sheet(page), SHEET_GET_PAGE_COUNT, 0, 0));
    }
    static std::string Title(HWND page, int index) {
        char text[64] = {};
        SendMessage(Sheet(page), SHEET_GET_TITLE, static_cast<WPARAM>(index),
                    reinterpret_cast<LPARAM>(text));
        return text;
    }
    // The tab titled by the layout key's caption.
    static HWND Tab(HWND page, const char* key) {
        // Tabs are found by title and not by position, because the feature bits move them: the
        // host tab is at index 4 on a recorder without features and at index 10 with the bits of
        // kAllTabs.
        const std::string title = Caption("netset", key);
        for (int i = 0; i < TabCount(page); ++i)
            if (Title(page, i) == title)
                return static_cast<HWND>(
                    SendMessage(Sheet(page), SHEET_GET_PAGE, static_cast<WPARAM>(i), 0));
        // A tab that this recorder does not show ends here; WithTab's window check turns that into
        // a failure that names the key.
        return HWND_INVALID;
    }
    void WithPage(const std::function<void(HWND page)>& body) {
        // If the page never opened, body would not run and its expectations would be skipped in
        // silence. The flag turns that into a failure.
        bool seen = false;
        ov_test::WithAreaPage(kSystemArea, kNetsetEntry, live_, [&](HWND page) {
            seen = true;
            body(page);
        });
        EXPECT_TRUE(seen);
    }
    // Runs body on the tab of key.
    void WithTab(const char* key, const std::function<void(HWND tab)>& body) {
        // The assertion sits in a lambda, so a missing tab leaves the lambda without running body,
        // and the test goes on with its next case. In the same way a return inside body ends one
        // case and not the whole test.
        WithPage([&](HWND page) {
            const HWND tab = Tab(page, key);
            ASSERT_TRUE(IsWindow(tab)) << key;
            body(tab);
        });
    }
    // Runs fn; the boxes it opens are read and answered with letters (0:
    // Esc) in turn. What they said.
    std::vector<std::string> Boxes(const std::function<void()>& fn,
                                   std::vector<int> letters = {0}) {
        // One step is queued for each letter, and each step handles at most one box. The result
        // holds one text per box that was found, so its size tells how many boxes came up, and an
        // empty result means none did.
        std::vector<std::string> texts;
        for (int letter : letters)
            Steps().push_back([this, &texts, letter] {
                const HWND box = LastHosted(GetMainWindowHandle(live_));
                HWND top = box;
                // A box can stand over another hosted window, so the walk goes down from the main
                // window to the innermost one, which is the one that takes the keys.
                for (HWND h = box; h && IsWindow(h); h = LastHosted(h))
                    top = h;
                // A step that finds no dialog adds no text. A caller may therefore give more
                // letters than there will be boxes, as the PPPoE tests do with a spare 0.
                if (!top || !IsDialog(top)) return;
                HWND text = 0;
                // The message is taken from a child whose id is 0 or below, which leaves out the
                // buttons with real ids. The loop does not stop at the first such child, so the
                // last one wins.
                for (HWND h = GetNextChild(top, 0); h && h != HWND_INVALID;
                     h = GetNextChild(top, h))
                    if (GetDlgCtrlID(h) <= 0) text = h;
                const char* caption = text ? GetWindowCaption(text) : nullptr;
                // A box without a readable text still adds an empty string, so the number of boxes
                // stays right.
                texts.push_back(caption ? caption : "");
                if (letter)
                    SendMessage(top, WMSG_CHAR, static_cast<WPARAM>(letter), 0);
                else
                    SendMessage(top, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
            });
        // The first step is posted before fn runs, because fn may sit inside a box until a step
        // answers it. Posted afterwards, the step would come too late to let fn return.
        PostNextStep(live_);
        fn();
        ov_test::Settle();
        // Steps that found no use hold a reference to texts, which ends with this call, and they
        // would also answer a box of a later case. They have to be dropped before returning.
        Steps().clear();
        return texts;
    }
    // Sends the tab the message a control sends its parent: the id in the low word, the
    // notification code in the high word and the control's handle as the other parameter. The
    // default code 0 serves for the Apply button.
    static void Command(HWND tab, intptr_t id, int code = 0) {
        SendMessage(tab, WMSG_COMMAND, MAKEWPARAM(id, code),
                    static_cast<LPARAM>(GetDlgItem(tab, id)));
    }
    // Sets the mark without telling the tab, so nothing that hangs on a click runs. Use Click when
    // the tab must react, for example to enable fields or Apply.
    static void Check(HWND tab, intptr_t id, bool on) {
        SendDlgItemMessage(tab, id, BUTTON_SET_CHECK, on ? 1 : 0, 0);
    }
    static void Click(HWND tab, intptr_t id, bool on) {
        Check(tab, id, on);
        Command(tab, id, BUTTON_NOTE_CLICKED);
    }
    // The value is the item's own value and not its row. Choosing 500 in the continent list picks
    // the continent 500, though the list has only a few rows. Setting the selection is followed by
    // the change notification by hand, so that the tab reacts.
    static void Choose(HWND tab, intptr_t id, int value) {
        SendDlgItemMessage(tab, id, COMBO_SET_CUR_INDEX, static_cast<WPARAM>(value), 0);
        Command(tab, id, COMBO_NOTE_CHANGED);
    }
    // SetWindowText replaces the whole text and the notification after it stands for the user's
    // typing. A test that must not raise that notification calls SetWindowText alone.
    static void Type(HWND tab, intptr_t id, const char* text) {
        SetWindowText(GetDlgItem(tab, id), text);
        Command(tab, id, EDIT_NOTE_TYPED);
    }
    static bool Enabled(HWND tab, intptr_t id) { return IsWindowEnabled(GetDlgItem(tab, id)); }
    static bool ApplyEnabled(HWND tab) { return Enabled(tab, kPageApplyId); }
    static int Focused(HWND tab) { return GetDlgCtrlID(GetFocusChild(tab)); }
};

TEST_F(NetsetTest, TheTabsFollowTheRecorder) {
    struct Case {
        uint32_t features;
        std::vector<const char*> keys;
    } const cases[] = {
        {0,
         {"tab_netset_base", "tab_netset_ddns", "tab_netset_ntp", "tab_netset_email",
          "tab_netset_host"}},
        {SIM_NET_FEATURE_UPNP,
         {"tab_netset_base", "tab_netset_ddns", "tab_netset_ntp", "tab_netset_email",
          "tab_netset_upnp", "tab_netset_host"}},
        {kAllTabs,
         {"tab_netset_base", "tab_netset_platform", "tab_netset_pppoe", "tab_netset_ddns",
          "tab_netset_ntp", "tab_netset_email", "tab_netset_ftp", "tab_netset_snmp",
          "tab_netset_upnp", "tab_netset_sip", "tab_netset_host"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.features);
        Recorder(c.features);
        WithPage([&](HWND page) {
            std::vector<std::string> titles, wanted;
            for (int i = 0; i < TabCount(page); ++i)
                titles.push_back(Title(page, i));
            for (const char* key : c.keys)
                wanted.push_back(Caption("netset", key));
            // Comparing the whole lists checks the number of tabs, their titles and their order at
            // once.
            EXPECT_EQ(titles, wanted);
            // Each settings tab keeps its own state.
            const HWND base = Tab(page, "tab_netset_base");
            const HWND host = Tab(page, "tab_netset_host");
            ASSERT_NE(settings_page_of(base), nullptr);
            ASSERT_NE(settings_page_of(host), nullptr);
            // Two tabs sharing one state would let an edit on one tab mark or overwrite the other.
            // The next check ties the state to its window through the page pointer it holds.
            EXPECT_NE(settings_page_of(base), settings_page_of(host));
            EXPECT_EQ(settings_page_of(host)->page, host);
        });
    }
}

// The TCP/IP fields of a case, what the checks answer and whether Apply
// writes.
struct CollectCase {
    const char* name;
    bool dhcp = false;
    bool pppoe = false;
    const char* address = "";
    const char* mask = "";
    const char* gateway = "";
    // Makes the double refuse to convert an address. It is switched on after the tab has loaded,
    // so only the check of the typed fields meets it.
    bool convert_fails = false;
    bool poe = false;
    const char* poe_address = "";
    // Runs the collect in its shorter form, with true as the second argument. In the cases below
    // that form still refuses a gateway starting with 0, but lets an empty one pass.
    bool switch_only = false;
    // What netset_base_collect returns: 0 when the fields pass, -2 for an empty PoE address, and
    // otherwise the code of the first check that fails.
    int code = 0;
    // Whether Apply writes after a collect that returned 0. The cases with switch_only or a
    // failing code end before Apply, so their value here is not looked at.
    bool written = false;
};

TEST_F(NetsetTest, TheTcpIpCollectChecksItsFieldsInOrder) {
    const CollectCase cases[] = {
        {"address starting with 0", false, false, "0.1.2.3", "", "", false, false, "", false,
         0x2000D0},
        {"address that does not convert", false, false, "10.0.0.2", "", "", true, false, "", false,
         0x2000D0},
        {"mask that does not convert", false, false, "", "255.0.0.0", "", true, false, "", false,
         0x2000D4},
        {"gateway starting with 0", false, false, "10.0.0.2", "", "0.1.1.1", false, false, "",
         false, 0x2000D6},
        {"gateway 0.0.0.0 passes to the DNS", false, false, "10.0.0.2", "", "0.0.0.0", false, false,
         "", false, 0x2000E4},
        {"empty fields pass to the DNS", false, false, "", "", "", false, false, "", false,
         0x2000E4},
        {"PPPoE skips gateway and DNS", false, true, "10.0.0.2", "", "0.1.1.1", false, false, "",
         false, 0, true},
        {"DHCP skips the addresses and DNS", true, false, "", "", "", false, false, "", false, 0,
         true},
        {"an empty PoE address", true, false, "", "", "", false, true, "", false, -2},
        {"a PoE address", true, false, "", "", "", false, true, "192.168.254.1", false, 0, true},
        {"a switch with an empty gateway", true, false, "", "", "", false, false, "", true, 0},
        {"a switch with a gateway starting with 0", true, false, "", "", "0.2.2.2", false, false,
         "", true, 0x2000D6},
    };
    for (const CollectCase& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder(0);
        // The bit must be set before the tab opens, since the PoE address field is filled in only
        // for these cases.
        if (c.poe) custom_.ipc_features |= SIM_IPC_FEATURE_POE;
        Double().config.pppoe_on = c.pppoe;
        WithTab("tab_netset_base", [&](HWND tab) {
            // The fields are set without notifications, so the collect is judged by what the
            // controls hold and not by what the tab did while they changed.
            Check(tab, kNetDhcpId, c.dhcp);
            SetWindowText(GetDlgItem(tab, kNetIpv4Id), c.address);
            SetWindowText(GetDlgItem(tab, kNetMaskId), c.mask);
            SetWindowText(GetDlgItem(tab, kNetGatewayId), c.gateway);
            if (c.poe) SetWindowText(GetDlgItem(tab, kNetPoeId), c.poe_address);
            Double().convert_fails = c.convert_fails;
            // Drops what opening the tab or an earlier case may have recorded, so the next check
            // counts the collect's own writes alone.
            Double().writes.clear();
            EXPECT_EQ(netset_base_collect(tab, c.switch_only), c.code);
            EXPECT_TRUE(Double().writes.empty()) << "the checks write nothing";
            if (c.switch_only || c.code != 0) return;
            // Apply checks the same way before it writes (a write the
            // recorder takes: no box).
            Double().write_answer = 0;
            Command(tab, kPageApplyId);
            // Back to the refusing answer for the next case, because the double outlives the tab.
            Double().write_answer = -1;
            EXPECT_EQ(!Double().writes.empty(), c.written);
        });
    }
}

TEST_F(NetsetTest, TheDnsOfTheRouteNicDecidesWhetherTheDnsIsChecked) {
    struct Case {
        uint8_t route, routeDhcp;
        int code;
    } const cases[] = {{1, 1, 0}, {1, 0, 0x2000E4}, {0, 1, 0x2000E4}};
    // Two NICs are needed for the route row to exist. With NIC 1 as the route and DHCP on it, the
    // DNS comes from DHCP and the collect returns 0. With route 1 and DHCP off, or with route 0
    // while only NIC 1 uses DHCP, the DNS fields are checked and give 0x2000E4.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.route) << "/" << int(c.routeDhcp));
        Recorder(0, 2);
        Double().config.route_nic = c.route;
        Double().config.dhcp[1] = c.routeDhcp;
        WithTab("tab_netset_base", [&](HWND tab) {
            EXPECT_TRUE(IsWindow(GetDlgItem(tab, kNetRouteId)));
            Check(tab, kNetDhcpId, false);
            EXPECT_EQ(netset_base_collect(tab, false), c.code);
        });
    }
}

TEST_F(NetsetTest, ApplyReportsEveryAnswerOfTheWrite) {
    Recorder(0);
    custom_.ipc_features |= SIM_IPC_FEATURE_POE;
    // The limits go into the text of the range box, where the loop looks for the upper one, 1500.
    custom_.mtu_min = 500;
    custom_.mtu_max = 1500;
    WithTab("tab_netset_base", [&](HWND tab) {
        // The application's own table drives the loop, so a row added there is tested here without
        // a change. Each row gives the answer's code, the caption that must appear and the control
        // that must get the focus.
        for (const save_result_row& row : network_result_rows) {
            SCOPED_TRACE(testing::Message() << std::hex << row.code);
            // With DHCP on and a PoE address filled in, the collect passes, as in the case "a PoE
            // address" above, so Apply reaches the write. Clicking again in each round also gives
            // the tab a fresh change after a row that saved without a box.
            Click(tab, kNetDhcpId, true);
            SetWindowText(GetDlgItem(tab, kNetPoeId), "192.168.254.1");
            Double().write_answer = row.code;
            const auto boxes = Boxes([&] { Command(tab, kPageApplyId); });
            if (row.box == save_box::none) {
                EXPECT_TRUE(boxes.empty());
                continue;
            }
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_NE(boxes[0].find(Caption("netset", row.key)), std::string::npos) << boxes[0];
            if (row.box == save_box::range) EXPECT_NE(boxes[0].find("1500"), std::string::npos);
            // The focus goes to the field the answer is about, and Apply stays enabled so that the
            // user can correct it and try again.
            EXPECT_EQ(Focused(tab), row.focus);
            EXPECT_TRUE(ApplyEnabled(tab));
        }
        // The answer -1 brings the plain failure box instead of a message about one field.
        Double().write_answer = -1;
        EXPECT_EQ(Boxes([&] { Command(tab, kPageApplyId); }),
                  std::vector<std::string>{"Saving failed."});
    });
}

// Apply lays the user's change over the record as the recorder holds it
// now: another writer's change since the tab opened stays, and so does
// every field the tab cannot show; a record that cannot be read is not
// written, a box says so and Apply stays for another try.
TEST_F(NetsetTest, TcpIpApplyWritesTheUsersChangeOverTheRecordAsItIsNow) {
    // The double is taken out so that reads and writes reach the records the simulator keeps,
    // where a byte-by-byte comparison and failing reads are possible.
    Remove();
    sim_keep_records(1);
    // This points into the record the simulator holds, not to a copy. Writing through it stands
    // for another writer, and reading it after Apply shows what was saved.
    uint8_t* kept = sim_kept_record(SIM_KEPT_NET_CONFIG, 0);
    ASSERT_NE(kept, nullptr);
    WithTab("tab_netset_base", [&](HWND tab) {
        net_config_record want{};
        // The expected record is built in two stages. The PPPoE user goes into both want and the
        // kept record, after the tab has loaded, so the tab does not know of it. The MTU of 1400
        // goes into want alone and can reach the kept record only through the user's edit and
        // Apply.
        memcpy(&want, kept, sizeof want);
        memcpy(want.pppoe_user, "other", sizeof "other");
        memcpy(kept, &want, sizeof want);
        want.nics[0].mtu = 1400;
        Type(tab, kNetMtuId, "1400");
        // With reads failing, Apply cannot get the present record to lay the change over. Writing
        // the copy from when the tab opened would undo the other writer's change, so the write
        // count must stay 0.
        sim_kept_fail_reads(1);
        EXPECT_EQ(Boxes([&] { Command(tab, kPageApplyId); }),
                  std::vector<std::string>{Caption("commons", "getsettingshint")});
        EXPECT_EQ(sim_kept_write_count(), 0u);
        EXPECT_TRUE(ApplyEnabled(tab));
        sim_kept_fail_reads(0);
        EXPECT_TRUE(Boxes([&] { Command(tab, kPageApplyId); }).empty());
        // The comparison takes in the whole record, so a field the tab does not show, if altered
        // on the way, fails the test as well.
        EXPECT_EQ(memcmp(kept, &want, sizeof want), 0);
        EXPECT_FALSE(ApplyEnabled(tab));
    });
    // The kept records belong to the simulator and not to the fixture, so they are switched off
    // here, or the next test would still work on them.
    sim_keep_records(0);
}

TEST_F(NetsetTest, ASingleNicHasNoModeNicOrRouteRowsAndTheRowsCloseUp) {
    struct Case {
        int nics;
        bool rows;
        int shift;
    } const cases[] = {{2, true, 0}, {1, false, 60}}; // two rows of 30
    for (const Case& c : cases) {
        Recorder(0, c.nics);
        WithTab("tab_netset_base", [&](HWND tab) {
            for (const intptr_t id : {kNetWorkModeId, kNetNicSelectId, kNetRouteId})
                EXPECT_EQ(IsWindow(GetDlgItem(tab, id)), c.rows) << id;
            RECT rc{};
            GetWindowRect(GetDlgItem(tab, kNetSpeedId), &rc);
            // The speed row follows the two rows that go away, so its top moves from 82 to 82 - 60
            // = 22 with one NIC.
            EXPECT_EQ(rc.top, 82 - c.shift);
        });
    }
}

TEST_F(NetsetTest, TheSpeedListFollowsTheNicsClass) {
    struct Case {
        // Class 1 stops at 100M and gives three rows, class 3 goes up to 1000M and gives six. The
        // class is set for NIC 0 before the tab opens, because the list is read as soon as the tab
        // is there.
        uint32_t speed_class;
        std::vector<std::string> rows;
    } const cases[] = {
        {1, {"10M Half-dup", "10M Full-dup", "10M/100M Self-adaptive"}},
        {3,
         {"10M Half-dup", "10M Full-dup", "100M Half-dup", "100M Full-dup", "1000M Full-dup",
          "10M/100M/1000M Self-adaptive"}},
    };
    for (const Case& c : cases) {
        Recorder(0);
        custom_.nic_speed_class[0] = c.speed_class;
        WithTab("tab_netset_base", [&](HWND tab) {
            const HWND combo = GetDlgItem(tab, kNetSpeedId);
            std::vector<std::string> rows;
            const int count = static_cast<int>(SendMessage(combo, COMBO_GET_COUNT, 0, 0));
            for (int i = 0; i < count; ++i) {
                char text[64] = {};
                SendMessage(combo, COMBO_GET_ITEM_TEXT, static_cast<WPARAM>(i),
                            reinterpret_cast<LPARAM>(text));
                rows.push_back(text);
            }
            EXPECT_EQ(rows, c.rows);
        });
    }
}

TEST_F(NetsetTest, TheCountriesOfEachContinent) {
    struct Case {
        // A country's value is its continent's value plus a running number from 1. Continent 200
        // runs from 201 to 249, which makes 49. Continent 100 runs from 101 to 144, which would be
        // 44, but one value is left out and 43 remain. Continent 600 has none.
        int continent, count, first, last;
    } const cases[] = {{100, 43, 101, 144}, {200, 49, 201, 249}, {300, 24, 301, 324},
                       {400, 52, 401, 452}, {500, 11, 501, 511}, {600, 0, 0, 0}};
    int total = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.continent);
        EXPECT_EQ(netset_country_count(c.continent), c.count);
        total += c.count;
        // Without countries there is no first or last one, and count - 1 would ask for the index
        // -1.
        if (!c.count) continue;
        EXPECT_EQ(netset_country_value(c.continent, 0), c.first);
        EXPECT_EQ(netset_country_value(c.continent, c.count - 1), c.last);
        EXPECT_NE(Caption("typecfg", netset_country_key(c.continent, c.count - 1)), "");
    }
    EXPECT_EQ(total, 179);
    // Europe leaves 141 out: Hungary 140, Italy 142.
    EXPECT_STREQ(netset_country_key(100, 39), "Hungary");
    // Up to the gap the value is 101 plus the index, so index 39 gives 140. From index 40 on, the
    // values are one higher than that.
    EXPECT_EQ(netset_country_value(100, 39), 140);
    EXPECT_EQ(netset_country_value(100, 40), 142);
}

// The DDNS fields enabled for a type while DDNS is on.
struct MatrixCase {
    int type;
    // 255 stands for no chosen continent. It matters for type 4: with 255 the server field is open
    // and the country list closed, while with 200 the country list opens and the server field
    // closes.
    uint16_t continent;
    // The account flag covers the user and password fields, which open and close together.
    bool continentOn, countryOn, server, domain, account;
};

TEST_F(NetsetTest, TheDdnsFieldsFollowTheType) {
    const MatrixCase cases[] = {
        {0, 255, false, false, true, false, false}, {1, 255, false, false, true, true, true},
        {2, 255, false, false, false, false, true}, {3, 255, false, false, true, true, true},
        {4, 255, true, false, true, true, false},   {4, 200, true, true, false, true, false},
        {5, 255, false, false, false, true, true},
    };
    for (const MatrixCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << "/" << c.continent);
        Double().services.ddns[c.type].continent = c.continent;
        WithTab("tab_netset_ddns", [&](HWND tab) {
            // The view carries the window and the id of the type list; the ids of the other fields
            // come from its methods. Calling ddns_update_fields with it directly tests the field
            // rules without going through a choice in the list.
            const ddns_view v{tab, 20327, nullptr, true, false};
            ddns_update_fields(v, c.type, true, Double().services);
            EXPECT_EQ(Enabled(tab, v.continent()), c.continentOn);
            EXPECT_EQ(Enabled(tab, v.country()), c.countryOn);
            EXPECT_EQ(Enabled(tab, v.server()), c.server);
            EXPECT_EQ(Enabled(tab, v.domain()), c.domain);
            EXPECT_EQ(Enabled(tab, v.user()), c.account);
            EXPECT_EQ(Enabled(tab, v.password()), c.account);
            EXPECT_TRUE(Enabled(tab, v.type_id));
            // The types no list offers leave the fields as they are.
            for (int type = 6; type <= 9; ++type) {
                // These calls follow the one for the case's own type, so the fields already have
                // that type's state, and a call that changed them would show up against the same
                // expected flags.
                ddns_update_fields(v, type, true, Double().services);
                EXPECT_EQ(Enabled(tab, v.server()), c.server);
                EXPECT_EQ(Enabled(tab, v.user()), c.account);
            }
            // With DDNS off, the type list, which stayed enabled in each case above, closes too.
            ddns_update_fields(v, c.type, false, Double().services);
            for (const intptr_t id : {v.type_id, v.server(), v.domain(), v.user(), v.status()})
                EXPECT_FALSE(Enabled(tab, id)) << id;
        });
    }
}

TEST_F(NetsetTest, ATypeSwitchKeepsTheEditsOfTheTypeBeforeWhileDdnsIsOn) {
    struct Case {
        bool on;
        // The domain expected for type 1 after going to type 2 and back. While DDNS is on, the
        // switch puts the typed text aside and brings it back. While it is off, the text is
        // dropped and the empty domain of the loaded record returns.
        std::string back;
    } const cases[] = {{true, "typed.example"}, {false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.on);
        Double().services.ddns_type = 1;
        WithTab("tab_netset_ddns", [&](HWND tab) {
            Click(tab, 20326, c.on);
            Type(tab, 20331, "typed.example");
            Choose(tab, 20327, 2);
            // Type 2 has a domain entry of its own, so the text typed for type 1 must not show
            // under it.
            EXPECT_EQ(TextOf(tab, 20331), "");
            Choose(tab, 20327, 1);
            EXPECT_EQ(TextOf(tab, 20331), c.back);
            EXPECT_TRUE(ApplyEnabled(tab));
        });
    }
}

TEST_F(NetsetTest, AContinentFillsItsCountriesAndTakesTheServersPlace) {
    Double().services.ddns_type = 4;
    Double().services.ddns_on = 1;
    // Type 4 starts without a continent, so the server field is open and the country list closed
    // until a continent is chosen.
    Double().services.ddns[4].continent = 255;
    WithTab("tab_netset_ddns", [&](HWND tab) {
        EXPECT_FALSE(Enabled(tab, 20329));
        EXPECT_TRUE(Enabled(tab, 20330));
        Choose(tab, 20328, 500);
        EXPECT_TRUE(Enabled(tab, 20329));
        EXPECT_FALSE(Enabled(tab, 20330));
        EXPECT_EQ(SendDlgItemMessage(tab, 20329, COMBO_GET_COUNT, 0, 0), 11);
        // Choosing a continent also selects its first country, so the pair is complete without a
        // second choice: 500 fills 11 countries and selects 501.
        EXPECT_EQ(SendDlgItemMessage(tab, 20329, COMBO_GET_CUR_INDEX, 0, 0), 501);
        Choose(tab, 20328, 255);
        EXPECT_EQ(SendDlgItemMessage(tab, 20329, COMBO_GET_COUNT, 0, 0), 0);
        EXPECT_TRUE(Enabled(tab, 20330));
        // An unknown continent selects the first Asian country.
        netset_fill_countries(200, tab, 20329);
        // 700 is not a continent. The list was filled with the countries of 200 just before, so
        // the fallback value 201 is there to be selected.
        netset_select_first_country(tab, 20329, 700);
        EXPECT_EQ(SendDlgItemMessage(tab, 20329, COMBO_GET_CUR_INDEX, 0, 0), 201);
    });
}

TEST_F(NetsetTest, WithoutAnOfferedTypeTheListIsEmptyAndTheStatusSaysDisabled) {
    // Replaces the word that Recorder set in SetUp; it has to happen before the tab opens and
    // fills its type list.
    custom_.netset_word = 0;
    WithTab("tab_netset_ddns", [&](HWND tab) {
        EXPECT_EQ(SendDlgItemMessage(tab, 20327, COMBO_GET_COUNT, 0, 0), 0);
        EXPECT_EQ(TextOf(tab, 20332), Caption("netset", "ddns_status_disable"));
    });
}

TEST_F(NetsetTest, DdnsApplyWritesTheShownTypesSettings) {
    Double().services.ddns_type = 1;
    WithTab("tab_netset_ddns", [&](HWND tab) {
        Click(tab, 20326, true);
        Type(tab, 20330, "members.example");
        Type(tab, 20331, "home.example");
        Type(tab, 20333, "me");
        Type(tab, 20334, "secret");
        // No answer is set here, so the double refuses the write, yet it still records what it was
        // given. The failure box and the written record can therefore be checked in one go.
        EXPECT_EQ(Boxes([&] { Command(tab, kPageApplyId); }),
                  std::vector<std::string>{"Saving failed."});
        const net_service_record& w = Double().written_services;
        // The shown type picks the entry of the array: with type 1 chosen, the typed server,
        // domain, user and password must arrive in ddns[1].
        EXPECT_EQ(w.ddns_on, 1);
        EXPECT_EQ(w.ddns_type, 1);
        EXPECT_STREQ(w.ddns[1].server, "members.example");
        EXPECT_STREQ(w.ddns[1].domain, "home.example");
        EXPECT_STREQ(w.ddns[1].user, "me");
        EXPECT_STREQ(w.ddns[1].password, "secret");
    });
}

TEST_F(NetsetTest, DdnsApplyReportsEveryAnswerOfTheWrite) {
    constexpr intptr_t kServer = 20330, kDomain = 20331, kPassword = 20334;
    struct Case {
        int code;
        const char* key; // nullptr: no box
        intptr_t focus;  // 0: the focus is not moved
        bool passwordEmptied;
    } const cases[] = {
        {0x200001, nullptr, 0, false},
        {0x200004, "passwdmismatch", kPassword, true},
        {0x2000EC, "ddnsdomainerr", kDomain, false},
        {0x2000ED, "ddnsdomainused", kDomain, false},
        {0x2000EE, "ddnsservererr", 0, false},
        {0x2000EF, "ddnsconnecterr", 0, false},
        {0x2000F0, "ddnsip", kServer, false},
        {0x2000F1, "domainname", kDomain, false},
    };
    Double().services.ddns_type = 1;
    WithTab("tab_netset_ddns", [&](HWND tab) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << std::hex << c.code);
            Click(tab, 20326, true);
            Type(tab, kServer, "members.example");
            Type(tab, kDomain, "home.example");
            // The fields are typed anew in each round, because the answer 0x200004 empties the
            // password and the later rows expect to find "secret".
            Type(tab, kPassword, "secret");
            // The focus is put on the user field, which no row names as its target. A row with
            // focus 0 must leave it there, so an unwanted move is noticed.
            SetFocusChild(GetDlgItem(tab, 20333));
            Double().write_answer = c.code;
            const auto boxes = Boxes([&] { Command(tab, kPageApplyId); });
            // The answer 0x200001 is silent, so there is no text or focus to check for it.
            if (!c.key) {
                EXPECT_TRUE(boxes.empty());
                continue;
            }
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_NE(boxes[0].find(Caption("netset", c.key)), std::string::npos) << boxes[0];
            EXPECT_EQ(Focused(tab), c.focus ? c.focus : 20333);
            EXPECT_EQ(TextOf(tab, kPassword), c.passwordEmptied ? "" : "secret");
        }
    });
}

TEST_F(NetsetTest, NtpChecksItsNumbersOnlyWhileOn) {
    struct Case {
        bool on;
        const char* interval;
        const char* port;
        // A non-empty value marks a case that the number check refuses before anything is written.
        // An empty one marks a case that reaches the write.
        std::string box;
        int focus;
        // The interval passes up to 10080 and the port up to 65535; 0 and an empty interval are
        // refused. "15x" is read up to its first non-digit and written as 15. With NTP off, the
        // zeros are not checked and are written as they are.
        uint16_t written_interval, written_port;
    } const cases[] = {
        {true, "0", "123", "range", 20342, 0, 0}, {true, "10081", "123", "range", 20342, 0, 0},
        {true, "", "123", "range", 20342, 0, 0},  {true, "10080", "65536", "range", 20344, 0, 0},
        {true, "15x", "1", "", 0, 15, 1},         {false, "0", "0", "", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.interval << "/" << c.port);
        WithTab("tab_netset_ntp", [&](HWND tab) {
            Click(tab, 20341, c.on);
            Type(tab, 20342, c.interval);
            Type(tab, 20344, c.port);
            Double().writes.clear();
            const auto boxes = Boxes([&] { Command(tab, kPageApplyId); });
            // Each case ends in exactly one box: the check's own, or the failure box, since the
            // double refuses the write when no answer is set.
            ASSERT_EQ(boxes.size(), 1u);
            if (!c.box.empty()) {
                EXPECT_TRUE(Double().writes.empty());
                EXPECT_EQ(Focused(tab), c.focus);
                return;
            }
            EXPECT_EQ(boxes[0], "Saving failed.");
            EXPECT_EQ(Double().written_services.ntp_on, c.on ? 1 : 0);
            EXPECT_EQ(Double().written_services.ntp_interval, c.written_interval);
            EXPECT_EQ(Double().written_services.ntp_port, c.written_port);
        });
    }
}

TEST_F(NetsetTest, PppoeAsksBeforeAChangeAndADeclineIsSilent) {
    Recorder(SIM_NET_FEATURE_PPPOE);
    struct Case {
        // stored_on is the state the tab loads and on is the state the test clicks. The question
        // about the reboot depends on the two being different, so the first case, with both true
        // and the same user, writes at once.
        bool stored_on, on, bond;
        const char* user;
        int answer;
        bool question, written;
    } const cases[] = {
        {true, true, false, "user", 0, false, true},    // nothing changed
        {true, false, false, "user", 'n', true, false}, // turned off: asked
        {false, true, true, "user", 'n', true, false},  // on with the bond's DHCP
        {false, true, false, "user", 'y', true, true},
        {false, true, false, "", 0, false, false}, // no user name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored_on << c.on << c.user);
        Double().config.pppoe_on = c.stored_on;
        // The stored user equals the one most cases type, so typing it again is no change by
        // itself.
        snprintf(Double().config.pppoe_user, 32, "user");
        snprintf(Double().config.pppoe_password, 16, "pw");
        Double().bond_on = c.bond;
        WithTab("tab_netset_pppoe", [&](HWND tab) {
            // Checked before any click, so it shows that the user field follows the loaded state.
            EXPECT_EQ(Enabled(tab, 20303), c.stored_on);
            EXPECT_EQ(GetWindowStyle(GetDlgItem(tab, 20304)) & EDIT_STYLE_PASSWORD,
                      EDIT_STYLE_PASSWORD);
            Click(tab, 20302, c.on);
            Type(tab, 20303, c.user);
            Double().writes.clear();
            const auto boxes =
                Boxes([&] { Command(tab, kPageApplyId); }, {c.answer ? c.answer : 0, 0});
            const std::string reboot = Caption("netset", "param_reboot");
            // A box can also come up without a question, for a failed write or a missing user
            // name. The reboot text in the first box tells the question from those.
            const bool asked = !boxes.empty() && boxes[0].find(reboot) != std::string::npos;
            EXPECT_EQ(asked, c.question);
            // When the bond is on, the question must begin with the extra hint; rfind with
            // position 0 finds the text only at the very start.
            if (asked)
                EXPECT_EQ(boxes[0].rfind(Caption("netset", "enablepppoehint"), 0) == 0, c.bond);
            EXPECT_EQ(!Double().writes.empty(), c.written);
            if (c.answer == 'n') {
                EXPECT_EQ(boxes.size(), 1u); // nothing after the question
                EXPECT_EQ(GetPowerKeyDownFlag(), 0);
            }
            // Apply stays enabled in each case for one of two reasons: nothing was written, or the
            // double refused the write.
            EXPECT_TRUE(ApplyEnabled(tab));
        });
    }
}

// The DDNS and NTP tabs write one record: each Apply lays its own fields over
// the recorder's record, whichever tab goes first.
TEST_F(NetsetTest, TheDdnsAndNtpTabsKeepEachOthersSavedEdits) {
    Double().services.ddns_type = 1;
    for (const bool ddnsFirst : {true, false}) {
        SCOPED_TRACE(ddnsFirst ? "DDNS first" : "NTP first");
        Double().services.ddns_on = 0;
        Double().services.ntp_on = 0;
        // The double accepts the writes here, so what one tab saved is in its services record when
        // the other tab applies.
        Double().write_answer = 0;
        WithPage([&](HWND page) {
            // Both tabs are taken from one open page, and neither is loaded anew between the two
            // saves. A tab that wrote back its own older copy would therefore wipe out the other's
            // edit, in one order or the other.
            const HWND ddns = Tab(page, "tab_netset_ddns");
            const HWND ntp = Tab(page, "tab_netset_ntp");
            const auto editDdns = [&] {
                Click(ddns, 20326, true);
                Type(ddns, 20331, "home.example");
                EXPECT_TRUE(Boxes([&] { Command(ddns, kPageApplyId); }).empty());
            };
            const auto editNtp = [&] {
                Click(ntp, 20341, true);
                Type(ntp, 20342, "60");
                Type(ntp, 20344, "123");
                EXPECT_TRUE(Boxes([&] { Command(ntp, kPageApplyId); }).empty());
            };
            if (ddnsFirst) {
                editDdns();
                editNtp();
            } else {
                editNtp();
                editDdns();
            }
        });
        // The record is read after the page has closed and must hold both edits, whichever tab
        // saved first.
        const net_service_record& kept = Double().services;
        EXPECT_EQ(kept.ddns_on, 1);
        EXPECT_STREQ(kept.ddns[1].domain, "home.example");
        EXPECT_EQ(kept.ntp_on, 1);
        EXPECT_EQ(kept.ntp_interval, 60);
        EXPECT_EQ(kept.ntp_port, 123);
    }
}

// PPPoE writes its own fields over the configuration as the recorder holds
// it at Apply, not as it was when the sheet opened.
TEST_F(NetsetTest, PppoeKeepsWhatOthersWroteSinceTheSheetOpened) {
    Recorder(SIM_NET_FEATURE_PPPOE);
    Double().write_answer = 0;
    WithTab("tab_netset_pppoe", [&](HWND tab) {
        // Changed after the sheet has loaded its values, so the tab's own copy still has the
        // former port. Writing that copy whole would lose 8080.
        Double().config.http_port = 8080; // another tab's save meanwhile
        Click(tab, 20302, true);
        Type(tab, 20303, "user");
        Type(tab, 20304, "pw");
        // Turning PPPoE on asks about the reboot first, so 'y' is needed to get to the write. The
        // spare 0 finds nothing to close if no further box opens.
        Boxes([&] { Command(tab, kPageApplyId); }, {'y', 0});
        EXPECT_FALSE(ApplyEnabled(tab));
    });
    EXPECT_EQ(Double().config.http_port, 8080);
    EXPECT_EQ(Double().config.pppoe_on, 1);
    EXPECT_STREQ(Double().config.pppoe_user, "user");
    EXPECT_STREQ(Double().config.pppoe_password, "pw");
}

TEST_F(NetsetTest, TheHostTabChecksTheAlarmHostAndClosesTheRtspGap) {
    struct Case {
        uint32_t features3;
        bool rtsp;
        // The fast load row stands below the RTSP row and moves up by one row, from 230 to 200,
        // when the recorder has no RTSP.
        int fastload_top;
    } const cases[] = {{SIM_FEATURE3_RTSP, true, 230}, {0, false, 200}}; // a row of 30
    for (const Case& c : cases) {
        Recorder(SIM_NET_FEATURE_FAST_LOAD);
        custom_.features3 = c.features3;
        WithTab("tab_netset_host", [&](HWND tab) {
            EXPECT_EQ(IsWindow(GetDlgItem(tab, 24517)), c.rtsp);
            RECT rc{};
            GetWindowRect(GetDlgItem(tab, 24518), &rc);
            EXPECT_EQ(rc.top, c.fastload_top);
            // Ticking fast load hints; unticking does not.
            EXPECT_EQ(Boxes([&] { Click(tab, 24518, true); }),
                      std::vector<std::string>{Caption("netset", "enable_fastload_hint")});
            EXPECT_TRUE(Boxes([&] { Click(tab, 24518, false); }).empty());
            EXPECT_TRUE(ApplyEnabled(tab));
            const auto boxes = Boxes([&] { Command(tab, kPageApplyId); });
            // Apply hands the alarm host address to the recorder's check, and the double notes
            // what it was asked. Here the address is refused, so the box names the alarm host and
            // the focus goes to its field.
            EXPECT_EQ(Double().checked_hosts, std::vector<std::string>{"0.0.0.0"});
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_NE(boxes[0].find(Caption("netset", "alarmhostip")), std::string::npos);
            EXPECT_EQ(Focused(tab), 24512);
            // The double serves both cases, so an address left here would make the next case find
            // two.
            Double().checked_hosts.clear();
        });
    }
}

TEST_F(NetsetTest, TheUpnpRowsFollowTheRtspBit) {
    struct Case {
        uint32_t features3;
        std::vector<std::string> rows;
    } const cases[] = {
        {SIM_FEATURE3_RTSP, {"map_port_web", "map_port_rtsp", "map_port_admin", "map_port_https"}},
        {0, {"map_port_web", "map_port_admin", "map_port_https"}},
    };
    for (const Case& c : cases) {
        Recorder(SIM_NET_FEATURE_UPNP);
        custom_.features3 = c.features3;
        WithTab("tab_netset_upnp", [&](HWND tab) {
            const HWND list = GetDlgItem(tab, 20418);
            const int count = static_cast<int>(SendMessage(list, LISTVIEW_GET_ITEM_COUNT, 0, 0));
            std::vector<std::string> rows;
            for (int i = 0; i < count; ++i) {
                char text[64] = {};
                // The list copies the cell's text into the caller's buffer, so the record must
                // carry both the buffer and its size along with the row and column.
                ListViewSubItemRecord cell{};
                cell.row = i;
                cell.column = 0;
                cell.text = text;
                cell.textLength = sizeof text;
                SendMessage(list, LISTVIEW_GET_SUBITEM_TEXT, 0, reinterpret_cast<LPARAM>(&cell));
                rows.push_back(text);
            }
            std::vector<std::string> wanted;
            for (const std::string& key : c.rows)
                wanted.push_back(Caption("commons", key.c_str()));
            EXPECT_EQ(rows, wanted);
            // Any refusal of the write is the UPnP error.
            EXPECT_EQ(Boxes([&] {
                          // No answer is set for the double, so the write behind Apply is refused.
                          Click(tab, 20416, true);
                          Command(tab, kPageApplyId);
                      }),
                      std::vector<std::string>{Caption("upnpset", "upnp_err")});
        });
    }
}

// The port-mapping dialog reports every answer of its write, 0 too, and
// stays open until it is cancelled.
TEST_F(NetsetTest, ThePortDialogReportsEveryAnswerOfItsWrite) {
    constexpr intptr_t kPortTypeId = 20656, kCancelId = 2, kOkId = 4097;
    struct Case {
        int answer;
        const char* key;
    } const cases[] = {{0, "upnp_err"}, {-1, "upnp_err"}, {0x200258, "upnp_err_port_conflict"}};
    Recorder(SIM_NET_FEATURE_UPNP);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        Double().write_answer = c.answer;
        WithTab("tab_netset_upnp", [&](HWND tab) {
            // The innermost hosted window changes as the steps go on: first the port dialog, then
            // the message box over it, then the dialog again. It is therefore looked up anew each
            // time and not kept.
            const auto top = [this] {
                HWND last = 0;
                for (HWND h = LastHosted(GetMainWindowHandle(live_)); h && IsWindow(h);
                     h = LastHosted(h))
                    last = h;
                return last;
            };
            std::string said;
            bool stayed = false;
            // Posted and not sent: pressing OK opens the error box, and a sent message might not
            // return until that box closes, which would keep the next step from reaching it.
            Steps().push_back([&] { PostMessage(top(), WMSG_COMMAND, kOkId, 0); });
            Steps().push_back([&] {
                const HWND box = top();
                for (HWND h = GetNextChild(box, 0); h && h != HWND_INVALID;
                     h = GetNextChild(box, h))
                    if (GetDlgCtrlID(h) <= 0 && GetWindowCaption(h)) said = GetWindowCaption(h);
                SendMessage(box, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
            });
            Steps().push_back([&] {
                // After Esc has closed the error box, the port dialog must be on top again, which
                // its type field proves. Cancel then closes it, so that the call that opened it
                // can finish.
                stayed = IsWindow(GetDlgItem(top(), kPortTypeId));
                SendMessage(top(), WMSG_COMMAND, kCancelId, 0);
            });
            PostNextStep(live_);
            upnpportset_create(tab, 1);
            ov_test::Settle();
            // The steps hold references to said, stayed and top, which end with this case.
            Steps().clear();
            EXPECT_EQ(said, Caption("upnpset", c.key));
            EXPECT_TRUE(stayed);
        });
    }
    // The writes are not cleared between the cases, so the total shows that OK wrote exactly once
    // for each answer, the refused ones included.
    EXPECT_EQ(Double().writes.size(), std::size(cases));
}

// The port-mapping dialog of a row opens from key 147 while the list has the
// focus, from a double-click and from the row's modify cell; without a
// selected row, or with the focus elsewhere, the key opens nothing.
TEST_F(NetsetTest, TheUpnpListOpensThePortDialogOfTheSelectedRow) {
    constexpr intptr_t kList = 20418, kPortTypeId = 20656, kCancelId = 2;
    // The three ways in share one outcome: the dialog of the row selected in the list.
    enum class Way { key, double_click, modify_cell };
    struct Case {
        const char* name;
        Way way;
        int row; // -1: the recorder lists no port, so no row is selected
        bool listFocused;
        bool opens;
    } const cases[] = {
        {"key on the second row", Way::key, 1, true, true},
        {"key on an empty list", Way::key, -1, true, false},
        {"key with the focus on the box", Way::key, 1, false, false},
        {"double-click on the first row", Way::double_click, 0, true, true},
        {"the modify cell of the third row", Way::modify_cell, 2, true, true},
    };
    Recorder(SIM_NET_FEATURE_UPNP);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written for each case and not just for the empty one, because the double keeps the ports
        // hidden until they are shown again.
        for (upnp_port_status& port : Double().ports)
            port.hidden = c.row < 0;
        WithTab("tab_netset_upnp", [&](HWND tab) {
            const HWND list = GetDlgItem(tab, kList);
            ASSERT_TRUE(IsWindow(list));
            if (c.row < 0) EXPECT_EQ(SendMessage(list, LISTVIEW_GET_ITEM_COUNT, 0, 0), 0);
            char wanted[64] = {};
            if (c.row >= 0) {
                ASSERT_EQ(SendMessage(list, LISTVIEW_SELECT_ITEM, static_cast<WPARAM>(c.row), 0),
                          0);
                // The message gives the selected row's port type through the pointer. The type,
                // not the row number, yields the caption, because rows can be left out and the two
                // need not agree.
                int type = -1;
                SendMessage(list, LISTVIEW_GET_SELECTED_ITEM, 0, reinterpret_cast<LPARAM>(&type));
                upnp_port_caption(type, wanted, sizeof wanted);
            }
            // The other focus target is the tab's UPnP check box. The list keeps its selected row,
            // so that case shows that the focus alone decides whether the key works.
            SetFocusChild(c.listFocused ? list : GetDlgItem(tab, 20416));
            std::string opened;
            bool seen = false;
            Steps().push_back([&] {
                HWND top = 0;
                for (HWND h = LastHosted(GetMainWindowHandle(live_)); h && IsWindow(h);
                     h = LastHosted(h))
                    top = h;
                // The type field tells the port dialog from any other hosted window. If it is not
                // there, seen stays false, which is what the two cases that open nothing expect.
                if (!top || !IsWindow(GetDlgItem(top, kPortTypeId))) return;
                seen = true;
                opened = TextOf(top, kPortTypeId);
                SendMessage(top, WMSG_COMMAND, kCancelId, 0);
            });
            PostNextStep(live_);
            switch (c.way) {
                case Way::key:
                    // The key goes to the tab and not to the list, since it is the tab that looks
                    // at which child has the focus.
                    SendMessage(tab, WMSG_KEY_DOWN, SCANCODE_NVR_EDIT, 0);
                    break;
                case Way::double_click:
                    GetNotificationCallback(list)(list, kList, LISTVIEW_NOTE_DBLCLK, 0);
                    break;
                case Way::modify_cell:
                    // The code names the modify cell as the base plus 1 and carries no row. The
                    // dialog must therefore take its row from the selection made above, here the
                    // third one.
                    GetNotificationCallback(list)(list, kList, LISTVIEW_NOTE_CELL_BASE + 1, 0);
                    break;
            }
            ov_test::Settle();
            Steps().clear();
            EXPECT_EQ(seen, c.opens);
            if (c.opens) EXPECT_EQ(opened, wanted);
        });
    }
}

} // namespace
} // namespace network_test
