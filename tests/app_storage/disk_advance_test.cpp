// The storage mode page as Storage -> Storage Mode opens it: its tabs by the
// recorder, the disk mode's refusal, the storage mode tab's control sets
// with and without picture quota, its quota check, Apply and Copy through a
// recorder that records the writes, the disk-group and draw-frame modes,
// and the eSATA clone tab with its usage dialog.
#include <functional>
#include <string>
#include <vector>

#include "app/common/app_ids.h"
#include "app/common/channel_checks.h"
#include "app/common/rights.h"
#include "app/core/event_hooks.h"
#include "app/core/settings_page.h"
#include "app/storage/disk_advance.h"
#include "app/storage/disk_base.h"
#include "app/common/captions.h"
#include "app/storage/quota.h"
#include "app/storage/storage.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/propsheet.h"
#include "ov/ctrl/scrollwnd.h"
#include "ov/ctrl/segrate.h"
#include "ov/input.h"
#include "ov/keyboard.h"
#include "support/menu_frame_fixture.h"
#include "support/page_check.h"
#include "tests/app_storage/storage_double.h"

namespace storage_test {
namespace {

using dialogs_test::PostNextStep;
using dialogs_test::Steps;
using frames_test::Exists;
using frames_test::LastHosted;

// The model's recorder: 4 analog and 8 IP channels, disk mode, disk groups,
// picture storage, one eSATA port.
constexpr uint32_t kModel = 0x3b7;

// The buffer starts zeroed, so a control that yields no text reads as the empty string. It holds
// 255 characters, and a longer text would not compare whole.
std::string TextOf(HWND w, intptr_t id) {
    char text[256] = {};
    GetDlgItemText(w, id, text, sizeof text);
    return text;
}

// The rectangle starts zeroed. The layout test uses only differences between the tops of controls
// on one tab, so the position of the page itself does not matter.
RECT RectOf(HWND w) {
    RECT rc{};
    GetWindowRect(w, &rc);
    return rc;
}

big_bit g_copyTargets{};

// Modal windows are driven through Steps(). A test queues what is to happen while a box or dialog
// is open, calls PostNextStep, and then makes the call that opens the window. The steps must be
// queued before that call, because it may not return until a step has closed the window. Queued
// steps refer to locals of the test, so the queue is cleared before those go out of scope.
class DiskAdvanceTest : public frames_test::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        LogIn(frames_test::kAdmin);
        Install();
        // A copy of the stock hooks in which the channel chooser alone is replaced: it opens
        // nothing and answers with g_copyTargets at once. Copy can therefore be sent without a
        // queued step to close a window.
        events_ = kEventStandIn;
        events_.copy_to_channels = [](HWND, int, int, big_bit* chosen) { *chosen = g_copyTargets; };
        set_event_hooks(&events_);
        big_bit_zero(&g_copyTargets);
    }
    void TearDown() override {
        // The hooks are taken out first, because set_event_hooks was given the address of events_,
        // which dies with the fixture.
        set_event_hooks(nullptr);
        Remove();
        FrameTest::TearDown();
    }
    // Tests call this before they open the page, so that its tabs and controls are built for the
    // recorder wanted. The number of eSATA ports is not among the Recorder fields set here and
    // goes into custom_ separately.
    void UseFeatures(uint32_t features, int analog = 4, int ip = 8, int esata = 1) {
        frames_test::Recorder r;
        r.features = features;
        r.analog = analog;
        r.ip = ip;
        Use(r);
        custom_.esata_ports = static_cast<uint8_t>(esata);
    }
    static HWND Sheet(HWND page) { return GetDlgItem(page, kPageSheetId); }
    // The index counts the tabs present, not fixed kinds. With kModel, 0 is the disk mode, 1 the
    // storage mode and 2 the clone tab; without the disk mode tab the others move down by one.
    static HWND Tab(HWND page, int index) {
        return static_cast<HWND>(
            SendMessage(Sheet(page), SHEET_GET_PAGE, static_cast<WPARAM>(index), 0));
    }
    static std::string Title(HWND page, int index) {
        char text[64] = {};
        SendMessage(Sheet(page), SHEET_GET_TITLE, static_cast<WPARAM>(index),
                    reinterpret_cast<LPARAM>(text));
        return text;
    }
    // Runs body on the open page's main window.
    void WithPage(const std::function<void(HWND page)>& body) {
        // Without this flag a page that did not open would skip the body, and the test would pass
        // without having checked anything.
        bool seen = false;
        ov_test::WithAreaPage(kDiskArea, kDiskAdvanceEntry, live_, [&](HWND page) {
            seen = true;
            body(page);
        });
        EXPECT_TRUE(seen);
    }
    // Runs body on the storage mode tab (the settings tab).
    void WithQuotaTab(const std::function<void(settings_page& s)>& body) {
        WithPage([&](HWND page) {
            // The assertion leaves only this lambda. On failure the body is not run, so it can
            // rely on a valid settings page.
            settings_page* s = settings_page_of(page);
            ASSERT_NE(s, nullptr);
            body(*s);
        });
    }
    // Runs fn; the boxes it opens over the page are read and answered with
    // letters (0: Esc) in turn. What they said.
    std::vector<std::string> Boxes(HWND over, const std::function<void()>& fn,
                                   std::vector<int> letters = {0}) {
        // Text is collected in the order in which the boxes come. A step that finds no box adds
        // nothing, so an empty result means that none was seen, which several tests use as proof
        // that an action went through quietly.
        std::vector<std::string> texts;
        // One step is queued for each letter, so a caller that expects more than one box must pass
        // as many letters. The default answers a single box with Esc.
        for (int letter : letters)
            Steps().push_back([&texts, over, letter] {
                // A caller may pass a tab, but the box hangs on the main window that holds it,
                // hence the step up before the search.
                const HWND box = LastHosted(GetMainWindowHandle(over));
                if (!box || !IsDialog(box)) return;
                // The message is found by its control id: the static text has none above 0,
                // whereas the buttons do. If several children match, the last one counts.
                HWND text = 0;
                for (HWND h = GetNextChild(box, 0); h && h != HWND_INVALID;
                     h = GetNextChild(box, h))
                    if (GetDlgCtrlID(h) <= 0) text = h;
                const char* caption = text ? GetWindowCaption(text) : nullptr;
                texts.push_back(caption ? caption : "");
                if (letter)
                    SendMessage(box, WMSG_CHAR, static_cast<WPARAM>(letter), 0);
                else
                    SendMessage(box, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
            });
        PostNextStep(live_);
        fn();
        // Pending messages are handled before the queue is emptied. A step left over would still
        // refer to texts, which is gone once this returns.
        ov_test::Settle();
        Steps().clear();
        return texts;
    }
    // The value is the item's own index, not its place in the list: with groups 1 and 3 on offer,
    // 3 chooses the second item. The selection is set by message, and the change note is then sent
    // to the tab by hand so that it reacts as to a user's choice.
    static void Choose(HWND tab, intptr_t id, int value) {
        const HWND combo = GetDlgItem(tab, id);
        SendMessage(combo, COMBO_SET_CUR_INDEX, static_cast<WPARAM>(value), 0);
        SendMessage(tab, WMSG_COMMAND, MAKEWPARAM(id, COMBO_NOTE_CHANGED),
                    static_cast<LPARAM>(combo));
    }
    // A text typed into a field: the field reports the change itself.
    static void Type(HWND tab, intptr_t id, const char* text) {
        SetWindowText(GetDlgItem(tab, id), text);
        ov_test::Settle();
    }
    // Shown by style: the tab itself may be behind another.
    static bool Shown(HWND w) { return Exists(w) && (GetWindowStyle(w) & WSTYLE_VISIBLE) != 0; }
    // The check boxes are children of a scrolling window inside the tab, so that window is asked
    // for them by id; GetDlgItem on the tab is not used here.
    static HWND CheckBox(HWND tab, intptr_t id) {
        return static_cast<HWND>(
            SendDlgItemMessage(tab, kCheckGroupWindowId, SCROLLWND_GET_CONTROL, id, 0));
    }
    static bool ApplyEnabled(HWND tab) { return IsWindowEnabled(GetDlgItem(tab, kPageApplyId)); }
    // Expected texts are taken from the resources, so the tests name a message by its key and do
    // not depend on its wording. An entry that is missing or has no caption gives the empty
    // string.
    static std::string Caption(const char* section, const char* key) {
        ControlResource* r = nullptr;
        return GetControlResource(section, key, &r) == 1 && r->caption ? r->caption : "";
    }
    // Kept as a member because the installed pointer must stay valid from SetUp to TearDown.
    event_hooks events_{};
};

TEST_F(DiskAdvanceTest, TheTabsFollowTheRecorder) {
    struct Case {
        uint32_t features;
        int analog, ip, esata;
        std::vector<std::string> titles;
        // Whether the storage mode tab can be activated. The last case has no analog channel and
        // still expects true, so IP channels alone are enough.
        bool quotaEnabled;
    } const cases[] = {
        {kModel, 4, 8, 1, {"Disk Mode", "Storage Mode", "Clone"}, true},
        {kModel & ~kFeatureDiskModeTab, 4, 8, 1, {"Storage Mode", "Clone"}, true},
        {kModel, 4, 8, 0, {"Disk Mode", "Storage Mode"}, true},
        // Without a channel to set the storage mode tab is there, disabled.
        {kModel, 0, 0, 1, {"Disk Mode", "Storage Mode", "Clone"}, false},
        {kModel & ~kFeatureDiskModeTab, 0, 8, 0, {"Storage Mode"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << std::hex << c.features << " " << c.analog << " " << c.esata);
        UseFeatures(c.features, c.analog, c.ip, c.esata);
        WithPage([&](HWND page) {
            const int count =
                static_cast<int>(SendMessage(Sheet(page), SHEET_GET_PAGE_COUNT, 0, 0));
            std::vector<std::string> titles;
            for (int i = 0; i < count; ++i)
                titles.push_back(Title(page, i));
            EXPECT_EQ(titles, c.titles);
            const settings_page* s = settings_page_of(page);
            ASSERT_NE(s, nullptr);
            // The storage mode tab is looked up by its window, since its index differs between the
            // cases: 1 behind the disk mode tab, 0 where that tab is absent.
            const int index = static_cast<int>(SendMessage(Sheet(page), SHEET_GET_PAGE_INDEX,
                                                           reinterpret_cast<WPARAM>(s->page), 0));
            // A disabled tab cannot be chosen.
            const LRESULT chosen =
                SendMessage(Sheet(page), SHEET_SET_ACTIVE_INDEX, static_cast<WPARAM>(index), 0);
            // The sheet answers 0 when it has switched to the tab, so a result other than 0 is
            // what a disabled tab must give.
            EXPECT_EQ(chosen == 0, c.quotaEnabled);
        });
    }
}

TEST_F(DiskAdvanceTest, SwitchingTheDiskModeOnIsRefusedForWantOfBandwidth) {
    UseFeatures(kModel);
    // The two figures cover both ways of writing a bandwidth: 10 is shown as 10Mbps, while 1 is
    // turned into 1,024Kbps.
    Double().bandwidth.receive_mbps = 10;
    Double().bandwidth.send_mbps = 1;
    WithPage([&](HWND page) {
        const HWND tab = Tab(page, 0);
        EXPECT_FALSE(ApplyEnabled(tab));
        EXPECT_EQ(SendDlgItemMessage(tab, kDiskModeEnableId, BUTTON_GET_CHECK, 0, 0), 0);
        // On: the refusal, and Apply stays for another try.
        SendDlgItemMessage(tab, kDiskModeEnableId, BUTTON_SET_CHECK, 1, 0);
        // Setting the check by message does not stand for a click, so the command is sent as well.
        // It is this that marks the tab as edited and enables Apply.
        SendMessage(tab, WMSG_COMMAND, kDiskModeEnableId, 0);
        EXPECT_TRUE(ApplyEnabled(tab));
        const auto boxes = Boxes(tab, [&] { SendMessage(tab, WMSG_COMMAND, kPageApplyId, 0); });
        EXPECT_EQ(boxes, std::vector<std::string>{Caption(kDiskAdvanceSection, "err_bandwidth") +
                                                  "\nIdle receive bandwidth: 10Mbps"
                                                  "\nIdle send bandwidth: 1,024Kbps"});
        EXPECT_TRUE(ApplyEnabled(tab));
        // Off: nothing to say, Apply goes.
        SendDlgItemMessage(tab, kDiskModeEnableId, BUTTON_SET_CHECK, 0, 0);
        // The bandwidth is as low as before, so the missing box shows that the check applies to
        // switching the mode on and not to switching it off.
        EXPECT_TRUE(Boxes(tab, [&] { SendMessage(tab, WMSG_COMMAND, kPageApplyId, 0); }).empty());
        EXPECT_FALSE(ApplyEnabled(tab));
    });
}

// Either of the two picture store flags is enough for the picture rows. The second case clears one
// and sets the other; the third has neither.
TEST_F(DiskAdvanceTest, WithoutPictureQuotaThePictureRowsGoAndTheRowsBelowMoveUp) {
    struct Case {
        uint32_t features;
        bool picture;
    } const cases[] = {{kModel, true},
                       {(kModel & ~kFeaturePictureStore) | kFeaturePictureStoreAlt, true},
                       {kModel & ~kFeaturePictureStore, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        UseFeatures(c.features);
        WithQuotaTab([&](settings_page& s) {
            EXPECT_EQ(Exists(s.item(kPicCapacityId)), c.picture);
            EXPECT_EQ(Exists(s.item(kMaxPicCapId)), c.picture);
            // The height of one row in pixels. With pictures, one picture row lies between camera
            // and total and another between the record quota and the hint, giving distances of 3
            // and 2 rows. Without them the distances are 2 and 1, so no gap is left behind.
            const int row = 36;
            const RECT total = RectOf(s.item(kTotalCapId));
            const RECT record = RectOf(s.item(kMaxRecCapId));
            const RECT warn = RectOf(s.item(kQuotaWarnId));
            const RECT camera = RectOf(s.item(kQuotaCameraId));
            EXPECT_EQ(total.top - camera.top, (c.picture ? 3 : 2) * row);
            EXPECT_EQ(record.top - total.top, row);
            EXPECT_EQ(warn.top - record.top, (c.picture ? 2 : 1) * row);
            // Total 0: a record quota of 5 is refused by the table of the recorder's kind.
            Type(s.page, kMaxRecCapId, "5");
            EXPECT_EQ(
                TextOf(s.page, kQuotaWarnId),
                Caption(kDiskAdvanceSection, c.picture ? "quotaerr_maxtotal" : "quotaerr_maxrec"));
            EXPECT_TRUE(ApplyEnabled(s.page));
        });
    }
}

TEST_F(DiskAdvanceTest, TheModesOfferedAreTheRecordersAndEachShowsItsSet) {
    struct Case {
        uint32_t features;
        // The mode the recorder reports when the page opens. It need not be among those offered,
        // as the third case shows.
        uint8_t stored;
        std::vector<int> offered;
        int shown;
    } const cases[] = {
        {kModel, 0, {0, 1}, kStorageModeQuota},
        {kModel | kFeatureDrawFrameMode, 2, {0, 1, 2}, kStorageModeDrawFrame},
        {kModel & ~kFeatureDiskGroupMode, 1, {0}, COMBO_ERR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.stored));
        UseFeatures(c.features);
        Double().mode.mode = c.stored;
        WithQuotaTab([&](settings_page& s) {
            const HWND combo = s.item(kStorModeId);
            // Read before the loop below, which moves the selection through the items to learn
            // their values.
            const int current = static_cast<int>(SendMessage(combo, COMBO_GET_CUR_INDEX, 0, 0));
            const int count = static_cast<int>(SendMessage(combo, COMBO_GET_COUNT, 0, 0));
            std::vector<int> offered;
            for (int i = 0; i < count; ++i) {
                // Items are chosen by position and read back by value, since the two can differ.
                // No change note is sent to the tab here, so the control sets checked afterwards
                // are still those of the stored mode.
                SendMessage(combo, COMBO_SET_CUR_SEL, static_cast<WPARAM>(i), 0);
                offered.push_back(static_cast<int>(SendMessage(combo, COMBO_GET_CUR_INDEX, 0, 0)));
            }
            EXPECT_EQ(offered, c.offered);
            EXPECT_EQ(current, c.shown) << "a stored mode not offered shows no item";
            // With no mode chosen there is no control set to compare, so the case ends here.
            if (c.shown < 0) return;
            EXPECT_EQ(Shown(s.item(kQuotaCameraId)), c.shown == kStorageModeQuota);
            EXPECT_EQ(Shown(s.item(kDrawFrameRatioId)), c.shown == kStorageModeDrawFrame);
            EXPECT_FALSE(Shown(s.item(kGroupComboId)));
        });
    }
}

TEST_F(DiskAdvanceTest, ApplyChecksTheShownCameraAndTheSumThenWritesEveryChangedCamera) {
    UseFeatures(kModel);
    // 0 makes the double accept writes. Without this line they are refused, which the test of a
    // refused write relies on.
    Double().write_answer = 0;
    WithQuotaTab([&](settings_page& s) {
        // The total is a global in GB. It is set after the page has opened and put back to 0 at
        // the end, because other tests count on a total of 0.
        disk_advance_total_capacity = 100;
        Type(s.page, kMaxRecCapId, "30");
        EXPECT_EQ(TextOf(s.page, kQuotaWarnId), "Free capacity: 70 GB");
        // Camera 2 takes 200 unchecked; back on camera 1 Apply checks the sum.
        Choose(s.page, kQuotaCameraId, 2);
        Type(s.page, kMaxRecCapId, "200");
        Choose(s.page, kQuotaCameraId, 1);
        EXPECT_EQ(TextOf(s.page, kMaxRecCapId), "30");
        // The shown camera's 30 fits by itself, but 30 + 200 = 230 exceeds 100. The message is
        // therefore the one for the sum, and the empty list of writes shows that the check runs
        // before anything is saved.
        EXPECT_EQ(Boxes(s.page, [&] { SendMessage(s.page, WMSG_COMMAND, kPageApplyId, 0); }),
                  std::vector<std::string>{Caption(kDiskAdvanceSection, "quotaerr_allmaxtotal")});
        EXPECT_TRUE(Double().Writes().empty());
        EXPECT_TRUE(ApplyEnabled(s.page));
        // Camera 2 made to fit: both are written, the record quota x 1024.
        Choose(s.page, kQuotaCameraId, 2);
        Type(s.page, kMaxRecCapId, "50");
        Type(s.page, kMaxPicCapId, "10");
        EXPECT_TRUE(
            Boxes(s.page, [&] { SendMessage(s.page, WMSG_COMMAND, kPageApplyId, 0); }).empty());
        // Now 30 + 50 + 10 = 90 fits into 100. The mode is written first, then both quotas of each
        // changed camera, with 0 for record and 1 for picture: 50 x 1024 = 51200, 10 x 1024 =
        // 10240, 30 x 1024 = 30720. The comparison also fixes the order of the writes.
        EXPECT_EQ(
            Double().Writes(),
            (std::vector<std::string>{"set_storage_mode 0", "set_channel_quota 2 0 51200",
                                      "set_channel_quota 2 1 10240", "set_channel_quota 1 0 30720",
                                      "set_channel_quota 1 1 0"}));
        EXPECT_FALSE(ApplyEnabled(s.page));
        disk_advance_total_capacity = 0;
    });
}

// A stored mode the recorder does not offer leaves no mode chosen: Apply
// writes nothing and says the save failed.
TEST_F(DiskAdvanceTest, ApplyWithoutAChosenModeSaysNothingWasSaved) {
    UseFeatures(kModel & ~kFeatureDiskGroupMode);
    Double().mode.mode = kStorageModeGroup;
    // Writes would be accepted, so the failure message below can only come from the missing mode
    // and not from a refusing recorder.
    Double().write_answer = 0;
    WithQuotaTab([&](settings_page& s) {
        // No field is changed in this test, so the page is marked as edited directly to bring
        // Apply to life.
        settings_page_edited(s);
        EXPECT_EQ(Boxes(s.page, [&] { SendMessage(s.page, WMSG_COMMAND, kPageApplyId, 0); }),
                  std::vector<std::string>{find_caption("commons", "savefailed")});
        EXPECT_TRUE(Double().Writes().empty());
        EXPECT_TRUE(ApplyEnabled(s.page));
    });
}

// The hint under the quotas counts every camera's quotas: the others' are
// read once for the camera shown, not again at every keystroke.
TEST_F(DiskAdvanceTest, TheQuotaHintReadsTheOtherCamerasOncePerShownCamera) {
    UseFeatures(kModel);
    // The arrays are indexed by camera number, and the values are 1024 times the GB shown on the
    // page. Cameras 2 and 3 thus hold 20 GB of records and 5 GB of pictures.
    Double().record_quota[2] = 20 * 1024;
    Double().picture_quota[3] = 5 * 1024;
    WithQuotaTab([&](settings_page& s) {
        disk_advance_total_capacity = 100;
        Double().quota_reads = 0;
        for (const char* typed : {"3", "30"})
            Type(s.page, kMaxRecCapId, typed);
        // 100 - 20 - 5 - 30 = 45, so the hint includes quotas of cameras that are not shown,
        // pictures as well as records.
        EXPECT_EQ(TextOf(s.page, kQuotaWarnId), "Free capacity: 45 GB");
        const int reads = Double().quota_reads;
        // One more GB must lower the hint to 44 while the read counter stays where it was: the sum
        // of the others is reused and the typed value alone is new.
        Type(s.page, kMaxRecCapId, "31");
        EXPECT_EQ(Double().quota_reads, reads) << "no read for a keystroke";
        EXPECT_EQ(TextOf(s.page, kQuotaWarnId), "Free capacity: 44 GB");
        disk_advance_total_capacity = 0;
    });
}

TEST_F(DiskAdvanceTest, ARefusedWriteIsShownAndKeepsApply) {
    UseFeatures(kModel);
    WithQuotaTab([&](settings_page& s) {
        // With a total of 0, a quota of 0 is the value that gets past the quota check. The typing
        // still counts as an edit, so Apply goes on to the write, which the double refuses by
        // default.
        Type(s.page, kMaxRecCapId, "0");
        EXPECT_EQ(Boxes(s.page, [&] { SendMessage(s.page, WMSG_COMMAND, kPageApplyId, 0); }),
                  std::vector<std::string>{"Saving failed."});
        EXPECT_TRUE(ApplyEnabled(s.page));
    });
}

TEST_F(DiskAdvanceTest, CopyCarriesTheCheckedQuotasOntoTheChosenCameras) {
    UseFeatures(kModel);
    Double().write_answer = 0;
    // Bits count from 0 and cameras from 1, so bit 2 stands for camera 3.
    big_bit_set(&g_copyTargets, 2); // camera 3
    WithQuotaTab([&](settings_page& s) {
        disk_advance_total_capacity = 100;
        // A quota beyond the total stops the copy.
        Type(s.page, kMaxRecCapId, "500");
        EXPECT_EQ(Boxes(s.page, [&] { SendMessage(s.page, WMSG_COMMAND, kPageCopyId, 0); }),
                  std::vector<std::string>{Caption(kDiskAdvanceSection, "quotaerr_maxrec")});
        // The refusal must come before the copy is spread: camera 3 is still unmodified in the
        // page's cache.
        EXPECT_FALSE(s.cache->modified(3));
        Type(s.page, kMaxRecCapId, "20");
        SendMessage(s.page, WMSG_COMMAND, kPageCopyId, 0);
        EXPECT_TRUE(s.cache->modified(3));
        // Switching to camera 3 shows the copied 20, so the copy has landed in the cache that the
        // page displays from, ahead of any Apply.
        Choose(s.page, kQuotaCameraId, 3);
        EXPECT_EQ(TextOf(s.page, kMaxRecCapId), "20");
        disk_advance_total_capacity = 0;
    });
}

TEST_F(DiskAdvanceTest, TheGroupModeWritesTheChangedGroupsAfterTheRebootQuestion) {
    UseFeatures(kModel);
    Double().write_answer = 0;
    // Bits 1 and 3 offer groups 1 and 3, so the list has two items whose values are not their
    // positions.
    Double().groups.mask = (1u << 1) | (1u << 3);
    big_bit first{};
    big_bit_set(&first, 0); // A1
    Double().group_sets[1] = first;
    WithQuotaTab([&](settings_page& s) {
        Choose(s.page, kStorModeId, kStorageModeGroup);
        EXPECT_TRUE(Shown(s.item(kGroupComboId)));
        EXPECT_FALSE(Shown(s.item(kQuotaCameraId)));
        EXPECT_EQ(SendDlgItemMessage(s.page, kGroupComboId, COMBO_GET_COUNT, 0, 0), 2);
        EXPECT_EQ(SendDlgItemMessage(s.page, kGroupComboId, COMBO_GET_CUR_INDEX, 0, 0), 1);
        EXPECT_EQ(SendMessage(CheckBox(s.page, kCheckGroupFirstAnalogId), BUTTON_GET_CHECK, 0, 0),
                  1);
        // A2 joins group 1; group 3 is shown and left as it was.
        SendMessage(CheckBox(s.page, kCheckGroupFirstAnalogId + 1), BUTTON_SET_CHECK, 1, 0);
        SendMessage(s.page, WMSG_CONTAINER_CMD,
                    MAKEWPARAM(kCheckGroupFirstAnalogId + 1, BUTTON_NOTE_CLICKED), 0);
        Choose(s.page, kGroupComboId, 3);
        EXPECT_EQ(SendMessage(CheckBox(s.page, kCheckGroupFirstAnalogId), BUTTON_GET_CHECK, 0, 0),
                  0);
        // No to the reboot: nothing is written.
        const std::string reboot = Caption(kDiskAdvanceSection, "stormode_param_reboot");
        EXPECT_EQ(Boxes(s.page, [&] { SendMessage(s.page, WMSG_COMMAND, kPageApplyId, 0); }, {'n'}),
                  std::vector<std::string>{reboot});
        EXPECT_TRUE(Double().Writes().empty());
        // Yes: the changed group and the mode, then the reboot window.
        const HWND page = s.window;
        // Set by the second step once another window than the page is found on it after the
        // answer, which is taken as the reboot window.
        bool rebooting = false;
        Steps().push_back([&] {
            const HWND box = LastHosted(page);
            SendMessage(box, WMSG_CHAR, 'y', 0);
        });
        // This step runs after the one that answers yes. It closes the reboot window, so that the
        // Apply call can come to its end.
        Steps().push_back([&] {
            const HWND hint = LastHosted(page);
            rebooting = IsWindow(hint) && hint != page;
            if (rebooting) SendMessage(hint, WMSG_CLOSE, 0, 0);
        });
        PostNextStep(live_);
        SendMessage(s.page, WMSG_COMMAND, kPageApplyId, 0);
        ov_test::Settle();
        Steps().clear();
        EXPECT_TRUE(rebooting);
        // Group 1 now holds channels 1 and 2. Group 3 was shown but not edited and is absent from
        // the writes, and the group set goes out before the mode.
        EXPECT_EQ(Double().Writes(),
                  (std::vector<std::string>{"set_disk_group_set 1: 1 2", "set_storage_mode 1"}));
    });
}

TEST_F(DiskAdvanceTest, TheDrawFrameModeShowsItsSharesAndEstimate) {
    UseFeatures(kModel | kFeatureDrawFrameMode);
    Double().mode.mode = kStorageModeDrawFrame;
    Double().drawframe.record_ratio = 30;
    Double().drawframe.picture_ratio = 15;
    Double().estimate.now_seconds = 10 * 86400;
    Double().estimate.gained_seconds = 2 * 86400;
    WithQuotaTab([&](settings_page& s) {
        EXPECT_EQ(SendDlgItemMessage(s.page, kDrawFrameRatioId, SEGRATE_GET_VALUE, 0, 0), 30);
        // The bar has two handles measured from the left. The first stands at the record share of
        // 30, the second at 100 - 15 = 85, which leaves the picture share to its right.
        EXPECT_EQ(SendDlgItemMessage(s.page, kDrawFrameRatioId, SEGRATE_GET_VALUE, 1, 0), 85);
        EXPECT_EQ(TextOf(s.page, kRecRateId), "1792");
        // The estimate is given in seconds and shown in days of 86400 seconds: 10 days now. The
        // field below reads 8, the 10 days less the 2 of gained_seconds.
        EXPECT_EQ(TextOf(s.page, kRecTimeNowId), "10");
        EXPECT_EQ(TextOf(s.page, kRecTimeExtendId), "8");
        EXPECT_TRUE(Exists(s.item(kColorPicId)));
        EXPECT_TRUE(Exists(s.item(kDrawFrameTipId)));
    });
}

TEST_F(DiskAdvanceTest, TheCloneTabShowsThePortsUseAndOpensTheUsageDialog) {
    struct Case {
        uint32_t features;
        const char* usage;
    } const cases[] = {{kModel, "Record/Picture"}, {kModel & ~kFeaturePictureStore, "Record"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.usage);
        UseFeatures(c.features);
        Double().esata.usage[0] = 1;
        Double().esata.capacity_mb[0] = 500;
        WithPage([&](HWND page) {
            const HWND tab = Tab(page, 2);
            char port[32] = {};
            SendDlgItemMessage(tab, kEsataPortId, COMBO_GET_ITEM_TEXT, 0,
                               reinterpret_cast<LPARAM>(port));
            EXPECT_STREQ(port, "eSATA1");
            EXPECT_EQ(TextOf(tab, kEsataUsageId), c.usage);
            EXPECT_EQ(TextOf(tab, kEsataCapacityId), "500MB");
            // While the clone tab exists it is registered as the listener for disk changes.
            EXPECT_EQ(disk_change_listener.load(), tab);
            EXPECT_EQ(Boxes(tab, [&] { SendMessage(tab, WMSG_COMMAND, kCloneId, 0); }),
                      std::vector<std::string>{Caption(kDiskAdvanceSection, "cloneerr_selsrc")});
            // The setting opens the dialog of port 1, its record radio checked.
            std::string title;
            bool record = false;
            Steps().push_back([&] {
                const HWND dialog = LastHosted(page);
                title = TextOf(dialog, kEsataTitleId);
                // The record choice has a different button on recorders without picture storage,
                // so either of the two being checked counts.
                record = SendDlgItemMessage(dialog, kEsataRecordId, BUTTON_GET_CHECK, 0, 0) == 1 ||
                         SendDlgItemMessage(dialog, kEsataRecordNoPictureId, BUTTON_GET_CHECK, 0,
                                            0) == 1;
                SendMessage(dialog, WMSG_COMMAND, DIALOG_ID_CANCEL, 0);
            });
            PostNextStep(live_);
            SendMessage(tab, WMSG_COMMAND, kEsataSettingId, 0);
            ov_test::Settle();
            Steps().clear();
            EXPECT_EQ(title, "eSATA1:");
            EXPECT_TRUE(record);
            // Leaving the dialog by Cancel gives -1, which tells it apart from OK, even an OK that
            // changes nothing.
            EXPECT_EQ(esatausage_result, -1);
        });
    }
}

// The recorder never lists sources; rows put there by hand show that the
// switch key keeps at most one of them checked.
TEST_F(DiskAdvanceTest, TheSwitchKeyKeepsOneCheckedSource) {
    UseFeatures(kModel);
    WithPage([&](HWND page) {
        const HWND tab = Tab(page, 2);
        const HWND list = GetDlgItem(tab, kCloneSourceListId);
        for (int value = 0; value < 3; ++value) {
            ListViewItemRecord item{};
            item.value = value;
            item.flags = LISTVIEW_ROW_CHECK_ZONE;
            SendMessage(list, LISTVIEW_ADD_ITEM, 0, reinterpret_cast<LPARAM>(&item));
        }
        // The key is sent to the tab and not to the list, so the list is given the focus first.
        SetFocusChild(list);
        const auto key = [&] { SendMessage(tab, WMSG_KEY_DOWN, SCANCODE_NVR_SWITCH, 0); };
        const auto checked = [&] {
            std::vector<int> rows;
            for (int r = 0; r < 3; ++r)
                if (SendMessage(list, LISTVIEW_GET_CHECK, static_cast<WPARAM>(r), 0) == 1)
                    rows.push_back(r);
            return rows;
        };
        // No row is selected yet, so the key has nothing to act on and asks for a selection.
        EXPECT_EQ(Boxes(tab, key), std::vector<std::string>{Caption("commons", "itemselect")});
        const struct {
            int select;
            std::vector<int> checked;
        } steps[] = {{1, {1}}, {2, {2}}, {2, {}}, {0, {0}}};
        // Row 1 is checked, then row 2 takes over and row 1 loses its check. The key on row 2
        // again clears it, so none is checked, and row 0 can then be checked.
        for (const auto& step : steps) {
            SCOPED_TRACE(step.select);
            SendMessage(list, LISTVIEW_SELECT_ITEM, static_cast<WPARAM>(step.select), 0);
            key();
            EXPECT_EQ(checked(), step.checked);
        }
    });
}

TEST_F(DiskAdvanceTest, TheUsageSettingNeedsTheParametersRight) {
    UseFeatures(kModel);
    WithPage([&](HWND page) {
        const HWND tab = Tab(page, 2);
        // The rights are reduced after the page has opened, so the refusal comes from the button's
        // own check and not from the way into the page.
        LogIn(kRightLocalAdvanced);
        EXPECT_EQ(Boxes(tab, [&] { SendMessage(tab, WMSG_COMMAND, kEsataSettingId, 0); }),
                  std::vector<std::string>{Caption("commons", "permission")});
        EXPECT_EQ(GetPowerKeyDownFlag(), 0);
    });
}

TEST_F(DiskAdvanceTest, TheUsageDialogKeepsOneUseAndSavesOnlyAChange) {
    UseFeatures(kModel);
    // Port indexes start at 0 and this recorder has one port, so 2 and -1 lie outside the range
    // and are turned down without a dialog to close.
    EXPECT_EQ(esatausage_create(live_, 2), -1);
    EXPECT_EQ(esatausage_create(live_, -1), -1);
    struct Case {
        const char* name;
        std::function<void(HWND)> act;
        // What the double answers to a write. The unchanged case uses the refusing -1 on purpose:
        // its result of 0 is possible only because OK writes nothing when the use is the same.
        int answer;
        std::vector<std::string> writes;
        int result;
        bool stays;
    } const cases[] = {
        {"unchanged", [](HWND) {}, -1, {}, 0, false},
        {"to recording, refused",
         [](HWND d) {
             SendDlgItemMessage(d, kEsataRecordId, BUTTON_SET_CHECK, 1, 0);
             SendMessage(d, WMSG_COMMAND, kEsataRecordId, 0);
         },
         -1,
         {"set_esata_usage 1 0"},
         -1,
         true},
        {"to recording, taken",
         [](HWND d) {
             SendDlgItemMessage(d, kEsataRecordId, BUTTON_SET_CHECK, 1, 0);
             SendMessage(d, WMSG_COMMAND, kEsataRecordId, 0);
         },
         0,
         {"set_esata_usage 1 0"},
         0,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Installed afresh for each case, so that the writes compared below are those of this case
        // alone.
        Install();
        Double().write_answer = c.answer;
        bool stays = false, oneChecked = false;
        std::string box;
        Steps().push_back([&] {
            const HWND dialog = LastHosted(live_);
            c.act(dialog);
            // The sum of the two checks is 1 when exactly one is set, so choosing recording must
            // have cleared the backup button.
            oneChecked = SendDlgItemMessage(dialog, kEsataBackupId, BUTTON_GET_CHECK, 0, 0) +
                             SendDlgItemMessage(dialog, kEsataRecordId, BUTTON_GET_CHECK, 0, 0) ==
                         1;
            bool ran = false;
            // The step for a possible error box is queued from within the running step, just
            // before OK is sent. It goes to the front so that it is the next to run while that box
            // is open.
            Steps().push_front([&box, &ran, dialog] {
                ran = true;
                const HWND shown = LastHosted(dialog);
                if (!IsDialog(shown)) return;
                HWND text = 0;
                for (HWND h = GetNextChild(shown, 0); h && h != HWND_INVALID;
                     h = GetNextChild(shown, h))
                    if (GetDlgCtrlID(h) <= 0) text = h;
                box = GetWindowCaption(text) ? GetWindowCaption(text) : "";
                SendMessage(shown, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
            });
            PostNextStep(live_);
            SendMessage(dialog, WMSG_COMMAND, DIALOG_ID_OK, 0);
            // When the save succeeds or nothing is written, no box opens and the inner step may
            // not have run. It has to be removed, as it refers to ran, which ends with this step.
            if (!ran) Steps().pop_front(); // no box came
            stays = IsWindow(dialog);
            // A refused save leaves the dialog open for another try, so it must be cancelled for
            // esatausage_create to return. That is why the refused case ends with -1.
            if (stays) SendMessage(dialog, WMSG_COMMAND, DIALOG_ID_CANCEL, 0);
        });
        PostNextStep(live_);
        esatausage_create(live_, 0);
        ov_test::Settle();
        Steps().clear();
        EXPECT_TRUE(oneChecked);
        EXPECT_EQ(Double().Writes(), c.writes);
        EXPECT_EQ(stays, c.stays);
        EXPECT_EQ(box, c.stays ? "Saving failed." : "");
        EXPECT_EQ(esatausage_result, c.result);
    }
}

} // namespace
} // namespace storage_test
