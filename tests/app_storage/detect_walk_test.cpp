// A walk on a real window under Xvfb through the maintenance frame's disk
// detection entry, in English and in Chinese: on the simulated recorder it
// says that no disk can be checked; on a recorder that offers both tabs it
// opens the page, whose self-test button shows the test's state, and whose
// bad-track tab shows a finished scan on its map and lists its bad sectors
// (pausing and resuming a scan are walked on the toolkit's clock, where the
// scan's state can be held still).
#include <string>

#include "app/storage/disk_detect.h"
#include "app/system/system.h"
#include "ov/ctrl/propsheet.h"
#include "support/menu_frame_fixture.h"
#include "support/wait.h"
#include "tests/app_storage/raid_double.h"
#include "tests/app_storage/walk_steps.h"

namespace storage_walk {
namespace {

using frames_test::LastHosted;

constexpr const char* kMark = "OV_DETECT_WALK_CHILD";
constexpr const char* kLanguageVar = "OV_DETECT_WALK_LANGUAGE";
constexpr intptr_t kSelftestId = 19812;
constexpr intptr_t kSmartStatusId = 19810;
constexpr intptr_t kBadSectorsId = 20120;

class DetectWalkTest : public frames_test::FrameTest {
  protected:
    void TearDown() override {
        storage_test::RemoveRaid();
        FrameTest::TearDown();
    }
    static HWND Frame() { return maintenancemenu_state.frame; }
    static HWND Page() { return maintenancemenu_state.page; }
    static HWND Tab() {
        return static_cast<HWND>(
            SendDlgItemMessage(Page(), kPageSheetId, SHEET_GET_ACTIVE_PAGE, 0, 0));
    }
    // A box over the frame or its page.
    static HWND Box() {
        for (const HWND owner : {Frame(), Page()}) {
            if (!Exists(owner)) continue;
            const HWND b = LastHosted(owner);
            if (Exists(b) && IsDialog(b) == 1 && b != Page()) return b;
        }
        return 0;
    }
    static bool DetectionShown() {
        const hosted_page* hosted = hosted_page_of(Page());
        return hosted && hosted->entry == kDiskDetectEntry && Exists(Tab()) && !Box();
    }
    // A recorder with two disks whose first has been scanned.
    static void OfferTheTabs() {
        storage_test::InstallRaid();
        storage_test::RaidDouble& d = storage_test::Raid();
        std::lock_guard guard(d.lock);
        d.smart_supported = d.badtrack_supported = 1;
        d.disk_list.count = 2;
        d.disk_list.disks[0].capacity_mb = 1907729;
        d.disk_list.disks[0].type = kDiskLocal;
        d.disk_list.disks[1].second = 1;
        d.disk_list.disks[1].capacity_mb = 1907729;
        d.disk_list.disks[1].type = kDiskLocal;
        d.status.end = 1907729ull * 2048;
        d.status.current = d.status.end / 4;
        d.status.status = SIM_BADTRACK_COMPLETE;
        d.status.bad_count = 2;
        d.status.bad[0] = 123456;
        d.status.bad[1] = d.status.end / 8;
        d.smart.status = 15;
        d.smart.progress = 60;
        d.smart_answer = 0;
    }
};

// Run only as the child of DetectWalkXvfb.
TEST_F(DetectWalkTest, ChildWalks) {
    if (!getenv(kMark)) GTEST_SKIP() << "started by DetectWalkXvfb";
    if (ChildLanguage(kLanguageVar) == 2) {
        DropLiveView();
        RestartIn(2);
        live_ = MakeHost(RECT{0, 0, 1024, 768});
    }
    LogIn(frames_test::kAdmin);
    xvfb_test::ReportToParent("ready");
    const auto entry = [] { ReportCentre("entry", Button(kMaintenanceArea, kDiskDetectEntry)); };
    const auto boxed = [] { xvfb_test::ReportToParent("boxed"); };
    RunStages({
        {[] { return Exists(Frame()) && Exists(Page()); }, entry},
        {[] { return Box() != 0; }, boxed},
        {[] { return Box() == 0; },
         [entry] {
             OfferTheTabs();
             entry();
         }},
        {DetectionShown, [] { ReportCentre("selftest", GetDlgItem(Tab(), kSelftestId)); }},
        {[] { return GetWindowTextLength(GetDlgItem(Tab(), kSmartStatusId)) > 0; },
         [] {
             xvfb_test::ReportToParent("tested");
             SendDlgItemMessage(Page(), kPageSheetId, SHEET_SET_ACTIVE_INDEX, 1, 0);
         }},
        {[] { return IsWindowVisible(GetDlgItem(Tab(), kBadSectorsId)); },
         [] { ReportCentre("sectors", GetDlgItem(Tab(), kBadSectorsId)); }},
        {[] { return Box() != 0; }, boxed},
        {[] { return Box() == 0; }, [] { xvfb_test::ReportToParent("listed"); }},
    });
    OpenFrame(kMaintenanceArea, 0);
    StopStages();
    xvfb_test::ReportToParent("closed");
    ov_test::WaitToBeEnded(xvfb_test::kChildLifeBound);
}

TEST(DetectWalkXvfb, TheEntryRefusesOnTheModelAndOpensThePageWhereItsTabsAreOffered) {
    if (getenv(kMark)) GTEST_SKIP();
    if (const std::string why = ToolsMissing(); !why.empty()) GTEST_SKIP() << why;
    for (const char* language : {"1", "2"}) {
        SCOPED_TRACE(language);
        Walk w("DetectWalkTest.ChildWalks", kMark, kLanguageVar, language);
        ASSERT_TRUE(w.Started());
        ASSERT_TRUE(w.Click("entry"));
        ASSERT_TRUE(w.Expect("boxed")) << "no box says that no disk can be checked";
        w.Shoot("detect_walk_no_disk");
        ASSERT_TRUE(w.Keys("Return"));
        ASSERT_TRUE(w.Click("entry"));
        const std::string selftest = w.Line("selftest");
        w.Shoot("detect_walk_smart");
        ASSERT_TRUE(w.ClickAt(selftest, "selftest"));
        ASSERT_TRUE(w.Expect("tested")) << "the self-test's state was not shown";
        ASSERT_TRUE(w.Click("sectors"));
        ASSERT_TRUE(w.Expect("boxed")) << "no box lists the bad sectors";
        w.Shoot("detect_walk_sectors");
        ASSERT_TRUE(w.Keys("Return"));
        ASSERT_TRUE(w.Expect("listed"));
        w.Shoot("detect_walk_badtrack");
        ASSERT_TRUE(w.Keys("Escape"));
        EXPECT_TRUE(w.Expect("closed")) << "Esc did not leave the page";
    }
}

} // namespace
} // namespace storage_walk
