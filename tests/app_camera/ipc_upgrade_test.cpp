// The IP camera upgrade dialog: the button follows the storage device, a
// file must be chosen, and a refused upgrade says so and closes with 0.
#include "app/camera/ipc_upgrade.h"

#include <cstring>
#include <string>
#include <vector>

#include "app/common/file_browser.h"
#include "ipc_dialog_script.h"
#include "ov/ctrl/listview.h"

namespace dialogs_test {
namespace {

// One USB stick with a firmware file (unless it was taken off) and a file
// the filter hides.
bool g_firmware = true;
int OneDevice() {
    return 1;
}
// Index 0 is the single device; other indexes get -1 and out is left untouched. The struct is
// cleared before it is filled, so fields not named here are zero. The free space, 1u << 30, is
// 1073741824 bytes.
int Device(int index, export_device* out) {
    if (index != 0) return -1;
    *out = export_device{};
    std::strcpy(out->name, "usb1");
    std::strcpy(out->directory, "/mnt/usb1");
    out->free_bytes = 1u << 30;
    return 0;
}
// Returns how many entries were written, or -1 for another device or when out has no room for both
// files. The room is checked before g_firmware is looked at, so max must be 2 or more even when
// only notes.txt is listed.
int Files(int index, export_file* out, int max) {
    if (index != 0 || max < 2) return -1;
    out[0] = export_file{};
    std::strcpy(out[0].name, "notes.txt");
    if (!g_firmware) return 1;
    out[1] = export_file{};
    std::strcpy(out[1].name, "camera.dav");
    out[1].size = 4096;
    return 2;
}
constexpr export_device_source kStick{OneDevice, Device, Files};

class IpcUpgradeTest : public IpcDialogTest<ipc_upgrade_window> {
  protected:
    // g_firmware and the device source outlive a test, so both are put back here. Without that, a
    // test that stops early would leave its stick or its missing firmware file to the next one.
    void TearDown() override {
        g_firmware = true;
        set_export_device_source(nullptr);
        IpcDialogTest::TearDown();
    }
    int Run(std::vector<Step> steps) {
        // Bits count from 0, so {0, 2} is channels 1 and 3, which the double records as "D1 D3".
        // The set is captured by reference and has to live until the dialog's run is over.
        const big_bit set = BitsOf({0, 2});
        return DialogScriptTest::Run(std::move(steps),
                                     [&set](HWND host) { return ipc_upgrade_create(host, &set); });
    }
};

TEST_F(IpcUpgradeTest, TheButtonIsThereOnlyWithAStorageDevice) {
    for (const bool stick : {false, true}) {
        SCOPED_TRACE(stick);
        set_export_device_source(stick ? &kStick : nullptr);
        // Both values start out wrong on purpose: if the step never ran, the checks below would
        // fail instead of passing by chance.
        bool shown = !stick;
        int rows = -1;
        Run({[&] {
                 shown = IsWindowVisible(Item(kIpcUpgradeRunId));
                 rows = static_cast<int>(
                     SendMessage(Item(kFileBrowserListId), LISTVIEW_GET_ITEM_COUNT, 0, 0));
             },
             Command(DIALOG_ID_CANCEL)});
        EXPECT_EQ(shown, stick);
        EXPECT_EQ(rows, stick ? 1 : 0); // only the firmware file passes the filter
    }
}

TEST_F(IpcUpgradeTest, AFileMustBeChosenAndARefusedUpgradeClosesWithZero) {
    set_export_device_source(&kStick);
    // With only notes.txt on the stick the filtered list is empty, so pressing the button finds
    // nothing chosen.
    g_firmware = false;
    std::string unchosen, refused;
    Run({Command(kIpcUpgradeRunId), Answer(&unchosen), Command(DIALOG_ID_CANCEL)});
    EXPECT_EQ(unchosen, Caption("commons", "itemselect"));
    EXPECT_TRUE(device_.calls.empty());
    g_firmware = true;
    // Row 0 is camera.dav, although it is the second file on the stick, because notes.txt gets no
    // row. The path expected below is the device's directory, a slash and the file name.
    const int code = Run({[] { SendMessage(Item(kFileBrowserListId), LISTVIEW_SELECT_ITEM, 0, 0); },
                          Command(kIpcUpgradeRunId), Answer(&refused), Command(DIALOG_ID_CANCEL)});
    EXPECT_EQ(refused, Caption("ipc_upgrade", "updating_err_param"));
    EXPECT_EQ(device_.calls, (std::vector<std::string>{"upgrade D1 D3 /mnt/usb1/camera.dav"}));
    EXPECT_EQ(code, 0);
}

} // namespace
} // namespace dialogs_test

namespace dialogs_test {
namespace {

TEST_F(IpcUpgradeTest, LooksLikeARecorderUpgradeDialogInBothLanguages) {
    struct Case {
        int language;
        const char* name;
    } const cases[] = {{1, "ipc_upgrade_en"}, {2, "ipc_upgrade_zh"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartIn(c.language);
        UseChannels(4, 16);
        set_export_device_source(&kStick);
        ov_test::RgbImage image;
        Run({[] { SendMessage(Item(kFileBrowserListId), LISTVIEW_SELECT_ITEM, 0, 0); },
             Picture(c.name, &image), Command(DIALOG_ID_CANCEL)});
        ov_test::ExpectMatchesGolden(c.name, image);
    }
}

} // namespace
} // namespace dialogs_test
