// How the maintenance pages, the RS-232 page and the restore-default-password
// dialog look, in English and in Chinese: each tab as the screen shows it
// (the browsers over a device with files, the detection graph after half a
// minute of traffic), and the dialog on the main and the auxiliary output.
#include <cmath>
#include <string>
#include <vector>

#include "app/system/netda.h"
#include "support/aux_layout.h"
#include "support/golden.h"
#include "support/two_outputs.h"
#include "tests/app_system/maint_fixture.h"

namespace maint_test {
namespace {

// Takes one picture per language of each maintenance tab and of the restore dialog, saves it and
// compares it with the golden of the same name. Tabs go through ExpectTabGoldens, which restarts
// the recorder, opens the tab with WithTab and paints the page that holds it. The dialog keeps
// control until it is left, so DialogPicture queues steps beforehand that fill, capture and cancel
// it from inside. Both ways call Restart first for each language, because the captions on the
// screen belong to the language the host was started in.
constexpr struct {
    int language;
    const char* suffix;
} kLanguages[] = {{1, "_en"}, {2, "_zh"}};

class MaintGoldensTest : public MaintTest {
  protected:
    // Tab index of the entry's page, prepared, against <name>_en and <name>_zh.
    void ExpectTabGoldens(const menu_area& area, int entry, int index, const std::string& name,
                          const std::function<void(HWND tab)>& prepare = nullptr) {
        for (const auto& l : kLanguages) {
            const std::string shot = name + l.suffix;
            SCOPED_TRACE(shot);
            Restart(l.language);
            // Declared outside the callback because the tab is only there while WithTab runs it.
            // The comparison happens after the page is done with.
            ov_test::RgbImage picture;
            WithTab(area, entry, index, [&](HWND tab) {
                if (prepare) prepare(tab);
                Pump();
                // The picture is of the area's whole page, so the tab row is in it as well as the
                // tab.
                const HWND page = area.state->page;
                ov_test::PaintPage(page);
                picture = ov_test::PagePicture(page);
            });
            // Saved before the comparison, so the new picture is on disk whatever the comparison
            // finds.
            SaveScreenshot(shot, picture);
            ov_test::ExpectMatchesGolden(shot, picture);
        }
    }
    // Drops the live view before the language changes, then repeats what SetUp did for the first
    // host: the recorder model and the administrator's login. The new host goes into live_, which
    // WithTab and DialogPicture's callers use.
    void Restart(int language) {
        DropLiveView();
        RestartIn(language);
        live_ = MakeHost(RECT{0, 0, 1024, 768});
        Use(frames_test::Recorder{.serial_ports = 1});
        LogIn(frames_test::kAdmin);
    }
};

TEST_F(MaintGoldensTest, TheConfigurationPageLooksLikeARecorderPage) {
    UseDevice("/nonexistent", {"config_20231114221320.bin", "config_20231001083000.bin"});
    ExpectTabGoldens(kMaintenanceArea, kConfigEntry, 0, "configuration");
}

TEST_F(MaintGoldensTest, TheUpgradeTabsLookLikeARecorderPage) {
    UseDevice("/nonexistent", {"digicap_v4.0.12.dav"});
    ExpectTabGoldens(kMaintenanceArea, kUpgradeEntry, 0, "upgrade_local");
    ExpectTabGoldens(kMaintenanceArea, kUpgradeEntry, 1, "upgrade_ftp");
}

TEST_F(MaintGoldensTest, TheNetworkDetectionTabsLookLikeARecorderPage) {
    // Half a minute of traffic: the receive rate a swell around 40 Kbps,
    // the send rate a steady 12 Kbps.
    const auto feed = [] {
        // The feed runs once per language, so readings left from the run before have to go first.
        Maint().readings.clear();
        // The baseline: the page gets a rate from the difference of two readings, so 30 rates need
        // 31 readings.
        Maint().readings.push_back({0, 0});
        uint64_t received = 0, sent = 0;
        for (int i = 1; i <= 30; ++i) {
            // The counters are running totals in bytes. The first second adds 5000 + 2500 *
            // sin(1/3), cut to 5817 bytes, which is 46536 bit/s; the 1500 bytes sent are 12000
            // bit/s.
            received += static_cast<uint64_t>(5000 + 2500 * std::sin(i / 3.0));
            sent += 1500;
            Maint().readings.push_back({received, sent});
        }
    };
    ExpectTabGoldens(kMaintenanceArea, kNetdaEntry, 0, "netda_traffic", [&](HWND) {
        feed();
        // 31 ticks, one for each reading: the first takes the baseline and the other 30 draw the
        // curve.
        for (int i = 0; i <= 30; ++i)
            Advance(1000);
    });
    ExpectTabGoldens(kMaintenanceArea, kNetdaEntry, 1, "netda_stat");
}

TEST_F(MaintGoldensTest, TheDefaultSettingsPageLooksLikeARecorderPage) {
    ExpectTabGoldens(kMaintenanceArea, kDefaultEntry, 0, "defaultset");
}

TEST_F(MaintGoldensTest, TheRs232PageLooksLikeARecorderPage) {
    ExpectTabGoldens(kSystemArea, kRs232Entry, 0, "rs232set");
}

// The dialog in the middle of the output, with its serial number and a
// typed code.
ov_test::RgbImage DialogPicture(HWND host, const std::function<ov_test::RgbImage(RECT)>& capture) {
    // Must be called with the serial number already in the double. capture gets the dialog's
    // window rectangle and reads the pixels from whichever output the dialog is on.
    ov_test::RgbImage picture;
    Steps().clear();
    Steps().push_back([] {});
    Steps().push_back([&, host] {
        const HWND dialog = LastHosted(host);
        SetDlgItemText(dialog, kDefaultPasswdCodeId, "A1B2C3");
        ov_test::PaintPage(dialog);
    });
    // Captures a turn after the text was set and painted, and before Cancel, since the window is
    // gone afterwards. Cancel is also what lets defaultpasswd_create return.
    Steps().push_back([&, host] {
        const HWND dialog = LastHosted(host);
        ov_test::PaintPage(dialog);
        RECT rc{};
        GetWindowRect(dialog, &rc);
        picture = capture(rc);
        SendMessage(dialog, WMSG_COMMAND, DIALOG_ID_CANCEL, 0);
    });
    // Posted before the dialog is created, because the next line returns only when the steps have
    // closed it.
    PostNextStep(host);
    defaultpasswd_create(host);
    Steps().clear();
    return picture;
}

TEST_F(MaintGoldensTest, TheRestoreDialogLooksLikeARecorderDialogOnEitherOutput) {
    for (const auto& l : kLanguages) {
        const std::string shot = std::string("defaultpasswd") + l.suffix;
        SCOPED_TRACE(shot);
        Restart(l.language);
        Maint().serial = "NV0816A-B20123456789";
        const ov_test::RgbImage picture = DialogPicture(live_, CaptureScreen);
        SaveScreenshot(shot, picture);
        ov_test::ExpectMatchesGolden(shot, picture);
    }
    // The auxiliary output's own table: a smaller dialog, its rows closer.
    for (const auto& l : kLanguages) {
        const std::string shot = std::string("defaultpasswd_aux") + l.suffix;
        SCOPED_TRACE(shot);
        Restart(l.language);
        Maint().serial = "NV0816A-B20123456789";
        ov_test::AuxLayout layout({"defaultpasswd", "mainmenu"}, [](std::string& text) {
            // Both fields start at 30 and are 380 wide, so they end at 410 and leave the same 30
            // on the right of the 440.
            ov_test::AuxLayout::SetValue(text, "defaultmenu_rect_w", "440");
            ov_test::AuxLayout::SetValue(text, "defaultmenu_rect_h", "260");
            ov_test::AuxLayout::SetValue(text, "sequence_x", "30");
            ov_test::AuxLayout::SetValue(text, "sequence_w", "380");
            ov_test::AuxLayout::SetValue(text, "securecode_x", "30");
            ov_test::AuxLayout::SetValue(text, "securecode_w", "380");
            ov_test::AuxLayout::SetValue(text, "ok_x", "116");
            ov_test::AuxLayout::SetValue(text, "ok_y", "186");
            ov_test::AuxLayout::SetValue(text, "cancel_x", "224");
            ov_test::AuxLayout::SetValue(text, "cancel_y", "186");
        });
        ASSERT_TRUE(layout.Loaded());
        ov_test::RgbImage picture;
        RECT placed{};
        {
            // The surface outlives the host made on it: the host is destroyed inside this block,
            // and the picture and rectangle are kept outside for the checks.
            ov_test::AuxSurface surface;
            ASSERT_TRUE(surface.Ready());
            const HWND host = MakeHost(RECT{0, 0, ov_test::AuxSurface::kWidth, 100});
            picture = DialogPicture(host, [&](RECT rc) {
                placed = rc;
                return surface.Image(rc);
            });
            Pump();
            if (DestroyMainWindow(host)) MainWindowThreadCleanup(host);
            Pump();
        }
        // The size must be the one written into the table above, and the dialog must stand in the
        // middle of the output's width.
        EXPECT_EQ(placed.right - placed.left, 440);
        EXPECT_EQ(placed.bottom - placed.top, 260);
        EXPECT_EQ(placed.left, (ov_test::AuxSurface::kWidth - 440) / 2);
        SaveScreenshot(shot, picture);
        ov_test::ExpectMatchesGolden(shot, picture);
    }
}

} // namespace
} // namespace maint_test
