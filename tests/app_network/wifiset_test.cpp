// The wireless page of the system menu: its WAN tab's connection types and
// their rows, the static addresses checked in order on Apply, what Apply
// writes through a recorder that records it; its Wi-Fi tab's key (masked,
// offered with a security type), the name it asks for, and the WPS pairing
// counted down on the process clock across a closing and a reopening.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/common/app_ids.h"
#include "app/common/captions.h"
#include "app/common/wireless_fields.h"
#include "app/core/menu_page.h"
#include "app/core/settings_page.h"
#include "app/network/wifiset_page.h"
#include "app/system/system.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/ipedit.h"
#include "ov/ctrl/propsheet.h"
#include "ov/keyboard.h"
#include "sim/device.h"
#include "sim/kept_records.h"
#include "support/dialog_steps.h"
#include "support/menu_frame_fixture.h"
#include "support/wireless_records_double.h"

namespace network_test {
namespace {

using dialogs_test::PostNextStep;
using dialogs_test::Step;
using dialogs_test::Steps;

constexpr int kWifisetEntry = 2;

std::string CaptionOf(const char* section, const char* key) {
    const char* c = find_caption(section, key);
    return c ? c : "";
}

std::string ValidWanted(const char* key) {
    char text[256] = {};
    snprintf(text, sizeof text, CaptionOf("commons", "validwanted").c_str(),
             CaptionOf("wifiset", key).c_str());
    return text;
}

HWND Page() {
    return kSystemArea.state->page;
}

// A tab of the open page: 0 the WAN tab, 1 the Wi-Fi tab, brought to the front.
HWND Tab(int index) {
    const HWND sheet = GetDlgItem(Page(), kPageSheetId);
    if (SendMessage(sheet, SHEET_GET_ACTIVE_INDEX, 0, 0) != index)
        SendMessage(sheet, SHEET_SET_ACTIVE_INDEX, static_cast<WPARAM>(index), 0);
    return static_cast<HWND>(SendMessage(sheet, SHEET_GET_PAGE, static_cast<WPARAM>(index), 0));
}

std::string Text(HWND tab, intptr_t id) {
    char text[128] = {};
    GetDlgItemText(tab, id, text, sizeof text);
    return text;
}

bool Enabled(HWND tab, intptr_t id) {
    return IsWindowEnabled(GetDlgItem(tab, id)) != 0;
}

bool Shown(HWND tab, intptr_t id) {
    return (GetWindowStyle(GetDlgItem(tab, id)) & WSTYLE_VISIBLE) != 0;
}

void Command(HWND tab, intptr_t id, int code = 0) {
    SendMessage(tab, WMSG_COMMAND, MAKEWPARAM(id, code), static_cast<LPARAM>(GetDlgItem(tab, id)));
}

void Typed(HWND tab, intptr_t id, const char* text, int code = EDIT_NOTE_TYPED) {
    SetWindowText(GetDlgItem(tab, id), text);
    Command(tab, id, code);
}

// Reads the box over the open page and closes it.
Step Answer(std::string* text) {
    return [text] { dialogs_test::AnswerBoxOver(Page(), 0, text); };
}

class WifisetTest : public frames_test::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        LogIn(frames_test::kAdmin);
        frames_test::Recorder r;
        r.net_features = SIM_NET_FEATURE_WIFI;
        Use(r);
        wifiset_wps_reset();
    }
    void TearDown() override {
        wifiset_wps_reset();
        FrameTest::TearDown();
    }
    // The system frame on the wireless page; the steps run inside it and the
    // frame closes after them.
    void OnPage(std::vector<Step> steps) {
        Steps().push_back([] {});
        for (Step& s : steps)
            Steps().push_back(std::move(s));
        Steps().push_back([] { SendMessage(kSystemArea.state->frame, WMSG_CLOSE, 0, 0); });
        OpenFrame(kSystemArea, kWifisetEntry);
        Steps().clear();
    }
    // A click on a connection type's button.
    static void Click(HWND tab, int type) {
        SendDlgItemMessage(tab, kWifisetDialupId + type, BUTTON_SET_CHECK, 1, 0);
        Command(tab, kWifisetDialupId + type, BUTTON_NOTE_CLICKED);
    }

