// The disk detection page's refresh timers on the toolkit's clock: the
// S.M.A.R.T. tab polls a running self-test every 5 s and stops when the test
// ends or the disk cannot be read; the bad-track tab follows a running scan
// every 5 s, its Pause, Cancel, Exit and the page's close stop it, Resume
// starts it again; the menus' time-out is held off exactly while a timer runs.
#include <cstdint>
#include <string>

#include "app/core/live_view.h"
#include "app/storage/detect_tabs.h"
#include "app/storage/disk_detect.h"
#include "app/system/system.h"
#include "base/display_model.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/propsheet.h"
#include "ov/timer.h"
#include "support/menu_frame_fixture.h"
#include "support/page_check.h"
#include "tests/app_storage/raid_double.h"

namespace storage_test {
namespace {

constexpr intptr_t kSmartStatusId = 19810;
constexpr intptr_t kSmartTypeId = 19811;
constexpr intptr_t kSelftestId = 19812;
constexpr intptr_t kBadtrackStatusId = 20118;
constexpr intptr_t kPauseId = 20121;
constexpr intptr_t kResumeId = 20122;
constexpr int kTickMs = 5000;

std::string Text(HWND w, intptr_t id) {
    char text[128] = {};
    GetDlgItemText(w, id, text, sizeof text - 1);
    return text;
}

int Timeout() {
    return get_idle_close_flag(MainDisplayIndex);
}

class DiskDetectTimerTest : public frames_test::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        LogIn(frames_test::kAdmin);
        InstallRaid();
        set_idle_close_allowed(MainDisplayIndex, 1);
        RaidDouble& d = Raid();
        d.disk_list.count = 2;
        d.disk_list.disks[0].capacity_mb = 1000;
        d.disk_list.disks[0].type = 1;
        d.disk_list.disks[1].second = 1;
        d.disk_list.disks[1].capacity_mb = 1000;
        d.disk_list.disks[1].type = 1;
    }
    void TearDown() override {
        RemoveRaid();
        set_idle_close_allowed(MainDisplayIndex, 1);
        FrameTest::TearDown();
    }
    // The page with one tab offered, and body run with it.
    void WithTab(bool smart, const std::function<void(HWND page, HWND tab)>& body) {
        Raid().smart_supported = smart;
        Raid().badtrack_supported = !smart;
        ov_test::WithAreaPage(kMaintenanceArea, kDiskDetectEntry, live_, [&](HWND page) {
            const auto tab = static_cast<HWND>(
                SendDlgItemMessage(page, kPageSheetId, SHEET_GET_ACTIVE_PAGE, 0, 0));
            ASSERT_TRUE(frames_test::Exists(tab));
            body(page, tab);
        });
    }
};

TEST_F(DiskDetectTimerTest, TheSelftestIsPolledUntilItEnds) {
    RaidDouble& d = Raid();
    d.smart_answer = 0;
    d.smart.status = 15;
    d.smart.progress = 30;
    WithTab(true, [&](HWND, HWND tab) {
        EXPECT_TRUE(IsTimerInstalled(tab, kSmartTimer));
        EXPECT_EQ(Timeout(), 0);
        Advance(kTickMs);
        EXPECT_EQ(d.smart_reads, 1);
        EXPECT_EQ(Text(tab, kSmartStatusId), "In progress  30%");
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(tab, kSmartTypeId)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(tab, kSelftestId)));
        EXPECT_TRUE(IsTimerInstalled(tab, kSmartTimer));
        // At 100 % the polling ends; the type may be chosen, the button stays off.
        d.smart.progress = 100;
        Advance(kTickMs);
        EXPECT_FALSE(IsTimerInstalled(tab, kSmartTimer));
        EXPECT_EQ(Timeout(), 1);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(tab, kSmartTypeId)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(tab, kSelftestId)));
        Advance(kTickMs);
        EXPECT_EQ(d.smart_reads, 2);
    });
}

