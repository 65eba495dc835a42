// A walk through the search pages on a real window under Xvfb, clicked as a
// user clicks: from the export frame to the event search, Search, whose
// start the recorder refuses, and OK in the box that says so; then people
// counting, whose empty chart shows its points on the screen, and
// Calculate, whose failed read prints its line and says so in a box. A
// second walk goes from the face search, on a recorder of the test's that
// finds results, to its result window, whose picture tab shows them with
// their pictures.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/common/app_ids.h"
#include "app/common/layout.h"
#include "app/common/result_paging.h"
#include "app/common/search_conditions.h"
#include "app/common/selection_state.h"
#include "app/search/face_results.h"
#include "app/search/faceresult_window.h"
#include "app/search/search.h"
#include "app/search/search_event.h"
#include "app/search/search_pages.h"
#include "app/search/searching_window.h"
#include "app/search/statistics.h"
#include "app/search/thumb_grid.h"
#include "app/search/vcasearch_pages.h"
#include "ov/msgbox.h"
#include "sim/device.h"
#include "support/golden.h"
#include "support/image_files.h"
#include "support/menu_frame_fixture.h"
#include "support/wait.h"
#include "tests/app_search/test_threads.h"
#include "tests/host/xvfb_support.h"

namespace frames_test {
namespace {

constexpr const char* kChildMark = "OV_SEARCH_WALK_CHILD";
constexpr const char* kFaceChildMark = "OV_FACE_WALK_CHILD";
constexpr int kFaceEntry = 1;
constexpr int kFaceResults = 7;
// The face of every test picture, and the cell the walk clicks.
constexpr uint32_t kFaceColour = 0xD8B090u;
constexpr int kClickedCell = 2;
constexpr int kBesidePointer = 30;

int FaceItem(int index, struct result_item* out) {
    if (index < 0) return -1;
    out->channel = static_cast<uint16_t>(index % 4 + 1);
    out->start = 1462060800 + 600LL * index;
    out->end = out->start + 30;
    return 0;
}
// A face-coloured picture with a dark rim.
int FacePicture(int, uint32_t* pixels, int w, int h, const std::atomic<int>&) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool rim = x < 8 || y < 8 || x >= w - 8 || y >= h - 8;
            pixels[y * w + x] = rim ? 0xFF203040u : 0xFF000000u | kFaceColour;
        }
    return 0;
}
constexpr face_result_source kFaces{FaceItem, FacePicture};
constexpr int kEventEntry = 1, kTrafficEntry = 3;

// Counts the reads Calculate makes of the recorder's store.
int g_reads = 0;
int CountedCounts(const traffic_criteria* c, void* buffer, int32_t length, int32_t* bytes) {
    ++g_reads;
    return stor_read_pfs_info(c, buffer, length, bytes);
}
int Heat(const heatmap_criteria* c, void* buffer, int32_t length, int32_t* bytes) {
    return stor_read_has_info(c, buffer, length, bytes);
}
constexpr statistics_source kCountedStore{CountedCounts, Heat};

// A recorder that finds the face walk's results: its search reports them at
// once; every other worker (the pictures') runs on a thread of its own.
int StartFinding(search_routine routine, void* arg, void** handle) {
    if (IsWindow(searching_window())) {
        *handle = nullptr;
        PostMessage(searching_window(), kMsgSearchDone, kFaceResults, kSearchFound);
        return 0;
    }
    return search_test::kThreads.start(routine, arg, handle);
}
void JoinFinding(void* handle) {
    if (handle) search_test::kThreads.join(handle);
}
constexpr search_task_runner kFinds{StartFinding, JoinFinding};

