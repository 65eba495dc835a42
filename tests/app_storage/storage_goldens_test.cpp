// The storage windows as a user sees them, in English and in Chinese: the
// disk management page with disks of a test recorder, each tab of the
// storage mode page, and the format dialog, the formatting window, the
// local disk settings and eSATA usage dialogs.
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "app/common/disks.h"
#include "app/core/settings_page.h"
#include "app/storage/disk_advance.h"
#include "app/storage/disk_base.h"
#include "app/storage/disk_localhdset.h"
#include "app/storage/format.h"
#include "app/storage/quota.h"
#include "app/storage/storage.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/propsheet.h"
#include "support/golden.h"
#include "support/menu_frame_fixture.h"
#include "support/page_check.h"
#include "support/shown_texts.h"
#include "tests/app_storage/storage_double.h"

namespace storage_test {
namespace {

using dialogs_test::PostNextStep;
using dialogs_test::Steps;
using frames_test::LastHosted;

disk_record Disk(uint16_t first, uint16_t second, int32_t type, int32_t status, uint32_t capacity,
                 uint32_t free, uint16_t group) {
    disk_record d{};
    d.first = first;
    d.second = second;
    d.type = type;
    d.status = status;
    d.capacity_mb = capacity;
    d.free_mb = free;
    d.group = group;
    return d;
}

// A recorder with a few disks of every kind.
void UseDisks() {
    disk_table_record& t = Double().disks;
    t = disk_table_record{};
    t.disks[t.count++] = Disk(0, 0, kDiskLocal, kDiskNormal, 3815447, 1048576, 1);
    t.disks[t.count++] = Disk(0, 1, kDiskLocal, kDiskFormatting, 1907729, 1907729, 1);
    t.disks[t.count++] = Disk(1, 0, kDiskEsata, kDiskUnloaded, 953869, 0, 2);
    t.disks[t.count++] = Disk(8, 0, kDiskNfs, kDiskNormal, 512000, 204800, 3);
    Double().progress = 37;
}

// Paints window with its erase, then the controls it shows without one:
// hidden ones are left alone (a closed drop-down list painted on request
// would cover what lies under it), and an erase would also tell a combo box
// its size anew, moving its closed list, whose old place the window repaints
// over the controls there.
void PaintShown(HWND window, BOOL erase = TRUE) {
    UpdateWindow(window, erase);
    for (HWND h = GetNextChild(window, 0); h && h != HWND_INVALID; h = GetNextChild(window, h))
        if (GetWindowStyle(h) & WSTYLE_VISIBLE) PaintShown(h, FALSE);
}

class StorageGoldensTest : public frames_test::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        Install();
    }
    void TearDown() override {
        Remove();
        FrameTest::TearDown();
    }
    HWND StartIn(int languageId) {
        DropLiveView();
        RestartIn(languageId);
        LogIn(frames_test::kAdmin);
        live_ = MakeHost(RECT{0, 0, 1024, 768});
        return live_;
    }
    // name_en and name_zh: the picture shot makes in each language.
    void Expect(const std::string& name, const std::function<ov_test::RgbImage()>& shot) {
        for (const auto& [language, suffix] : {std::pair{1, "_en"}, std::pair{2, "_zh"}}) {
            SCOPED_TRACE(suffix);
            StartIn(language);
            const ov_test::RgbImage image = shot();
            ov_test::ExpectMatchesGolden(name + suffix, image);
        }
    }
    // The page of entry with tab index active: each look a round of the
    // frame's loop, so the switched tab has painted when it is shot.
    ov_test::RgbImage PageTab(int entry, int tab) {
        ov_test::RgbImage image;
        const auto page = [] { return kDiskArea.state->page; };
        Steps().push_back([] {}); // the page opens from the frame's own request
        Steps().push_back([&] {
            SendDlgItemMessage(page(), kPageSheetId, SHEET_SET_ACTIVE_INDEX,
                               static_cast<WPARAM>(tab), 0);
        });
        Steps().push_back([&] {
            UpdateWindow(kDiskArea.state->frame, TRUE);
            PaintShown(page());
        });
        Steps().push_back([&] {
            image = ov_test::PagePicture(page());
            SendMessage(kDiskArea.state->frame, WMSG_CLOSE, 0, 0);
        });
        OpenFrame(kDiskArea, entry);
        Steps().clear();
        return image;
    }
    // A dialog that run opens over the live view, painted and shot from inside
    // its loop, then closed with close.
    ov_test::RgbImage Dialog(const std::function<void()>& run,
                             const std::function<void(HWND)>& close,
                             const std::function<void(HWND)>& before = {}) {
        ov_test::RgbImage image;
        Steps().push_back([&] {
            const HWND dialog = LastHosted(live_);
            if (before) before(dialog);
            PaintShown(dialog);
            image = ov_test::PagePicture(dialog);
            // What the picture shows: no row's label cut where it has room.
            EXPECT_EQ(ov_test::CutLabelsShown(dialog), std::vector<std::string>{});
            close(dialog);
        });
        PostNextStep(live_);
        run();
        ov_test::Settle();
        Steps().clear();
        return image;
    }
};

