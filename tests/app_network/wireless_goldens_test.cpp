// The platform access tab, its encoding-ID dialog and the wireless page's
// two tabs as a user sees them, in English and in Chinese, on a recorder
// that offers them with a few records filled in.
#include <cstring>
#include <functional>
#include <string>

#include "app/common/platform_fields.h"
#include "app/common/sipencid_set.h"
#include "app/system/system.h"
#include "ov/ctrl/propsheet.h"
#include "sim/network.h"
#include "support/golden.h"
#include "support/menu_frame_fixture.h"
#include "support/page_check.h"
#include "support/wireless_records_double.h"

namespace network_test {
namespace {

using dialogs_test::PostNextStep;
using dialogs_test::Steps;
using frames_test::LastHosted;

constexpr int kNetsetEntry = 1;
constexpr int kWifisetEntry = 2;

// Fills the simulated recorder before each test, then rebuilds the live view for each language, so
// that a picture depends only on these records and the language.
class WirelessGoldensTest : public frames_test::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        platform_config& p = recorder_.platform;
        p.enable_a = p.enable_b = 1;
        p.local_port = 5060;
        p.server_port = 5060;
        std::strcpy(p.server_id, "34020000002000000001");
        std::strcpy(p.server_domain, "3402000000");
        std::strcpy(p.server_ip, "192.168.1.20");
        // Copies the 20 digits alone: unlike the strcpy calls above, this writes no terminating
        // zero.
        std::memcpy(p.device_id, "34020000001110000001", 20);
        p.register_valid = 3600;
        p.heartbeat_cycle = 60;
        p.heartbeat_count = 3;
        p.rate = 2;
        p.smooth_preview = 1;
        std::memcpy(p.alarm_ids[0].id, "34020000001340000001", 20);
        recorder_.wan.connect_type = SIM_WAN_STATIC;
        recorder_.wifi.security = 2;
        recorder_.wifi.encryption = 1;
        recorder_.wifi.channel = 6;
    }
    // Tears down the previous live view before restarting, so a test can call this repeatedly.
    // Both network capabilities are set, so the same recorder serves the platform tab and the
    // wireless page.
    HWND StartIn(int languageId) {
        DropLiveView();
        RestartIn(languageId);
        LogIn(frames_test::kAdmin);
        live_ = MakeHost(RECT{0, 0, 1024, 768});
        frames_test::Recorder r;
        r.net_features = SIM_NET_FEATURE_PLATFORM | SIM_NET_FEATURE_WIFI;
        r.alarm_inputs = 4;
        Use(r);
        return live_;
    }
    // Compares one picture per language: "wifiset_wan" is checked against "wifiset_wan_en" with
    // language 1, then "wifiset_wan_zh" with language 2. The shot runs after StartIn, so it may
    // use the new live_.
    void Expect(const std::string& name, const std::function<ov_test::RgbImage()>& shot) {
        for (const auto& [language, suffix] : {std::pair{1, "_en"}, std::pair{2, "_zh"}}) {
            SCOPED_TRACE(suffix);
            StartIn(language);
            ov_test::ExpectMatchesGolden(name + suffix, shot());
        }
    }
    // A tab of the entry's page as it shows.
    ov_test::RgbImage PageTab(int entry, int tab) {
        ov_test::RgbImage image;
        // Looked up anew in each step, because the steps are queued before OpenFrame is called.
        const auto page = [] { return kSystemArea.state->page; };
        Steps().push_back([] {});
        Steps().push_back([&] {
            SendDlgItemMessage(page(), kPageSheetId, SHEET_SET_ACTIVE_INDEX,
                               static_cast<WPARAM>(tab), 0);
        });
        // Painting has its own step after the tab switch, and the picture is taken in the step
        // after that.
        Steps().push_back([&] {
            UpdateWindow(kSystemArea.state->frame, TRUE);
            ov_test::PaintPage(page());
        });
        // The picture must be taken before the close message, while the page still exists.
        Steps().push_back([&] {
            image = ov_test::PagePicture(page());
            SendMessage(kSystemArea.state->frame, WMSG_CLOSE, 0, 0);
        });
        OpenFrame(kSystemArea, entry);
        // The steps capture this call's locals by reference, so none may stay queued after it
        // returns.
        Steps().clear();
        return image;
    }

    ov_test::WirelessRecordsDouble recorder_;
};

TEST_F(WirelessGoldensTest, ThePlatformTabAndTheWirelessTabs) {
    // Tabs count from 0, so 1 is the second tab.
    Expect("netset_platform", [&] { return PageTab(kNetsetEntry, 1); });
    Expect("wifiset_wan", [&] { return PageTab(kWifisetEntry, 0); });
    Expect("wifiset_wifi", [&] { return PageTab(kWifisetEntry, 1); });
}

TEST_F(WirelessGoldensTest, TheEncodingIdDialog) {
    Expect("sipencid_set", [&] {
        ov_test::RgbImage image;
        // The dialog gets a copy, which leaves the fixture's record unchanged for the second
        // language.
        platform_config record = recorder_.platform;
        Steps().push_back([&] {
            const HWND dialog = sipencid_set_window();
            ov_test::PaintPage(dialog);
            image = ov_test::PagePicture(dialog);
            SendMessage(dialog, WMSG_COMMAND, DIALOG_ID_CANCEL, 0);
        });
        // Posted before the dialog is created; the step finds the dialog through
        // sipencid_set_window, not through a returned handle.
        PostNextStep(live_);
        sipencid_set_create(live_, &record, kPlatformAlarmIds, 0);
        ov_test::Settle();
        Steps().clear();
        return image;
    });
}

} // namespace
} // namespace network_test
