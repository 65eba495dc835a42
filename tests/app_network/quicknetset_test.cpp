// The quick network dialog over the live view: which interface's DHCP flag
// it shows, DHCP and PPPoE excluding each other, its DDNS cache surviving a
// reopening, the server-address refusal it tells, and what every way out
// gives back.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "app/common/app_ids.h"
#include "app/common/network_source.h"
#include "app/core/live_view.h"
#include "app/network/network.h"
#include "app/network/quicknetset.h"
#include "base/display_model.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/keyboard.h"
#include "sim/kept_records.h"
#include "support/menu_frame_fixture.h"
#include "tests/app_network/network_double.h"

namespace network_test {
namespace {

using dialogs_test::PostNextStep;
using dialogs_test::Steps;
using frames_test::LastHosted;

// The tests reach the dialog's controls by these numbers through GetDlgItem and WMSG_COMMAND, so
// each must equal the id the dialog gives that control.
constexpr intptr_t kCloseId = 4103;
constexpr intptr_t kDdnsId = 13920;
constexpr intptr_t kTypeId = 13921;
constexpr intptr_t kDomainId = 13925;
constexpr intptr_t kUpnpId = 13929;
constexpr intptr_t kDhcpId = 13930;
constexpr intptr_t kPppoeId = 13931;
constexpr intptr_t kPppoeUserId = 13932;

// Gives "" when the lookup does not answer 1 or the resource has no caption, so that no
// std::string is built from a null pointer.
std::string Caption(const char* section, const char* key) {
    ControlResource* r = nullptr;
    return GetControlResource(section, key, &r) == 1 && r->caption ? r->caption : "";
}

TEST(QuickNetworkDhcp, TheFlagOfTheRouteInterface) {
    struct Case {
        int nics;
        uint8_t mode, route;
        // The expected result, with -1 where no flag applies. With mode 2 and one interface, route
        // 0 gives 258, route 1 gives 259 and route 3 gives -1; with two interfaces, modes 0 and 1
        // give 388 in the rows below, whichever route is set.
        int offset;
    } const cases[] = {
        {1, 2, 0, 258}, {1, 2, 1, 259}, {1, 2, 3, -1},  {0, 0, 0, 258}, {2, 2, 0, 258},
        {2, 2, 1, 259}, {2, 2, 2, 259}, {2, 0, 1, 388}, {2, 1, 0, 388},
    };
    for (const Case& c : cases) {
        // The uint8_t fields are cast because a stream would print them as characters.
        SCOPED_TRACE(testing::Message() << c.nics << "/" << int(c.mode) << "/" << int(c.route));
        net_config_record r{};
        r.work_mode = c.mode;
        r.route_nic = c.route;
        EXPECT_EQ(quicknetset_dhcp_offset(r, c.nics), c.offset);
    }
}

class QuickNetworkTest : public frames_test::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        LogIn(frames_test::kAdmin);
        Install();
        Device(SIM_NET_FEATURE_PPPOE);
        // The cache outlives a dialog, so it is emptied here; otherwise a domain typed in one test
        // could show up in the next.
        quicknetset_cache() = ddns_cache{};
    }
    void TearDown() override {
        Remove();
        FrameTest::TearDown();
    }
    // SetUp calls this with PPPoE offered; a test that wants other features calls it again before
    // Open.
    void Device(uint32_t netFeatures) {
        frames_test::Recorder r;
        r.net_features = netFeatures;
        Use(r);
        custom_.nic_count = 1;
        custom_.netset_word = 0x1F;
    }
    // Opens the dialog over the live view and runs body inside it; the
    // dialog is closed afterwards unless body closed it.
    void Open(const std::function<void(HWND dialog)>& body) {
        // The step is queued and posted before quicknetset_open, so that it is waiting when
        // messages are handled with the dialog up. It holds its own copy of body.
        Steps().push_back([this, body] {
            const HWND dialog = LastHosted(live_);
            // A failed ASSERT leaves only this lambda: body is skipped, but the test goes on after
            // Open. Results that body fills in should therefore start with values that fail the
            // later checks.
            ASSERT_TRUE(IsDialog(dialog));
            body(dialog);
            if (IsWindow(dialog)) SendMessage(dialog, WMSG_COMMAND, kCloseId, 0);
        });
        PostNextStep(live_);
        quicknetset_open(live_);
        Pump();
    }
    // Setting the check does not stand for a user's click, so the notification is sent by hand,
    // after the new state is in place for the handler to read.
    static void Click(HWND dialog, intptr_t id, bool on) {
        SendDlgItemMessage(dialog, id, BUTTON_SET_CHECK, on ? 1 : 0, 0);
        SendMessage(dialog, WMSG_COMMAND, MAKEWPARAM(id, BUTTON_NOTE_CLICKED), 0);
    }
    static bool Checked(HWND dialog, intptr_t id) {
        return SendDlgItemMessage(dialog, id, BUTTON_GET_CHECK, 0, 0) == 1;
    }
    // A control that was never created counts as not shown. Only the control's own style bit is
    // read, not whether its parents are visible.
    static bool Shown(HWND dialog, intptr_t id) {
        const HWND h = GetDlgItem(dialog, id);
        return IsWindow(h) && (GetWindowStyle(h) & WSTYLE_VISIBLE);
    }
    static std::string Text(HWND dialog, intptr_t id) {
        char text[128] = {};
        GetDlgItemText(dialog, id, text, sizeof text);
        return text;
    }
    // Presses Apply in the open dialog; what the boxes it opened said (each
    // closed with Esc).
    std::vector<std::string> Apply(HWND dialog) {
        std::vector<std::string> boxes;
        Steps().push_back([&] {
            HWND box = dialog;
            // Follows the last hosted window down from the dialog to the innermost one. If nothing
            // is open over the dialog, box stays equal to it and the step ends with no text
            // recorded.
            for (HWND h = LastHosted(dialog); h && IsWindow(h); h = LastHosted(h))
                box = h;
            if (!IsDialog(box) || box == dialog) return;
            HWND text = 0;
            for (HWND h = GetNextChild(box, 0); h && h != HWND_INVALID; h = GetNextChild(box, h))
                if (GetDlgCtrlID(h) <= 0) text = h;
            boxes.push_back(text && GetWindowCaption(text) ? GetWindowCaption(text) : "");
            SendMessage(box, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
        });
        // Posted before the command is sent: a box that holds up the SendMessage until it closes
        // can then be read and closed by the step.
        PostNextStep(live_);
        SendMessage(dialog, WMSG_COMMAND, kPageApplyId, 0);
        Pump();
        // The step refers to this call's locals, so one that has not run must not stay queued
        // after the return. This empties the whole shared queue.
        Steps().clear();
        return boxes;
    }
};

TEST_F(QuickNetworkTest, DhcpAndPppoeExcludeEachOther) {
    Double().config.dhcp[0] = 1;
    Open([](HWND dialog) {
        EXPECT_TRUE(Checked(dialog, kDhcpId));
        EXPECT_FALSE(Shown(dialog, kPppoeUserId));
        Click(dialog, kPppoeId, true);
        EXPECT_FALSE(Checked(dialog, kDhcpId));
        EXPECT_TRUE(Shown(dialog, kPppoeUserId));
        Click(dialog, kDhcpId, true);
        EXPECT_FALSE(Checked(dialog, kPppoeId));
        EXPECT_FALSE(Shown(dialog, kPppoeUserId));
        // DHCP is ticked again, as it was at the start, yet Apply is expected to be enabled.
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, kPageApplyId)));
    });
}

