// The wizard's storage, camera and record pages: the disk-mode switch that
// the recorder refuses every time it is on, the disk list and its keys and
// disk-change notices, the camera list's columns by the board and its
// buttons by what a search finds, and the record page's one-touch buttons
// and Finish.
#include <cstring>
#include <string>
#include <vector>

#include "app/common/app_ids.h"
#include "app/common/captions.h"
#include "app/common/disks.h"
#include "app/core/record_hooks.h"
#include "app/wizard/startcamera.h"
#include "ov/ctrl/listview.h"
#include "ov/keyboard.h"
#include "tests/app_wizard/wizard_page_fixture.h"

namespace dialogs_test {
namespace {

constexpr intptr_t kSwitch = 20064;
constexpr intptr_t kModeNext = 20066;
constexpr intptr_t kDiskList = 16464;
constexpr intptr_t kInit = 16465;
constexpr intptr_t kCameraList = 16470;
constexpr intptr_t kActivateAll = 16471;
constexpr intptr_t kAdd = 16472;
constexpr intptr_t kSearch = 16473;
constexpr intptr_t kNext = 4112;
constexpr intptr_t kPrevious = 4113;

std::string CaptionOf(const char* section, const char* key) {
    const char* c = find_caption(section, key);
    return c ? c : "";
}

int Columns(HWND page, intptr_t list) {
    return static_cast<int>(SendMessage(GetDlgItem(page, list), LISTVIEW_GET_COLUMN_COUNT, 0, 0));
}

int Rows(HWND page, intptr_t list) {
    return static_cast<int>(SendMessage(GetDlgItem(page, list), LISTVIEW_GET_ITEM_COUNT, 0, 0));
}

class StartPagesTest : public WizardPageTest {
  protected:
    // A key while the list has the focus.
    static Step Key(HWND (*page)(), intptr_t list, int key) {
        return [page, list, key] {
            SetFocusChild(GetDlgItem(page(), list));
            PostMessage(page(), WMSG_KEY_DOWN, static_cast<WPARAM>(key), 0);
        };
    }
};

// With the switch on, Next shows the bandwidth refusal every time; off,
// the wizard goes on to the disks.
TEST_F(StartPagesTest, TheDiskModeSwitchIsRefusedEveryTime) {
    const auto page = startdiskmode_window;
    box_seen first, second;
    bool startsOff = false;
    Run(startdiskmode_create,
        {[&] { startsOff = SendDlgItemMessage(page(), kSwitch, BUTTON_GET_CHECK, 0, 0) == 0; },
         [&] { SendDlgItemMessage(page(), kSwitch, BUTTON_SET_CHECK, 1, 0); },
         Post(page, kModeNext), Answer(page, 0, &first), Post(page, kModeNext),
         Answer(page, 0, &second),
         [&] { SendDlgItemMessage(page(), kSwitch, BUTTON_SET_CHECK, 0, 0); },
         Post(page, kModeNext)});
    EXPECT_TRUE(startsOff);
    const std::string reason = CaptionOf("startdiskmode", "err_bandwidth");
    EXPECT_EQ(first.text.rfind(reason, 0), 0u) << first.text;
    EXPECT_NE(first.text.find("0bps"), std::string::npos);
    EXPECT_EQ(second.text, first.text);
    EXPECT_EQ(Chain().opened, std::vector<P>{P::disk});
}

// The disk list stays empty: its keys and Initialize ask for a disk to be
// chosen, a notice of every disk empties it again.
TEST_F(StartPagesTest, TheDiskPageAsksForADiskToBeChosen) {
    const auto page = startdisk_window;
    box_seen key, init;
    int columns = 0, rowsAfterNotice = -1;
    bool headerCheck = false;
    Run(startdisk_create, {[&] {
                               columns = Columns(page(), kDiskList);
                               headerCheck = IsWindow(GetDlgItem(page(), kInit)) != 0;
                           },
                           Key(page, kDiskList, SCANCODE_NVR_SWITCH), Answer(page, 0, &key),
                           Post(page, kInit), Answer(page, 0, &init),
                           [&] {
                               SendMessage(page(), kMsgDiskChanged, 3, kDiskChangedAll);
                               rowsAfterNotice = Rows(page(), kDiskList);
                           },
                           Post(page, kPrevious)});
    EXPECT_EQ(columns, 6);
    EXPECT_TRUE(headerCheck);
    EXPECT_EQ(key.text, CaptionOf("commons", "itemselect"));
    EXPECT_EQ(init.text, CaptionOf("commons", "itemselect"));
    EXPECT_EQ(rowsAfterNotice, 0);
    EXPECT_EQ(disk_change_listener.load(), HWND_INVALID);

    // Disks that format themselves: no Initialize.
    custom_.features1 |= SIM_FEATURE_AUTO_FORMAT;
    g_dev_ability = &custom_;
    bool init2 = true;
    Run(startdisk_create,
        {[&] { init2 = IsWindow(GetDlgItem(page(), kInit)) != 0; }, Post(page, kPrevious)});
    EXPECT_FALSE(init2);
}

// The camera page's source: a board record with its word 52 and an answer,
// and the cameras a search finds.
struct camera_double {
    int answer = 0;
    int32_t word52 = 0;
    int found = 0;
    int searches = 0;
};
camera_double g_camera;

const camera_search_source kCameras{
    [](void* record) {
        std::memset(record, 0, SIM_BSP_ABILITY_SIZE);
        std::memcpy(static_cast<uint8_t*>(record) + 52, &g_camera.word52, sizeof(int32_t));
        return g_camera.answer;
    },
    [](ipc_search_list* out) {
        *out = ipc_search_list{};
        out->count = g_camera.found;
        ++g_camera.searches;
        return 0;
    },
    nullptr,
};

// Nine columns on a board whose record answers 0 with its word 52 set,
// else eleven; Add and Activate All only while a search found cameras.
TEST_F(StartPagesTest, TheCameraListFollowsTheBoardAndTheSearch) {
    set_camera_search_source(&kCameras);
    struct Case {
        int answer;
        int32_t word;
        int found;
        int columns;
        bool offered;
    } const cases[] = {
        {0, 1, 0, 9, false}, {0, 0, 0, 11, false}, {1, 1, 0, 11, false}, {0, 0, 2, 11, true}};
    const auto page = startcamera_window;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.answer << " " << c.word << " " << c.found);
        g_camera = camera_double{c.answer, c.word, c.found, 0};
        int columns = 0;
        bool opened = !c.offered, searched = !c.offered;
        Run(startcamera_create,
            {[&] {
                 columns = Columns(page(), kCameraList);
                 opened = Enabled(page(), kAdd) && Enabled(page(), kActivateAll);
             },
             Command(page, kSearch),
             [&] { searched = Enabled(page(), kAdd) && Enabled(page(), kActivateAll); },
             Post(page, kPrevious)});
        EXPECT_EQ(columns, c.columns);
        EXPECT_EQ(opened, c.offered);
        EXPECT_EQ(searched, c.offered);
        EXPECT_EQ(g_camera.searches, 2);
    }
    set_camera_search_source(nullptr);
}

