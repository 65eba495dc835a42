// The RAID page's dialogs driven from inside their loops over a test
// adapter: the create dialog's disk boxes, capacity line and request, the
// rebuild's one box and the migrate's cut at eight, the virtual-disk bar's
// selection, Apply and delete, the hot spare's one choice, and the adapter
// upgrade's file checks.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/common/app_ids.h"
#include "app/common/disks.h"
#include "app/common/file_browser.h"
#include "app/storage/raid.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/propsheet.h"
#include "ov/resource.h"
#include "support/dialog_steps.h"
#include "tests/app_storage/raid_double.h"

namespace dialogs_test {
namespace {

using storage_test::Raid;

// The disk boxes take consecutive ids from here, so disk n's box is kBox + n and disk 4's is 4356.
// The hot spare dialog numbers its array boxes from the same id.
constexpr intptr_t kBox = 4352;
constexpr intptr_t kCapacityId = 19923;
constexpr intptr_t kRebuildTypeId = 19953;
constexpr intptr_t kMigrateTypeId = 19969;
constexpr intptr_t kVdNameId = 19985;
constexpr intptr_t kVdCapacityId = 19986;
constexpr intptr_t kVdSelectInfoId = 19989;
constexpr intptr_t kVdDeleteId = 19990;
constexpr intptr_t kGlobalId = 19938;
constexpr intptr_t kLocalUpgradeId = 20000;

HWND g_host = HWND_INVALID;

// Looked up anew on each call, since a step is built before the dialog it acts on exists. A null
// from LastBox becomes HWND_INVALID.
HWND Dialog() {
    const HWND d = LastBox(g_host);
    return d ? d : HWND_INVALID;
}

HWND Item(intptr_t id) {
    return GetDlgItem(Dialog(), id);
}

std::string Text(intptr_t id) {
    char text[256] = {};
    GetDlgItemText(Dialog(), id, text, sizeof text - 1);
    return text;
}

bool Ticked(intptr_t id) {
    return SendMessage(Item(id), BUTTON_GET_CHECK, 0, 0) == BUTTON_CHECKED;
}

// Sent, so the command has been handled in full when the step returns. It suits commands that open
// no box: a box's loop would run inside this step, ahead of the steps meant to answer it.
Step Command(intptr_t id) {
    return [id] { SendMessage(Dialog(), WMSG_COMMAND, static_cast<WPARAM>(id), 0); };
}

// A box's tick as a click gives it: ticked, then its command.
Step Tick(intptr_t id) {
    return [id] {
        SendMessage(Item(id), BUTTON_SET_CHECK, BUTTON_CHECKED, 0);
        SendMessage(Dialog(), WMSG_COMMAND, static_cast<WPARAM>(id), 0);
    };
}

// Posted, so that the box it may open runs its loop after this step.
Step Post(intptr_t id) {
    return [id] { PostMessage(Dialog(), WMSG_COMMAND, static_cast<WPARAM>(id), 0); };
}

// Reads the box over the dialog and answers it with letter (0: Esc).
Step Answer(std::string* text, char letter = 0) {
    return [text, letter] { AnswerBoxOver(Dialog(), letter, text); };
}

Step Click(int x, int y) {
    return [x, y] { SendMessage(Dialog(), WMSG_LBUTTON_DOWN, 0, MAKELPARAM(x, y)); };
}

// Each test starts from the adapter that UseTestAdapter describes and from row 0, then hands Run
// its steps. A test that needs other answers changes Raid() before Run or from within a step; a
// request without an entry in answers is refused with -1.
class RaidDialogsTest : public BoxScriptTest {
  protected:
    // InstallRaid clears the double before UseTestAdapter fills it; the other way round the
    // records would be wiped. The selected row and the operation list are globals that outlive a
    // test, so they are reset here.
    void SetUp() override {
        BoxScriptTest::SetUp();
        g_host = host_;
        storage_test::InstallRaid();
        storage_test::UseTestAdapter();
        raid_selected_row = 0;
        disk_op_list = disk_op_list_record{};
    }
    void TearDown() override {
        storage_test::RemoveRaid();
        g_host = HWND_INVALID;
        BoxScriptTest::TearDown();
    }
    // Runs open with the steps inside its loop; whether the dialog was still
    // open after them (a last step looks).
    bool Run(std::vector<Step> steps, const std::function<int(HWND)>& open) {
        bool open_after = false;
        // This last step both notes the state and closes a dialog that is still open; otherwise
        // its loop would not end and open would not return.
        steps.push_back([&open_after] {
            open_after = IsOpenDialog(Dialog());
            if (open_after) SendMessage(Dialog(), WMSG_CLOSE, 0, 0);
        });
        Steps().clear();
        for (auto& s : steps)
            Steps().push_back(std::move(s));
        // Posted before open is called: the message waits in the queue until the dialog's loop
        // takes it, and the first step then finds the dialog there.
        PostNextStep(host_);
        open(host_);
        // Handles what the steps left posted before the list is cleared. The last step refers to
        // open_after, so it must not outlive this call.
        Pump();
        Steps().clear();
        return open_after;
    }
};

TEST_F(RaidDialogsTest, TheCreateDialogHasABoxPerDiskOfTheBlock) {
    for (const int disks : {0, 8, 40}) {
        SCOPED_TRACE(disks);
        Raid().ability.max_disks = static_cast<uint16_t>(disks);
        int made = 0;
        Run({[&] {
                // The ids searched run to kBox + 63, past the largest count of 40, so boxes beyond
                // the cut would be counted too.
                for (intptr_t id = kBox; id < kBox + 64; ++id) {
                    const HWND box = Item(id);
                    made += box && box != HWND_INVALID ? 1 : 0;
                }
            }},
            array_create_create);
        // The block's count is cut to the boxes a dialog holds.
        EXPECT_EQ(made, disks > kRaidDiskMax ? kRaidDiskMax : disks);
    }
}

TEST_F(RaidDialogsTest, TheCapacityLineFollowsTheTickedDisks) {
    std::string none, two, refused;
    Run({[&] { none = Text(kCapacityId); }, Tick(kBox + 2), Tick(kBox + 4),
         [&] { two = Text(kCapacityId); },
         [&] {
             // The double still fills in 3815446 MB with this answer, so the zero shown comes from
             // the -1 and not from an empty result. The combo's change notice makes the dialog ask
             // again.
             Raid().capacity_answer = -1;
             SendMessage(Dialog(), WMSG_COMMAND, MAKEWPARAM(19921, COMBO_NOTE_CHANGED), 0);
             refused = Text(kCapacityId);
         }},
        array_create_create);
    EXPECT_EQ(none, "Capacity: 0GB");
    // For two disks the double answers 1907723 * 2 = 3815446 MB; shifted right by ten that is
    // 3726, so the line reads "Capacity: 3726GB".
    EXPECT_EQ(two, "Capacity: " + std::to_string((1907723u * 2) >> 10) + "GB");
    EXPECT_EQ(refused, "Capacity: 0GB");
}

TEST_F(RaidDialogsTest, OkSendsTheArrayAndClosesOnlyOnceItIsMade) {
    struct Case {
        int answer;
        std::string box;
        bool open_after;
    } const cases[] = {
        {0, "", false},
        {101, "The name is already in use.", true},
        {-1, "The RAID operation failed.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        Raid().requests.clear();
        Raid().answers["create_array"] = c.answer;
        std::string box;
        std::vector<Step> steps = {[] { SetDlgItemText(Dialog(), 19920, "Vault"); }, Tick(kBox + 2),
                                   Tick(kBox + 4), Post(DIALOG_ID_OK)};
        // A refusal opens a box whose own loop has to run the Answer step, which is why OK is
        // posted. The request that is taken opens none and gets no such step.
        if (!c.box.empty()) steps.push_back(Answer(&box));
        EXPECT_EQ(Run(steps, array_create_create), c.open_after);
        EXPECT_EQ(box, c.box);
        // RAID 5 and the background initialisation come first.
        EXPECT_EQ(Raid().Requests(),
                  std::vector<std::string>{"create_array Vault level 5 type 2 disks 2,4"});
    }
}

TEST_F(RaidDialogsTest, MoreDisksThanTheRequestHoldsAreRefused) {
    Raid().ability.max_disks = 20;
    std::vector<Step> steps;
    for (int i = 0; i < 17; ++i)
        steps.push_back(Tick(kBox + i));
    std::string box;
    steps.push_back(Post(DIALOG_ID_OK));
    steps.push_back(Answer(&box));
    EXPECT_TRUE(Run(steps, array_create_create));
    EXPECT_EQ(box, Caption("raid_errhandle", "raid_ERR_PD_COUNT"));
    // The count is checked before anything is sent: the double would have recorded even a request
    // it refuses.
    EXPECT_TRUE(Raid().Requests().empty());
}

TEST_F(RaidDialogsTest, TheRebuildTakesOneDiskAndTheMigrateEight) {
    // A box of the rebuild unticks the others.
    std::vector<bool> ticks;
    std::string warning, refusal;
    // No answer is set for rebuild, so the default of -1 refuses it. The first box, the warning,
    // is only closed with Esc, and the request goes out all the same; the second box reports the
    // refusal and the dialog stays open.
    EXPECT_TRUE(Run({Tick(kBox + 2), Tick(kBox + 5),
                     [&] {
                         for (int i = 0; i < 8; ++i)
                             ticks.push_back(Ticked(kBox + i));
                     },
                     Post(DIALOG_ID_OK), Answer(&warning), Answer(&refusal)},
                    array_rebuild_create));
    EXPECT_EQ(ticks, (std::vector<bool>{false, false, false, false, false, true, false, false}));
    EXPECT_EQ(warning, Caption("array_rebuild", "array_rebuild_warning"));
    EXPECT_EQ(refusal, Caption("raid_errhandle", "raid_ERR_fail"));
    EXPECT_EQ(Raid().Requests(), std::vector<std::string>{"rebuild 0 disks 5"});
    // The migrate dialog starts from the array's own disks and level; its
    // boxes stand alone, and nine ticked give a request of eight.
    Raid().requests.clear();
    Raid().ability.max_disks = 12;
    Raid().answers["migrate"] = 0;
    std::string type;
    std::vector<Step> steps = {[&] {
        // The combo's index equals the level here: array 0 has level 1 and starts at index 1, and
        // index 6 goes out as level 6.
        type = std::to_string(SendMessage(Item(kMigrateTypeId), COMBO_GET_CUR_INDEX, 0, 0));
        EXPECT_TRUE(Ticked(kBox + 0) && Ticked(kBox + 1));
        SendMessage(Item(kMigrateTypeId), COMBO_SET_CUR_INDEX, 6, 0);
    }};
    // With disks 0 and 1 already ticked, these seven make nine; disk 8 is the one missing from the
    // request.
    for (int i = 2; i < 9; ++i)
        steps.push_back(Tick(kBox + i));
    steps.push_back(Post(DIALOG_ID_OK));
    steps.push_back(Answer(&warning));
    EXPECT_FALSE(Run(steps, array_migrate_create));
    EXPECT_EQ(type, "1");
    EXPECT_EQ(Raid().Requests(),
              std::vector<std::string>{"migrate 0 level 6 disks 0,1,2,3,4,5,6,7"});
    // The rebuild shows the array's level as text.
    std::string level;
    Run({[&] { level = Text(kRebuildTypeId); }}, array_rebuild_create);
    EXPECT_EQ(level, "RAID 1");
}

// The bar of array 0: virtual disks 1 (x 30..205) and 2 (205..494), then
// free space (494..670).
TEST_F(RaidDialogsTest, TheBarSaysWhatASegmentIsAndApplyIsNotSentTwice) {
    std::string vd, free, capacity;
    bool deletable = false;
    Raid().answers["create_vd"] = 0;
    // x 300 lies in the second segment. The bar spreads 3815447 MB over 640 pixels, so the first
    // 1048576 MB take 175 and end at 30 + 175 = 205; with the second's 1718871 MB the edge is at
    // 30 + 464 = 494.
    EXPECT_FALSE(Run({Click(300, 210),
                      [&] {
                          vd = Text(kVdSelectInfoId);
                          deletable = IsWindowEnabled(Item(kVdDeleteId));
                      },
                      Click(600, 210),
                      [&] {
                          free = Text(kVdSelectInfoId);
                          capacity = Text(kVdCapacityId);
                          EXPECT_FALSE(IsWindowEnabled(Item(kVdDeleteId)));
                          SetDlgItemText(Dialog(), kVdNameId, "Clips");
                      },
                      Command(kPageApplyId),
                      [&] {
                          // Apply has cleared the name and disabled its own button, and the OK
                          // that follows closes the dialog without a second create_vd.
                          EXPECT_EQ(Text(kVdNameId), "");
                          EXPECT_FALSE(IsWindowEnabled(Item(kPageApplyId)));
                      },
                      Command(DIALOG_ID_OK)},
                     vd_create_create));
    // 1718871 MB is 1678.6 GB and the free segment's 1048000 MB is 1023.4 GB: sizes are cut down
    // to whole GB, not rounded.
    EXPECT_EQ(vd, "Pictures: 1678 GB");
    EXPECT_TRUE(deletable);
    EXPECT_EQ(free, "Free Space: 1023 GB");
    EXPECT_EQ(capacity, "1023");
    EXPECT_EQ(Raid().Requests(), std::vector<std::string>{"create_vd array 0 Clips 1023GB type 2"});
}

TEST_F(RaidDialogsTest, RightToLeftLanguagesGetTheSizeFirst) {
    // This caption has the number before the text, so for language 31 the dialog must pass its
    // arguments in that order too; with the usual order %s would take a number for a pointer.
    CaptionSwap swap("vd_create", "selectinfo", "%u GB :%s");
    const int32_t language = SystemInfo.language;
    SystemInfo.language = 31;
    std::string shown;
    Run({Click(300, 210), [&] { shown = Text(kVdSelectInfoId); }}, vd_create_create);
    SystemInfo.language = language;
    EXPECT_EQ(shown, "1678 GB :Pictures");
}

TEST_F(RaidDialogsTest, DeletingAVirtualDiskAsksAndShowsARefusal) {
    std::string asked, refused;
    // x 100 picks the first segment, virtual disk 0. Delete is posted because it opens the
    // question; 'y' agrees, and delete_vd, with no answer set, is refused with -1. The dialog
    // stays open with nothing selected.
    EXPECT_TRUE(Run({Click(100, 210), Post(kVdDeleteId), Answer(&asked, 'y'), Answer(&refused),
                     [] { EXPECT_EQ(Text(kVdSelectInfoId), ""); }},
                    vd_create_create));
    EXPECT_EQ(asked, Caption("vd_create", "delete_vd_hint"));
    EXPECT_EQ(refused, Caption("raid_errhandle", "raid_ERR_fail"));
    EXPECT_EQ(Raid().Requests(), std::vector<std::string>{"delete_vd 0"});
}

TEST_F(RaidDialogsTest, TheHotSpareHasOneChoiceAtATime) {
    // For this dialog the row is one of the disk list, not of the arrays; row 2 is a free disk.
    raid_selected_row = 2;
    Raid().answers["set_hot_spare"] = 0;
    std::vector<bool> after_array, after_global;
    const auto state = [](std::vector<bool>* out) {
        return [out] {
            out->push_back(Ticked(kGlobalId));
            out->push_back(Ticked(kBox));
            out->push_back(Ticked(kBox + 1));
        };
    };
    // Array box 1, then global, then array box 0: each tick takes away the one before. The last
    // leaves global 0 and arrays 1 in the request.
    EXPECT_FALSE(Run({Tick(kBox + 1), state(&after_array), Tick(kGlobalId), state(&after_global),
                      Tick(kBox), Command(DIALOG_ID_OK)},
                     hotspareset_create));
    EXPECT_EQ(after_array, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(after_global, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Raid().Requests(), std::vector<std::string>{"set_hot_spare 2 global 0 arrays 1"});
    // Without global spares and arrays nothing can be chosen, and OK still asks.
    Raid().requests.clear();
    Raid().ability.hot_spare = 0;
    Raid().ability.max_arrays = 0;
    Run({[] { EXPECT_FALSE(IsWindow(Item(kGlobalId))); }, Command(DIALOG_ID_OK)},
        hotspareset_create);
    EXPECT_EQ(Raid().Requests(), std::vector<std::string>{"set_hot_spare 2 global 0 arrays 0"});
}

// OK names the disk as its record does; a disk the dialog could not read is
// refused with the adapter's answer, and nothing is sent.
TEST_F(RaidDialogsTest, TheHotSpareSendsTheDisksOwnNumberOrNothing) {
    Raid().answers["set_hot_spare"] = 0;
    // Row 2 now holds a disk numbered 4, so the request shows which of the two numbers the dialog
    // sends.
    Raid().disks[2].index = 4;
    struct Case {
        int row;
        std::string box;
        std::vector<std::string> requests;
        bool open_after;
    } const cases[] = {
        {2, "", {"set_hot_spare 4 global 1 arrays 0"}, false},
        {9, Caption("raid_errhandle", "raid_ERR_fail"), {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        Raid().requests.clear();
        raid_selected_row = c.row;
        std::string box;
        // Nothing is ticked first, so global 1 in the request is the choice the dialog opens with.
        // Row 9 lies past the five disks, and reading it gives -1.
        std::vector<Step> steps = {Post(DIALOG_ID_OK)};
        if (!c.box.empty()) steps.push_back(Answer(&box));
        EXPECT_EQ(Run(steps, hotspareset_create), c.open_after);
        EXPECT_EQ(box, c.box);
        EXPECT_EQ(Raid().Requests(), c.requests);
    }
}

// A storage device whose folder holds a firmware file, a link to a file
// outside it, and a file the firmware filter hides.
class DeviceFolder {
  public:
    DeviceFolder() {
        // mkdtemp writes the final name over the X's, so the pattern must be a writable array.
        char pattern[] = "/tmp/raid_upgrade_XXXXXX";
        const char* dir = mkdtemp(pattern);
        if (!dir) return;
        dir_ = dir;
        outside_ = dir_ + ".outside.bin";
        Write(dir_ + "/adapter.bin");
        Write(outside_);
        if (symlink(outside_.c_str(), (dir_ + "/escape.bin").c_str()) != 0) dir_.clear();
    }
    // The files go first, since rmdir removes only an empty folder. Unlinking escape.bin removes
    // the link; its target goes by its own path.
    ~DeviceFolder() {
        if (dir_.empty()) return;
        unlink((dir_ + "/adapter.bin").c_str());
        unlink((dir_ + "/escape.bin").c_str());
        unlink(outside_.c_str());
        rmdir(dir_.c_str());
    }
    DeviceFolder(const DeviceFolder&) = delete;
    DeviceFolder& operator=(const DeviceFolder&) = delete;
    bool ok() const { return !dir_.empty(); }
    // The device source below is made of plain functions, which can't capture a folder, so Device
    // reads the path through this pointer. It must be set before the source is used.
    static DeviceFolder* current;
    std::string dir_, outside_;

  private:
    static void Write(const std::string& path) {
        if (FILE* f = fopen(path.c_str(), "w")) {
            fputs("firmware", f);
            fclose(f);
        }
    }
};
DeviceFolder* DeviceFolder::current = nullptr;

int OneDevice() {
    return 1;
}
int Device(int index, export_device* out) {
    if (index != 0) return -1;
    *out = export_device{};
    snprintf(out->name, sizeof out->name, "usb1");
    snprintf(out->directory, sizeof out->directory, "%s", DeviceFolder::current->dir_.c_str());
    return 0;
}
// Gives three names or, with room for fewer, -1. readme.txt is only listed; DeviceFolder writes no
// such file.
int Files(int index, export_file* out, int max) {
    const char* names[] = {"adapter.bin", "escape.bin", "readme.txt"};
    if (index != 0 || max < 3) return -1;
    for (int i = 0; i < 3; ++i) {
        out[i] = export_file{};
        snprintf(out[i].name, sizeof out[i].name, "%s", names[i]);
    }
    return 3;
}
constexpr export_device_source kStick{OneDevice, Device, Files};

TEST_F(RaidDialogsTest, OnlyAFirmwareFileOnTheDeviceIsSentToTheAdapter) {
    DeviceFolder folder;
    ASSERT_TRUE(folder.ok());
    DeviceFolder::current = &folder;
    set_export_device_source(&kStick);
    // The request carries the resolved path, which differs from dir_ where /tmp is itself a link,
    // so the expected one is resolved too. realpath allocates the string, hence the free.
    char* real = realpath((folder.dir_ + "/adapter.bin").c_str(), nullptr);
    ASSERT_NE(real, nullptr);
    const std::string adapterBin = real;
    free(real);
    const auto tab = [] {
        return static_cast<HWND>(
            SendDlgItemMessage(Dialog(), kPageSheetId, SHEET_GET_ACTIVE_PAGE, 0, 0));
    };
    const auto choose = [tab](int row) {
        return [tab, row] {
            // The selection is sent so that it stands before the posted command is handled; the
            // command is posted because it ends in a box.
            SendDlgItemMessage(tab(), kFileBrowserListId, LISTVIEW_SELECT_ITEM,
                               static_cast<WPARAM>(row), 0);
            PostMessage(tab(), WMSG_COMMAND, kLocalUpgradeId, 0);
        };
    };
    // The refused upgrade and the link show the same box, and the request list tells them apart.
    // For the link the adapter would answer 0, yet nothing reaches it.
    struct Case {
        const char* name;
        int row;
        int answer;
        const char* box_key;
        std::vector<std::string> requests;
    } const cases[] = {
        {"the firmware file, refused", 0, -1, "updating_err", {"upgrade " + adapterBin}},
        {"the firmware file, taken", 0, 0, "updating_ok", {"upgrade " + adapterBin}},
        {"a link out of the device", 1, 0, "updating_err", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Raid().requests.clear();
        Raid().answers["upgrade"] = c.answer;
        int rows = -1;
        std::string box;
        Run({[&] {
                 rows = static_cast<int>(
                     SendDlgItemMessage(tab(), kFileBrowserListId, LISTVIEW_GET_ITEM_COUNT, 0, 0));
             },
             choose(c.row), Answer(&box)},
            adapter_upgrade_create);
        EXPECT_EQ(rows, 2) << "the filter shows the firmware files only";
        EXPECT_EQ(box, Caption("adapter_upgrade", c.box_key));
        EXPECT_EQ(Raid().Requests(), c.requests);
    }
    // The source reads folder through current, so both are withdrawn before folder goes out of
    // scope.
    set_export_device_source(nullptr);
    DeviceFolder::current = nullptr;
}

TEST_F(RaidDialogsTest, UpgradeWithoutAFileAsksForOneAndTheFtpTabFails) {
    std::string unchosen, ftp;
    // Pages are taken by index here, 0 for the local tab and 1 for FTP, so the second step needs
    // no change of tab.
    const auto tab = [](int index) {
        return static_cast<HWND>(SendDlgItemMessage(Dialog(), kPageSheetId, SHEET_GET_PAGE,
                                                    static_cast<WPARAM>(index), 0));
    };
    Run({[&] { PostMessage(tab(0), WMSG_COMMAND, kLocalUpgradeId, 0); }, Answer(&unchosen),
         [&] { PostMessage(tab(1), WMSG_COMMAND, 20017, 0); }, Answer(&ftp)},
        adapter_upgrade_create);
    EXPECT_EQ(unchosen, Caption("commons", "itemselect"));
    EXPECT_EQ(ftp, Caption("adapter_upgrade", "updating_err"));
    EXPECT_TRUE(Raid().Requests().empty());
}

} // namespace
} // namespace dialogs_test
