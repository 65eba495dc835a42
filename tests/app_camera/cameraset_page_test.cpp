// The camera settings page: which tabs the sheet has, the analog boxes and
// their groups, the analog save's questions, sends and hint, the small
// preview's rectangle, and the IP list's import and export and the camera
// upgrade with a storage device.
#include "app/camera/cameraset_page.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/camera/camera_menu.h"
#include "app/camera/ipc_upgrade.h"
#include "app/camera/preview_small.h"
#include "app/common/app_ids.h"
#include "app/common/captions.h"
#include "app/common/channel_checks.h"
#include "app/common/file_browser.h"
#include "app/common/rights.h"
#include "app/camera/ipcmanage.h"
#include "app/search/new_folder.h"
#include "app/core/display_state.h"
#include "app/core/menu_usage.h"
#include "app/core/settings_page.h"
#include "app/core/shutdown_hint.h"
#include "base/display_model.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/propsheet.h"
#include "ov/ctrl/scrollwnd.h"
#include "ov/input.h"
#include "ov/keyboard.h"
#include "ov/preview.h"
#include "support/dialog_steps.h"
#include "support/etc_fixture.h"
#include "support/ipc_camera_double.h"
#include "support/menu_frame_fixture.h"
#include "support/save_failed_text.h"

// The analog save test polls this handle from inside its steps to notice the restart hint and
// close it.
HWND shutdownhint_window();

namespace {

using frames_test::PostNextStep;
using frames_test::Steps;

// Each test gets a fresh fixture that starts from the default recorder and an administrator's
// login. A test needing another recorder or user calls Use and LogIn again, or changes custom_,
// before it opens the page.
class CamerasetPageTest : public frames_test::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        Use(frames_test::Recorder{});
        LogIn(frames_test::kAdmin);
    }
    // Opens entry 0 of the camera area and runs body while the page is up. The page is gone when
    // this returns, so tests copy what they need into locals inside body and check it afterwards.
    void WithPage(const std::function<void(HWND window)>& body) {
        ov_test::WithAreaPage(kCameraArea, 0, live_, body);
    }
    static HWND Sheet(HWND window) { return GetDlgItem(window, kPageSheetId); }
    static std::vector<std::string> Titles(HWND window) {
        std::vector<std::string> titles;
        const int n = static_cast<int>(SendMessage(Sheet(window), SHEET_GET_PAGE_COUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            // Zeroed on each round, so a title the sheet does not fill in reads as empty instead
            // of repeating the one before.
            char text[64] = {};
            SendMessage(Sheet(window), SHEET_GET_TITLE, static_cast<WPARAM>(i),
                        reinterpret_cast<LPARAM>(text));
            titles.push_back(text);
        }
        return titles;
    }
    // Imitates a user's click on the box of a channel, counted from 1. The ASSERT leaves only this
    // helper when the box is missing; the calling test goes on.
    static void ClickBox(settings_page& s, int channel, bool on) {
        const HWND box = channel_check_box(s.page, channel, 0);
        ASSERT_TRUE(frames_test::Exists(box));
        SendMessage(box, BUTTON_SET_CHECK, on ? 1 : 0, 0);
        // The page is told by hand what a clicked box reports to its container. The box already
        // has its new state by then. Channel 2 reports the id kCheckGroupFirstAnalogId + 1.
        SendMessage(s.page, WMSG_CONTAINER_CMD,
                    MAKEWPARAM(kCheckGroupFirstAnalogId + channel - 1, BUTTON_NOTE_CLICKED),
                    static_cast<LPARAM>(box));
    }
    static bool Checked(settings_page& s, int channel) {
        return SendMessage(channel_check_box(s.page, channel, 0), BUTTON_GET_CHECK, 0, 0) == 1;
    }
    // The box sits inside the scroll window's container, so the scroll window is asked for it and
    // not the page.
    static bool AllAnalogChecked(settings_page& s) {
        const HWND group = GetDlgItem(s.page, kCheckGroupWindowId);
        const auto all =
            static_cast<HWND>(SendMessage(group, SCROLLWND_GET_CONTROL, kCheckGroupAllAnalogId, 0));
        return SendMessage(all, BUTTON_GET_CHECK, 0, 0) == 1;
    }
    // Apply is enabled while the page holds a change that has not been saved, which is how the
    // tests tell a finished save from a declined or failed one.
    static bool ApplyOn(settings_page& s) { return IsWindowEnabled(s.item(kPageApplyId)) != 0; }

    // Records the calls it receives in order and answers them with the results a test sets. It
    // lives for a whole test, so tests that loop over a table clear its calls for each row.
    ov_test::IpcCameraDouble device_;
};

