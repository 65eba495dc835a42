// The configuration and upgrade pages: their file-type filters, which
// buttons an optical disc leaves, what import, export and upgrade do with
// the chosen file (names from the device that leave its folder, have the
// wrong extension or are missing never reach the recorder), and what the
// recorder's answers lead to.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include <string>
#include <vector>

#include "app/common/file_browser.h"
#include "ov/ime.h"
#include "support/etc_fixture.h"
#include "tests/app_system/maint_fixture.h"

namespace maint_test {
namespace {

using etc_test::TempDir;

// Reads the row the filter box has selected, so a test compares the visible text and not
// export_filter_index.
std::string FilterShown(HWND tab) {
    const HWND combo = GetDlgItem(tab, kFileBrowserFilterId);
    char text[64] = {};
    const LRESULT at = SendMessage(combo, COMBO_GET_CUR_SEL, 0, 0);
    SendMessage(combo, COMBO_GET_ITEM_TEXT, static_cast<WPARAM>(at),
                reinterpret_cast<LPARAM>(text));
    return text;
}

// Gives each test two folders of its own: device_, which a test offers through UseDevice, and
// outside_, which stands for whatever the pages must not reach. The files cover both accepted and
// refused names, and each has its own contents, so the bytes a recorder receives tell which file
// was read.
class MaintFilesTest : public MaintTest {
  protected:
    void SetUp() override {
        MaintTest::SetUp();
        // A folder outside the device's, and a link from the device to it.
        etc_test::WriteFile(outside_.File("secret.bin"), "outside");
        etc_test::WriteFile(device_.File("config.bin"), "a configuration");
        etc_test::WriteFile(device_.File("CONFIG2.BIN"), "another");
        etc_test::WriteFile(device_.File("notes.txt"), "notes");
        etc_test::WriteFile(device_.File("fw.dav"), "firmware");
        // Has the right extension but is a directory, so a check of the name alone would let it
        // through.
        mkdir(device_.File("folder.bin").c_str(), 0755);
        // Both links have a .bin name and point at a real file; only where they lead differs.
        // out.bin must be refused and in.bin accepted.
        EXPECT_EQ(symlink(outside_.File("secret.bin").c_str(), device_.File("out.bin").c_str()), 0);
        EXPECT_EQ(symlink(device_.File("config.bin").c_str(), device_.File("in.bin").c_str()), 0);
    }
    TempDir device_;
    TempDir outside_;
};

TEST_F(MaintFilesTest, EachRefreshShowsItsPagesFilterAndOpticalDiscsHideTheButtons) {
    struct Case {
        const menu_area* area;
        int entry;
        const char* filter;
        std::vector<intptr_t> buttons;
    } const cases[] = {
        {&kMaintenanceArea,
         kConfigEntry,
         "*.bin",
         {kConfigNewFolderId, kConfigImportId, kConfigExportId}},
        {&kMaintenanceArea, kUpgradeEntry, "*.dav;*.mav", {kUpgradeLocalId}},
    };
    UseDevice(device_.Path(), {"config.bin"});
    for (const Case& c : cases) {
        for (int optical : {0, 1}) {
            SCOPED_TRACE(std::string(c.filter) + (optical ? " optical" : ""));
            // Set before the page is opened, so the page meets the flag when it is made as well as
            // at the refresh below.
            optical_device_flag = optical;
            WithTab(*c.area, c.entry, 0, [&](HWND tab) {
                EXPECT_EQ(FilterShown(tab), c.filter);
                EXPECT_EQ(SendDlgItemMessage(tab, kFileBrowserFilterId, COMBO_GET_COUNT, 0, 0),
                          kExportFileTypeRows);
                // Moves the filter off the page's own row first; without this the check after the
                // refresh would pass even if the refresh did nothing.
                Choose(tab, kFileBrowserFilterId, 0);
                EXPECT_EQ(export_filter_index, 0);
                Command(tab, kConfigRefreshId);
                EXPECT_EQ(FilterShown(tab), c.filter);
                // The buttons are looked at after the refresh: shown for 0, hidden for 1.
                for (intptr_t id : c.buttons)
                    EXPECT_EQ(Shown(tab, id), optical == 0) << id;
            });
        }
    }
}

TEST_F(MaintFilesTest, ImportTakesOnlyAConfigurationFileOfTheDevicesFolder) {
    struct Case {
        const char* what;
        const char* name; // the one row, selected; null: an empty list
        // One answer for each window expected in opened, in the same order: {'y', 0} says yes to
        // the question and then deals with the reboot window. An accepted name that is not meant
        // to be written gets 'n', since reaching the question already shows that it passed the
        // checks.
        std::vector<int> letters;
        std::vector<std::string> opened;
        bool sent;
    } const cases[] = {
        {"nothing selected", nullptr, {0}, {Caption("commons", "itemselect")}, false},
        {"declined", "config.bin", {'n'}, {Caption("configuration", "importok")}, false},
        {"taken",
         "config.bin",
         {'y', 0},
         {Caption("configuration", "importok"), kRebootWindow},
         true},
        {"extension in capitals",
         "CONFIG2.BIN",
         {'n'},
         {Caption("configuration", "importok")},
         false},
        {"a link inside the folder",
         "in.bin",
         {'n'},
         {Caption("configuration", "importok")},
         false},
        {"a link leaving the folder",
         "out.bin",
         {0},
         {Caption("configuration", "filetypeerr")},
         false},
        {"a parent's file", "../secret.bin", {0}, {Caption("configuration", "filetypeerr")}, false},
        {"an absolute path",
         "/etc/passwd.bin",
         {0},
         {Caption("configuration", "filetypeerr")},
         false},
        {"another extension", "notes.txt", {0}, {Caption("configuration", "filetypeerr")}, false},
        {"a folder named as a file",
         "folder.bin",
         {0},
         {Caption("configuration", "filetypeerr")},
         false},
        {"missing", "gone.bin", {0}, {Caption("configuration", "filetypeerr")}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The recorder lives on through all the cases, so what an earlier one wrote must go before
        // this one is judged.
        Maint().config_writes.clear();
        UseDevice(device_.Path(),
                  c.name ? std::vector<std::string>{c.name} : std::vector<std::string>{});
        std::vector<std::string> opened;
        WithTab(kMaintenanceArea, kConfigEntry, 0, [&](HWND tab) {
            // Every listed name shows, whatever the filter says of it.
            export_filter_index = kExportFileTypeRows - 1;
            // The filter index is a plain global and setting it tells the page nothing, so the
            // device box's change notification is sent by hand to have the list made again.
            Command(tab, kFileBrowserDeviceId, COMBO_NOTE_CHANGED);
            // The device lists only the case's name, so it is row 0; with a null name the list is
            // empty and nothing is selected.
            if (c.name) SelectRow(tab, kFileBrowserListId, 0);
            opened = Boxes([&] { Command(tab, kConfigImportId); }, c.letters);
        });
        EXPECT_EQ(opened, c.opened);
        if (c.sent) {
            // Stops here if nothing was written, as the next line reads the first element.
            ASSERT_EQ(Maint().config_writes.size(), 1u);
            EXPECT_EQ(std::string(Maint().config_writes[0].begin(), Maint().config_writes[0].end()),
                      "a configuration");
        } else {
            EXPECT_TRUE(Maint().config_writes.empty());
        }
    }
}

// The file is opened inside the device's folder before the question: a
// folder swapped for a link to another folder while the question is up
// changes nothing of what the recorder takes.
TEST_F(MaintFilesTest, ImportTakesTheFileItAskedAboutThoughTheFolderIsSwappedMeanwhile) {
    // Same name as the device's file but other contents, so the bytes written at the end show
    // which folder they came from.
    etc_test::WriteFile(outside_.File("config.bin"), "another folder's");
    const std::string folder = device_.Path();
    // Beside the original folder, so the rename stays on one file system and open files stay
    // valid.
    const std::string moved = folder + ".moved";
    UseDevice(folder, {"config.bin"});
    Maint().config_writes.clear();
    std::vector<std::string> seen;
    WithTab(kMaintenanceArea, kConfigEntry, 0, [&](HWND tab) {
        export_filter_index = kExportFileTypeRows - 1;
        Command(tab, kFileBrowserDeviceId, COMBO_NOTE_CHANGED);
        SelectRow(tab, kFileBrowserListId, 0);
        // Steps are queued by hand, not through Boxes, because the folder has to be swapped while
        // the question is still open.
        Steps().push_back([&] {
            const HWND box = TopDialog();
            ASSERT_TRUE(box);
            seen.push_back(ov_test::BoxText(box));
            // The folder moves away first, since symlink fails while its path is still taken. The
            // yes comes only after both calls, so whatever the page does on that answer already
            // meets the swapped path.
            ASSERT_EQ(rename(folder.c_str(), moved.c_str()), 0);
            ASSERT_EQ(symlink(outside_.Path().c_str(), folder.c_str()), 0);
            ov_test::AnswerBox(box, 'y');
        });
        // Runs as the second step, after the yes; if no reboot window came up, seen stays one
        // short and the comparison below fails.
        Steps().push_back([&] {
            if (const HWND reboot = shutdownhint_window(); frames_test::Exists(reboot)) {
                seen.push_back(kRebootWindow);
                SendMessage(reboot, WMSG_CLOSE, 0, 0);
            }
        });
        // The steps are queued and the first is posted before the command, because the command may
        // not return until its question is answered.
        PostNextStep(live_);
        Command(tab, kConfigImportId);
        ov_test::Settle();
        // The steps hold references to this test's locals, so none may be left queued once the
        // test ends.
        Steps().clear();
    });
    // The link has to go first, as a directory cannot be renamed over something that is not one.
    // Afterwards device_'s path names its real folder again.
    unlink(folder.c_str());
    rename(moved.c_str(), folder.c_str());
    EXPECT_EQ(seen,
              (std::vector<std::string>{Caption("configuration", "importok"), kRebootWindow}));
    ASSERT_EQ(Maint().config_writes.size(), 1u);
    EXPECT_EQ(std::string(Maint().config_writes[0].begin(), Maint().config_writes[0].end()),
              "a configuration");
}

TEST_F(MaintFilesTest, AnActivatedRowAsksAsImportDoesAndARefusalRebootsNothing) {
    UseDevice(device_.Path(), {"config.bin"});
    // The recorder refuses the write with -1, the same code the save-failed box is expected to
    // show.
    Maint().config_write_answer = -1;
    std::vector<std::string> activated, refused;
    WithTab(kMaintenanceArea, kConfigEntry, 0, [&](HWND tab) {
        const HWND list = GetDlgItem(tab, kFileBrowserListId);
        // No change of filter is needed here, as config.bin fits the page's own *.bin.
        SelectRow(tab, kFileBrowserListId, 0);
        // The list's own callback is called with a double-click note, which goes the way a real
        // activation would without needing mouse positions.
        const NOTIFPROC notify = GetNotificationCallback(list);
        ASSERT_NE(notify, nullptr);
        activated =
            Boxes([&] { notify(list, kFileBrowserListId, LISTVIEW_NOTE_DBLCLK, 0); }, {'n'});
        // One answer more than the two boxes expected, so a reboot window after the refusal would
        // be caught and spoil the comparison.
        refused = Boxes([&] { Command(tab, kConfigImportId); }, {'y', 0, 0});
    });
    EXPECT_EQ(activated, std::vector<std::string>{Caption("configuration", "importok")});
    EXPECT_EQ(refused,
              (std::vector<std::string>{Caption("configuration", "importok"), SaveFailed(-1)}));
}

TEST_F(MaintFilesTest, ExportWritesANewFileOrSaysItFailed) {
    struct Case {
        const char* what;
        bool device;
        // Goes to config_read_answer: 0 lets the recorder give the file and its length, while -1
        // makes the read fail. The failing case expects an empty folder, so no empty or partial
        // file may be left behind.
        int read_answer;
        bool existing; // a file of the export's name is there already
        std::string box;
        std::vector<std::string> files;
    } const cases[] = {
        {"written",
         true,
         0,
         false,
         Caption("configuration", "exportsuccess"),
         {"config_20231114221320.bin"}},
        {"no device", false, 0, false, Caption("configuration", "exportfail"), {}},
        {"the recorder gives nothing", true, -1, false, Caption("configuration", "exportfail"), {}},
        {"the name is taken",
         true,
         0,
         true,
         Caption("configuration", "exportfail"),
         {"config_20231114221320.bin"}},
    };
    // The expected name is built from the clock, so the zone is fixed: 1700000000 in UTC gives
    // 20231114221320, and another zone would give other digits. tzset makes the C library take up
    // the change.
    setenv("TZ", "UTC", 1);
    tzset();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        // Set again for each case because each reading moves the clock on a second; otherwise a
        // later export could be named ...321 and miss the file that is meant to be in its way.
        Maint().now = time_of_day{1700000000, 0}; // 2023-11-14 22:13:20
        Maint().config_read_answer = c.read_answer;
        if (c.existing) etc_test::WriteFile(dir.File("config_20231114221320.bin"), "kept");
        if (c.device)
            UseDevice(dir.Path(), {});
        else
            UseNoDevice();
        std::vector<std::string> opened;
        WithTab(kMaintenanceArea, kConfigEntry, 0,
                [&](HWND tab) { opened = Boxes([&] { Command(tab, kConfigExportId); }, {0}); });
        EXPECT_EQ(opened, std::vector<std::string>{c.box});
        // The whole listing is compared, so a stray file or a second name beside a taken one fails
        // too.
        EXPECT_EQ(dir.List(), c.files);
        // A new export holds the recorder's default 64 bytes of 0x5A; where the name was taken,
        // the old text must still be there, which shows that it was not overwritten.
        if (c.device && !c.files.empty())
            EXPECT_EQ(etc_test::ReadFile(dir.File(c.files[0])),
                      c.existing ? "kept" : std::string(64, '\x5A'));
    }
    // The zone belongs to the whole process, so it is cleared for the tests that follow.
    unsetenv("TZ");
    tzset();
}

TEST_F(MaintFilesTest, TheLocalUpgradeHandsOnlyAPackageOfTheDeviceToTheRecorder) {
    struct Case {
        const char* what;
        const char* name; // the one row, selected; null: an empty list
        // The names that must be turned away get 0, an answer that would lead to the reboot
        // window, so their error box can only come from the page's own check.
        int answer;
        std::vector<std::string> opened;
        // Whether the recorder was reached. The box alone cannot tell, as a refusal by the
        // recorder and a bad name show the same text.
        bool asked;
    } const cases[] = {
        {"nothing selected", nullptr, -1, {Caption("upgrade", "itemselect")}, false},
        {"refused", "fw.dav", -1, {Caption("upgrade", "error_processing")}, true},
        {"taken", "fw.dav", 0, {kRebootWindow}, true},
        {"another extension", "config.bin", 0, {Caption("upgrade", "error_processing")}, false},
        {"a parent's file", "../fw.dav", 0, {Caption("upgrade", "error_processing")}, false},
        {"missing", "fw.mav", 0, {Caption("upgrade", "error_processing")}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Maint().upgrades.clear();
        Maint().upgrade_answer = c.answer;
        UseDevice(device_.Path(),
                  c.name ? std::vector<std::string>{c.name} : std::vector<std::string>{});
        std::vector<std::string> opened;
        WithTab(kMaintenanceArea, kUpgradeEntry, 0, [&](HWND tab) {
            export_filter_index = kExportFileTypeRows - 1;
            Command(tab, kFileBrowserDeviceId, COMBO_NOTE_CHANGED);
            if (c.name) SelectRow(tab, kFileBrowserListId, 0);
            // A single answer is enough: unlike import, the upgrade asks no question first, and
            // the first window is already the outcome.
            opened = Boxes([&] { Command(tab, kUpgradeLocalId); }, {0});
        });
        EXPECT_EQ(opened, c.opened);
        if (c.asked) {
            char real[PATH_MAX];
            // The recorder is handed a resolved path, so the expected one is resolved too; the two
            // would differ if the temporary folder were itself reached through a link.
            ASSERT_NE(realpath(device_.File(c.name).c_str(), real), nullptr);
            EXPECT_EQ(Maint().upgrades, std::vector<std::string>{real});
        } else {
            EXPECT_TRUE(Maint().upgrades.empty());
        }
    }
}

TEST_F(MaintFilesTest, TheFtpUpgradeFailsWhateverTheAddressSays) {
    std::vector<std::string> opened;
    WithTab(kMaintenanceArea, kUpgradeEntry, 1, [&](HWND tab) {
        // An address from the range reserved for documentation, so it names no real server.
        SetWindowText(GetDlgItem(tab, kUpgradeFtpServerId), "192.0.2.7");
        opened = Boxes([&] { Command(tab, kUpgradeFtpId); }, {0});
    });
    EXPECT_EQ(opened, std::vector<std::string>{Caption("upgrade", "error_processing")});
    // The recorder would refuse by default with the same box, so the empty list is what shows that
    // it was not asked.
    EXPECT_TRUE(Maint().upgrades.empty());
}

} // namespace
} // namespace maint_test
