// The wizard's network page: its rows on a recorder with one or two NICs
// and a PoE network, its collect's checks in their order (a check before a
// switch answers 0 when the fields pass), and Next, which saves only after
// an edit and stays with the recorder's answer.
#include <string>
#include <vector>

#include "app/common/labelled_controls.h"
#include "app/common/layout.h"
#include "app/common/netset_base.h"
#include "app/common/network_source.h"
#include "support/wireless_records_double.h"
#include "tests/app_wizard/wizard_page_fixture.h"
#include "support/save_failed_text.h"

namespace dialogs_test {
namespace {

constexpr intptr_t kNextId = 4112;

// The recorder's network configuration, its writes and the address
// conversions' refusals.
struct net_double {
    // SetUp replaces the whole struct, so a test states only where it departs from these defaults:
    // reads succeed and writes are refused with -1.
    net_config_record config{};
    int read_answer = 0;
    int write_answer = -1;
    bool convert_fails = false;
    std::vector<net_config_record> written;
};
// At namespace scope because the lambdas of kNetwork capture nothing and must find their answers
// somewhere.
net_double g_net;

const network_source kNetwork{
    [](net_config_record* out) {
        *out = g_net.read_answer == 0 ? g_net.config : net_config_record{};
        return g_net.read_answer;
    },
    [](const net_config_record* r) {
        // Recorded before the answer is given, so a refused write counts as written too: code -1
        // with a record in the list means the page got as far as the write.
        g_net.written.push_back(*r);
        return g_net.write_answer;
    },
    nullptr,
    [](const char*, uint8_t*) { return g_net.convert_fails ? -1 : 0; },
};

class StartNetsetTest : public WizardPageTest {
  protected:
    void SetUp() override {
        WizardPageTest::SetUp();
        g_net = net_double{};
        g_net.config.work_mode = kNicSeparate;
        set_network_source(&kNetwork);
        custom_.nic_count = 2;
        // A pointer, not a copy: a test may still change custom_ before a run, and the page
        // created next sees it.
        g_dev_ability = &custom_;
    }
    void TearDown() override {
        set_network_source(nullptr);
        WizardPageTest::TearDown();
    }
    static HWND Page() { return startnetset_window(); }
    static Step Type(intptr_t id, const char* text) {
        return [id, text] { SetWindowText(GetDlgItem(Page(), id), text); };
    }
    // Sets the box without telling the page. A test that needs this to count as an edit follows it
    // with a BUTTON_NOTE_CLICKED command; a check that reads the control itself sees it either
    // way.
    static Step Check(intptr_t id, bool on) {
        return [id, on] { SendDlgItemMessage(Page(), id, BUTTON_SET_CHECK, on ? 1 : 0, 0); };
    }
    static int Top(intptr_t id) {
        RECT rc{};
        GetWindowRect(GetDlgItem(Page(), id), &rc);
        return rc.top;
    }

