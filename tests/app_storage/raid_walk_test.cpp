// Walks on a real window under Xvfb, clicked and typed as a person does, in
// English and in Chinese, over a test adapter that refuses every request:
// the RAID page (the disk frame's first page, as the main menu opens it)
// with the disk tab's create and one-touch dialogs; its hot-spare cell and
// the array tab's migrate cell; the array tab's virtual-disk dialog; the
// adapter tab's Apply and firmware upgrade. Each is a suite of its own. The
// simulated recorder offers no RAID adapter, so the program itself never
// shows the page.
#include <string>

#include "app/core/display_state.h"
#include "app/storage/raid.h"
#include "app/storage/storage.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/propsheet.h"
#include "support/menu_frame_fixture.h"
#include "support/page_check.h"
#include "support/wait.h"
#include "tests/app_storage/raid_double.h"
#include "tests/app_storage/walk_steps.h"

namespace storage_walk {
namespace {

using frames_test::LastHosted;

// Each walk's child is marked by its own variable.
constexpr const char* kCreateMark = "OV_RAID_CREATE_WALK_CHILD";
constexpr const char* kSpareMark = "OV_RAID_SPARE_WALK_CHILD";
constexpr const char* kVdMark = "OV_RAID_VD_WALK_CHILD";
constexpr const char* kAdapterMark = "OV_RAID_ADAPTER_WALK_CHILD";
// Carries the language number to the child, "1" for English or "2" for Chinese.
constexpr const char* kLanguageVar = "OV_RAID_WALK_LANGUAGE";
constexpr intptr_t kOneTouchNameId = 19888;
constexpr intptr_t kListHeaderHeight = 30; // the list's header picture

// The child's side of a walk. It opens the page on a real window and runs a list of stages, each a
// condition to wait for and an action to take once it holds. Most actions report a point on the
// screen, which the parent process clicks, and the click brings about the next stage's condition.
class RaidWalkTest : public frames_test::FrameTest {
  protected:
    // Called from RunChild and not from SetUp, so a child test that is skipped sets up no adapter.
    // The restart comes before the log-in and the doubles, which must belong to the program in its
    // final language.
    void Start() {
        if (ChildLanguage(kLanguageVar) == 2) {
            DropLiveView();
            RestartIn(2);
            live_ = MakeHost(RECT{0, 0, 1024, 768});
        }
        LogIn(frames_test::kAdmin);
        storage_test::InstallRaid();
        storage_test::UseTestAdapter();
        // Without the adapter's permission a free disk's hot-spare cell opens nothing, and the
        // spare walk would wait for its dialog in vain.
        storage_test::Raid().spare_allowed = 1;
    }
    void TearDown() override {
        storage_test::RemoveRaid();
        FrameTest::TearDown();
    }
    static HWND Page() { return kDiskArea.state->page; }
    static HWND Tab() {
        return static_cast<HWND>(
            SendDlgItemMessage(Page(), kPageSheetId, SHEET_GET_ACTIVE_PAGE, 0, 0));
    }
    // The dialog over the page, and the box over that.
    static HWND Dialog() {
        if (!Exists(Page())) return 0;
        const HWND d = LastHosted(Page());
        return Exists(d) && IsDialog(d) == 1 ? d : 0;
    }
    static HWND Box() {
        const HWND d = Dialog();
        const HWND b = d ? LastHosted(d) : 0;
        return Exists(b) && IsDialog(b) == 1 ? b : 0;
    }
    static bool PageShown() { return Exists(Page()) && Exists(Tab()); }
    // False while a box covers the dialog, so a stage waiting for this goes on only once the
    // refusal has been closed.
    static bool DialogShown() { return Dialog() && !Box(); }
    static bool NoDialog() { return !Dialog(); }
    // A row's cell of a list on the screen: x from the column widths, y
    // below the header by the rows' height.
    static void ReportCell(const char* what, HWND list, int row, int column) {
        // Finds the middle of the cell. A row is twice the font's height, so with a font 16 high
        // row 2 is at y = 2 + 30 + 64 + 16 = 112. Scrolling is not counted, so the cell must be in
        // view with the list at its start.
        int x = 1;
        for (int c = 0; c < column; ++c)
            x += static_cast<int>(SendMessage(list, LISTVIEW_GET_COLUMN_WIDTH, c, 0));
        x += static_cast<int>(SendMessage(list, LISTVIEW_GET_COLUMN_WIDTH, column, 0)) / 2;
        const int height = get_display_font_height(MainDisplayIndex) * 2;
        ReportPoint(what, list, x, 2 + kListHeaderHeight + height * row + height / 2);
    }
    // The close of a refusal, then the dialog's Cancel once it shows again.
    static std::vector<Stage> Refused(intptr_t cancel) {
        // Two stages: the first tells the parent that the refusal is up, and the second waits
        // until the parent has closed it before it reports where Cancel is.
        return {{[] { return Box() != 0; }, [] { xvfb_test::ReportToParent("refused"); }},
                {DialogShown, [cancel] { ReportCentre("cancel", GetDlgItem(Dialog(), cancel)); }}};
    }
    static void Join(std::vector<Stage>& to, const std::vector<Stage>& more) {
        to.insert(to.end(), more.begin(), more.end());
    }
    // The tab of index once its control id shows.
    static std::vector<Stage> Show(int index, intptr_t id) {
        // Switches the tab and then waits, in a stage without an action, until a control of the
        // new tab is visible. Stages joined after it can therefore rely on Tab() being the new
        // one.
        return {{PageShown,
                 [index] {
                     SendDlgItemMessage(Page(), kPageSheetId, SHEET_SET_ACTIVE_INDEX,
                                        static_cast<WPARAM>(index), 0);
                 }},
                {[id] { return PageShown() && IsWindowVisible(GetDlgItem(Tab(), id)); }, [] {}}};
    }
    void RunChild(const char* mark, std::vector<Stage> stages) {
        // In an ordinary run the mark is not set and the child is skipped. It would otherwise sit
        // waiting for clicks that no parent sends.
        if (!getenv(mark)) GTEST_SKIP() << "started by its walk";
        Start();
        xvfb_test::ReportToParent("ready");
        // Added to each walk as its last stage: once no dialog is left the parent hears "listed"
        // and may press Esc.
        Join(stages, {{NoDialog, [] { xvfb_test::ReportToParent("listed"); }}});
        // Started before Open, which stays in the frame's loop until the page is left.
        RunStages(std::move(stages));
        Open();
    }
    void Open() {
        OpenFrame(kDiskArea, kDiskRaidEntry);
        // Reached when Esc has closed the frame. The stages are stopped before "closed" is
        // reported, and the child then waits for the parent to end it.
        StopStages();
        xvfb_test::ReportToParent("closed");
        ov_test::WaitToBeEnded(xvfb_test::kChildLifeBound);
    }
};

// The children, each run only by its walk below.
TEST_F(RaidWalkTest, ChildCreates) {
    std::vector<Stage> stages = {
        {PageShown, [] { ReportCentre("create", GetDlgItem(Tab(), kRaidCreateId)); }},
        {DialogShown,
         [] {
             // Disk controls are numbered from 4352 by index, so + 2 is the third disk, the free
             // one in the test adapter's list.
             ReportCentre("disk3", GetDlgItem(Dialog(), 4352 + 2));
             ReportCentre("ok", GetDlgItem(Dialog(), DIALOG_ID_OK));
         }},
    };
    Join(stages, Refused(DIALOG_ID_CANCEL));
    // The one-touch button is reported only after the create dialog has gone, as a click on it
    // before that would not reach the page.
    Join(stages, {{NoDialog, [] { ReportCentre("onetouch", GetDlgItem(Tab(), kRaidOneTouchId)); }},
                  {DialogShown, [] {
                       ReportCentre("name", GetDlgItem(Dialog(), kOneTouchNameId));
                       ReportCentre("ok", GetDlgItem(Dialog(), DIALOG_ID_OK));
                   }}});
    Join(stages, Refused(DIALOG_ID_CANCEL));
    RunChild(kCreateMark, std::move(stages));
}

TEST_F(RaidWalkTest, ChildSparesAndMigrates) {
    // Row 2 is the free disk, whose hot-spare cell opens the dialog. A spare's cell would free the
    // disk instead.
    std::vector<Stage> stages = {
        {PageShown,
         [] { ReportCell("spare", GetDlgItem(Tab(), kRaidDiskListId), 2, kRaidDiskSpareColumn); }},
        {DialogShown, [] { ReportCentre("ok", GetDlgItem(Dialog(), DIALOG_ID_OK)); }},
    };
    Join(stages, Refused(DIALOG_ID_CANCEL));
    // Show begins on PageShown, which also holds while a dialog is up. This empty stage keeps the
    // tab from being switched underneath the hot-spare dialog.
    Join(stages, {{NoDialog, [] {}}});
    Join(stages, Show(1, kRaidArrayListId));
    // The test adapter offers rebuild at column 7, so migrate is at 8. The dialog is only opened
    // and cancelled, with no request and so no refusal.
    Join(stages,
         {{PageShown, [] { ReportCell("migrate", GetDlgItem(Tab(), kRaidArrayListId), 0, 8); }},
          {DialogShown, [] { ReportCentre("cancel", GetDlgItem(Dialog(), DIALOG_ID_CANCEL)); }}});
    RunChild(kSpareMark, std::move(stages));
}

TEST_F(RaidWalkTest, ChildMakesAVirtualDisk) {
    std::vector<Stage> stages = Show(1, kRaidArrayListId);
    Join(stages, {{PageShown, [] { ReportCentre("createvd", GetDlgItem(Tab(), kRaidCreateVdId)); }},
                  {DialogShown, [] {
                       // A point on the bar's free space, given in the dialog's own coordinates.
                       // It and Apply are reported together, since both stay in place while the
                       // parent clicks one and then the other.
                       ReportPoint("free", Dialog(), 600, 210);
                       ReportCentre("apply", GetDlgItem(Dialog(), kPageApplyId));
                   }}});
    Join(stages, Refused(DIALOG_ID_CANCEL));
    RunChild(kVdMark, std::move(stages));
}

TEST_F(RaidWalkTest, ChildSetsTheAdapter) {
    // With virtual disks offered, the adapter's tab is at index 3. Refused does not fit this
    // walk's first part: the box stands directly over the page, so Dialog() finds it and Box()
    // does not.
    std::vector<Stage> stages = Show(3, kAdapterVersionId);
    Join(stages, {{PageShown,
                   [] {
                       ReportCentre("rebuild", GetDlgItem(Tab(), kAdapterAutoRebuildId));
                       ReportCentre("apply", GetDlgItem(Tab(), kPageApplyId));
                   }},
                  // The refusal stands over the page.
                  {[] { return Dialog() != 0; }, [] { xvfb_test::ReportToParent("refused"); }},
                  {NoDialog, [] { ReportCentre("upgrade", GetDlgItem(Tab(), kAdapterUpdateId)); }},
                  {DialogShown, [] {
                       // Cancel belongs to the sheet page inside the upgrade dialog, not to the
                       // dialog itself, so it is looked up in the active page.
                       const auto local = static_cast<HWND>(
                           SendDlgItemMessage(Dialog(), kPageSheetId, SHEET_GET_ACTIVE_PAGE, 0, 0));
                       ReportCentre("cancel", GetDlgItem(local, DIALOG_ID_CANCEL));
                   }}});
    RunChild(kAdapterMark, std::move(stages));
}

// True in the process that starts the walks. In a child one of the marks is set and the walks skip
// themselves, so a child cannot start children of its own.
bool Parent() {
    for (const char* mark : {kCreateMark, kSpareMark, kVdMark, kAdapterMark})
        if (getenv(mark)) return false;
    return true;
}

// Runs body over the child in each language, which then leaves by Esc.
void InBothLanguages(const char* child, const char* mark, const std::function<void(Walk&)>& body) {
    for (const char* language : {"1", "2"}) {
        SCOPED_TRACE(language);
        // Each language gets a child process of its own, told which test to run and in which
        // language.
        Walk w(child, mark, kLanguageVar, language);
        ASSERT_TRUE(w.Started());
        body(w);
        // A failed ASSERT in body leaves only the lambda. Without this check the loop would go on
        // waiting for a "listed" that a broken walk never reports.
        if (testing::Test::HasFatalFailure()) return;
        // Esc is sent only after the child has seen the last dialog go, or it would close that
        // dialog and not the page.
        ASSERT_TRUE(w.Expect("listed"));
        ASSERT_TRUE(w.Keys("Escape"));
        EXPECT_TRUE(w.Expect("closed")) << "Esc did not leave the page";
    }
}

TEST(RaidCreateWalkXvfb, TheCreateAndOneTouchDialogsShowTheAdaptersRefusal) {
    if (!Parent()) GTEST_SKIP();
    if (const std::string why = ToolsMissing(); !why.empty()) GTEST_SKIP() << why;
    InBothLanguages("RaidWalkTest.ChildCreates", kCreateMark, [](Walk& w) {
        // The names are those the child reports, and the clicks must follow the order of its
        // stages: each one opens or closes the window that the next stage waits for.
        ASSERT_TRUE(w.Click("create"));
        ASSERT_TRUE(w.Click("disk3"));
        w.Shoot("raid_walk_create");
        ASSERT_TRUE(w.Click("ok"));
        ASSERT_TRUE(w.Expect("refused")) << "the adapter's refusal was not shown";
        w.Shoot("raid_walk_create_refused");
        // Return closes the refusal and uncovers the dialog, and that is what makes the child
        // report "cancel".
        ASSERT_TRUE(w.Keys("Return"));
        ASSERT_TRUE(w.Click("cancel"));
        ASSERT_TRUE(w.Click("onetouch"));
        ASSERT_TRUE(w.Click("name"));
        ASSERT_TRUE(w.Type("Vault"));
        w.Shoot("raid_walk_onetouch");
        // The child reports "ok" and later "cancel" a second time for this dialog, as their places
        // differ from those in the create dialog.
        ASSERT_TRUE(w.Click("ok"));
        ASSERT_TRUE(w.Expect("refused")) << "the one-touch set-up's refusal was not shown";
        w.Shoot("raid_walk_onetouch_refused");
        ASSERT_TRUE(w.Keys("Return"));
        ASSERT_TRUE(w.Click("cancel"));
    });
}

TEST(RaidSpareWalkXvfb, TheHotSpareAndMigrateCellsOpenTheirDialogs) {
    if (!Parent()) GTEST_SKIP();
    if (const std::string why = ToolsMissing(); !why.empty()) GTEST_SKIP() << why;
    InBothLanguages("RaidWalkTest.ChildSparesAndMigrates", kSpareMark, [](Walk& w) {
        ASSERT_TRUE(w.Click("spare"));
        ASSERT_TRUE(w.Click("ok"));
        ASSERT_TRUE(w.Expect("refused")) << "the hot spare's refusal was not shown";
        w.Shoot("raid_walk_hotspare_refused");
        ASSERT_TRUE(w.Keys("Return"));
        ASSERT_TRUE(w.Click("cancel"));
        // Between the two clicks the child switches to the array tab by itself. The cell is
        // reported only when that tab's list is visible.
        ASSERT_TRUE(w.Click("migrate"));
        w.Shoot("raid_walk_migrate");
        ASSERT_TRUE(w.Click("cancel"));
    });
}

TEST(RaidVdWalkXvfb, TheVirtualDiskDialogTakesFreeSpaceAndShowsTheRefusal) {
    if (!Parent()) GTEST_SKIP();
    if (const std::string why = ToolsMissing(); !why.empty()) GTEST_SKIP() << why;
    InBothLanguages("RaidWalkTest.ChildMakesAVirtualDisk", kVdMark, [](Walk& w) {
        ASSERT_TRUE(w.Click("createvd"));
        // Free space has to be chosen on the bar before Apply, so that there is a new virtual disk
        // for the adapter to refuse.
        ASSERT_TRUE(w.Click("free"));
        w.Shoot("raid_walk_vd");
        ASSERT_TRUE(w.Click("apply"));
        ASSERT_TRUE(w.Expect("refused")) << "the virtual disk's refusal was not shown";
        w.Shoot("raid_walk_vd_refused");
        ASSERT_TRUE(w.Keys("Return"));
        ASSERT_TRUE(w.Click("cancel"));
    });
}

TEST(RaidAdapterWalkXvfb, TheAdaptersApplyAndUpgrade) {
    if (!Parent()) GTEST_SKIP();
    if (const std::string why = ToolsMissing(); !why.empty()) GTEST_SKIP() << why;
    InBothLanguages("RaidWalkTest.ChildSetsTheAdapter", kAdapterMark, [](Walk& w) {
        // Toggling auto-rebuild is the edit that enables Apply. Without it the next click would do
        // nothing and no refusal would come.
        ASSERT_TRUE(w.Click("rebuild"));
        ASSERT_TRUE(w.Click("apply"));
        ASSERT_TRUE(w.Expect("refused")) << "the adapter settings' refusal was not shown";
        w.Shoot("raid_walk_adapter_refused");
        // No Cancel follows here: the box stood over the page itself, so closing it leaves no
        // dialog and the child goes on to report "upgrade".
        ASSERT_TRUE(w.Keys("Return"));
        ASSERT_TRUE(w.Click("upgrade"));
        w.Shoot("raid_walk_upgrade");
        ASSERT_TRUE(w.Click("cancel"));
    });
}

} // namespace
} // namespace storage_walk