    ov_test::WirelessRecordsDouble recorder_;
};

TEST_F(WifisetTest, TheSystemFramesWirelessEntryOpensThePage) {
    const page_descriptor* opened = nullptr;
    std::string titles[2];
    OnPage({[&] {
        opened = hosted_page_of(Page()) ? hosted_page_of(Page())->page : nullptr;
        const HWND sheet = GetDlgItem(Page(), kPageSheetId);
        for (int i = 0; i < 2; ++i) {
            char text[64] = {};
            SendMessage(sheet, SHEET_GET_TITLE, static_cast<WPARAM>(i),
                        reinterpret_cast<LPARAM>(text));
            titles[i] = text;
        }
    }});
    EXPECT_EQ(opened, &wifiset_page);
    EXPECT_EQ(titles[0], CaptionOf("wifiset", "tab_wifiset_wan"));
    EXPECT_EQ(titles[1], CaptionOf("wifiset", "tab_wifiset_wifi"));
}

// The stored type ticks its button and shows its rows; a click on another
// type changes both and enables Apply, a click on the ticked one neither.
TEST_F(WifisetTest, TheConnectionTypeButtonsShowTheirRowsAndEnableApply) {
    struct Case {
        int stored, clicked;
        bool dialup_rows, static_rows, apply;
    } const cases[] = {
        {SIM_WAN_DIALUP, SIM_WAN_DIALUP, true, false, false},
        {SIM_WAN_DIALUP, SIM_WAN_STATIC, false, true, true},
        {SIM_WAN_STATIC, SIM_WAN_DHCP, false, false, true},
        {SIM_WAN_STATIC, SIM_WAN_STATIC, false, true, false},
        {SIM_WAN_DHCP, SIM_WAN_DIALUP, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " -> " << c.clicked);
        recorder_.wan = wan_config{};
        recorder_.wan.connect_type = c.stored;
        bool dialup = false, statics = false, apply = false;
        int ticked = 0;
        OnPage({[&] {
            const HWND tab = Tab(0);
            Click(tab, c.clicked);
            dialup = Shown(tab, kWifisetAccountId) && Shown(tab, kWifisetAccountId + 1);
            statics = Shown(tab, kWifisetAccountId + 2) && Shown(tab, kWifisetAccountId + 6);
            apply = Enabled(tab, kPageApplyId);
            for (int t = 0; t < 3; ++t)
                ticked += SendDlgItemMessage(tab, kWifisetDialupId + t, BUTTON_GET_CHECK, 0, 0) == 1
                              ? 1 << t
                              : 0;
        }});
        EXPECT_EQ(dialup, c.dialup_rows);
        EXPECT_EQ(statics, c.static_rows);
        EXPECT_EQ(apply, c.apply);
        EXPECT_EQ(ticked, 1 << c.clicked);
    }
}

// Static addresses are checked in order; the tab refuses a gateway that
// begins with 0 (0.0.0.0 too), and the recorder's DNS parse refuses every
// text.
TEST_F(WifisetTest, ApplyChecksTheStaticAddressesInOrder) {
    struct Case {
        const char* name;
        const char* address;
        const char* gateway;
        const char* key;
        intptr_t focus;
    } const cases[] = {
        {"an address beginning with 0", "0.1.2.3", "", "ipv4", kWifisetAccountId + 2},
        {"a gateway beginning with 0", "10.0.0.2", "0.0.0.0", "gatewayv4", kWifisetAccountId + 4},
        {"an empty address is not checked", "", "", "predns", kWifisetAccountId + 5},
    };
    recorder_.wan.connect_type = SIM_WAN_STATIC;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string box;
        int focused = 0;
        OnPage({[&] {
                    const HWND tab = Tab(0);
                    Typed(tab, kWifisetAccountId + 2, c.address, IPEDIT_NOTE_TYPED);
                    Typed(tab, kWifisetAccountId + 4, c.gateway, IPEDIT_NOTE_TYPED);
                    PostMessage(tab, WMSG_COMMAND, kPageApplyId, 0);
                },
                Answer(&box), [&] { focused = GetDlgCtrlID(GetFocusChild(Tab(0))); }});
        EXPECT_EQ(box, ValidWanted(c.key));
        EXPECT_EQ(focused, c.focus);
        EXPECT_TRUE(recorder_.wan_written.empty());
    }
}

