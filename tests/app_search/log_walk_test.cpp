// A walk on a real window under Xvfb, clicked as a user clicks: Maintenance
// -> Log -> Search over 150 logs, the next page of the results and Back;
// then file management's clip tab, whose Export tells that nothing is
// there, and its tag tab's Cancel.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/common/result_paging.h"
#include "app/search/filemanage.h"
#include "app/search/log_result.h"
#include "app/search/log_search.h"
#include "app/search/log_source.h"
#include "app/system/system.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/propsheet.h"
#include "ov/keyboard.h"
#include "support/golden.h"
#include "support/image_files.h"
#include "support/menu_frame_fixture.h"
#include "support/wait.h"
#include "tests/host/xvfb_support.h"

namespace frames_test {
namespace {

// Runs the walk in two processes that talk in lines of text. LogWalkXvfb starts an X server and
// then ChildWalks as a child process, marked by this environment variable. The child opens the
// windows and reports where each control lies; the parent clicks there and waits for the next
// line. Each of the child's steps waits for the effect of the last click before it reports again,
// so the parent must read the lines in the order the child sends them. The logs come from
// kWalkLogs in place of the recorder.
constexpr const char* kChildMark = "OV_LOG_WALK_CHILD";
constexpr int kLogEntry = 1; // of the maintenance frame
constexpr int kLogs = 150;

// Ignores the query and reports every log as found, both in the result and as the return value.
int Search(const void*, size_t, sim_log_search_result* result) {
    result->count = kLogs;
    return kLogs;
}
int Count() {
    return kLogs;
}
// Logs are a minute apart, and major and channel run through 1 to 4: index 5 gives major 2,
// channel 2 and a time 300 seconds after the first.
int Read(int index, log_record* out) {
    out->time = 1773568800u + 60u * static_cast<uint32_t>(index);
    out->major = 1 + index % 4;
    out->minor = 1;
    out->channel = 1 + index % 4;
    return 0;
}
// Has static lifetime, so the pointer given to set_log_source stays valid for the whole walk.
constexpr log_source kWalkLogs{Search, Count, Read};

class LogWalkTest : public FrameTest {
  protected:
    // The centre of a control on the screen, as "<what> x y" for the parent,
    // once the window it lies in is painted.
    static void ReportCentre(const char* what, HWND w) {
        if (const HWND top = GetActiveWindow(); top && top != HWND_INVALID) PaintVisibleTree(top);
        RECT rc{};
        GetWindowRect(w, &rc);
        // Only the corner is converted to the screen; half the width and height are added
        // afterwards, as a size is the same in both systems.
        int x = rc.left, y = rc.top;
        ClientToScreen(GetParent(w), &x, &y);
        char line[96];
        snprintf(line, sizeof line, "%s %d %d", what, x + (rc.right - rc.left) / 2,
                 y + (rc.bottom - rc.top) / 2);
        xvfb_test::ReportToParent(line);
    }
    // A step that runs once pred holds, looked at again from whatever loop
    // runs until then.
    static void When(const std::function<bool()>& pred, const std::function<void()>& then) {
        // Goes to the front of the queue, so that steps queued earlier for a later stage can't
        // overtake one that is still waiting. Both functions are copied, because the step outlives
        // this call.
        Steps().push_front([pred, then] {
            if (!pred()) {
                When(pred, then);
                return;
            }
            then();
        });
    }
    // Folds a null handle into HWND_INVALID, so callers have one value to test. As it looks in the
    // active window, it also tells whether the result window is in front.
    static HWND ResultList() {
        const HWND list = GetDlgItem(GetActiveWindow(), kLogListId);
        return list && list != HWND_INVALID ? list : HWND_INVALID;
    }
    static HWND FileTab(int index) {
        const HWND sheet = GetDlgItem(filemanage_window(), kPageSheetId);
        return static_cast<HWND>(SendMessage(sheet, SHEET_GET_PAGE, index, 0));
    }
    // The tag tab is the last one the window offers.
    static int TagTab() {
        const HWND sheet = GetDlgItem(filemanage_window(), kPageSheetId);
        return static_cast<int>(SendMessage(sheet, SHEET_GET_PAGE_COUNT, 0, 0)) - 1;
    }
};

// Run only as the child of the test below.
TEST_F(LogWalkTest, ChildWalks) {
    if (!getenv(kChildMark)) GTEST_SKIP() << "started by LogWalkXvfb.LogSearchAndFileTabs";
    Use(Recorder{.analog = 4, .ip = 8});
    LogIn(kAdmin);
    set_log_source(&kWalkLogs);
    xvfb_test::ReportToParent("ready");
    // The steps are queued before OpenFrame, which holds the test until the frame closes; the last
    // step of the walk closes it.
    Steps().push_back([] { ReportCentre("log", Button(kMaintenanceArea, kLogEntry)); });
    Steps().push_back([] {
        When(
            [] {
                return hosted_page_of(maintenancemenu_state.page) &&
                       hosted_page_of(maintenancemenu_state.page)->entry == kLogEntry;
            },
            [] {
                const HWND page = maintenancemenu_state.page;
                const HWND tab = static_cast<HWND>(
                    SendDlgItemMessage(page, kPageSheetId, SHEET_GET_ACTIVE_PAGE, 0, 0));
                ReportCentre("search", GetDlgItem(tab, kLogSearchId));
                // The waits are nested so that each control is looked up only once its window is
                // there; the handle could not be had when the walk is set up.
                When([] { return ResultList() != HWND_INVALID; },
                     [] {
                         ReportCentre("next", GetDlgItem(GetActiveWindow(), kPageNextId));
                         When([] { return searchresult_get_page(kResultKindLogs) == 2; },
                              [] {
                                  char line[64];
                                  snprintf(line, sizeof line, "paged %d",
                                           static_cast<int>(SendMessage(
                                               ResultList(), LISTVIEW_GET_ITEM_COUNT, 0, 0)));
                                  xvfb_test::ReportToParent(line);
                                  ReportCentre("back",
                                               GetDlgItem(GetActiveWindow(), DIALOG_ID_CANCEL));
                                  // Once the list is gone from the active window, Back has done
                                  // its work and the frame can be closed, which lets OpenFrame
                                  // return.
                                  When([] { return ResultList() == HWND_INVALID; },
                                       [] {
                                           SendMessage(maintenancemenu_state.frame, WMSG_CLOSE, 0,
                                                       0);
                                       });
                              });
                     });
            });
    });
    EXPECT_EQ(OpenFrame(kMaintenanceArea, 0), 0);
    set_log_source(nullptr);

    // File management: the clip tab's Export, then the tag tab's Cancel.
    Steps().push_back([] {
        ReportCentre("clipexport", GetDlgItem(FileTab(0), kClipExportId));
        // A box takes over as the active window, so a change away from the file management window
        // means it opened, and a change back means it closed.
        When([] { return GetActiveWindow() != filemanage_window(); },
             [] {
                 xvfb_test::ReportToParent("boxed");
                 SendMessage(GetActiveWindow(), WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
                 When([] { return GetActiveWindow() == filemanage_window(); },
                      [] {
                          SendMessage(GetDlgItem(filemanage_window(), kPageSheetId),
                                      SHEET_SET_ACTIVE_INDEX, TagTab(), 0);
                          // The tab's position is reported only when it is shown, so that the
                          // parent clicks and photographs the tag tab and not the one before it.
                          When([] { return IsWindowVisible(FileTab(TagTab())); },
                               [] {
                                   ReportCentre("tagcancel",
                                                GetDlgItem(FileTab(TagTab()), DIALOG_ID_CANCEL));
                               });
                      });
             });
    });
    PostNextStep(live_);
    filemanage_create(live_, 0);
    xvfb_test::ReportToParent("done");
    // Keeps the child alive for the parent to end, but no longer than the bound.
    ov_test::WaitToBeEnded(xvfb_test::kChildLifeBound);
}

// The next line of the child that starts with word, "" when none came in time.
std::string LineStarting(int fd, const std::string& word) {
    // Lines with other beginnings are dropped for good, so asking out of order would lose them.
    // The time limit applies to each line read, not to the whole wait.
    for (std::string line = xvfb_test::ReadLine(fd, 30000); !line.empty();
         line = xvfb_test::ReadLine(fd, 30000))
        if (line.rfind(word, 0) == 0) return line;
    return "";
}

TEST(LogWalkXvfb, LogSearchAndFileTabs) {
    using namespace xvfb_test;
    // The child process carries the mark, and skipping here keeps it from starting a child of its
    // own.
    if (getenv(kChildMark)) GTEST_SKIP();
    for (const char* tool : {"Xvfb", "xdotool", "xwd"})
        if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed";
    // Declared before the app, so it is destroyed after it and the app doesn't lose its display
    // first.
    Child server;
    const std::string display = StartXvfb(&server);
    ASSERT_FALSE(display.empty()) << "Xvfb did not report its display";
    Child app;
    ASSERT_TRUE(StartChildOf("LogWalkTest.ChildWalks", display, kChildMark, &app));
    const std::string id = HostWindowId(display);
    ASSERT_FALSE(id.empty()) << "no window titled VorGUI";
    const auto click = [&](const std::string& line, const char* what) {
        int x = 0, y = 0;
        // For "log" the pattern is "log %d %d", and both numbers must be read. An empty line,
        // which stands for a line that never came, reads none and fails here.
        const std::string format = std::string(what) + " %d %d";
        ASSERT_EQ(sscanf(line.c_str(), format.c_str(), &x, &y), 2) << what << " never came";
        // The child's coordinates count from the corner of its own screen, which fills the host
        // window, so the mouse is moved relative to that window.
        const std::string command = "DISPLAY=" + display + " xdotool mousemove --window " + id +
                                    " " + std::to_string(x) + " " + std::to_string(y) + " click 1";
        ASSERT_EQ(system(command.c_str()), 0);
    };
    const auto shoot = [&](const char* name) {
        Screenshot shot;
        ASSERT_TRUE(ShootWindow(display, id, testing::TempDir() + name + ".xwd", &shot));
        ov_test::RgbImage image(shot.width, shot.height);
        image.pixels = shot.rgb;
        ov_test::WriteFileBytes(ov_test::ArtifactDir("screens") + "/" + name + ".png",
                                ov_test::Png(image));
    };
    click(LineStarting(app.out, "log"), "log");
    click(LineStarting(app.out, "search"), "search");
    // Read before the picture is taken: the child paints the window before it reports, so the
    // line's arrival means the results are on the screen. The click waits until after the picture.
    const std::string next = LineStarting(app.out, "next");
    shoot("walk_logresult");
    click(next, "next");
    // The count is taken once the page number has become 2, so it is the second page that lists 50
    // of the 150 logs.
    EXPECT_EQ(LineStarting(app.out, "paged"), "paged 50");
    click(LineStarting(app.out, "back"), "back");
    const std::string exportLine = LineStarting(app.out, "clipexport");
    shoot("walk_clip");
    click(exportLine, "clipexport");
    EXPECT_EQ(LineStarting(app.out, "boxed"), "boxed");
    const std::string cancel = LineStarting(app.out, "tagcancel");
    shoot("walk_tag");
    click(cancel, "tagcancel");
    // The child sends this only after filemanage_create has returned, so it shows that Cancel
    // closed the window.
    EXPECT_EQ(LineStarting(app.out, "done"), "done");
}

} // namespace
} // namespace frames_test
