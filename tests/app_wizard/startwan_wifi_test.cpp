// The wizard's WAN and Wi-Fi pages: the connection type's buttons and rows,
// the static addresses checked in order, Next saving only after an edit
// (the recorder's refusal reported with the page staying), and the Wi-Fi
// key, masked and offered only with a security type.
#include <cstring>
#include <string>
#include <vector>

#include "app/common/captions.h"
#include "app/common/wireless_fields.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/ipedit.h"
#include "support/wireless_records_double.h"
#include "tests/app_wizard/wizard_page_fixture.h"

namespace dialogs_test {
namespace {

constexpr intptr_t kDialup = 28338;
constexpr intptr_t kAccount = 28341;
constexpr intptr_t kWanPrevious = 28348;
constexpr intptr_t kWanNext = 28349;
constexpr intptr_t kSsid = 28337;
constexpr intptr_t kSecurity = 28338;
constexpr intptr_t kKey = 28339;
constexpr intptr_t kWifiPrevious = 28341;
constexpr intptr_t kWifiNext = 28342;

std::string ValidWanted(const char* key) {
    const char* format = find_caption("commons", "validwanted");
    const char* field = find_caption("wifiset", key);
    char text[256] = {};
    if (format && field) snprintf(text, sizeof text, format, field);
    return text;
}

std::string CaptionOf(const char* section, const char* key) {
    const char* c = find_caption(section, key);
    return c ? c : "";
}

class StartWanWifiTest : public WizardPageTest {
  protected:
    static HWND Wan() { return startwan_window(); }
    static HWND Wifi() { return startwifi_window(); }
    // A click on a connection type's button as the user makes it.
    static Step Click(int type) {
        return [type] {
            SendDlgItemMessage(Wan(), kDialup + type, BUTTON_SET_CHECK, 1, 0);
            SendMessage(Wan(), WMSG_COMMAND, MAKEWPARAM(kDialup + type, BUTTON_NOTE_CLICKED), 0);
        };
    }
    static Step Typed(HWND (*page)(), intptr_t id, const char* text, int code = EDIT_NOTE_TYPED) {
        return [page, id, text, code] {
            SetWindowText(GetDlgItem(page(), id), text);
            SendMessage(page(), WMSG_COMMAND, MAKEWPARAM(id, code), 0);
        };
    }
    // What the WAN page shows: the ticked type and which rows.
    struct shown {
        int ticked = -1;
        bool dialup_rows = false;
        bool static_rows = false;
    };
    static shown Shows() {
        shown s;
        for (int t = 0; t < 3; ++t)
            if (SendDlgItemMessage(Wan(), kDialup + t, BUTTON_GET_CHECK, 0, 0) == 1) s.ticked = t;
        s.dialup_rows = Shown(Wan(), kAccount) && Shown(Wan(), kAccount + 1);
        s.static_rows = Shown(Wan(), kAccount + 2) && Shown(Wan(), kAccount + 6);
        return s;
    }

