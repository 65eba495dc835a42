// The side bar's external-device page: refresh brings the filter back to
// "*.mp4", each file type lists the chosen device's files it matches, a
// filter command other than a change keeps the filter, the device controls
// follow the play state, and a file plays on a double click or its play
// cell only from the focused list.
#include <string>
#include <vector>

#include "app/common/file_browser.h"
#include "app/playback/mode_switch.h"
#include "app/playback/sidebar.h"
#include "app/playback/sidebar_device.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/propsheet.h"
#include "playback_fixture.h"

namespace playback_test {
namespace {

// Two backup devices: the first holds one file of each kind, a folder and
// a file without an extension; the second one file.
const export_file kFirstFiles[] = {
    {"a.mp4", 1, 0, false}, {"B.JPG", 1, 0, false}, {"c.xls", 1, 0, false},
    {"d.txt", 1, 0, false}, {"e.dav", 1, 0, false}, {"f.mav", 1, 0, false},
    {"g.bin", 1, 0, false}, {"h.zip", 1, 0, false}, {"clips.mp4", 0, 0, true},
    {"notes", 1, 0, false},
};
int TwoDevices() {
    return 2;
}
int Device(int index, export_device* out) {
    *out = export_device{};
    snprintf(out->name, sizeof out->name, "%s", index == 0 ? "USB1-1" : "USB1-2");
    return 0;
}
int Files(int index, export_file* out, int max) {
    if (index == 1) {
        if (max > 0) out[0] = export_file{"z.mp4", 1, 0, false};
        return 1;
    }
    const int n = std::min(max, static_cast<int>(std::size(kFirstFiles)));
    std::copy_n(kFirstFiles, n, out);
    return n;
}
constexpr export_device_source kDevices{TwoDevices, Device, Files};

class SidebarDeviceTest : public PlaybackTest {
  protected:
    void SetUp() override {
        PlaybackTest::SetUp();
        set_export_device_source(&kDevices);
    }
    void TearDown() override {
        set_export_device_source(nullptr);
        export_filter_index = 0;
        PlaybackTest::TearDown();
    }
    // Opens the screen in general mode and switches to device playback.
    void RunInDeviceMode(std::vector<std::function<void()>> steps) {
        steps.insert(steps.begin(),
                     [] { playback_switch_mode(MainDisplayIndex, Screen(), kModeDevice); });
        RunFromMenu(kModeGeneral, std::move(steps));
    }
    static HWND Page() { return sidebar_page_of(MainDisplayIndex); }
    static HWND Item(intptr_t id) { return GetDlgItem(Page(), id); }
    static void PageCommand(intptr_t id, int code) {
        SendMessage(Page(), WMSG_COMMAND, static_cast<WPARAM>(id | (code << 16)), 0);
    }
    static void ChooseFilter(int filter) {
        SendMessage(Item(kFileBrowserFilterId), COMBO_SET_CUR_INDEX, static_cast<WPARAM>(filter),
                    0);
        PageCommand(kFileBrowserFilterId, COMBO_NOTE_CHANGED);
    }
    // The names the file list's rows point at, in row order.
    static std::vector<std::string> Listed() {
        const HWND list = Item(kFileBrowserListId);
        std::vector<std::string> out;
        const auto rows = static_cast<int>(SendMessage(list, LISTVIEW_GET_ITEM_COUNT, 0, 0));
        for (int r = 0; r < rows; ++r) {
            const LRESULT row = SendMessage(list, LISTVIEW_FIND_BY_VALUE, r, 0);
            const auto* name = reinterpret_cast<const char*>(
                SendMessage(list, LISTVIEW_GET_ITEM_DATA, 0, static_cast<LPARAM>(row)));
            out.emplace_back(name ? name : "(none)");
        }
        return out;
    }
    static std::string FilterText() {
        char text[64] = {};
        GetWindowText(Item(kFileBrowserFilterId), text, sizeof text);
        return text;
    }
};

TEST_F(SidebarDeviceTest, TheDeviceModeShowsThePageWithTheFirstPattern) {
    export_filter_index = 8; // left by another browser
    RunInDeviceMode({[] {
        ASSERT_EQ(SendMessage(Control(kIdPictureSheet), SHEET_GET_PAGE, kPageDevice, 0),
                  static_cast<LRESULT>(Page()));
        for (const intptr_t id : {kIdDevRefresh, kIdDevNameTitle, kIdDevFilterTitle,
                                  kFileBrowserDeviceId, kFileBrowserFilterId, kFileBrowserListId})
            EXPECT_TRUE(IsWindowVisible(Item(id))) << id;
        EXPECT_EQ(export_filter_index, 0);
        EXPECT_EQ(SendMessage(Item(kFileBrowserFilterId), COMBO_GET_COUNT, 0, 0),
                  kExportFileTypeRows);
        EXPECT_EQ(FilterText(), "*.mp4");
        EXPECT_EQ(SendMessage(Item(kFileBrowserDeviceId), COMBO_GET_COUNT, 0, 0), 2);
        EXPECT_EQ(Listed(), (std::vector<std::string>{"a.mp4"}));
    }});
}

TEST_F(SidebarDeviceTest, RefreshBringsTheFilterBackToTheFirstPattern) {
    RunInDeviceMode({[] {
        for (const int filter : {12, 4, 0}) {
            ChooseFilter(filter);
            ASSERT_EQ(export_filter_index, filter);
            PageCommand(kIdDevRefresh, 0);
            EXPECT_EQ(export_filter_index, 0) << filter;
            EXPECT_EQ(SendMessage(Item(kFileBrowserFilterId), COMBO_GET_CUR_INDEX, 0, 0), 0);
            EXPECT_EQ(FilterText(), "*.mp4");
            EXPECT_EQ(Listed(), (std::vector<std::string>{"a.mp4"}));
        }
    }});
}

// Each file type lists the files it matches, extensions in any case; a
// folder never, and "*.*" every file.
TEST_F(SidebarDeviceTest, EachFileTypeListsItsFiles) {
    using Names = std::vector<std::string>;
    struct Case {
        int filter;
        const char* pattern;
        Names files;
    } const cases[] = {
        {0, "*.mp4", {"a.mp4"}},
        {1, "*.jpg", {"B.JPG"}},
        {2, "*.xls", {"c.xls"}},
        {3, "*.txt", {"d.txt"}},
        {4, "*.dav;*.mav", {"e.dav", "f.mav"}},
        {5, "*.bin", {"g.bin"}},
        {6, "*.mp4;*.zip", {"a.mp4", "h.zip"}},
        {7, "*.mp4;*.jpg;*.zip", {"a.mp4", "B.JPG", "h.zip"}},
        {8, "*.dav;*.zip", {"e.dav", "h.zip"}},
        {9, "*.mp4;*.xls;*.zip", {"a.mp4", "c.xls", "h.zip"}},
        {10, "*.jpg;*.xls", {"B.JPG", "c.xls"}},
        {11, "*.mp4;*.jpg;*.xls;*.zip", {"a.mp4", "B.JPG", "c.xls", "h.zip"}},
        {12,
         "*.*",
         {"a.mp4", "B.JPG", "c.xls", "d.txt", "e.dav", "f.mav", "g.bin", "h.zip", "notes"}},
    };
    RunInDeviceMode({[&] {
        for (const Case& c : cases) {
            ChooseFilter(c.filter);
            EXPECT_EQ(export_filter_index, c.filter);
            EXPECT_EQ(FilterText(), c.pattern);
            EXPECT_EQ(Listed(), c.files) << c.pattern;
        }
    }});
}

// Only a change notification of the filter combo changes the filter; a
// device chosen lists its own files under the filter in force.
TEST_F(SidebarDeviceTest, FilterAndDeviceCommands) {
    RunInDeviceMode({[] {
        SendMessage(Item(kFileBrowserFilterId), COMBO_SET_CUR_INDEX, 6, 0);
        for (const int code : {0, 2, 3}) {
            PageCommand(kFileBrowserFilterId, code);
            EXPECT_EQ(export_filter_index, 0) << code;
        }
        EXPECT_EQ(Listed(), (std::vector<std::string>{"a.mp4"}));
        PageCommand(kFileBrowserFilterId, COMBO_NOTE_CHANGED);
        EXPECT_EQ(export_filter_index, 6);
        SendMessage(Item(kFileBrowserDeviceId), COMBO_SET_CUR_SEL, 1, 0);
        PageCommand(kFileBrowserDeviceId, COMBO_NOTE_CHANGED);
        EXPECT_EQ(Listed(), (std::vector<std::string>{"z.mp4"}));
        EXPECT_EQ(export_filter_index, 6);
    }});
}

// Without a backup device the combo and the list stay empty.
TEST_F(SidebarDeviceTest, NoDeviceNoFiles) {
    set_export_device_source(nullptr);
    RunInDeviceMode({[] {
        EXPECT_EQ(SendMessage(Item(kFileBrowserDeviceId), COMBO_GET_COUNT, 0, 0), 0);
        EXPECT_TRUE(Listed().empty());
        EXPECT_EQ(FilterText(), "*.mp4");
    }});
}

// The device combo and refresh take input only while stopped, after a
// device play and on entering the mode alike (the change arrives through
// the controls' queue, so each check is a step of its own).
TEST_F(SidebarDeviceTest, TheDeviceControlsFollowThePlayState) {
    struct Case {
        int state;
        bool byModeSwitch;
        bool enabled;
    } const cases[] = {{kPanePlaying, false, false},
                       {kPaneStopped, false, true},
                       {kPanePaused, false, false},
                       {kPaneStopped, true, true},
                       {kPanePlaying, true, false}};
    std::vector<std::function<void()>> steps;
    const int d = MainDisplayIndex;
    for (const Case& c : cases) {
        steps.push_back([&c, d] {
            // Leaving for the general mode resets the play state.
            if (c.byModeSwitch) playback_switch_mode(d, Screen(), kModeGeneral);
            playback_set_pane_state(d, 1, c.state);
            if (c.byModeSwitch)
                playback_switch_mode(d, Screen(), kModeDevice);
            else
                sidebar_dev_enable(d, Page());
        });
        steps.push_back([&c] {
            EXPECT_EQ(IsWindowEnabled(Item(kFileBrowserDeviceId)) != 0, c.enabled) << c.state;
            EXPECT_EQ(IsWindowEnabled(Item(kIdDevRefresh)) != 0, c.enabled) << c.state;
        });
    }
    steps.push_back([d] { playback_set_pane_state(d, 1, kPaneStopped); });
    RunInDeviceMode(std::move(steps));
}

// A double click or the play cell plays the file from the focused list:
// the simulated recorder refuses it, and the controls stay enabled.
TEST_F(SidebarDeviceTest, AFilePlaysFromTheFocusedList) {
    struct Case {
        int code;
        bool focused;
        bool plays;
    } const cases[] = {
        {LISTVIEW_NOTE_DBLCLK, true, true},     {LISTVIEW_NOTE_CELL_BASE + 1, true, true},
        {LISTVIEW_NOTE_DBLCLK, false, false},   {LISTVIEW_NOTE_CLICKED, true, false},
        {LISTVIEW_NOTE_CELL_BASE, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Box box;
        RunInDeviceMode({[&] {
                             const HWND list = Item(kFileBrowserListId);
                             SetFocusChild(c.focused ? list : Item(kFileBrowserFilterId));
                             PostNextStep(host_); // a box runs its own loop
                             sidebar_dev_list_notify(list, kFileBrowserListId, c.code, 0);
                         },
                         [&] { box = CloseBox(); }});
        EXPECT_EQ(box.shown, c.plays);
        if (c.plays) EXPECT_EQ(box.text, Caption("playback", "playback_err_fail"));
    }
}

// The page with a device's files, in both languages.
TEST_F(SidebarDeviceTest, LooksLikeARecorderDevicePage) {
    struct Case {
        int language;
        const char* name;
    } const cases[] = {{1, "playback_device_page_en"}, {2, "playback_device_page_zh"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartIn(c.language);
        set_display_login(MainDisplayIndex, 0, 1);
        ov_test::RgbImage image;
        RunInDeviceMode({[] { ChooseFilter(12); }, [this] { Pump(); },
                         [&] {
                             RECT rc{};
                             GetWindowRect(Control(kIdPictureSheet), &rc);
                             image = CaptureScreen(rc);
                             SaveScreenshot(c.name, image);
                         }});
        ov_test::ExpectMatchesGolden(c.name, image);
    }
}

} // namespace
} // namespace playback_test