class SearchWalkTest : public FrameTest {
  protected:
    // The centre of a window on the screen, as "<what> x y" for the parent,
    // once what is shown is painted: the steps that wait for the next click
    // keep the queue busy, and paints come after posted messages.
    static void ReportCentre(const char* what, HWND w) {
        for (const menu_area* area : {&kExportArea, &kVcaSearchArea}) {
            if (Exists(area->state->frame)) PaintVisibleTree(area->state->frame);
            if (Exists(area->state->page)) PaintVisibleTree(area->state->page);
        }
        if (Exists(searching_window())) PaintVisibleTree(searching_window());
        if (Exists(faceresult_window())) PaintVisibleTree(faceresult_window());
        RECT rc{};
        GetWindowRect(w, &rc);
        if (IsControl(w)) {
            int x = rc.left, y = rc.top;
            ClientToScreen(GetParent(w), &x, &y);
            rc = RECT{x, y, x + (rc.right - rc.left), y + (rc.bottom - rc.top)};
        }
        char line[96];
        snprintf(line, sizeof line, "%s %d %d", what, (rc.left + rc.right) / 2,
                 (rc.top + rc.bottom) / 2);
        xvfb_test::ReportToParent(line);
    }
    // The box over the frame or its page, when one is open.
    static HWND OpenBox() {
        const HWND active = GetActiveWindow();
        if (!Exists(active) || !IsDialog(active) || active == searching_window()) return 0;
        for (const menu_area* area : {&kExportArea, &kVcaSearchArea})
            if (active == area->state->frame) return 0;
        return active;
    }
    // A step that runs once pred holds: until then it puts itself back in
    // front, so it is looked at again from whatever loop runs (the searching
    // window's too).
    static void When(const std::function<bool()>& pred, const std::function<void()>& then) {
        Steps().push_front([pred, then] {
            if (!pred()) {
                When(pred, then);
                return;
            }
            then();
        });
    }
};

// Run only as the child of the test below.
TEST_F(SearchWalkTest, ChildWalks) {
    if (!getenv(kChildMark)) GTEST_SKIP() << "started by SearchWalkXvfb.EventSearchAndCalculate";
    Use(Recorder{.analog = 4, .ip = 8});
    LogIn(kAdmin);
    set_statistics_source(&kCountedStore);
    xvfb_test::ReportToParent("ready");
    // The export frame: the Event entry, Search, then Cancel.
    Steps().push_back([] { ReportCentre("event", Button(kExportArea, kEventEntry)); });
    Steps().push_back([] {
        When(
            [] {
                return hosted_page_of(exportmenu_state.page) &&
                       hosted_page_of(exportmenu_state.page)->entry == kEventEntry;
            },
            [] {
                const HWND tab = search_page_tab(exportmenu_state.page);
                ReportCentre("search", GetDlgItem(tab, kEventSearchRunId));
                When([] { return OpenBox() != 0; },
                     [] {
                         ReportCentre("ok", GetDlgItem(OpenBox(), MSGBOX_RESULT_OK));
                         When([] { return !OpenBox() && !Exists(searching_window()); },
                              [] {
                                  char line[64];
                                  snprintf(line, sizeof line, "searched %d %d",
                                           search_kind_of(MainDisplayIndex),
                                           event_search_condition().kind);
                                  xvfb_test::ReportToParent(line);
                                  SendMessage(exportmenu_state.frame, WMSG_CLOSE, 0, 0);
                              });
                     });
            });
    });
    EXPECT_EQ(OpenFrame(kExportArea, 0), 0);
    // People counting: Calculate.
    Steps().push_back([] {
        const HWND tab = search_page_tab(vcasearchmenu_state.page);
        ReportCentre("calculate", GetDlgItem(tab, kTrafficCalculateId));
        // The first point of the empty chart: over the first hour's label,
        // on the baseline.
        const ControlResource* chart = layout_record("traffic", "traffic_rect");
        RECT label{};
        GetWindowRect(GetDlgItem(tab, kTrafficXLabelId), &label);
        int x = (label.left + label.right) / 2, y = chart ? chart->y + chart->h : 0;
        ClientToScreen(tab, &x, &y);
        char line[64];
        snprintf(line, sizeof line, "point %d %d", x, y);
        xvfb_test::ReportToParent(line);
        // The failed read says so in a box, as Export's does.
        When([] { return g_reads > 0 && OpenBox() != 0; },
             [] {
                 ReportCentre("told", GetDlgItem(OpenBox(), MSGBOX_RESULT_OK));
                 When([] { return !OpenBox(); },
                      [] {
                          xvfb_test::ReportToParent("calculated");
                          SendMessage(vcasearchmenu_state.frame, WMSG_CLOSE, 0, 0);
                      });
             });
    });
    EXPECT_EQ(OpenFrame(kVcaSearchArea, kTrafficEntry), 0);
    set_statistics_source(nullptr);
    xvfb_test::ReportToParent("done");
    ov_test::WaitToBeEnded(xvfb_test::kChildLifeBound);
}

