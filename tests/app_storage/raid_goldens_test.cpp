// The RAID page, its dialogs, the one-touch window and the disk detection
// page as a user sees them, in English and in Chinese: on the simulated
// recorder's zero RAID block and on a test adapter with disks, arrays and
// virtual disks.
#include <climits>
#include <functional>
#include <string>

#include "app/common/disks.h"
#include "app/storage/disk_detect.h"
#include "app/storage/raid.h"
#include "app/storage/storage.h"
#include "app/system/system.h"
#include "ov/ctrl/propsheet.h"
#include "support/golden.h"
#include "support/menu_frame_fixture.h"
#include "support/page_check.h"
#include "support/wait.h"
#include "tests/app_storage/raid_double.h"
#include "tests/app_storage/storage_double.h"

namespace storage_test {
namespace {

using dialogs_test::PostNextStep;
using dialogs_test::Steps;
using frames_test::LastHosted;

// Paints window with its erase, then the controls it shows without one.
void PaintShown(HWND window, BOOL erase = TRUE) {
    UpdateWindow(window, erase);
    // GetNextChild with 0 asks for the first child, and either 0 or HWND_INVALID ends the walk. A
    // hidden child is skipped with everything beneath it, since only the recursion reaches
    // grandchildren.
    for (HWND h = GetNextChild(window, 0); h && h != HWND_INVALID; h = GetNextChild(window, h))
        if (GetWindowStyle(h) & WSTYLE_VISIBLE) PaintShown(h, FALSE);
}

// Takes its pictures from inside the loop that a page or dialog runs. Steps are queued first, the
// opening call then runs them, and the last step ends the loop so that the image can be returned
// and compared.
class RaidGoldensTest : public frames_test::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        Install();
        InstallRaid();
    }
    // Takes the doubles away in the reverse order of SetUp, with the base fixture last.
    void TearDown() override {
        RemoveRaid();
        Remove();
        FrameTest::TearDown();
    }
    // The live view goes before the restart and a new one is made after the log-in. live_ is
    // therefore a different window after each call, and a shot must read the member when it runs,
    // as the lambdas here do, rather than keep a copy.
    void StartIn(int languageId) {
        DropLiveView();
        RestartIn(languageId);
        LogIn(frames_test::kAdmin);
        live_ = MakeHost(RECT{0, 0, 1024, 768});
    }
    // name_en and name_zh: the picture shot makes in each language, the
    // adapter set by use before each.
    void Expect(const std::string& name, const std::function<void()>& use,
                const std::function<ov_test::RgbImage()>& shot) {
        // Language 1 is English and 2 is Chinese, so "raid_disks" is compared with raid_disks_en
        // and then raid_disks_zh.
        for (const auto& [language, suffix] : {std::pair{1, "_en"}, std::pair{2, "_zh"}}) {
            SCOPED_TRACE(name + suffix);
            StartIn(language);
            // Zero changes nothing, so a zero-block picture shows the double just as this call
            // leaves it. use has to come after it, or its settings would be replaced.
            InstallRaid();
            use();
            const ov_test::RgbImage image = shot();
            ov_test::ExpectMatchesGolden(name + suffix, image);
        }
    }
    // The page of the area's entry with tab index active.
    ov_test::RgbImage PageTab(const menu_area& area, int entry, int tab) {
        ov_test::RgbImage image;
        // Looked up at each use, because the page does not exist yet while the steps are being
        // queued.
        const auto page = [&area] { return area.state->page; };
        // An empty step lets one turn pass before the tab is switched.
        Steps().push_back([] {});
        Steps().push_back([&] {
            SendDlgItemMessage(page(), kPageSheetId, SHEET_SET_ACTIVE_INDEX,
                               static_cast<WPARAM>(tab), 0);
        });
        // Painting has a step of its own, after the tab switch and before the picture, so that the
        // picture finds the new tab already drawn.
        Steps().push_back([&] {
            UpdateWindow(area.state->frame, TRUE);
            PaintShown(page());
        });
        // The picture is read before the close, which destroys the page and lets OpenFrame return.
        Steps().push_back([&] {
            image = ov_test::PagePicture(page());
            SendMessage(area.state->frame, WMSG_CLOSE, 0, 0);
        });
        OpenFrame(area, entry);
        // The steps refer to this function's locals, so none may stay queued after it returns.
        Steps().clear();
        return image;
    }
    // A dialog that run opens over the live view, painted and shot from
    // inside its loop (after before), then cancelled.
    ov_test::RgbImage Dialog(const std::function<void()>& run,
                             const std::function<void(HWND)>& before = {}) {
        ov_test::RgbImage image;
        Steps().push_back([&] {
            const HWND dialog = LastHosted(live_);
            if (before) before(dialog);
            PaintShown(dialog);
            image = ov_test::PagePicture(dialog);
            SendMessage(dialog, WMSG_CLOSE, 0, 0);
        });
        // Posted before run, since run stays in the dialog's own loop until the step closes the
        // dialog.
        PostNextStep(live_);
        run();
        ov_test::Settle();
        Steps().clear();
        return image;
    }
};