// Reads the box the user sees now and answers it with the letter (0: Esc).
void AnswerActive(char letter, std::string* text) {
    // Runs as a step while the box waits for its answer, so the active window has to be that box.
    // Anything else fails here and is sent no keys.
    const HWND box = GetActiveWindow();
    ASSERT_EQ(IsDialog(box), 1);
    // The message is the last child whose control id is not positive; buttons with ids of their
    // own are passed over.
    HWND last = 0;
    for (HWND h = GetNextChild(box, 0); h && h != HWND_INVALID; h = GetNextChild(box, h))
        if (GetDlgCtrlID(h) <= 0) last = h;
    // Copied before the answer is sent, because answering closes the box and its caption goes with
    // it.
    if (text) *text = last && GetWindowCaption(last) ? GetWindowCaption(last) : "";
    if (letter)
        SendMessage(box, WMSG_CHAR, static_cast<WPARAM>(letter), 0);
    else
        SendMessage(box, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
}

// A missing caption becomes an empty string, since a std::string must not be built from a null
// pointer.
std::string Caption(const char* section, const char* key) {
    const char* c = find_caption(section, key);
    return c ? c : "";
}

TEST_F(CamerasetPageTest, TheSheetHasTheTabsTheRecorderAndTheUserAllow) {
    // tabs lists the titles in sheet order. Without analog channels the IP tab moves up to index
    // 0, and a user with only the camera right gets no import and export tab.
    struct Case {
        const char* what;
        int analog, ip;
        bool admin;
        std::vector<std::string> tabs;
    } const cases[] = {
        {"analog and IP, administrator",
         4,
         8,
         true,
         {Caption("cameraset", "tab_cameraset_analog"), Caption("ipcmanage", "tab_ipcmanage_ipc"),
          Caption("cameraset", "tab_cameraset_ipc_imex")}},
        {"IP only",
         0,
         8,
         true,
         {Caption("ipcmanage", "tab_ipcmanage_ipc"),
          Caption("cameraset", "tab_cameraset_ipc_imex")}},
        {"another user",
         4,
         8,
         false,
         {Caption("cameraset", "tab_cameraset_analog"), Caption("ipcmanage", "tab_ipcmanage_ipc")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frames_test::Recorder r;
        r.analog = c.analog;
        r.ip = c.ip;
        Use(r);
        LogIn(c.admin ? frames_test::kAdmin : kRightLocalCamera);
        std::vector<std::string> tabs;
        // This value and the invalid handle below match no expected result, so a page that does
        // not open fails the checks.
        int active = -1;
        HWND events = HWND_INVALID;
        WithPage([&](HWND window) {
            tabs = Titles(window);
            active = static_cast<int>(SendMessage(Sheet(window), SHEET_GET_ACTIVE_INDEX, 0, 0));
            // The IP tab follows the IP cameras once it has been active.
            const int ip = c.analog ? 1 : 0;
            SendMessage(Sheet(window), SHEET_SET_ACTIVE_INDEX, static_cast<WPARAM>(ip), 0);
            // Read while the IP tab is active; once the page has closed, the same variable must be
            // invalid again.
            events = ipc_event_window.load();
        });
        EXPECT_EQ(tabs, c.tabs);
        EXPECT_EQ(active, 0);
        EXPECT_NE(events, HWND_INVALID);
        EXPECT_EQ(ipc_event_window.load(), HWND_INVALID);
        // Closing the page must also take back its own published handle, so that none stays behind
        // for a window that is gone.
        EXPECT_EQ(camera_page_window, HWND_INVALID);
    }
}

// Uses of the camera settings page (the camera menu's first entry).
int PageUses() {
    menu_usage_row rows[kMenuUsageRows];
    const int n = menu_usage_copy(MainDisplayIndex, rows, kMenuUsageRows);
    for (int i = 0; i < n; ++i)
        if (rows[i].group == kGroupCamera && rows[i].item == 0) return rows[i].count;
    return -1;
}

// Left and Right walk the sheet's tabs while no control edits, and Left
// before the first tab gives the keys back to the menu's column. The first
// counted key counts one use of the page: the panel's uncounted code never,
// Left only while the main display plays back.
TEST_F(CamerasetPageTest, LeftAndRightWalkTheTabsAndTheFirstCountedKeyCountsAUse) {
    constexpr WPARAM kLeft = SCANCODE_CURSORBLOCKLEFT;
    constexpr WPARAM kRight = SCANCODE_CURSORBLOCKRIGHT;
    // No tab has a negative index, so -1 can share the tab field with real positions.
    constexpr int kColumn = -1; // the frame holds the keys
    // Counting and walking are separate. In the last row Right is counted although the editing
    // control keeps the sheet on tab 1. In the row before it, the uncounted code changes nothing,
    // then Right moves from tab 1 to 2 and makes the one use.
    struct Case {
        const char* what;
        int mode; // the main display's preview mode
        bool editing;
        int start;
        std::vector<WPARAM> keys;
        int tab;
        int uses;
    } const cases[] = {
        {"Right walks to the next tab", PREVIEW_MODE_LIVE, false, 0, {kRight}, 1, 1},
        {"Right stays on the last tab", PREVIEW_MODE_LIVE, false, 2, {kRight}, 2, 1},
        {"Left walks back uncounted", PREVIEW_MODE_LIVE, false, 2, {kLeft, kLeft}, 0, 0},
        {"Left counts while playing back", PREVIEW_MODE_PLAYBACK, false, 1, {kLeft}, 0, 1},
        {"Left before the first tab", PREVIEW_MODE_LIVE, false, 0, {kLeft}, kColumn, 0},
        {"the uncounted code", PREVIEW_MODE_PLAYBACK, false, 1, {SCANCODE_NVR_UNCOUNTED}, 1, 0},
        {"an uncounted code, then a key",
         PREVIEW_MODE_LIVE,
         false,
         1,
         {SCANCODE_NVR_UNCOUNTED, kRight},
         2,
         1},
        {"an editing control keeps the keys", PREVIEW_MODE_LIVE, true, 1, {kRight, kLeft}, 1, 1},
    };
    // Kept so that each row can put the display's mode back before its page closes.
    const int mode = get_preview_mode(MainDisplayIndex);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts the counts afresh for each row; otherwise the uses of earlier rows would add up.
        menu_usage_init();
        // Neither a tab index nor kColumn, so an unread value cannot pass for a result.
        int tab = -2;
        bool column = false;
        WithPage([&](HWND window) {
            SendMessage(Sheet(window), SHEET_SET_ACTIVE_INDEX, static_cast<WPARAM>(c.start), 0);
            // The keys are the page's, as after Right from the menu's column.
            SetActiveWindow(window);
            set_preview_mode(MainDisplayIndex, c.mode);
            if (c.editing) SetControlEditModeFlag();
            // SendMessage returns after the key has been handled, so the edit mode and preview
            // mode set above hold for every key and can be undone right after the loop.
            for (WPARAM key : c.keys)
                SendMessage(window, WMSG_KEY_DOWN, key, 0);
            ClearControlEditMode();
            set_preview_mode(MainDisplayIndex, mode);
            tab = static_cast<int>(SendMessage(Sheet(window), SHEET_GET_ACTIVE_INDEX, 0, 0));
            // Both must hold: the menu's frame is the active window, and its focus is on the
            // column's exit button.
            column =
                GetActiveWindow() == cameramenu_frame &&
                GetDlgCtrlID(GetFocusChild(cameramenu_frame)) == menu_area_exit_id(kCameraArea);
        });
        if (c.tab == kColumn) {
            EXPECT_TRUE(column);
            // Leaving for the column must not move the sheet, which still shows the tab it started
            // on.
            EXPECT_EQ(tab, c.start);
        } else {
            EXPECT_FALSE(column);
            EXPECT_EQ(tab, c.tab);
        }
        EXPECT_EQ(PageUses(), c.uses);
    }
    menu_usage_init();
}

// A box unticked clears "All Analog"; one ticked leaves it as it was.
TEST_F(CamerasetPageTest, ABoxChangesItsGroupAndEveryChangeEnablesApply) {
    // group goes into custom_.ptz_word and decides which boxes change together. With 4, unticking
    // channel 2 clears channels 1 to 4. With 2, unticking channel 3 clears 3 and 4 and leaves 1
    // and 2. With 0, a box changes alone.
    struct Case {
        int group;
        int clicked;
        bool on;                   // the clicked box's state
        std::vector<bool> checked; // channels 1 to 4 afterwards
        bool all;                  // "All Analog" afterwards
    } const cases[] = {
        {0, 2, false, {true, false, true, true}, false},
        {0, 4, false, {true, true, true, false}, false},
        {4, 2, false, {false, false, false, false}, false},
        {2, 3, false, {true, true, false, false}, false},
        {0, 3, true, {true, true, true, true}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.group) + " " + std::to_string(c.clicked));
        // Set before the page opens, so that the page is built with this grouping.
        custom_.ptz_word = static_cast<uint16_t>(c.group);
        WithPage([&](HWND window) {
            settings_page* s = settings_page_of(window);
            ASSERT_NE(s, nullptr);
            // The state before the click is checked too: every box is ticked and Apply is off. The
            // last row ticks a box that is ticked already, and Apply must still come on.
            EXPECT_FALSE(ApplyOn(*s));
            for (int ch = 1; ch <= 4; ++ch)
                EXPECT_TRUE(Checked(*s, ch)) << "loaded " << ch;
            EXPECT_TRUE(AllAnalogChecked(*s)) << "loaded";
            ClickBox(*s, c.clicked, c.on);
            std::vector<bool> checked;
            for (int ch = 1; ch <= 4; ++ch)
                checked.push_back(Checked(*s, ch));
            EXPECT_EQ(checked, c.checked);
            EXPECT_EQ(AllAnalogChecked(*s), c.all);
            EXPECT_TRUE(ApplyOn(*s));
        });
    }
}

TEST_F(CamerasetPageTest, TheAnalogSaveAsksSendsEachBoxAndHintsAtTheRestart) {
    // In the failing row channel 1 is answered with 0 and channel 2 with -5. The save stops there,
    // so no call for channels 3 and 4 is expected. Apply stays enabled after a declined or failed
    // save, so the user can try again.
    struct Case {
        const char* what;
        bool change;
        char answer;           // the question's answer
        std::vector<int> sent; // analog answers in order
        std::vector<std::string> calls;
        // Only whether this is empty matters; the box's real text is searched for the error code.
        std::string box; // the box after the save, "" none
        bool hint;
        bool applyAfter;
    } const cases[] = {
        {"no change", false, 0, {}, {}, "", false, false},
        {"declined", true, 0, {}, {}, "", false, true},
        {"a send fails",
         true,
         'y',
         {0, -5},
         {"analog 1 1", "analog 2 0"},
         "savefailed",
         false,
         true},
        {"saved",
         true,
         'y',
         {},
         {"analog 1 1", "analog 2 0", "analog 3 1", "analog 4 1"},
         "",
         true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        device_.calls.clear();
        device_.analog_results = c.sent;
        bool hint = false;
        std::string question, box;
        bool applyAfter = true;
        int refreshes = -1;
        // With the default recorder's 4 panes, two auxiliary outputs make the 6 refreshes expected
        // after a save.
        custom_.aux_out_count = 2;
        WithPage([&](HWND window) {
            settings_page* s = settings_page_of(window);
            ASSERT_NE(s, nullptr);
            if (c.change) ClickBox(*s, 2, false);
            Steps().clear();
            // Apply does not return until its question is answered, so the answer has to be queued
            // before the button is pressed.
            if (c.change) Steps().push_back([&] { AnswerActive(c.answer, &question); });
            // What follows the question: the restart hint, closed, or the
            // failure's box, read and closed; waited for until it opens.
            std::function<void()> after = [&] {
                // The hint ends the wait for a good save. Until either window is found, the step
                // puts itself back at the front of the queue.
                if (frames_test::Exists(shutdownhint_window())) {
                    hint = true;
                    SendMessage(shutdownhint_window(), WMSG_CLOSE, 0, 0);
                    return;
                }
                const HWND active = GetActiveWindow();
                const char* title = GetWindowCaption(active);
                const char* attention = find_caption("commons", "attention");
                // Only a dialog titled with the attention caption counts as the failure's box; any
                // other active window means waiting another round.
                if (IsDialog(active) == 1 && title && attention &&
                    std::string(title) == attention) {
                    HWND last = 0;
                    for (HWND h = GetNextChild(active, 0); h && h != HWND_INVALID;
                         h = GetNextChild(active, h))
                        if (GetDlgCtrlID(h) <= 0) last = h;
                    // A question mark stands for a box without text, to keep it apart from the
                    // empty string, which means no box at all.
                    box = last && GetWindowCaption(last) ? GetWindowCaption(last) : "?";
                    SendMessage(active, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
                    return;
                }
                Steps().push_front(after);
            };
            // Declining opens nothing further, so in that row the waiting step would queue itself
            // again without end.
            if (c.answer) Steps().push_back(after);
            PostNextStep(live_);
            // The refresh counter keeps running, so the save's share is the difference between two
            // readings.
            const int before = display_context_refreshes();
            SendMessage(s->page, WMSG_COMMAND, kPageApplyId, 0);
            Pump();
            refreshes = display_context_refreshes() - before;
            // Drops steps left in the queue before body returns, because they refer to locals of
            // body such as after.
            Steps().clear();
            applyAfter = ApplyOn(*s);
        });
        std::vector<std::string> calls;
        // Opening the page may make other calls to the device; only the analog sends are compared.
        for (const std::string& call : device_.calls)
            if (call.rfind("analog", 0) == 0) calls.push_back(call);
        EXPECT_EQ(calls, c.calls);
        if (c.change) EXPECT_EQ(question, Caption("cameraset", "continue"));
        EXPECT_EQ(hint, c.hint);
        EXPECT_EQ(applyAfter, c.applyAfter);
        // The live view's panes (4 and one per auxiliary output) are read
        // again after a change made, each with the login freshly set.
        EXPECT_EQ(refreshes, c.hint ? 6 : 0);
        if (!c.box.empty()) EXPECT_NE(box.find("-5"), std::string::npos) << box;
    }
}

TEST_F(CamerasetPageTest, ThePreviewRectangleIsScaledAndClampedToTheClientArea) {
    struct Case {
        const char* what;
        int display;
        int width, height; // the page video size
    } const cases[] = {
        {"main output", 2, 264, 200},
        {"auxiliary output", 1, 232, 192},
    };
    const HWND host = live_;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RECT rc{};
        ASSERT_TRUE(preview_small_video_rect(host, c.display, &rc));
        // The size must match exactly, while the position is only required not to be negative, as
        // it depends on where the host window lies.
        EXPECT_EQ(rc.right - rc.left, c.width);
        EXPECT_EQ(rc.bottom - rc.top, c.height);
        EXPECT_GE(rc.left, 0);
        EXPECT_GE(rc.top, 0);
    }
    // A window right of and below the design position: clamped to its corner.
    const HWND late = MakeHost(RECT{900, 700, 1000, 760});
    RECT rc{};
    ASSERT_TRUE(preview_small_video_rect(late, 2, &rc));
    EXPECT_EQ(rc.left, 0);
    EXPECT_EQ(rc.top, 0);
    // The window has to be destroyed before the cleanup frees what belongs to it.
    if (IsMainWindow(late) && DestroyMainWindow(late)) MainWindowThreadCleanup(late);
}

} // namespace

namespace {

TEST_F(CamerasetPageTest, LooksLikeARecorderCameraPageInBothLanguages) {
    for (const auto& [language, prefix] :
         {std::pair{1, std::string("cameraset_en")}, std::pair{2, std::string("cameraset_zh")}}) {
        SCOPED_TRACE(prefix);
        // The old live view goes before the toolkit restarts in the other language. A new host is
        // then made, and recorder and login are set again for it.
        DropLiveView();
        RestartIn(language);
        live_ = MakeHost(RECT{0, 0, 1024, 768});
        Use(frames_test::Recorder{});
        LogIn(frames_test::kAdmin);
        device_.used = {1};
        // One camera on record gives the IP tab a row to show in its picture.
        device_.records[1] = ov_test::MakeIpcRecord("192.168.1.64", 1, 8000, "admin", 1, 0);
        std::vector<ov_test::RgbImage> pictures;
        ov_test::WithAreaPage(kCameraArea, 0, live_, [&](HWND window) {
            for (int tab = 0; tab < 3; ++tab) {
                SendMessage(Sheet(window), SHEET_SET_ACTIVE_INDEX, static_cast<WPARAM>(tab), 0);
                ov_test::PaintPage(window);
                pictures.push_back(ov_test::PagePicture(window));
            }
        });
        // Guards the indexing below: with fewer than three pictures the test ends here.
        ASSERT_EQ(pictures.size(), 3u);
        const char* const tabs[] = {"_analog", "_ipc", "_imex"};
        for (int tab = 0; tab < 3; ++tab) {
            const std::string name = prefix + tabs[tab];
            // Saved before the comparison, under names such as cameraset_en_ipc, so the picture
            // can be looked at when it does not match.
            SaveScreenshot(name.c_str(), pictures[static_cast<size_t>(tab)]);
            ov_test::ExpectMatchesGolden(name, pictures[static_cast<size_t>(tab)]);
        }
    }
}

} // namespace

namespace {

int OneStick() {
    return 1;
}
// Returns 0 and fills out for the single stick at index 0, and -1 for any other index.
int Stick(int index, export_device* out) {
    if (index != 0) return -1;
    *out = export_device{};
    std::strcpy(out->name, "usb1");
    std::strcpy(out->directory, "/mnt/usb1");
    return 0;
}
// Unlike Stick, this returns the number of files written, here 1, or -1 for another device or when
// there is no room for an entry.
int StickFiles(int index, export_file* out, int max) {
    if (index != 0 || max < 1) return -1;
    out[0] = export_file{};
    std::strcpy(out[0].name, "cameras.xls");
    return 1;
}
constexpr export_device_source kStick{OneStick, Stick, StickFiles};

TEST_F(CamerasetPageTest, ImportAndExportSayHowTheyEnded) {
    // result is given to both import and export, and the pressed button decides which counts: 2 is
    // a wrong file for an import but a lack of space for an export. An empty box stands for the
    // general failure text.
    struct Case {
        const char* what;
        intptr_t button;
        int result;
        std::string box;
        const char* call;
    } const cases[] = {
        {"import taken", kImexImportId, 0, Caption("cameraset", "importsuccess"),
         "import /mnt/usb1/cameras.xls"},
        {"import, wrong file", kImexImportId, 2, Caption("cameraset", "errormistype"),
         "import /mnt/usb1/cameras.xls"},
        {"import, unknown code", kImexImportId, -1, "", "import /mnt/usb1/cameras.xls"},
        {"export taken", kImexExportId, 0, Caption("cameraset", "exportsuccess"),
         "export usb1 /mnt/usb1"},
        {"export, no space", kImexExportId, 2, Caption("cameraset", "nospace"),
         "export usb1 /mnt/usb1"},
    };
    // The source outlives the page and this test, so it is set before the first page opens and
    // taken back at the end.
    set_export_device_source(&kStick);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        device_.calls.clear();
        device_.import_result = c.result;
        device_.export_result = c.result;
        std::string box;
        bool importShown = false;
        int before = 0;
        device_.context_refreshes.clear();
        WithPage([&](HWND window) {
            SendMessage(Sheet(window), SHEET_SET_ACTIVE_INDEX, 2, 0);
            const auto tab = static_cast<HWND>(SendMessage(Sheet(window), SHEET_GET_PAGE, 2, 0));
            importShown = IsWindowVisible(GetDlgItem(tab, kImexImportId)) != 0;
            // Selects cameras.xls, the stick's only file. Import then names folder and file,
            // /mnt/usb1/cameras.xls, while export passes the device's name and its folder.
            SendDlgItemMessage(tab, kFileBrowserListId, LISTVIEW_SELECT_ITEM, 0, 0);
            Steps().clear();
            Steps().push_back([&] { AnswerActive(0, &box); });
            PostNextStep(live_);
            before = display_context_refreshes();
            SendMessage(tab, WMSG_COMMAND, static_cast<WPARAM>(c.button), 0);
            Pump();
            Steps().clear();
        });
        EXPECT_TRUE(importShown);
        // The whole list is compared, so one press must make exactly one call and opening the page
        // none.
        EXPECT_EQ(device_.calls, (std::vector<std::string>{c.call}));
        // The request goes out with the display's login set again first.
        ASSERT_EQ(device_.context_refreshes.size(), 1u);
        // The double notes the refresh count at the moment of the request. If 10 was read before
        // the press, the request must see at least 11, which shows that the login was set in
        // between.
        EXPECT_GT(device_.context_refreshes[0], before);
        if (c.box.empty())
            EXPECT_EQ(box, ov_test::SaveFailedText(-1)); // the plain failure's words
        else
            EXPECT_EQ(box, c.box);
    }
    set_export_device_source(nullptr);
}

// A stick whose folder is a real one, for the new-folder dialog to make in.
std::string g_stick_folder;
// The source consists of plain functions that carry no data of their own, so the folder's path
// reaches this one through the global string.
int FolderStick(int index, export_device* out) {
    if (index != 0) return -1;
    *out = export_device{};
    std::strcpy(out->name, "usb1");
    std::snprintf(out->directory, sizeof out->directory, "%s", g_stick_folder.c_str());
    return 0;
}
constexpr export_device_source kFolderStick{OneStick, FolderStick, StickFiles};

// The new-folder button makes a folder in the chosen device's folder through
// the file browsers' new-folder dialog, the camera menu held behind it.
TEST_F(CamerasetPageTest, TheNewFolderButtonMakesAFolderOnTheChosenDevice) {
    etc_test::TempDir dir;
    // Filled in before the source is set, since FolderStick reads it whenever the page asks for
    // the device.
    g_stick_folder = dir.Path();
    set_export_device_source(&kFolderStick);
    bool opened = false, held = false, back = false;
    WithPage([&](HWND window) {
        SendMessage(Sheet(window), SHEET_SET_ACTIVE_INDEX, 2, 0);
        const auto tab = static_cast<HWND>(SendMessage(Sheet(window), SHEET_GET_PAGE, 2, 0));
        Steps().clear();
        Steps().push_back([&] {
            const HWND dialog = GetActiveWindow();
            opened =
                IsDialog(dialog) == 1 && frames_test::Exists(GetDlgItem(dialog, kNewFolderNameId));
            // Read while the dialog is up, when the menu's frame must be disabled; it must be
            // enabled again after the dialog has closed.
            held = IsWindowEnabled(cameramenu_frame) == 0;
            // Without the expected dialog nothing is typed or confirmed, and the check on opened
            // fails after the page has closed.
            if (!opened) return;
            SetDlgItemText(dialog, kNewFolderNameId, "cameras");
            SendMessage(dialog, WMSG_COMMAND, kNewFolderOkId, 0);
        });
        PostNextStep(live_);
        SendMessage(tab, WMSG_COMMAND, kImexNewFolderId, 0);
        Pump();
        Steps().clear();
        back = IsWindowEnabled(cameramenu_frame) != 0;
    });
    set_export_device_source(nullptr);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(held);
    EXPECT_TRUE(back);
    // The comparison covers the folder's whole content, so anything made besides the one new
    // folder fails too.
    EXPECT_EQ(dir.List(), std::vector<std::string>{"cameras"});
}

} // namespace