    // Its dns_taken decides whether the DNS step of the collect passes.
    ov_test::WirelessRecordsDouble wireless_;
};

// A single NIC has no mode, NIC and route rows: the rows below close up by
// their heights. The PoE row shows only on a recorder with a PoE network.
TEST_F(StartNetsetTest, TheRowsFollowTheRecordersNicsAndPoeNetwork) {
    struct Case {
        int nics;
        bool poe;
    } const cases[] = {{2, false}, {1, false}, {1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nics);
        custom_.nic_count = static_cast<uint8_t>(c.nics);
        custom_.ipc_features = c.poe ? SIM_IPC_FEATURE_POE : 0;
        bool mode = false, route = false, poe = false;
        int speedTop = 0, modeTop = 0;
        // Everything is measured inside the step, while the page exists; the 4113 posted
        // afterwards ends the run.
        Run(startnetset_create, {[&] {
                                     mode = IsWindow(GetDlgItem(Page(), kNetWorkModeId));
                                     route = IsWindow(GetDlgItem(Page(), kNetRouteId));
                                     poe = IsWindow(GetDlgItem(Page(), kNetPoeId));
                                     speedTop = Top(kNetSpeedId);
                                     modeTop = Top(kNetWorkModeId);
                                 },
                                 Post(Page, 4113)});
        EXPECT_EQ(mode, c.nics > 1);
        EXPECT_EQ(route, c.nics > 1);
        EXPECT_EQ(poe, c.poe);
        const ControlResource* speed = layout_record("startnetset", "nictype");
        const ControlResource* first = layout_record("startnetset", "nicmode");
        const ControlResource* second = layout_record("startnetset", "nicselect");
        ASSERT_TRUE(speed && first && second);
        // Only the heights of the two missing rows above enter the sum: with heights of 30 and 30,
        // the type row of a single NIC would stand 60 above its layout record.
        EXPECT_EQ(speedTop, speed->y - (c.nics > 1 ? 0 : first->h + second->h));
        if (c.nics > 1) EXPECT_EQ(modeTop, first->y);
    }
}

struct collect_case {
    const char* name;
    bool dhcp = false;
    bool pppoe = false;
    const char* address = "";
    const char* mask = "";
    const char* gateway = "";
    bool convert_fails = false;
    bool dns_taken = false;
    bool poe = false;
    const char* poe_address = "";
    bool check_only = false;
    // What the collect returns: a 0x2000xx code for a refused field, -2 for an empty PoE address,
    // 0 for a check that passes, otherwise the answer of the write, here the double's -1.
    int code = 0;
    bool written = false;
};

TEST_F(StartNetsetTest, TheCollectChecksTheFieldsInOrder) {
    const collect_case cases[] = {
        {"an address beginning with 0", false, false, "0.1.2.3", "", "", false, false, false, "",
         false, 0x2000D0},
        {"an address that does not convert", false, false, "10.0.0.2", "", "", true, false, false,
         "", false, 0x2000D0},
        {"a mask that does not convert", false, false, "", "255.0.0.0", "", true, false, false, "",
         false, 0x2000D4},
        {"a gateway beginning with 0", false, false, "10.0.0.2", "", "0.1.1.1", false, false, false,
         "", false, 0x2000D6},
        {"a gateway 0.0.0.0 goes on to the DNS", false, false, "10.0.0.2", "", "0.0.0.0", false,
         false, false, "", false, 0x2000E4},
        {"the DNS parse the recorder refuses", false, false, "", "", "", false, false, false, "",
         false, 0x2000E4},
        {"a DNS the recorder takes: written", false, false, "", "", "", false, true, false, "",
         false, -1, true},
        {"PPPoE skips the gateway and the DNS", false, true, "10.0.0.2", "", "0.1.1.1", false,
         false, false, "", false, -1, true},
        {"DHCP skips the addresses and the DNS", true, false, "0.1.2.3", "", "", false, false,
         false, "", false, -1, true},
        {"an empty PoE address", true, false, "", "", "", false, false, true, "", false, -2},
        {"a PoE address", true, false, "", "", "", false, false, true, "192.168.254.1", false, -1,
         true},
        {"a check whose fields pass", true, false, "", "", "", false, false, false, "", true, 0},
        {"a check with a gateway beginning with 0", true, false, "", "", "0.2.2.2", false, false,
         false, "", true, 0x2000D6},
    };
    for (const collect_case& c : cases) {
        SCOPED_TRACE(c.name);
        // PPPoE comes from the stored record and not from a control, so it has to be set before
        // the page is created.
        g_net.config.pppoe_on = c.pppoe ? 1 : 0;
        g_net.written.clear();
        custom_.ipc_features = c.poe ? SIM_IPC_FEATURE_POE : 0;
        wireless_.dns_taken = c.dns_taken;
        int code = 0;
        Run(startnetset_create,
            {[&] {
                 SendDlgItemMessage(Page(), kNetDhcpId, BUTTON_SET_CHECK, c.dhcp ? 1 : 0, 0);
                 SetWindowText(GetDlgItem(Page(), kNetIpv4Id), c.address);
                 SetWindowText(GetDlgItem(Page(), kNetMaskId), c.mask);
                 SetWindowText(GetDlgItem(Page(), kNetGatewayId), c.gateway);
                 if (c.poe) SetWindowText(GetDlgItem(Page(), kNetPoeId), c.poe_address);
                 // Conversions fail only around the collect, so that creating and closing the page
                 // are not affected.
                 g_net.convert_fails = c.convert_fails;
                 // Called directly rather than through Next, which would turn the code into a
                 // message box or a page change.
                 code = startnetset_collect(MainDisplayIndex, Page(), c.check_only);
                 g_net.convert_fails = false;
             },
             Post(Page, 4113)});
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(!g_net.written.empty(), c.written);
    }
}

// Next without an edit writes nothing and goes on; after an edit it saves,
// and a refusal is reported with the page staying.
TEST_F(StartNetsetTest, NextSavesOnlyAfterAnEditAndStaysOnARefusal) {
    // The double would refuse a write here, so going on already shows that none was tried.
    EXPECT_EQ(Run(startnetset_create, {Post(Page, kNextId)}), CLOSE_ALL_CODE);
    EXPECT_TRUE(g_net.written.empty());
    EXPECT_EQ(Chain().opened, std::vector<P>{P::diskmode});

    // DHCP on: the write is the recorder's to refuse.
    Chain() = chain_run{};
    box_seen refused;
    bool stayed = false;
    // The 0 comes from the closing 4113. Visibility is sampled before it, since the page is gone
    // once the run returns.
    EXPECT_EQ(Run(startnetset_create,
                  {Check(kNetDhcpId, true), Command(Page, kNetDhcpId, BUTTON_NOTE_CLICKED),
                   Post(Page, kNextId), Answer(Page, 0, &refused),
                   [&] { stayed = IsWindowVisible(Page()) != 0; }, Post(Page, 4113)}),
              0);
    EXPECT_TRUE(refused.shown);
    EXPECT_EQ(refused.text, ov_test::SaveFailedText(-1));
    EXPECT_TRUE(stayed);
    EXPECT_EQ(g_net.written.size(), 1u);
    EXPECT_TRUE(Chain().opened.empty());

    // A write the recorder takes goes on to the next page.
    Chain() = chain_run{};
    g_net.written.clear();
    g_net.write_answer = 0;
    EXPECT_EQ(Run(startnetset_create,
                  {Check(kNetDhcpId, true), Command(Page, kNetDhcpId, BUTTON_NOTE_CLICKED),
                   Post(Page, kNextId)}),
              CLOSE_ALL_CODE);
    ASSERT_EQ(g_net.written.size(), 1u);
    EXPECT_EQ(g_net.written[0].dhcp[0], 1);
    EXPECT_EQ(Chain().opened, std::vector<P>{P::diskmode});
}

// Next writes the user's change over the record read afresh: what another
// writer stored after the page opened stays; while that read fails nothing is
// written and the page stays.
TEST_F(StartNetsetTest, NextWritesOnlyTheChangeOverAFreshRead) {
    g_net.write_answer = 0;
    g_net.config.rtsp_port = 554;
    // Runs as the first step, when the page has already opened on port 554. A page that wrote back
    // its opening copy would store 554 instead of 8554.
    const Step otherWriter = [] { g_net.config.rtsp_port = 8554; };
    EXPECT_EQ(Run(startnetset_create,
                  {otherWriter, Check(kNetDhcpId, true),
                   Command(Page, kNetDhcpId, BUTTON_NOTE_CLICKED), Post(Page, kNextId)}),
              CLOSE_ALL_CODE);
    ASSERT_EQ(g_net.written.size(), 1u);
    EXPECT_EQ(g_net.written[0].dhcp[0], 1);
    EXPECT_EQ(g_net.written[0].rtsp_port, 8554);

    Chain() = chain_run{};
    g_net.written.clear();
    box_seen refused;
    bool stayed = false;
    // Set once the page is open, so it is the read made by Next that fails, not the one at
    // creation.
    const Step readFails = [] { g_net.read_answer = -1; };
    EXPECT_EQ(
        Run(startnetset_create,
            {readFails, Check(kNetDhcpId, true), Command(Page, kNetDhcpId, BUTTON_NOTE_CLICKED),
             Post(Page, kNextId), Answer(Page, 0, &refused),
             [&] { stayed = IsWindowVisible(Page()) != 0; }, Post(Page, 4113)}),
        0);
    EXPECT_TRUE(refused.shown);
    EXPECT_TRUE(stayed);
    // Writes would still be accepted at this point, so the empty list is due to the failed read
    // alone.
    EXPECT_TRUE(g_net.written.empty());
}

// A refused check snaps the working mode back; one that passes takes it.
TEST_F(StartNetsetTest, AWorkingModeSwitchTakesEffectOnlyWhenTheFieldsPass) {
    custom_.nic_work_modes = 0x7;
    custom_.net_features |= SIM_NET_FEATURE_BONDING;
    // Starts at -1, so a step that never ran can't pass for a mode.
    int refusedMode = -1, takenMode = -1;
    box_seen box;
    // The change is posted, not sent: the step returns before the page handles it, and the next
    // step can answer the box that a refusal opens.
    const auto choose = [](int mode) {
        return [mode] {
            SendDlgItemMessage(Page(), kNetWorkModeId, COMBO_SET_CUR_INDEX, mode, 0);
            PostMessage(Page(), WMSG_COMMAND, MAKEWPARAM(kNetWorkModeId, COMBO_NOTE_CHANGED), 0);
        };
    };
    const auto mode = [](int* out) {
        return [out] {
            *out = static_cast<int>(
                SendDlgItemMessage(Page(), kNetWorkModeId, COMBO_GET_CUR_INDEX, 0, 0));
        };
    };
    // The first choice meets empty fields with DHCP off and is refused. Ticking DHCP makes the
    // same fields pass, as in the collect's check case, so the second choice holds. The empty step
    // gives the posted change a turn before the mode is read.
    Run(startnetset_create,
        {choose(kNicFailover), Answer(Page, 0, &box), mode(&refusedMode), Check(kNetDhcpId, true),
         choose(kNicBalance), [] {}, mode(&takenMode), Post(Page, 4113)});
    EXPECT_TRUE(box.shown);
    // The mode SetUp stored in the record, which the list shows again after the refusal.
    EXPECT_EQ(refusedMode, kNicSeparate);
    EXPECT_EQ(takenMode, kNicBalance);
}

} // namespace
} // namespace dialogs_test