void Cancel(HWND dialog) {
    SendMessage(dialog, WMSG_COMMAND, DIALOG_ID_CANCEL, 0);
}

TEST_F(StorageGoldensTest, TheDiskManagementPage) {
    Expect("disk_base", [&] {
        UseDisks();
        return PageTab(kDiskBaseEntry, 0);
    });
}

TEST_F(StorageGoldensTest, TheStorageModePagesTabs) {
    Expect("disk_advance_diskmode", [&] { return PageTab(kDiskAdvanceEntry, 0); });
    Expect("disk_advance_clone", [&] { return PageTab(kDiskAdvanceEntry, 2); });
}

TEST_F(StorageGoldensTest, TheStorageModeTabsOtherSets) {
    Double().groups.mask = (1u << 1) | (1u << 2);
    Double().estimate.now_seconds = 30 * 86400;
    Double().estimate.gained_seconds = 21 * 86400;
    Double().drawframe.record_ratio = 30;
    Double().drawframe.picture_ratio = 90;
    frames_test::Recorder drawFrame;
    drawFrame.features = 0x3b7 | kFeatureDrawFrameMode;
    for (const auto& [mode, name] : {std::pair{kStorageModeQuota, "disk_advance_quota"},
                                     std::pair{kStorageModeGroup, "disk_advance_group"},
                                     std::pair{kStorageModeDrawFrame, "disk_advance_drawframe"}}) {
        Double().mode.mode = static_cast<uint8_t>(mode);
        Expect(name, [&] {
            Use(drawFrame);
            return PageTab(kDiskAdvanceEntry, 1);
        });
    }
}

TEST_F(StorageGoldensTest, TheFormatDialogAndTheFormattingWindow) {
    Expect("format", [&] {
        disk_op_type = kDiskOpExpand;
        disk_op_requester = live_;
        partial_expand_flag = 0;
        return Dialog([&] { format_create(live_); }, Cancel);
    });
    Expect("formating", [&] {
        disk_op_type = kDiskOpExpand;
        disk_op_requester = live_;
        disk_op_list = disk_op_list_record{};
        disk_op_list.count = 2;
        disk_op_list.number[0] = 1;
        disk_op_list.number[1] = 2;
        Double().allowed = 0;
        Double().progress = -1;
        ov_test::RgbImage image;
        const int before = Double().Arrived(); // the other language's run left its own
        // Shot while the worker expands the first disk; the box after it is closed.
        Steps().push_back([&] {
            ov_test::WaitFor([&] { return Double().Arrived() > before; });
            const HWND window = LastHosted(live_);
            ov_test::Settle();
            PaintShown(window);
            image = ov_test::PagePicture(window);
            Double().Allow(INT_MAX);
        });
        Steps().push_back(
            [&] { ov_test::WaitFor([] { return formating_job.run_state == kFormatingDone; }); });
        PostNextStep(live_);
        formating_create(live_);
        ov_test::Settle();
        Steps().clear();
        return image;
    });
    disk_op_type = kDiskOpNone;
    disk_op_requester = HWND_INVALID;
}

TEST_F(StorageGoldensTest, TheLocalDiskAndEsataUsageDialogs) {
    Expect("disk_localhdset", [&] {
        disk_table = disk_table_record{};
        disk_table.count = 1;
        disk_table.disks[0] = Disk(1, 1, kDiskLocal, kDiskNormal, 1907729, 0, 10);
        Double().disks = disk_table;
        return Dialog([&] { disk_localhdset_create(live_, 0); }, Cancel);
    });
    Expect("esatausage", [&] { return Dialog([&] { esatausage_create(live_, 0); }, Cancel); });
}

} // namespace
} // namespace storage_test