// Run only as the child of FaceSearchToItsResults below.
TEST_F(SearchWalkTest, ChildWalksToFaceResults) {
    if (!getenv(kFaceChildMark)) GTEST_SKIP() << "started by SearchWalkXvfb.FaceSearchToItsResults";
    Use(Recorder{.analog = 4, .ip = 4});
    LogIn(kAdmin);
    set_face_result_source(&kFaces);
    xvfb_test::ReportToParent("ready");
    // The test's recorder: the search finds the test's results, and the
    // picture worker runs.
    search_state_of(MainDisplayIndex).event_count = kFaceResults;
    set_search_task_runner(&kFinds);
    Steps().push_back([] {
        const HWND tab = search_page_tab(vcasearchmenu_state.page);
        ReportCentre("search", GetDlgItem(tab, kVcaFaceSearchId));
        When(
            [] {
                return Exists(faceresult_window()) && faceresult_show_thread_state() == 2 &&
                       faceresult_shared().slots[kFaceResults - 1].state == 1;
            },
            [] {
                const HWND graph = faceresult_shared().graph;
                ReportCentre("cell", GetDlgItem(graph, kFacePictureBase + kClickedCell));
                When([] { return faceresult_shared().sel[0] == kClickedCell; },
                     [] {
                         ReportCentre("close",
                                      GetDlgItem(faceresult_shared().graph, kResultCancelId));
                         When([] { return !Exists(faceresult_window()); },
                              [] {
                                  xvfb_test::ReportToParent("closed");
                                  SendMessage(vcasearchmenu_state.frame, WMSG_CLOSE, 0, 0);
                              });
                     });
            });
    });
    EXPECT_EQ(OpenFrame(kVcaSearchArea, kFaceEntry), 0);
    set_search_task_runner(nullptr);
    set_face_result_source(nullptr);
    search_state_of(MainDisplayIndex).event_count = 0;
    xvfb_test::ReportToParent("done");
    ov_test::WaitToBeEnded(xvfb_test::kChildLifeBound);
}

// The next line of the child that starts with word, "" when none came in time.
std::string LineStarting(int fd, const std::string& word, std::vector<std::string>* seen) {
    for (std::string line = xvfb_test::ReadLine(fd, 30000); !line.empty();
         line = xvfb_test::ReadLine(fd, 30000)) {
        if (seen) seen->push_back(line);
        if (line.rfind(word, 0) == 0) return line;
    }
    return "";
}

// Clicks the host window id at the point of the child's line "<what> x y".
void ClickAt(const std::string& display, const std::string& id, const std::string& line,
             const char* what) {
    int x = 0, y = 0;
    const std::string format = std::string(what) + " %d %d";
    ASSERT_EQ(sscanf(line.c_str(), format.c_str(), &x, &y), 2) << what << " never came";
    const std::string command = "DISPLAY=" + display + " xdotool mousemove --window " + id + " " +
                                std::to_string(x) + " " + std::to_string(y) + " click 1";
    ASSERT_EQ(system(command.c_str()), 0);
}