// Activate All with no camera waiting says so; key 184 without a row asks
// for one.
TEST_F(StartPagesTest, TheCameraPageSaysWhatIsMissing) {
    const auto page = startcamera_window;
    box_seen activate, key;
    Run(startcamera_create,
        {[&] { SendDlgItemMessage(page(), kActivateAll, WMSG_ENABLE, 1, 0); },
         Post(page, kActivateAll), Answer(page, 0, &activate),
         Key(page, kCameraList, SCANCODE_NVR_ALARM), Answer(page, 0, &key), Post(page, kNext)});
    EXPECT_EQ(activate.text, CaptionOf("startcamera", "noipcactive"));
    EXPECT_EQ(key.text, CaptionOf("commons", "itemselect"));
    EXPECT_EQ(Chain().opened, std::vector<P>{P::record});
}

// The one-touch buttons start the record area's all-day recordings over
// the page; Finish ends the wizard without a question, Cancel asks.
struct record_calls {
    int timing = 0;
    int motion = 0;
    HWND owner = HWND_INVALID;
};
record_calls g_record;

const record_hooks kRecord{
    [](int, HWND owner) {
        ++g_record.timing;
        g_record.owner = owner;
    },
    [](int, HWND owner) {
        ++g_record.motion;
        g_record.owner = owner;
    },
};

TEST_F(StartPagesTest, TheRecordPageStartsAllDayRecordingAndFinishes) {
    const record_hooks* before = &area_record();
    set_record_hooks(&kRecord);
    g_record = record_calls{};
    const auto page = startrecord_window;
    HWND opened = HWND_INVALID;
    EXPECT_EQ(Run(startrecord_create, {[&] { opened = page(); }, Command(page, 16482),
                                       Command(page, 16483), Post(page, DIALOG_ID_OK)}),
              CLOSE_ALL_CODE);
    EXPECT_EQ(g_record.timing, 1);
    EXPECT_EQ(g_record.motion, 1);
    EXPECT_EQ(g_record.owner, opened);
    EXPECT_EQ(get_preview_mode(MainDisplayIndex), PREVIEW_MODE_LIVE);

    box_seen asked;
    bool stayed = false;
    set_display_login(MainDisplayIndex, 0, 1);
    EXPECT_EQ(Run(startrecord_create, {Post(page, DIALOG_ID_CANCEL), Answer(page, 'n', &asked),
                                       [&] { stayed = IsWindowVisible(page()) != 0; },
                                       Post(page, DIALOG_ID_CANCEL), Answer(page, 'y', nullptr)}),
              CLOSE_ALL_CODE);
    EXPECT_EQ(asked.text, CaptionOf("commons", "guideexit"));
    EXPECT_TRUE(stayed);
    set_record_hooks(before);
}

} // namespace
} // namespace dialogs_test