TEST_F(QuickNetworkTest, WithoutPppoeTheDialogHasNoPppoeRows) {
    Device(0);
    Open([](HWND dialog) {
        // The rows must be absent, not merely hidden, and the DHCP click below must work without
        // its PPPoE counterpart.
        EXPECT_FALSE(IsWindow(GetDlgItem(dialog, kPppoeId)));
        EXPECT_FALSE(IsWindow(GetDlgItem(dialog, kPppoeUserId)));
        Click(dialog, kDhcpId, true);
        EXPECT_TRUE(Checked(dialog, kDhcpId));
    });
}

TEST_F(QuickNetworkTest, EveryWayOutGivesBackTheSwitchAndTheIdleStep) {
    struct Case {
        const char* name;
        std::function<void(HWND)> leave;
    } const cases[] = {
        {"close button", [](HWND d) { SendMessage(d, WMSG_COMMAND, kCloseId, 0); }},
        {"close", [](HWND d) { SendNotifyMessage(d, WMSG_CLOSE, 0, 0); }},
        {"Esc", [](HWND d) { SendMessage(d, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both values are set so that a change shows: the ready switch must go from 0 to 1, and
        // the idle flag from 1 to 0 while the dialog is open and back to 1 afterwards.
        DisplayReadyFlag = 0;
        set_idle_close_allowed(CurrentDisplayIndex, 1);
        Open([&](HWND dialog) {
            EXPECT_EQ(get_idle_close_flag(CurrentDisplayIndex), 0);
            c.leave(dialog);
        });
        EXPECT_EQ(DisplayReadyFlag.load(), 1);
        EXPECT_EQ(get_idle_close_flag(CurrentDisplayIndex), 1);
        EXPECT_TRUE(IsWindowEnabled(live_));
    }
}

TEST_F(QuickNetworkTest, ItsDdnsCacheSurvivesReopening) {
    Double().services.ddns_type = 1;
    Open([](HWND dialog) {
        Click(dialog, kDdnsId, true);
        SetWindowText(GetDlgItem(dialog, kDomainId), "cached.example");
        // Moving from type 1 to type 3 must show that type's own empty domain. Nothing is applied
        // before the dialog closes, so the text seen on reopening can come only from the cache.
        SendDlgItemMessage(dialog, kTypeId, COMBO_SET_CUR_INDEX, 3, 0);
        SendMessage(dialog, WMSG_COMMAND, MAKEWPARAM(kTypeId, COMBO_NOTE_CHANGED), 0);
        EXPECT_EQ(Text(dialog, kDomainId), "");
    });
    // The recorder still says type 1: the cached domain shows again.
    Open([](HWND dialog) { EXPECT_EQ(Text(dialog, kDomainId), "cached.example"); });
}

TEST_F(QuickNetworkTest, ARefusedServerAddressIsTold) {
    std::vector<std::string> boxes;
    Double().write_answer = 0x2000F0;
    Open([&, this](HWND dialog) {
        Click(dialog, kDdnsId, true);
        boxes = Apply(dialog);
    });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(Caption("quicknetset", "ddnsip")), std::string::npos) << boxes[0];
    // The refused write still counts as an attempt, and no other record may be tried.
    EXPECT_EQ(Double().writes, std::vector<std::string>{"services"});
}

// Apply writes the records the user changed and no other, each over the
// record as the recorder holds it now: what another writer changed since
// the dialog opened stays.
TEST_F(QuickNetworkTest, ApplyWritesOnlyTheUsersChangesOverTheRecordsAsTheyAreNow) {
    Double().write_answer = 0;
    Open([&, this](HWND dialog) {
        EXPECT_TRUE(Apply(dialog).empty());
        EXPECT_TRUE(Double().writes.empty()) << "written without an edit";
        // Alters the double's record behind the open dialog, playing the other writer; the later
        // write must carry "other" together with the new DHCP flag.
        snprintf(Double().config.pppoe_user, sizeof Double().config.pppoe_user, "other");
        Click(dialog, kDhcpId, true);
        EXPECT_TRUE(Apply(dialog).empty());
    });
    EXPECT_EQ(Double().writes, std::vector<std::string>{"config"});
    EXPECT_EQ(Double().written_config.dhcp[0], 1);
    EXPECT_STREQ(Double().written_config.pppoe_user, "other");
}

// A record that cannot be read afresh is not written: a box says so and the
// edit stays for the next Apply, which writes it over the record as read
// then, every value the dialog cannot show kept.
TEST_F(QuickNetworkTest, ApplyOverARecordThatCannotBeReadWritesNothing) {
    // Takes the double out, so that the dialog works on the simulator's kept records, whose reads
    // can be made to fail.
    Remove();
    sim_keep_records(1);
    std::vector<std::string> unread, saved;
    uint32_t writesUnread = 1;
    bool applyStays = false;
    Open([&, this](HWND dialog) {
        EXPECT_TRUE(Checked(dialog, kUpnpId)); // the seed's switch is on
        Click(dialog, kUpnpId, false);
        // Reads fail only from here on, after the dialog has filled its controls.
        sim_kept_fail_reads(1);
        unread = Apply(dialog);
        writesUnread = sim_kept_write_count();
        applyStays = IsWindowEnabled(GetDlgItem(dialog, kPageApplyId)) != 0;
        sim_kept_fail_reads(0);
        saved = Apply(dialog);
    });
    EXPECT_EQ(unread, std::vector<std::string>{Caption("commons", "getsettingshint")});
    EXPECT_EQ(writesUnread, 0u);
    EXPECT_TRUE(applyStays);
    EXPECT_TRUE(saved.empty());
    // The expected record is the seed with one field changed. Comparing all its bytes also catches
    // a change to a value the dialog does not show.
    upnp_config want{};
    sim_kept_seed(SIM_KEPT_UPNP, 0, &want);
    want.on = 0;
    EXPECT_EQ(memcmp(sim_kept_record(SIM_KEPT_UPNP, 0), &want, sizeof want), 0);
    EXPECT_EQ(sim_kept_write_count(), 1u);
    sim_keep_records(0);
}

// The records the pages read afresh to look at leave no copy of the
// passwords they held behind them.
TEST(FreshNetworkRecords, WipeThePasswordsTheyHeldWhenTheyGo) {
    Install();
    snprintf(Double().services.ddns[1].password, 16, "s3cr3t");
    snprintf(Double().config.pppoe_password, 16, "s3cr3t");
    const std::string secret = "s3cr3t";
    const auto holds = [&](const unsigned char* bytes, size_t size) {
        return std::search(bytes, bytes + size, secret.begin(), secret.end()) != bytes + size;
    };
    // The objects are built in raw buffers that outlive them, so the bytes can be searched after
    // the destructor has run. Placement new needs that destructor called by hand.
    alignas(fresh_services) unsigned char services[sizeof(fresh_services)];
    auto* s = new (services) fresh_services;
    // Shows that the password was really in the object; without this, finding nothing afterwards
    // would prove nothing.
    EXPECT_STREQ(s->value.ddns[1].password, "s3cr3t");
    s->~fresh_services();
    EXPECT_FALSE(holds(services, sizeof services));
    alignas(fresh_config) unsigned char config[sizeof(fresh_config)];
    auto* c = new (config) fresh_config;
    EXPECT_STREQ(c->value.pppoe_password, "s3cr3t");
    c->~fresh_config();
    EXPECT_FALSE(holds(config, sizeof config));
    Remove();
}

} // namespace
} // namespace network_test