TEST(SearchWalkXvfb, EventSearchAndCalculate) {
    using namespace xvfb_test;
    if (getenv(kChildMark)) GTEST_SKIP();
    for (const char* tool : {"Xvfb", "xdotool", "xwd"})
        if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed";
    Child server;
    const std::string display = StartXvfb(&server);
    ASSERT_FALSE(display.empty()) << "Xvfb did not report its display";
    Child app;
    ASSERT_TRUE(StartChildOf("SearchWalkTest.ChildWalks", display, kChildMark, &app));
    const std::string id = HostWindowId(display);
    ASSERT_FALSE(id.empty()) << "no window titled VorGUI";
    const auto click = [&](const std::string& line, const char* what) {
        ClickAt(display, id, line, what);
    };
    const auto shoot = [&](const char* name) {
        Screenshot shot;
        EXPECT_TRUE(ShootWindow(display, id, testing::TempDir() + name + ".xwd", &shot));
        ov_test::RgbImage image(shot.width, shot.height);
        image.pixels = shot.rgb;
        ov_test::WriteFileBytes(ov_test::ArtifactDir("screens") + "/" + name + ".png",
                                ov_test::Png(image));
        return shot;
    };
    click(LineStarting(app.out, "event", nullptr), "event");
    click(LineStarting(app.out, "search", nullptr), "search");
    const std::string ok = LineStarting(app.out, "ok", nullptr);
    shoot("walk_search_refused");
    click(ok, "ok");
    EXPECT_EQ(LineStarting(app.out, "searched", nullptr), "searched 5 4099");
    const std::string calculate = LineStarting(app.out, "calculate", nullptr);
    const std::string point = LineStarting(app.out, "point", nullptr);
    const Screenshot traffic = shoot("walk_traffic");
    // The empty chart shows its points on the baseline (the exit series,
    // yellow, drawn over the enter one).
    int px = 0, py = 0;
    ASSERT_EQ(sscanf(point.c_str(), "point %d %d", &px, &py), 2) << "no point came";
    ASSERT_TRUE(px >= 0 && py >= 0 && px < traffic.width && py < traffic.height);
    EXPECT_EQ(traffic.rgb[static_cast<size_t>(py) * traffic.width + px], 0xFFFF00u);
    click(calculate, "calculate");
    std::vector<std::string> seen;
    const std::string told = LineStarting(app.out, "told", &seen);
    shoot("walk_calculate_failed");
    click(told, "told");
    EXPECT_FALSE(LineStarting(app.out, "calculated", &seen).empty());
    EXPECT_NE(std::find(seen.begin(), seen.end(), "stor_read_pfs_info failed!"), seen.end());
    EXPECT_FALSE(LineStarting(app.out, "done", nullptr).empty());
}

TEST(SearchWalkXvfb, FaceSearchToItsResults) {
    using namespace xvfb_test;
    if (getenv(kFaceChildMark) || getenv(kChildMark)) GTEST_SKIP();
    for (const char* tool : {"Xvfb", "xdotool", "xwd"})
        if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed";
    Child server;
    const std::string display = StartXvfb(&server);
    ASSERT_FALSE(display.empty()) << "Xvfb did not report its display";
    Child app;
    ASSERT_TRUE(
        StartChildOf("SearchWalkTest.ChildWalksToFaceResults", display, kFaceChildMark, &app));
    const std::string id = HostWindowId(display);
    ASSERT_FALSE(id.empty()) << "no window titled VorGUI";
    const auto click = [&](const std::string& line, const char* what) {
        ClickAt(display, id, line, what);
    };
    click(LineStarting(app.out, "search", nullptr), "search");
    const std::string cell = LineStarting(app.out, "cell", nullptr);
    click(cell, "cell");
    const std::string close = LineStarting(app.out, "close", nullptr);
    Screenshot shot;
    ASSERT_TRUE(ShootWindow(display, id, testing::TempDir() + "walk_faceresult.xwd", &shot));
    ov_test::RgbImage image(shot.width, shot.height);
    image.pixels = shot.rgb;
    ov_test::WriteFileBytes(ov_test::ArtifactDir("screens") + "/walk_faceresult.png",
                            ov_test::Png(image));
    // The clicked cell shows its result's picture (looked at beside the
    // pointer, which rests on the cell's centre).
    int x = 0, y = 0;
    ASSERT_EQ(sscanf(cell.c_str(), "cell %d %d", &x, &y), 2);
    x -= kBesidePointer;
    y += kBesidePointer;
    ASSERT_TRUE(x >= 0 && y >= 0 && x < shot.width && y < shot.height);
    EXPECT_EQ(shot.rgb[static_cast<size_t>(y) * shot.width + x], kFaceColour);
    click(close, "close");
    EXPECT_FALSE(LineStarting(app.out, "closed", nullptr).empty());
    EXPECT_FALSE(LineStarting(app.out, "done", nullptr).empty());
}

} // namespace
} // namespace frames_test