    ov_test::WirelessRecordsDouble recorder_;
};

// The stored type ticks its button and shows its rows; a click on another
// type changes both and is an edit, a click on the ticked one is neither.
TEST_F(StartWanWifiTest, TheConnectionTypeButtonsShowTheirRows) {
    struct Case {
        int stored;
        int clicked;
        int ticked;
        bool dialup_rows, static_rows;
        bool edited;
    } const cases[] = {
        {SIM_WAN_DIALUP, SIM_WAN_DIALUP, SIM_WAN_DIALUP, true, false, false},
        {SIM_WAN_DIALUP, SIM_WAN_STATIC, SIM_WAN_STATIC, false, true, true},
        {SIM_WAN_STATIC, SIM_WAN_DHCP, SIM_WAN_DHCP, false, false, true},
        {SIM_WAN_STATIC, SIM_WAN_STATIC, SIM_WAN_STATIC, false, true, false},
        {SIM_WAN_DHCP, SIM_WAN_DIALUP, SIM_WAN_DIALUP, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " -> " << c.clicked);
        recorder_.wan = wan_config{};
        recorder_.wan.connect_type = c.stored;
        Chain() = chain_run{};
        shown opened, after;
        int others = 0;
        box_seen box;
        Run(startwan_create, {[&] { opened = Shows(); }, Click(c.clicked),
                              [&] {
                                  after = Shows();
                                  for (int t = 0; t < 3; ++t)
                                      others += SendDlgItemMessage(Wan(), kDialup + t,
                                                                   BUTTON_GET_CHECK, 0, 0) == 1;
                              },
                              Post(Wan, kWanNext), Answer(Wan, 0, &box), Post(Wan, kWanPrevious)});
        EXPECT_EQ(opened.ticked, c.stored);
        EXPECT_EQ(after.ticked, c.ticked);
        EXPECT_EQ(others, 1);
        EXPECT_EQ(after.dialup_rows, c.dialup_rows);
        EXPECT_EQ(after.static_rows, c.static_rows);
        // Only an edit makes Next save, which the recorder refuses.
        EXPECT_EQ(box.shown, c.edited);
        EXPECT_EQ(Chain().opened.empty(), c.edited);
    }
}

// Static addresses are checked in order before the write; the recorder's
// DNS parse refuses every text, so a static save that passes the addresses
// ends at the preferred DNS.
TEST_F(StartWanWifiTest, StaticAddressesAreCheckedInOrder) {
    struct Case {
        const char* name;
        const char* address;
        const char* mask;
        const char* gateway;
        bool refused;
        bool dns_taken;
        const char* key;
        bool written;
    } const cases[] = {
        {"an address of 0.0.0.0", "0.0.0.0", "", "", false, false, "ipv4", false},
        {"an address the conversion refuses", "10.0.0.2", "", "", true, false, "ipv4", false},
        {"a gateway beginning with 0", "10.0.0.2", "", "0.1.2.3", false, false, "gatewayv4", false},
        {"a gateway of exactly 0.0.0.0 goes on", "10.0.0.2", "", "0.0.0.0", false, false, "predns",
         false},
        {"an empty address is not checked", "", "", "", false, false, "predns", false},
        {"a DNS the recorder takes: written", "10.0.0.2", "", "", false, true, "wifi_network_err",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder_.wan = wan_config{};
        recorder_.wan.connect_type = SIM_WAN_STATIC;
        recorder_.wan_written.clear();
        recorder_.dns_taken = c.dns_taken;
        box_seen box;
        Run(startwan_create, {Typed(Wan, kAccount + 2, c.address, IPEDIT_NOTE_TYPED),
                              Typed(Wan, kAccount + 3, c.mask, IPEDIT_NOTE_TYPED),
                              Typed(Wan, kAccount + 4, c.gateway, IPEDIT_NOTE_TYPED),
                              [&c, this] { recorder_.address_refused = c.refused; },
                              Post(Wan, kWanNext), Answer(Wan, 0, &box), Post(Wan, kWanPrevious)});
        recorder_.address_refused = false;
        const std::string wanted = std::strcmp(c.key, "wifi_network_err") == 0
                                       ? CaptionOf("wifiset", c.key)
                                       : ValidWanted(c.key);
        EXPECT_EQ(box.text, wanted);
        EXPECT_EQ(!recorder_.wan_written.empty(), c.written);
        EXPECT_TRUE(Chain().opened.empty());
    }
}

// Both DNS servers of a static link are checked and written; a refused
// alternate one is reported on its own field and nothing is written.
TEST_F(StartWanWifiTest, BothDnsServersAreCheckedAndWritten) {
    struct Case {
        const char* refused;
        const char* key;
    } const cases[] = {{"", "wifi_network_err"}, {"8.8.4.4", "altdns"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        recorder_.wan = wan_config{};
        recorder_.wan.connect_type = SIM_WAN_STATIC;
        recorder_.wan_written.clear();
        recorder_.dns_taken = true;
        recorder_.dns_refused = c.refused;
        box_seen box;
        Run(startwan_create,
            {Typed(Wan, kAccount + 2, "10.0.0.2", IPEDIT_NOTE_TYPED),
             Typed(Wan, kAccount + 5, "8.8.8.8"), Typed(Wan, kAccount + 6, "8.8.4.4"),
             Post(Wan, kWanNext), Answer(Wan, 0, &box), Post(Wan, kWanPrevious)});
        const std::string wanted = std::strcmp(c.key, "wifi_network_err") == 0
                                       ? CaptionOf("wifiset", c.key)
                                       : ValidWanted(c.key);
        EXPECT_EQ(box.text, wanted);
        if (*c.refused) {
            EXPECT_TRUE(recorder_.wan_written.empty());
            continue;
        }
        ASSERT_EQ(recorder_.wan_written.size(), 1u);
        const wan_config& w = recorder_.wan_written[0];
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(w.preferred_dns.bytes), 7), "8.8.8.8");
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(w.alternate_dns.bytes), 7), "8.8.4.4");
    }
}