TEST_F(DiskDetectTimerTest, AnUnreadableDiskStopsThePollingAndTheExitGivesTheTimeOutBack) {
    WithTab(true, [&](HWND, HWND tab) {
        Advance(kTickMs);
        EXPECT_EQ(Text(tab, kSmartStatusId), "Not recognized");
        EXPECT_FALSE(IsTimerInstalled(tab, kSmartTimer));
        EXPECT_EQ(Timeout(), 1);
    });
    // Exit while polling.
    Raid().smart_answer = 0;
    Raid().smart.status = 15;
    WithTab(true, [&](HWND, HWND tab) {
        EXPECT_EQ(Timeout(), 0);
        SendMessage(tab, WMSG_COMMAND, kPageExitId, 0);
        EXPECT_EQ(Timeout(), 1);
        EXPECT_EQ(maintenancemenu_state.page, HWND_INVALID);
    });
}

TEST_F(DiskDetectTimerTest, PauseCancelResumeExitAndCloseSwitchTheScanTimer) {
    RaidDouble& d = Raid();
    d.status.status = SIM_BADTRACK_RUNNING;
    d.status.end = 1000;
    d.status.current = 100;
    struct Step {
        const char* name;
        intptr_t command; // 0: a tick
        int status_after; // what the recorder says then
        bool timer;
    } const steps[] = {
        {"running at open", -1, SIM_BADTRACK_RUNNING, true},
        {"pause", kPauseId, SIM_BADTRACK_PAUSED, false},
        {"resume", kResumeId, SIM_BADTRACK_RUNNING, true},
        {"cancel", DIALOG_ID_CANCEL, SIM_BADTRACK_ABORTED, false},
        {"resume again", kResumeId, SIM_BADTRACK_RUNNING, true},
        {"a tick past the end", 0, SIM_BADTRACK_COMPLETE, false},
    };
    WithTab(false, [&](HWND, HWND tab) {
        for (const Step& s : steps) {
            SCOPED_TRACE(s.name);
            d.status.status = s.status_after;
            if (s.command > 0) SendMessage(tab, WMSG_COMMAND, static_cast<WPARAM>(s.command), 0);
            if (s.command == 0) Advance(kTickMs);
            EXPECT_EQ(IsTimerInstalled(tab, kBadtrackTimer) != 0, s.timer);
            EXPECT_EQ(Timeout(), s.timer ? 0 : 1);
        }
        EXPECT_EQ(Text(tab, kBadtrackStatusId), "Completed");
        // Running again, then Exit.
        d.status.status = SIM_BADTRACK_RUNNING;
        SendMessage(tab, WMSG_COMMAND, kResumeId, 0);
        EXPECT_EQ(Timeout(), 0);
        SendMessage(tab, WMSG_COMMAND, kPageExitId, 0);
        EXPECT_EQ(Timeout(), 1);
    });
    // A close of the page while the scan runs.
    d.status.status = SIM_BADTRACK_RUNNING;
    WithTab(false, [&](HWND, HWND tab) {
        EXPECT_TRUE(IsTimerInstalled(tab, kBadtrackTimer));
        EXPECT_EQ(Timeout(), 0);
    });
    EXPECT_EQ(Timeout(), 1);
}

// A damaged scan record whose group and position put its disk past every
// disk's number (or past what an int holds) names no disk: the tab opens on
// the first disk and shows no scan on it.
TEST_F(DiskDetectTimerTest, ADamagedScanRecordNamesNoDisk) {
    RaidDouble& d = Raid();
    std::string noScan;
    WithTab(false, [&](HWND, HWND tab) { noScan = Text(tab, kBadtrackStatusId); });
    struct Case {
        const char* name;
        int32_t group, position;
    } const cases[] = {
        {"group at its largest", INT32_MAX, 1},
        {"position at its largest", 1, INT32_MAX},
        {"both at their smallest", INT32_MIN, INT32_MIN},
        {"disk number 0", -1, 1},
        {"a negative disk number", -5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.status = badtrack_status{};
        d.status.group = c.group;
        d.status.position = c.position;
        d.status.status = SIM_BADTRACK_COMPLETE;
        d.status.end = 1000;
        d.status.current = 1000;
        d.status.bad_count = 1;
        WithTab(false, [&](HWND, HWND tab) {
            EXPECT_EQ(SendDlgItemMessage(tab, kBadtrackDiskId, COMBO_GET_CUR_INDEX, 0, 0), 1);
            EXPECT_EQ(Text(tab, kBadtrackStatusId), noScan);
        });
    }
}

} // namespace
} // namespace storage_test
