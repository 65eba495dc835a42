// The searching window and its worker: with the recorder's task creation
// (nothing starts) the search fails at once with its box;
// with a worker started by the test it ends with the worker's result, a
// Cancel during the search waits for the worker without blocking, and the
// global flags the search holds come back.
#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "app/common/captions.h"
#include "app/common/selection_state.h"
#include "app/core/live_view.h"
#include "app/core/playback_hooks.h"
#include "app/playback/playback_state.h"
#include "app/playback/smart_area.h"
#include "app/playback/smart_play.h"
#include "app/search/record_files.h"
#include "app/search/search.h"
#include "app/search/search_tasks.h"
#include "app/search/searching_window.h"
#include "app/search/searchresult_window.h"
#include "base/seam.h"
#include "sim/device.h"
#include "support/box_reader.h"
#include "support/dialogs_fixture.h"
#include "tests/app_search/test_files.h"
#include "tests/app_search/test_threads.h"

namespace dialogs_test {
namespace {

using search_test::kThreads;

using search_test::Files;
using search_test::kTestFiles;

class SearchingTest : public DialogsTest {
  protected:
    void SetUp() override {
        DialogsTest::SetUp();
        ResetSeamCalls();
        search_kind_of(MainDisplayIndex) = kSearchKindRecordFiles;
        search_state_of(MainDisplayIndex).file_count = 0;
        Files().wait = false;
        Files().searching = false;
    }
    void TearDown() override {
        set_search_task_runner(nullptr);
        set_record_file_source(nullptr);
        search_kind_of(MainDisplayIndex) = 0;
        DialogsTest::TearDown();
    }
    // Runs the window and then its outcome; what a box said ("" none). The
    // result windows that opened are counted in results_ and closed.
    std::string SearchAndFinish() {
        EXPECT_EQ(searching_create(host_), 0);
        EXPECT_EQ(searching_window(), HWND_INVALID);
        std::string shown;
        results_ = 0;
        for (int i = 0; i < 3; ++i)
            Steps().push_back([&] {
                if (IsWindow(searchresult_window())) {
                    ++results_;
                    SendMessage(searchresult_window(), WMSG_CLOSE, 0, 0);
                    return;
                }
                const std::string text = search_test::ReadAndCloseBox();
                if (!text.empty()) shown = text;
            });
        PostNextStep(host_);
        searching_finish(MainDisplayIndex, host_);
        Pump();
        Steps().clear();
        return shown;
    }
    int results_ = 0;
    static void ExpectFlagsFree() {
        EXPECT_EQ(GetMsgBoxState(), 0);
        EXPECT_EQ(OutputSwitchAllowed.load(), 1);
        EXPECT_EQ(DisplayReadyFlag.load(), 1);
        EXPECT_EQ(get_idle_close_flag(MainDisplayIndex), 1);
    }
};

// The recorder refuses to start the worker: the search, whatever its kind,
// fails at once with the box that says so (a window still waiting after its
// start is cancelled), opens no result window and leaves the flags free.
TEST_F(SearchingTest, ASearchTheRecorderCannotStartFailsAtOnce) {
    const char* refused = find_caption("searching", "searching_err_start");
    ASSERT_NE(refused, nullptr);
    for (const int kind : {kSearchKindRecordFiles, kSearchKindBehaviour, kSearchKindPictures}) {
        SCOPED_TRACE(kind);
        search_kind_of(MainDisplayIndex) = kind;
        bool waited = false;
        Steps().push_back([] {});
        Steps().push_back([&] {
            if (!IsWindow(searching_window())) return;
            waited = true;
            SendMessage(searching_window(), WMSG_COMMAND, kSearchingCancelId, 0);
        });
        PostNextStep(host_);
        EXPECT_EQ(SearchAndFinish(), refused);
        EXPECT_FALSE(waited) << "the window waited for a search that never started";
        EXPECT_EQ(searching_outcome().code, kSearchNotStarted);
        EXPECT_EQ(results_, 0);
        ExpectFlagsFree();
    }
}

TEST_F(SearchingTest, AWorkerEndsTheWindowWithItsResult) {
    set_search_task_runner(&kThreads);
    set_record_file_source(&kTestFiles);
    struct Case {
        const char* name;
        int code, count;
        std::string box;
        int resultWindows;
        int fileCount;
    } const cases[] = {
        {"files found", kSearchFound, 250, "", 1, 250},
        {"no files", kSearchNothingFound, 0, "No matching file found.", 0, 0},
        {"overflow", kSearchErrOverflow, 4000, "4000 results found; only the first 4000 are shown.",
         1, 4000},
        {"the recorder's empty reply", kSearchFailed, 0, "Unknown Type Value", 0, 0},
        {"no channel", kSearchErrNoChannel, 0, "No channel selected.", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetSeamCalls();
        search_state_of(MainDisplayIndex).file_count = 0;
        current_search_condition().record_type = 6;
        Files().code = c.code;
        Files().count = c.count;
        const std::string box = SearchAndFinish();
        EXPECT_EQ(box.rfind(c.box, 0), 0u) << box;
        EXPECT_EQ(searching_outcome().code, c.code);
        EXPECT_EQ(searching_outcome().count, c.count);
        EXPECT_EQ(Files().seenType.load(), 6);
        EXPECT_EQ(results_, c.resultWindows);
        EXPECT_EQ(search_state_of(MainDisplayIndex).file_count, c.fileCount);
        EXPECT_EQ(searching_found_count, c.count);
        ExpectFlagsFree();
    }
}

// What the smart search's recorder was handed, and the hits it counts.
struct SmartReply {
    std::atomic<int> hits{0};
    std::array<uint8_t, kSmartConditionSize> request{};
};
SmartReply& Smart() {
    static SmartReply reply;
    return reply;
}
int CountHits(const uint8_t* request, size_t size, const std::atomic<int>&) {
    std::memcpy(Smart().request.data(), request, std::min(size, Smart().request.size()));
    return Smart().hits.load();
}
constexpr smart_search_source kSmartHits{CountHits};

int32_t WordAt(const uint8_t* bytes, size_t offset) {
    int32_t v = 0;
    std::memcpy(&v, bytes + offset, sizeof v);
    return v;
}

// The playback screen's smart search hands the recorder its condition with
// the smart-play seconds before and after a hit and the limit 99 (a rule
// figure only), and the hits it counts become the screen's; its empty
// reply ends in the unknown-code box. The picture search asks the
// recorder's picture search, which has no channel to search.
TEST_F(SearchingTest, TheSmartAndPictureSearchesAskTheRecorder) {
    set_search_task_runner(&kThreads);
    set_smart_search_source(&kSmartHits);
    smart_play_values().prev = 15;
    smart_play_values().delay = 25;
    struct Case {
        const char* name;
        int kind;
        uint16_t condition;
        int hits;
        std::string box;
        int32_t prev, delay, limit;
    } const cases[] = {
        {"rule figure", kSearchKindSmart, kSmartKindRule, 5, "Unknown Type Value", 15, 25, 99},
        {"grid", kSearchKindSmart, kSmartKindGrid, 0, "Unknown Type Value", 0, 0, 0},
        {"side-bar pictures", kSearchKindSidePictures, kSmartKindGrid, 0, "No channel selected.", 0,
         0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        search_kind_of(MainDisplayIndex) = c.kind;
        smart_condition() = {};
        smart_condition().kind = c.condition;
        playback_state_of(MainDisplayIndex).smart_hit_count = 0;
        Smart().request = {};
        Smart().hits = c.hits;
        const std::string box = SearchAndFinish();
        EXPECT_EQ(box.rfind(c.box, 0), 0u) << box;
        const uint8_t* sent = Smart().request.data();
        EXPECT_EQ(WordAt(sent, 296), c.prev);
        EXPECT_EQ(WordAt(sent, 300), c.delay);
        EXPECT_EQ(WordAt(sent, 332), c.limit);
        EXPECT_EQ(playback_state_of(MainDisplayIndex).smart_hit_count, c.hits);
        ExpectFlagsFree();
    }
    set_smart_search_source(nullptr);
    smart_condition() = {};
}

TEST(SearchEventCount, CopiesTheLastFoundCountUnlessNegative) {
    struct Case {
        int found;
        int events; // from 5
    } const cases[] = {{-1, 5}, {0, 0}, {7, 7}, {4000, 4000}};
    for (const Case& c : cases) {
        search_state_of(MainDisplayIndex).event_count = 5;
        searching_found_count = c.found;
        search_set_event_count(MainDisplayIndex);
        EXPECT_EQ(search_state_of(MainDisplayIndex).event_count, c.events) << c.found;
    }
    searching_found_count = 0;
    search_state_of(MainDisplayIndex).event_count = 0;
}

TEST_F(SearchingTest, CancelDuringTheSearchWaitsForTheWorker) {
    set_search_task_runner(&kThreads);
    set_record_file_source(&kTestFiles);
    Files().wait = true;
    bool heldWhileSearching = false;
    bool openAfterCancel = false;
    Steps().push_back([&] {
        // The worker is searching: boxes count as open, no output switch.
        heldWhileSearching = GetMsgBoxState() == 1 && OutputSwitchAllowed == 0 &&
                             get_idle_close_flag(MainDisplayIndex) == 0;
        const HWND window = searching_window();
        SendMessage(window, WMSG_COMMAND, kSearchingCancelId, 0);
        // The window stays until the worker has stopped and reported.
        openAfterCancel = IsWindow(window) && searching_window() == window;
    });
    PostNextStep(host_);
    EXPECT_EQ(SearchAndFinish(), "The search was cancelled.");
    EXPECT_TRUE(heldWhileSearching);
    EXPECT_TRUE(openAfterCancel);
    EXPECT_TRUE(Files().searching);
    EXPECT_EQ(searching_outcome().code, kSearchCancelled);
    EXPECT_EQ(results_, 0);
    ExpectFlagsFree();
}

TEST_F(SearchingTest, ClosingTheOwnerMidSearchStopsAndJoinsTheWorker) {
    set_search_task_runner(&kThreads);
    set_record_file_source(&kTestFiles);
    Files().wait = true;
    // The dialog is destroyed without its close: the worker is told to stop
    // and joined before the job it reads is freed.
    Steps().push_back([] {
        const HWND window = searching_window();
        ASSERT_TRUE(IsWindow(window));
        EndDialog(window, 0);
    });
    PostNextStep(host_);
    EXPECT_EQ(searching_create(host_), 0);
    Pump();
    EXPECT_EQ(searching_window(), HWND_INVALID);
    ExpectFlagsFree();
}

} // namespace
} // namespace dialogs_test