// Leaves the double as InstallRaid set it up, which is the zero block.
void Zero() {}

void TestAdapter() {
    UseTestAdapter();
}

TEST_F(RaidGoldensTest, TheRaidPagesTabsOnTheZeroBlockAndOnATestAdapter) {
    // The zero block: disks, arrays and the adapter; no virtual-disk tab.
    Expect("raid_disks_zero", Zero, [&] { return PageTab(kDiskArea, kDiskRaidEntry, 0); });
    // Without a virtual-disk tab the adapter is at index 2. On the test adapter that index is the
    // virtual disks and the adapter moves to 3.
    Expect("raid_adapter_zero", Zero, [&] { return PageTab(kDiskArea, kDiskRaidEntry, 2); });
    Expect("raid_disks", TestAdapter, [&] { return PageTab(kDiskArea, kDiskRaidEntry, 0); });
    Expect("raid_arrays", TestAdapter, [&] { return PageTab(kDiskArea, kDiskRaidEntry, 1); });
    Expect("raid_vds", TestAdapter, [&] { return PageTab(kDiskArea, kDiskRaidEntry, 2); });
    Expect("raid_adapter", TestAdapter, [&] { return PageTab(kDiskArea, kDiskRaidEntry, 3); });
}

TEST_F(RaidGoldensTest, TheArrayDialogs) {
    Expect("array_create_zero", Zero, [&] { return Dialog([&] { array_create_create(live_); }); });
    Expect("array_create", TestAdapter, [&] {
        // Filled inside the shot, so the two disks are set afresh after each language's restart,
        // just before the dialog opens.
        disk_op_list = disk_op_list_record{};
        disk_op_list.count = 2;
        disk_op_list.number[0] = 2;
        disk_op_list.number[1] = 4;
        disk_op_list.state[0] = disk_op_list.state[1] = 1;
        return Dialog([&] { array_create_create(live_); });
    });
    // The list is a global that outlives the dialog. Clearing it keeps the two disks out of the
    // dialogs that follow.
    disk_op_list = disk_op_list_record{};
    Expect("array_onetouch", Zero, [&] { return Dialog([&] { array_onetouch_create(live_); }); });
    // The block's name doubles as the picture's suffix: "_zero" picks the zero block, and the
    // empty string, whose first character is 0, picks the test adapter.
    for (const char* block : {"_zero", ""}) {
        const auto use = *block ? Zero : TestAdapter;
        // No list is clicked here, so the row that a click would have stored for the dialog is set
        // by hand.
        raid_selected_row = 0;
        Expect(std::string("array_migrate") + block, use,
               [&] { return Dialog([&] { array_migrate_create(live_); }); });
        Expect(std::string("array_rebuild") + block, use,
               [&] { return Dialog([&] { array_rebuild_create(live_); }); });
    }
}