// A dial-up Apply writes the account and the password; the recorder's
// refusal keeps Apply, a taken record is read back and disables it.
TEST_F(WifisetTest, ADialupApplyWritesTheAccount) {
    std::string refused;
    bool applyAfterRefusal = false, applyAfterTaken = true;
    OnPage({[&] {
                const HWND tab = Tab(0);
                Typed(tab, kWifisetAccountId, "dialer");
                Typed(tab, kWifisetAccountId + 1, "s3cret");
                PostMessage(tab, WMSG_COMMAND, kPageApplyId, 0);
            },
            Answer(&refused),
            [&] {
                applyAfterRefusal = Enabled(Tab(0), kPageApplyId);
                recorder_.wan_answer = 0;
                Command(Tab(0), kPageApplyId);
                applyAfterTaken = Enabled(Tab(0), kPageApplyId);
            }});
    EXPECT_EQ(refused, CaptionOf("wifiset", "wifi_network_err"));
    EXPECT_TRUE(applyAfterRefusal);
    EXPECT_FALSE(applyAfterTaken);
    ASSERT_EQ(recorder_.wan_written.size(), 2u);
    EXPECT_STREQ(recorder_.wan_written[0].account, "dialer");
    EXPECT_STREQ(recorder_.wan_written[0].password, "s3cret");
}

// The key is masked and follows the security type; an empty name is asked
// for; a name and key go to the recorder.
TEST_F(WifisetTest, TheWifiTabAsksForANameAndWritesTheRecord) {
    std::string noName, refused;
    bool masked = false, keyOff = false, keyOn = false;
    int focused = 0;
    OnPage({[&] {
                const HWND tab = Tab(1);
                masked =
                    (GetWindowStyle(GetDlgItem(tab, kWifisetKeyId)) & EDIT_STYLE_PASSWORD) != 0;
                keyOff = !Enabled(tab, kWifisetKeyId) && !Enabled(tab, kWifisetEncryptionId);
                SendDlgItemMessage(tab, kWifisetSecurityId, COMBO_SET_CUR_INDEX, 2, 0);
                Command(tab, kWifisetSecurityId, COMBO_NOTE_CHANGED);
                keyOn = Enabled(tab, kWifisetKeyId) && Enabled(tab, kPageApplyId);
                PostMessage(tab, WMSG_COMMAND, kPageApplyId, 0);
            },
            Answer(&noName), [&] { focused = GetDlgCtrlID(GetFocusChild(Tab(1))); },
            [&] {
                const HWND tab = Tab(1);
                Typed(tab, kWifisetSsidId, "homenet");
                Typed(tab, kWifisetKeyId, "k3y-phrase");
                SendDlgItemMessage(tab, kWifisetChannelId, COMBO_SET_CUR_INDEX, 6, 0);
                SendDlgItemMessage(tab, kWifisetEncryptionId, COMBO_SET_CUR_INDEX, 1, 0);
                PostMessage(tab, WMSG_COMMAND, kPageApplyId, 0);
            },
            Answer(&refused)});
    EXPECT_TRUE(masked);
    EXPECT_TRUE(keyOff);
    EXPECT_TRUE(keyOn);
    EXPECT_EQ(noName, CaptionOf("wifiset", "wifi_ssid_null"));
    EXPECT_EQ(focused, kWifisetSsidId);
    EXPECT_EQ(refused, CaptionOf("wifiset", "wifi_network_err"));
    ASSERT_EQ(recorder_.wifi_written.size(), 1u);
    const wifi_config& w = recorder_.wifi_written[0];
    EXPECT_EQ(std::string(w.ssid, strnlen(w.ssid, sizeof w.ssid)), "homenet");
    EXPECT_STREQ(w.key, "k3y-phrase");
    EXPECT_EQ(w.channel, 6);
    EXPECT_EQ(w.encryption, 1);
    EXPECT_EQ(w.security, 2);
}