// A dial-up edit writes the account and password; a write the recorder
// takes goes on to the Wi-Fi page.
TEST_F(StartWanWifiTest, ADialupSaveCarriesTheAccount) {
    recorder_.wan_answer = 0;
    EXPECT_EQ(Run(startwan_create, {Typed(Wan, kAccount, "dialer"),
                                    Typed(Wan, kAccount + 1, "s3cret"), Post(Wan, kWanNext)}),
              CLOSE_ALL_CODE);
    ASSERT_EQ(recorder_.wan_written.size(), 1u);
    EXPECT_STREQ(recorder_.wan_written[0].account, "dialer");
    EXPECT_STREQ(recorder_.wan_written[0].password, "s3cret");
    EXPECT_EQ(Chain().opened, std::vector<P>{P::wifi});
}

// The key is masked and offered only with a security type; Next without
// an edit writes nothing, after one the recorder's refusal keeps the page.
TEST_F(StartWanWifiTest, TheWifiKeyFollowsTheSecurityType) {
    bool masked = false, openedEnabled = true, enabledAfter = false;
    box_seen refused;
    Run(startwifi_create,
        {[&] {
             masked = (GetWindowStyle(GetDlgItem(Wifi(), kKey)) & EDIT_STYLE_PASSWORD) != 0;
             openedEnabled = Enabled(Wifi(), kKey);
             SendDlgItemMessage(Wifi(), kSecurity, COMBO_SET_CUR_INDEX, 2, 0);
             SendMessage(Wifi(), WMSG_COMMAND, MAKEWPARAM(kSecurity, COMBO_NOTE_CHANGED), 0);
             enabledAfter = Enabled(Wifi(), kKey);
         },
         Typed(Wifi, kSsid, "homenet"), Typed(Wifi, kKey, "k3y-phrase"), Post(Wifi, kWifiNext),
         Answer(Wifi, 0, &refused), Post(Wifi, kWifiPrevious)});
    EXPECT_TRUE(masked);
    EXPECT_FALSE(openedEnabled);
    EXPECT_TRUE(enabledAfter);
    EXPECT_EQ(refused.text, CaptionOf("wifiset", "wifi_network_err"));
    ASSERT_EQ(recorder_.wifi_written.size(), 1u);
    const wifi_config& w = recorder_.wifi_written[0];
    EXPECT_EQ(std::string(w.ssid, strnlen(w.ssid, sizeof w.ssid)), "homenet");
    EXPECT_STREQ(w.key, "k3y-phrase");
    EXPECT_EQ(w.security, 2);
    EXPECT_TRUE(Chain().opened.empty());

    recorder_.wifi_written.clear();
    EXPECT_EQ(Run(startwifi_create, {Post(Wifi, kWifiNext)}), CLOSE_ALL_CODE);
    EXPECT_TRUE(recorder_.wifi_written.empty());
    EXPECT_EQ(Chain().opened, std::vector<P>{P::network});
}

} // namespace
} // namespace dialogs_test
