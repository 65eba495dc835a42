// The network windows as a user sees them, in English and in Chinese: each
// built tab of the network settings page, the port mapping dialog and the
// quick network dialog.
#include <functional>
#include <string>
#include <vector>

#include "app/network/network.h"
#include "app/network/upnpset.h"
#include "app/system/system.h"
#include "ov/ctrl/propsheet.h"
#include "support/golden.h"
#include "support/menu_frame_fixture.h"
#include "support/page_check.h"
#include "support/shown_texts.h"
#include "tests/app_network/network_double.h"

namespace network_test {
namespace {

using dialogs_test::PostNextStep;
using dialogs_test::Steps;
using frames_test::LastHosted;

constexpr int kNetsetEntry = 1;

// Walks the window tree depth first. A hidden child is skipped together with everything below it,
// and descendants are updated without erasing, unlike the window the caller names.
void PaintShown(HWND window, BOOL erase = TRUE) {
    UpdateWindow(window, erase);
    for (HWND h = GetNextChild(window, 0); h && h != HWND_INVALID; h = GetNextChild(window, h))
        if (GetWindowStyle(h) & WSTYLE_VISIBLE) PaintShown(h, FALSE);
}

// Takes each window's picture from fixed records, so that the goldens depend on the values set
// here and in UseRecorder and not on a recorder's state.
class NetworkGoldensTest : public frames_test::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        // Install resets the double, so the values below have to be set after it.
        Install();
        Double().services.ntp_interval = 60;
        Double().services.ntp_port = 123;
        Double().services.ddns_type = 1;
        Double().config.http_port = 80;
        Double().config.rtsp_port = 554;
        Double().config.nics[0].word28 = 8000;
        Double().config.nics[0].mtu = 1500;
        Double().config.nics[0].speed_type = 6;
        Double().ports[1] = upnp_port_status{{}, 80, 80, 3, {}, 0};
        Double().ports[2] = upnp_port_status{{}, 8000, 8000, 0, {}, 0};
        Double().ports[3] = upnp_port_status{{}, 554, 554, 0, {}, 0};
        Double().ports[4] = upnp_port_status{{}, 443, 443, 0, {}, 0};
    }
    void TearDown() override {
        Remove();
        FrameTest::TearDown();
    }
    void UseRecorder() {
        frames_test::Recorder r;
        r.net_features = SIM_NET_FEATURE_PLATFORM | SIM_NET_FEATURE_PPPOE |
                         SIM_NET_FEATURE_FTP_PICTURE | SIM_NET_FEATURE_SNMP | SIM_NET_FEATURE_UPNP |
                         SIM_NET_FEATURE_FAST_LOAD | SIM_NET_FEATURE_BONDING | SIM_NET_FEATURE_IPV6;
        Use(r);
        custom_.nic_count = 2;
        custom_.nic_work_modes = 0x7;
        custom_.nic_speed_class[0] = custom_.nic_speed_class[1] = 3;
        custom_.features3 |= SIM_FEATURE3_RTSP;
        custom_.netset_word = 0x1F;
        custom_.band_mode_support = 1;
        // Fills five pairs by shifting: row 0 is 2 and 8, row 1 is 4 and 16, and row 4 is 32 and
        // 128.
        for (int i = 0; i < 5; ++i) {
            custom_.band_modes[i][0] = static_cast<uint16_t>(2 << i);
            custom_.band_modes[i][1] = static_cast<uint16_t>(8 << i);
        }
    }
    HWND StartIn(int languageId) {
        DropLiveView();
        RestartIn(languageId);
        LogIn(frames_test::kAdmin);
        live_ = MakeHost(RECT{0, 0, 1024, 768});
        return live_;
    }
    // The picture comes as a function because StartIn replaces live_ in each round: the window has
    // to be opened again after the language and the recorder are set.
    void Expect(const std::string& name, const std::function<ov_test::RgbImage()>& shot) {
        for (const auto& [language, suffix] : {std::pair{1, "_en"}, std::pair{2, "_zh"}}) {
            SCOPED_TRACE(suffix);
            StartIn(language);
            UseRecorder();
            ov_test::ExpectMatchesGolden(name + suffix, shot());
        }
    }
    // Queues its steps first and then opens the frame, whose loop runs them: choose the tab, paint
    // it, take the picture and close. The close in the last step lets OpenFrame return, and only
    // then is image filled.
    ov_test::RgbImage PageTab(int tab) {
        ov_test::RgbImage image;
        const auto page = [] { return kSystemArea.state->page; };
        Steps().push_back([] {});
        Steps().push_back([&] {
            SendDlgItemMessage(page(), kPageSheetId, SHEET_SET_ACTIVE_INDEX,
                               static_cast<WPARAM>(tab), 0);
        });
        Steps().push_back([&] {
            UpdateWindow(kSystemArea.state->frame, TRUE);
            PaintShown(page());
        });
        Steps().push_back([&] {
            image = ov_test::PagePicture(page());
            SendMessage(kSystemArea.state->frame, WMSG_CLOSE, 0, 0);
        });
        OpenFrame(kSystemArea, kNetsetEntry);
        // The steps hold references to this method's locals, so none may stay queued after it
        // returns.
        Steps().clear();
        return image;
    }
    // The same scheme for a dialog: run opens it over live_, and the queued step takes its picture
    // and sends closeId to end it. closeId has to be a command that closes that dialog, or run
    // would not come back.
    ov_test::RgbImage Dialog(const std::function<void()>& run, intptr_t closeId) {
        ov_test::RgbImage image;
        Steps().push_back([&] {
            const HWND dialog = LastHosted(live_);
            PaintShown(dialog);
            image = ov_test::PagePicture(dialog);
            // What the picture shows: no row's label cut where it has room.
            EXPECT_EQ(ov_test::CutLabelsShown(dialog), std::vector<std::string>{});
            SendMessage(dialog, WMSG_COMMAND, closeId, 0);
        });
        // Has to come before run, which stays in the dialog's loop until the step closes the
        // dialog.
        PostNextStep(live_);
        run();
        ov_test::Settle();
        Steps().clear();
        return image;
    }
};

TEST_F(NetworkGoldensTest, TheNetworkPagesTabs) {
    // The numbers are positions in the sheet, which PageTab passes on as the active index.
    const std::pair<int, const char*> tabs[] = {{0, "netset_base"}, {2, "netset_pppoe"},
                                                {3, "netset_ddns"}, {4, "netset_ntp"},
                                                {8, "netset_upnp"}, {10, "netset_host"}};
    for (const auto& [index, name] : tabs) {
        SCOPED_TRACE(name);
        // index is copied by name because a structured binding cannot be captured by reference in
        // every C++ standard.
        Expect(name, [&, index = index] { return PageTab(index); });
    }
}

TEST_F(NetworkGoldensTest, ThePortMappingAndQuickNetworkDialogs) {
    Expect("upnpportset",
           [&] { return Dialog([&] { upnpportset_create(live_, kUpnpPortWeb); }, 2); });
    Expect("quicknetset", [&] { return Dialog([&] { quicknetset_open(live_); }, 4103); });
}

} // namespace
} // namespace network_test