// The Wi-Fi tab lays the user's change over the record as the recorder
// holds it now: another writer's key and the name that fills its field stay;
// a record that cannot be read is not written, a box says so and Apply
// stays for another try.
TEST_F(WifisetTest, TheWifiTabWritesTheUsersChangeOverTheRecordAsItIsNow) {
    set_wireless_source(nullptr);
    sim_keep_records(1);
    uint8_t* kept = sim_kept_record(SIM_KEPT_WIFI, 0);
    ASSERT_NE(kept, nullptr);
    wifi_config want{};
    std::string unread;
    bool applyStays = false;
    uint32_t writesUnread = 1;
    OnPage({[&] {
                const HWND tab = Tab(1);
                memcpy(&want, kept, sizeof want);
                memcpy(want.key, "another-writer", sizeof "another-writer");
                memcpy(kept, &want, sizeof want);
                SendDlgItemMessage(tab, kWifisetChannelId, COMBO_SET_CUR_INDEX, 6, 0);
                Command(tab, kWifisetChannelId, COMBO_NOTE_CHANGED);
                want.channel = 6;
                sim_kept_fail_reads(1);
                PostMessage(tab, WMSG_COMMAND, kPageApplyId, 0);
            },
            Answer(&unread),
            [&] {
                writesUnread = sim_kept_write_count();
                applyStays = Enabled(Tab(1), kPageApplyId);
                sim_kept_fail_reads(0);
                SendMessage(Tab(1), WMSG_COMMAND, kPageApplyId, 0);
            }});
    EXPECT_EQ(unread, CaptionOf("commons", "getsettingshint"));
    EXPECT_EQ(writesUnread, 0u);
    EXPECT_TRUE(applyStays);
    EXPECT_EQ(memcmp(kept, &want, sizeof want), 0);
    sim_keep_records(0);
}

// A pairing counts down on its button each second; meanwhile Apply says
// it runs. It outlives the page: opened again, the tab shows what is left,
// and at the end WPS and Apply are offered again.
TEST_F(WifisetTest, TheWpsPairingCountsDownAcrossAReopening) {
    recorder_.wifi.security = 2;
    recorder_.wifi.encryption = 1;
    const std::string wps = CaptionOf("wifiset", "wifi_wps");
    std::string started, running, later, reopened, ended;
    bool offeredAtStart = false, offeredWhileRunning = true, offeredAtEnd = false;
    bool applyAtEnd = false;
    OnPage({[&] {
                const HWND tab = Tab(1);
                offeredAtStart = Enabled(tab, kWifisetWpsId);
                Command(tab, kWifisetWpsId);
                started = Text(tab, kWifisetWpsId);
                offeredWhileRunning = Enabled(tab, kWifisetWpsId);
                PostMessage(tab, WMSG_COMMAND, kPageApplyId, 0);
            },
            Answer(&running), [&] { Advance(30000); },
            [&] { later = Text(Tab(1), kWifisetWpsId); }});
    OnPage({[&] { reopened = Text(Tab(1), kWifisetWpsId); }, [&] { Advance(90000); },
            [&] {
                ended = Text(Tab(1), kWifisetWpsId);
                offeredAtEnd = Enabled(Tab(1), kWifisetWpsId);
                applyAtEnd = Enabled(Tab(1), kPageApplyId);
            }});
    EXPECT_TRUE(offeredAtStart);
    EXPECT_EQ(started, wps + "(120s)");
    EXPECT_FALSE(offeredWhileRunning);
    EXPECT_EQ(running, CaptionOf("wifiset", "wifi_wps_working"));
    EXPECT_EQ(later, wps + "(90s)");
    EXPECT_EQ(reopened, wps + "(90s)");
    EXPECT_EQ(ended, wps);
    EXPECT_TRUE(offeredAtEnd);
    EXPECT_TRUE(applyAtEnd);
    EXPECT_EQ(wifiset_wps_seconds_left(), 0);
}

} // namespace
} // namespace network_test