TEST_F(RaidGoldensTest, TheVirtualDiskHotSpareAndUpgradeDialogs) {
    raid_selected_row = 0;
    Expect("vd_create_zero", Zero, [&] { return Dialog([&] { vd_create_create(live_); }); });
    // The second virtual disk chosen on the bar.
    Expect("vd_create", TestAdapter, [&] {
        return Dialog([&] { vd_create_create(live_); },
                      [](HWND d) {
                          SendMessage(d, WMSG_LBUTTON_DOWN, 0, MAKELONG(400, 210));
                          ov_test::Settle();
                      });
    });
    // Row 2 is the free disk in the test adapter's list, the kind that the hot-spare dialog is
    // opened for.
    raid_selected_row = 2;
    Expect("hotspareset_zero", Zero, [&] { return Dialog([&] { hotspareset_create(live_); }); });
    Expect("hotspareset", TestAdapter, [&] { return Dialog([&] { hotspareset_create(live_); }); });
    Expect("adapter_upgrade_local", Zero,
           [&] { return Dialog([&] { adapter_upgrade_create(live_); }); });
    Expect("adapter_upgrade_ftp", Zero, [&] {
        return Dialog([&] { adapter_upgrade_create(live_); },
                      [](HWND d) {
                          // The dialog has a property sheet of its own under the same id as the
                          // page's. Index 1 is its FTP tab.
                          SendDlgItemMessage(d, kPageSheetId, SHEET_SET_ACTIVE_INDEX, 1, 0);
                          ov_test::Settle();
                      });
    });
}

TEST_F(RaidGoldensTest, TheOneTouchWindowWhileItsWorkerRuns) {
    Expect("array_onetouching", Zero, [&] {
        // The held worker cannot finish before Release, so the window stays up long enough for a
        // picture of a set-up in progress.
        Raid().onetouch_held = true;
        Raid().progress = 40;
        ov_test::RgbImage image;
        Steps().push_back([&] {
            // The worker arrives on a thread of its own, so its counter is read under the lock.
            // Waiting for it first means the time advanced below passes with the worker already at
            // work.
            ov_test::WaitFor([] {
                std::lock_guard guard(Raid().lock);
                return Raid().onetouch_arrived > 0;
            });
            Advance(500);
            ov_test::Settle();
            const HWND window = LastHosted(live_);
            PaintShown(window);
            image = ov_test::PagePicture(window);
            // No close is sent to this window. Letting the worker finish is what ends it and
            // allows array_onetouching_create to return.
            Raid().Release();
        });
        PostNextStep(live_);
        array_onetouching_create(live_);
        ov_test::Settle();
        Steps().clear();
        // The worker uses the double, so it is joined before the next language installs the double
        // again.
        Raid().JoinWorkers();
        return image;
    });
}

// The detection page with a recorder that offers both tabs, on a disk
// being scanned.
void DetectingRecorder() {
    RaidDouble& d = Raid();
    std::lock_guard guard(d.lock);
    d.smart_supported = d.badtrack_supported = 1;
    d.disk_list.count = 2;
    d.disk_list.disks[0].capacity_mb = 3815447;
    d.disk_list.disks[0].type = kDiskLocal;
    d.disk_list.disks[1].second = 1;
    d.disk_list.disks[1].capacity_mb = 1907729;
    d.disk_list.disks[1].type = kDiskLocal;
    badtrack_status& s = d.status;
    s.group = 0;
    s.position = 0;
    s.first = 0;
    // 2048 blocks to a megabyte makes 7,814,035,456 for this disk. That is beyond 32 bits, hence
    // the ull.
    s.end = 3815447ull * 2048;
    // A third of the way through the scan: the bad blocks at a tenth and a fifth lie behind the
    // current position, the one at a half still ahead.
    s.current = s.end / 3;
    s.status = SIM_BADTRACK_RUNNING;
    s.bad_count = 3;
    s.bad[0] = s.end / 10;
    s.bad[1] = s.end / 5;
    s.bad[2] = s.end / 2;
    d.shielded.count = 1;
    // The shielded range runs from 75% to 80% of the disk, clear of the three bad blocks and of
    // the current position, so each mark can be told apart in the picture.
    d.shielded.ranges[0] = {s.end * 3 / 4, s.end * 4 / 5};
    d.smart.status = 15;
    d.smart.progress = 30;
    d.smart_answer = 0;
}

TEST_F(RaidGoldensTest, TheDiskDetectionPagesTabs) {
    Expect("disk_smartinfo", DetectingRecorder,
           [&] { return PageTab(kMaintenanceArea, kDiskDetectEntry, 0); });
    Expect("disk_detect", DetectingRecorder,
           [&] { return PageTab(kMaintenanceArea, kDiskDetectEntry, 1); });
}

} // namespace
} // namespace storage_test
