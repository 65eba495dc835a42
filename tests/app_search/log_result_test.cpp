// The log windows over a log source of the test's own: the result list's
// pages, the go-to box, the keys, the detail dialog's walk and labels, and
// the playback of a log's recording with the record search answered by the
// test.
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/common/app_ids.h"
#include "app/common/dates.h"
#include "app/common/result_paging.h"
#include "app/common/selection_state.h"
#include "app/core/display_state.h"
#include "app/core/playback_hooks.h"
#include "app/core/video_area.h"
#include "app/search/log_result.h"
#include "app/search/log_source.h"
#include "app/search/log_types.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/scrollwnd.h"
#include "ov/ctrl/trackbar.h"
#include "ov/input.h"
#include "ov/keyboard.h"
#include "support/box_script.h"
#include "support/golden.h"
#include "tests/app_search/paint_tree.h"

namespace dialogs_test {
namespace {

// Drives the log list, the detail dialog and the small playback window against a log source,
// record search and playback area that the test supplies. The globals here are both the script and
// the record: tests set the log count, the template log and the queued answers, and the callbacks
// note what was asked of them. LogResultTest installs those callbacks in SetUp and takes them out
// in TearDown. The windows run their own message loops, so a test queues steps first, posts the
// first one and then opens the window; the steps run inside that loop, and one of them has to
// close it. LogDetailTest adds the same scheme for the detail dialog.
int g_logs = 0;
// The template that Read copies; a test sets its fields before opening a window.
log_record g_record{};
// Indexes in the order they were read, which lets tests count how many logs a page change fetched.
std::vector<int> g_read;

int Count() {
    return g_logs;
}
// Every log is the test's record, a second later for each index.
// Logs of every major type, for the pictures.
bool g_vary = false;
// Changes info_kind alone, so it can be combined with g_vary.
bool g_varySecond = false;
// Derives a log from its index alone, so a test can call it again later and get the same record to
// compare with.
int Read(int index, log_record* out) {
    g_read.push_back(index);
    *out = g_record;
    // Distinct times tell neighbouring logs apart even when nothing else varies.
    out->time = g_record.time + static_cast<uint32_t>(index);
    // The different moduli keep the columns from repeating in step. Index 6, for example, gives
    // major 3, minor 80, channel 0 and param_type 1.
    if (g_vary) {
        out->major = 1 + index % 4;
        out->minor = out->major == 1   ? 1 + index % 2
                     : out->major == 2 ? 35
                     : out->major == 3 ? 80 + index % 3
                                       : 161 + index % 2;
        out->channel = index % 3;
        out->param_type = index % 5;
    }
    // Parameters the table lacks are named by the second value: the hard
    // disk's, the record plan's or none.
    if (g_varySecond) out->info_kind = index % 3 == 0 ? 5 : index % 3 == 1 ? 9 : 0;
    return 0;
}
// Ignores the condition and reports g_logs both in the result and as the return value.
int Search(const void*, size_t, sim_log_search_result* result) {
    result->count = g_logs;
    return g_logs;
}
// Field order matters: search, count, then read.
constexpr log_source kLogs{Search, Count, Read};

// The record search's answers in order, and what each search saw.
std::vector<int> g_answers;
// A snapshot of the display's search settings at the moment of one search; of the channel list
// just the first entry is kept.
struct Searched {
    int channels;
    int32_t first;
    int mode;
    int64_t start, end;
    int32_t recordType, fileType;
};
std::vector<Searched> g_searches;
// Stands in for the record search. It copies the settings before answering, because the caller may
// change them for a retry, and takes its answers from the front of g_answers. With the queue empty
// it answers -1.
int Answer(int display) {
    int32_t list[kSearchChannelMax] = {};
    search_get_channels(display, list);
    int64_t start = 0, end = 0;
    search_get_time_range(display, &start, &end);
    const search_state& state = search_state_of(display);
    g_searches.push_back({state.channel_count, list[0], search_get_display_flag(display), start,
                          end, state.record_type, state.file_type});
    if (g_answers.empty()) return -1;
    const int r = g_answers.front();
    g_answers.erase(g_answers.begin());
    return r;
}
// What the log play asked of the playback area: each display's mode and
// the calls of the small window.
int g_modes[kDisplaySlots] = {};
// One recorded call of the playback area. The fields serve different calls: value holds the slot
// for "time" and the percentage for "progress", and wParam holds the pane for "progress".
struct PlayCall {
    std::string what;
    int display;
    HWND window;
    WPARAM wParam;
    int value;
};
std::vector<PlayCall> g_playCalls;
const playback_hooks& Playback() {
    static const playback_hooks table = [] {
        playback_hooks t = kPlaybackStandIn;
        // The display is used as an array index, so a number outside the slots is dropped.
        t.set_mode = [](int display, int mode) {
            if (display >= 0 && display < kDisplaySlots) g_modes[display] = mode;
        };
        t.get_view_state = [](int display, playback_view_state* out) {
            *out = playback_view_state{};
            // Reads back what set_mode stored, so the code under test sees its own mode changes.
            if (display >= 0 && display < kDisplaySlots) out->mode = g_modes[display];
        };
        t.skip = [](int display, HWND window, WPARAM wParam) {
            g_playCalls.push_back({"skip", display, window, wParam, 0});
        };
        t.show_time = [](HWND window, int display, int slot) {
            g_playCalls.push_back({"time", display, window, 0, slot});
        };
        t.set_progress = [](int display, int pane, int percent) {
            // There is no window in this call, hence HWND_INVALID in the record.
            g_playCalls.push_back(
                {"progress", display, HWND_INVALID, static_cast<WPARAM>(pane), percent});
        };
        return t;
    }();
    return table;
}

// The start refuses unless a test sets this to 0.
int g_start_answer = -1;
int g_starts = 0;
// Counts the attempt before answering, so refused starts are counted too.
int Start(int) {
    ++g_starts;
    return g_start_answer;
}

class LogResultTest : public BoxScriptTest {
  protected:
    // The base fixture comes first, then the recorded state is cleared, because these globals
    // outlive a single test.
    void SetUp() override {
        BoxScriptTest::SetUp();
        g_logs = 0;
        g_record = log_record{};
        g_read.clear();
        g_answers.clear();
        g_searches.clear();
        g_start_answer = -1;
        g_starts = 0;
        g_vary = false;
        g_varySecond = false;
        std::fill(std::begin(g_modes), std::end(g_modes), 0);
        g_playCalls.clear();
        // Has to be read before the test's table goes in; afterwards it would return that table
        // and TearDown could not restore the earlier one.
        saved_playback_ = &area_playback();
        set_playback_hooks(&Playback());
        set_log_source(&kLogs);
        set_record_search_answer(Answer);
        set_log_play_start(Start);
    }
    // Passing null takes the test's callbacks out again. The base fixture is torn down last, in
    // the reverse of the order in SetUp.
    void TearDown() override {
        set_log_play_start(nullptr);
        set_play_start_source(nullptr);
        set_record_search_answer(nullptr);
        set_log_source(nullptr);
        set_playback_hooks(saved_playback_);
        // The small window publishes into this global, so it is reset for the next test.
        video_area() = video_area_record{};
        BoxScriptTest::TearDown();
    }
    // Opens the result window and runs the steps inside its loop.
    void Run(std::vector<std::function<void()>> steps) {
        // Steps left over from an earlier run would otherwise be played first.
        Steps().clear();
        for (auto& s : steps)
            Steps().push_back(std::move(s));
        // A closing step goes last so that the window's loop ends. A step may already have closed
        // the window, hence the check.
        Steps().push_back([] {
            if (IsDialog(Active())) SendMessage(Active(), WMSG_CLOSE, 0, 0);
        });
        // Posted before the window exists: logresult_create does not return until its loop ends,
        // so nothing after it could start the steps.
        PostNextStep(host_);
        logresult_create(host_);
        Pump();
        Steps().clear();
    }
    static HWND Active() { return GetActiveWindow(); }
    const playback_hooks* saved_playback_ = nullptr;
    static HWND List() { return GetDlgItem(Active(), kLogListId); }
    static int Rows() {
        return static_cast<int>(SendMessage(List(), LISTVIEW_GET_ITEM_COUNT, 0, 0));
    }
    // Fetches one cell through a record on the stack. SendMessage returns after the list has
    // filled it, so the buffer is still alive.
    static std::string Cell(int row, int column) {
        char text[128] = {};
        ListViewSubItemRecord cell{};
        cell.row = row;
        cell.column = column;
        cell.text = text;
        cell.textLength = sizeof text;
        SendMessage(List(), LISTVIEW_GET_SUBITEM_TEXT, 0, reinterpret_cast<LPARAM>(&cell));
        return text;
    }
    static std::string Text(intptr_t id) {
        char text[256] = {};
        GetDlgItemText(Active(), id, text, sizeof text);
        return text;
    }
    // Sent rather than posted, so the command has been handled when this returns and its effect
    // can be read on the next line.
    static void Command(intptr_t id) { SendMessage(Active(), WMSG_COMMAND, id, 0); }
    static bool Enabled(intptr_t id) { return IsWindowEnabled(GetDlgItem(Active(), id)); }
    // A window painted whole, as a picture.
    static ov_test::RgbImage Capture(HWND window) {
        // Paints first, because the picture is taken from the screen and pending paints would be
        // missing from it.
        logs_test::PaintTree(window);
        RECT rc{};
        GetWindowRect(window, &rc);
        return CaptureScreen(rc);
    }
};

TEST_F(LogResultTest, PagesHoldAHundredLogsNumberedAcrossTheResult) {
    struct Case {
        int logs, pages;
        // The walk covers the listed pages, not the whole result: 4000 logs make 40 pages, but two
        // entries stop on page 2, whose last row is number 200.
        std::vector<int> rows; // rows on pages 1, 2, ... as the next button walks
        const char* lastNumber;
    } const cases[] = {
        {0, 1, {0}, ""},
        {100, 1, {100}, "100"},
        {101, 2, {100, 1}, "101"},
        {4000, 40, {100, 100}, "200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logs);
        g_logs = c.logs;
        std::vector<int> rows;
        std::string last;
        int pages = 0, selected = -1;
        Run({[&] {
            pages = searchresult_get_page_count(kResultKindLogs);
            for (size_t i = 0; i < c.rows.size(); ++i) {
                // Page 1 is already showing, so the next button is pressed from the second entry
                // on.
                if (i > 0) Command(kPageNextId);
                rows.push_back(Rows());
            }
            // An empty result still has one page but no row to read, and last stays empty.
            if (Rows() > 0) last = Cell(Rows() - 1, 0);
            selected = searchresult_get_selected(kResultKindLogs);
        }});
        EXPECT_EQ(pages, c.pages);
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(last, c.lastNumber);
        // The selection is the first log of the page shown.
        EXPECT_EQ(selected, 100 * (static_cast<int>(c.rows.size()) - 1));
    }
}

TEST_F(LogResultTest, RowsShowTheLogsOwnTexts) {
    g_logs = 101;
    g_record.major = 3;
    g_record.channel = 2;
    std::string second;
    Run({[&] {
        // Jumps straight to page 2, where log index 100 is the first row and carries the number
        // 101.
        Command(kPageLastId);
        second = Cell(0, 0);
    }});
    EXPECT_EQ(second, "101");
    // The page of 100 read logs 0..99, the last page log 100 alone.
    ASSERT_EQ(g_read.size(), 101u);
    EXPECT_EQ(g_read.front(), 0);
    EXPECT_EQ(g_read.back(), 100);
}

TEST_F(LogResultTest, EveryRowShowsItsOwnLogsTexts) {
    // Rows of every major, repeated minors and parameters, on a page and a
    // short last page.
    g_logs = 120;
    // Both switches are on, so a text cached under too narrow a key, or carried over from a
    // neighbouring row, would differ from the expected one.
    g_vary = true;
    g_varySecond = true;
    g_record.time = 1446519845;
    std::vector<std::vector<std::string>> shown;
    // Appends the rows of the page on show; run once per page, it leaves shown in log order.
    const auto page = [&] {
        for (int r = 0; r < Rows(); ++r)
            shown.push_back({Cell(r, 0), Cell(r, 1), Cell(r, 2), Cell(r, 3), Cell(r, 4)});
    };
    // The first step reads the 100 rows of page 1, the second moves on and reads the remaining 20.
    Run({page, [&] {
             Command(kPageNextId);
             page();
         }});
    ASSERT_EQ(shown.size(), 120u);
    for (int i = 0; i < 120; ++i) {
        SCOPED_TRACE(i);
        log_record r{};
        // Recreates the log from its index, after the window has closed, and formats it with the
        // text functions called directly.
        Read(i, &r);
        char major[kLogTextSize] = "", time[kLogTextSize] = "", minor[kLogTextSize] = "",
             param[kLogTextSize] = "";
        logsearch_major_text(major, r.major);
        format_date_time(r.time, time, sizeof time);
        logsearch_minor_text(minor, r.major, r.minor);
        // The parameter text is made from the raw record, since it can depend on more than one
        // field.
        logsearch_param_text(param, reinterpret_cast<const uint8_t*>(&r));
        const std::vector<std::string> expected = {std::to_string(i + 1), major, time, minor,
                                                   param};
        EXPECT_EQ(shown[static_cast<size_t>(i)], expected);
    }
}

TEST_F(LogResultTest, GoToRefusesNumbersOutsideThePagesAndIgnoresTheCurrentOne) {
    g_logs = 450; // five pages
    // The cases run in one window, so each starts from the page the last one left. Typing 3 again
    // reads nothing, 5 reads the 50 logs of the last page, and 0 or 6 opens a box and leaves page
    // 5 showing.
    struct Case {
        const char* typed;
        int page;
        bool box;
        size_t reads; // logs read by the change
    } const cases[] = {
        {"3", 3, false, 100}, {"3", 3, false, 0}, {"5", 5, false, 50},
        {"0", 5, true, 0},    {"6", 5, true, 0},  {"1", 1, false, 100},
    };
    struct Seen {
        int page;
        bool box;
        size_t reads;
    };
    std::vector<Seen> seen;
    HWND window = HWND_INVALID;
    size_t before = 0;
    // Remembers the result window while it is active; later a box may be the active one.
    std::vector<std::function<void()>> steps{[&] { window = Active(); }};
    for (const Case& c : cases) {
        // The case is copied into the step, because the step runs long after this loop has moved
        // on.
        steps.push_back([&, c] {
            before = g_read.size();
            SetDlgItemText(window, kPageBoxId, c.typed);
            // Posted, not sent: a refused number opens a box with its own loop, and a sent command
            // would hold this step until that box closed. Posting lets the step return so that the
            // next one can run inside the box.
            PostMessage(window, WMSG_COMMAND, kPageGoId, 0);
        });
        // Runs inside the box's loop when one opened.
        steps.push_back([&] {
            const bool box = Active() != window;
            // Esc closes the box so that the result window's loop carries on with the next number.
            if (box) SendMessage(Active(), WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
            seen.push_back({searchresult_get_page(kResultKindLogs), box, g_read.size() - before});
        });
    }
    Run(steps);
    // A step that never ran would leave seen short, and the loop below indexes both arrays.
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].page, cases[i].page);
        EXPECT_EQ(seen[i].box, cases[i].box);
        EXPECT_EQ(seen[i].reads, cases[i].reads);
    }
}

TEST_F(LogResultTest, PageTextCountsThePagesAndReversesForRightToLeft) {
    g_logs = 250;
    // 250 logs at 100 a page make 3 pages. For languages 31 and 56 the total and the page count
    // trade places in the text.
    struct Case {
        int language;
        const char* text;
    } const cases[] = {
        {0, "Total: 250  Page: 1/3"}, {31, "Total: 3  Page: 1/250"}, {56, "Total: 3  Page: 1/250"}};
    const int language = SystemInfo.language;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        SystemInfo.language = c.language;
        std::string shown;
        Run({[&] { shown = Text(kPageTextId); }});
        // Put back before the check, so the changed language lasts no longer than the window.
        SystemInfo.language = language;
        EXPECT_EQ(shown, c.text);
    }
}

TEST_F(LogResultTest, LogPlaySearchesAroundTheLogOnItsChannel) {
    g_logs = 1;
    g_record.time = 100000;
    const std::string permission = Caption("commons", "permission");
    const std::string noFile = Caption("logresult", "log_play_err_nofile");
    const std::string failed = Caption("playback", "playback_err_fail");
    // The channel is tested before the permission and the permission before the search, so the
    // first two cases reach no search. Answers 0 and 105 both go on to the start, which refuses
    // here and brings the failure box. Answer 106 is retried once, with display flag 3, if the
    // feature bit is set; otherwise it counts as nothing found.
    struct Case {
        const char* name;
        int userSlot; // 0 the administrator, -1 nobody logged in
        int32_t channel;
        std::vector<int> answers;
        bool retryBit;
        int searches;
        int lastMode;
        int starts;
        std::string box;
    } const cases[] = {
        {"no channel: nothing", 0, 0, {0}, false, 0, 0, 0, ""},
        {"no right: no search", -1, 3, {0}, false, 0, 0, 0, permission},
        {"found", 0, 3, {0}, false, 1, 0, 1, failed},
        {"more files than a search holds", 0, 3, {105}, false, 1, 0, 1, failed},
        {"nothing found", 0, 3, {-1}, false, 1, 0, 0, noFile},
        {"106 without the retry bit", 0, 3, {106}, false, 1, 0, 0, noFile},
        {"106 retried with mode 3", 0, 3, {106, 0}, true, 2, 3, 1, failed},
    };
    const int saved = display_state_of(CurrentDisplayIndex).user_slot;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        display_state_of(CurrentDisplayIndex).user_slot = c.userSlot;
        g_record.channel = c.channel;
        // Replaces the queue, so an answer the previous case did not use cannot leak into this
        // one.
        g_answers = c.answers;
        g_searches.clear();
        g_starts = 0;
        // The retry depends on this bit; the rest of the word is cleared.
        custom_.features1 = c.retryBit ? SIM_FEATURE_DRAW_FRAME : 0;
        g_dev_ability = &custom_;
        searchresult_set_selected(kResultKindLogs, 0);
        // As a confirmation box leaves it: only the permission box lowers it.
        SetPowerKeyDownFlag(1);
        // Arranged before the call, because the box opens inside logresult_play_record and has to
        // be answered there.
        Seen* box = Expect(0);
        logresult_play_record(MainDisplayIndex, host_);
        Drain();
        EXPECT_EQ(box->shown ? box->text : "", c.box);
        EXPECT_EQ(GetPowerKeyDownFlag(), c.box == permission ? 0 : 1);
        SetPowerKeyDownFlag(0);
        // Fatal on a mismatch, since the last search is read below.
        ASSERT_EQ(static_cast<int>(g_searches.size()), c.searches);
        EXPECT_EQ(g_starts, c.starts);
        // The start fails for a log's recording: the mode is back at 0.
        EXPECT_EQ(g_modes[MainDisplayIndex], 0);
        if (c.searches == 0) continue;
        // The last search is the one that counts after a retry; it must still carry the same
        // channel, types and times.
        const Searched& s = g_searches.back();
        EXPECT_EQ(s.channels, 1);
        EXPECT_EQ(s.first, c.channel);
        EXPECT_EQ(s.mode, c.lastMode);
        EXPECT_EQ(s.recordType, kSearchAllTypes);
        EXPECT_EQ(s.fileType, kSearchAllTypes);
        // The window runs from one minute before the log to ten minutes after it: 99940 to 100600
        // for a log at 100000.
        EXPECT_EQ(s.start, 100000 - 60);
        EXPECT_EQ(s.end, 100000 + 600);
    }
    display_state_of(CurrentDisplayIndex).user_slot = saved;
}

// The small window's own start, by the display's playback mode: 12 and 13
// ask the recorder's record first and stop at a refusal; neither they nor
// the log's 14 or 18 have a start, every other mode has nothing to start.
TEST_F(LogResultTest, ThePlayStartAsksByTheModeAndStartsNothingItCannot) {
    // For 12 and 13 the result is -1 whichever way the record question is answered; the asked
    // column shows which of the two questions was put.
    struct Case {
        int mode;
        int timeAnswer, eventAnswer;
        const char* asked; // "t" the play-time record, "e" the event-result one
        int start;
    } const cases[] = {
        {0, 0, 0, "", 0},    {9, 0, 0, "", 0},     {12, 0, 0, "t", -1}, {12, -1, 0, "t", -1},
        {13, 0, 0, "e", -1}, {13, 0, -1, "e", -1}, {14, 0, 0, "", -1},  {18, 0, 0, "", -1},
    };
    // Static, so that the lambdas below can use them without a capture; a lambda with a capture
    // does not convert to a plain function pointer.
    static std::string asked;
    static int timeAnswer = 0, eventAnswer = 0;
    static constexpr play_start_source kTestStart{
        [](void* record) {
            // A question mark would show that the start passed no record to fill.
            asked += record ? "t" : "?";
            return timeAnswer;
        },
        [](void* record) {
            asked += record ? "e" : "?";
            return eventAnswer;
        },
    };
    set_play_start_source(&kTestStart);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Cleared per case, otherwise the letters of earlier cases would pile up.
        asked.clear();
        timeAnswer = c.timeAnswer;
        eventAnswer = c.eventAnswer;
        g_modes[MainDisplayIndex] = c.mode;
        EXPECT_EQ(play_small_start(MainDisplayIndex), c.start);
        EXPECT_EQ(asked, c.asked);
    }
    // The recorder's own answers: a play-time record but no event result.
    set_play_start_source(nullptr);
    for (const int mode : {kPlaybackModeTimeInfo, kPlaybackModeEventInfo}) {
        g_modes[MainDisplayIndex] = mode;
        EXPECT_EQ(play_small_start(MainDisplayIndex), -1);
    }
}

// Without a test's start the log play meets the recorder's: the failure
// box, the mode back at 0 and no window.
TEST_F(LogResultTest, TheRecordersStartRefusesALogsRecording) {
    const int saved = display_state_of(CurrentDisplayIndex).user_slot;
    display_state_of(CurrentDisplayIndex).user_slot = 0;
    // Removes the refusing start that SetUp installed, so the recorder's own is reached.
    set_log_play_start(nullptr);
    g_logs = 1;
    g_record.channel = 2;
    // The search has to succeed, otherwise the box would report a missing file and the start would
    // not be tried.
    g_answers = {0};
    searchresult_set_selected(kResultKindLogs, 0);
    Seen* box = Expect(0);
    logresult_play_record(MainDisplayIndex, host_);
    Drain();
    display_state_of(CurrentDisplayIndex).user_slot = saved;
    EXPECT_EQ(box->shown ? box->text : "", Caption("playback", "playback_err_fail"));
    EXPECT_EQ(g_modes[MainDisplayIndex], 0);
    // A preview mode of 0 after the call shows that no small window was left behind.
    EXPECT_EQ(get_preview_mode(MainDisplayIndex), 0);
}

TEST_F(LogResultTest, TheSmallWindowPlaysUntilEscAndSwallowsOtherKeys) {
    const int saved = display_state_of(CurrentDisplayIndex).user_slot;
    display_state_of(CurrentDisplayIndex).user_slot = 0;
    g_logs = 1;
    g_record.channel = 1;
    g_answers = {0};
    // The start now succeeds, which is what lets the small window open.
    g_start_answer = 0;
    searchresult_set_selected(kResultKindLogs, 0);
    int mode = -1;
    bool openAfterKey = false;
    Steps().clear();
    // Runs inside the small window's loop. The playback key must leave the window open, and then
    // Esc closes it so that the play call can return.
    Steps().push_back([&] {
        const HWND small = GetActiveWindow();
        // Read while the window is up, because the mode is back at 0 once it closes.
        mode = get_preview_mode(MainDisplayIndex);
        SendMessage(small, WMSG_KEY_DOWN, SCANCODE_NVR_PLAYBACK, 0);
        openAfterKey = IsDialog(small) == 1;
        SendMessage(small, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
    });
    PostNextStep(host_);
    logresult_play_record(MainDisplayIndex, host_);
    Pump();
    Steps().clear();
    display_state_of(CurrentDisplayIndex).user_slot = saved;
    EXPECT_EQ(g_starts, 1);
    EXPECT_EQ(mode, 9);
    EXPECT_TRUE(openAfterKey);
    EXPECT_EQ(get_preview_mode(MainDisplayIndex), 0);
    // After a successful start the playback mode stays at the log mode; a failed start puts it
    // back to 0.
    EXPECT_EQ(g_modes[MainDisplayIndex], kPlaybackModeLog);
}

// The small window's progress bar seeks through the playback area, the
// play time comes back to it, its first pane starts at 0, and it publishes
// its (empty) video area: the live view that keeps the area itself keeps
// its owner.
TEST_F(LogResultTest, TheSmallWindowSeeksShowsTimeAndPublishesItsVideoArea) {
    const int saved = display_state_of(CurrentDisplayIndex).user_slot;
    display_state_of(CurrentDisplayIndex).user_slot = 0;
    g_logs = 1;
    g_record.channel = 1;
    g_start_answer = 0;
    g_dev_ability = &custom_;
    // An arbitrary owner that is easy to recognise if it survives.
    constexpr int kOwner = 7;
    struct Case {
        uint32_t features3;
        // Without the feature the window publishes -1 as the owner; with it the 7 set beforehand
        // must remain.
        int owner;
    } const cases[] = {{0, -1}, {kFeatureOwnVideoArea, kOwner}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.features3);
        custom_.features3 = c.features3;
        g_answers = {0};
        // The calls are checked by index, so each case needs an empty list.
        g_playCalls.clear();
        // Starts the area with known values, so the check tells a kept owner from a published one.
        video_area() = video_area_record{kOwner, 0, 0, 0, 0, 1};
        searchresult_set_selected(kResultKindLogs, 0);
        HWND small = HWND_INVALID;
        Steps().clear();
        Steps().push_back([&] {
            small = GetActiveWindow();
            // Forces the paint now instead of leaving it to the loop, so the messages below meet a
            // painted window.
            InvalidateRect(small, nullptr, TRUE);
            UpdateWindow(small, TRUE);
            const HWND bar = GetDlgItem(small, 4608);
            SendMessage(small, WMSG_COMMAND, MAKEWPARAM(4608, TRACKBAR_NOTE_DRAGGED),
                        static_cast<LPARAM>(bar));
            // A drag reported by the other control, 4609, must not seek: three calls are expected
            // in total and just one of them is a skip.
            SendMessage(small, WMSG_COMMAND, MAKEWPARAM(4609, TRACKBAR_NOTE_DRAGGED), 0);
            SendMessage(small, kMsgShowTime, MainDisplayIndex, 1);
            SendMessage(small, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
        });
        PostNextStep(host_);
        logresult_play_record(MainDisplayIndex, host_);
        Pump();
        Steps().clear();
        // One progress, one skip and one time call; fatal because the entries are read by index.
        ASSERT_EQ(g_playCalls.size(), 3u);
        EXPECT_EQ(g_playCalls[0].what, "progress");
        EXPECT_EQ(g_playCalls[0].display, MainDisplayIndex);
        // The pane number is kept in wParam here, so this says pane 1 was set to 0 percent.
        EXPECT_EQ(g_playCalls[0].wParam, 1u);
        EXPECT_EQ(g_playCalls[0].value, 0);
        EXPECT_EQ(g_playCalls[1].what, "skip");
        EXPECT_EQ(g_playCalls[1].window, small);
        EXPECT_EQ(g_playCalls[1].wParam, MAKEWPARAM(4608, TRACKBAR_NOTE_DRAGGED));
        EXPECT_EQ(g_playCalls[2].what, "time");
        EXPECT_EQ(g_playCalls[2].display, MainDisplayIndex);
        EXPECT_EQ(g_playCalls[2].value, 1);
        int x = 0, y = 0;
        // The origin is asked for rather than written as numbers, so the check follows the layout.
        // Position is published in both cases, whatever happens to the owner.
        play_small_video_origin(MainDisplayIndex, &x, &y);
        EXPECT_EQ(video_area().owner, c.owner);
        EXPECT_EQ(video_area().x, x);
        EXPECT_EQ(video_area().y, y);
        EXPECT_EQ(video_area().width, 0);
        EXPECT_EQ(video_area().height, 0);
    }
    display_state_of(CurrentDisplayIndex).user_slot = saved;
    EXPECT_EQ(g_modes[MainDisplayIndex], kPlaybackModeLog);
}

// ---- The detail dialog.

class LogDetailTest : public LogResultTest {
  protected:
    // Opens the detail of log index and runs the steps inside it.
    void Detail(int index, std::vector<std::function<void()>> steps) {
        // The dialog opens on the selected log, so the selection has to be set before it is
        // created.
        searchresult_set_selected(kResultKindLogs, index);
        Steps().clear();
        for (auto& step : steps)
            Steps().push_back(std::move(step));
        Steps().push_back([] {
            if (IsDialog(Active())) SendMessage(Active(), WMSG_CLOSE, 0, 0);
        });
        PostNextStep(host_);
        logdetail_create(host_);
        Pump();
        Steps().clear();
    }
    // Sums up both buttons in two characters: "-N" is the first of several logs, "P-" the last and
    // "--" a single one.
    static std::string Buttons() {
        return std::string(Enabled(kLogDetailPreviousId) ? "P" : "-") +
               (Enabled(kLogDetailNextId) ? "N" : "-");
    }
    static bool Shown(intptr_t id) { return IsWindowVisible(GetDlgItem(Active(), id)); }
};

TEST_F(LogDetailTest, PreviousAndNextFollowThePosition) {
    g_logs = 5;
    g_record.time = 3600;
    std::vector<std::string> states, times;
    Detail(0, {[&] {
               // Records the state before the first press as well, so five logs give five states
               // and five times.
               for (int i = 0; i < 5; ++i) {
                   if (i > 0) Command(kLogDetailNextId);
                   states.push_back(Buttons());
                   times.push_back(Text(kLogDetailTimeId));
               }
               Command(kLogDetailNextId); // at the last log: nothing
               states.push_back(Buttons());
               Command(kLogDetailPreviousId);
               states.push_back(Buttons());
           }});
    EXPECT_EQ(states, (std::vector<std::string>{"-N", "PN", "PN", "PN", "P-", "P-", "PN"}));
    // Counted from 1: Next at the fifth log changes nothing, then Previous leads to the fourth.
    EXPECT_EQ(logdetail_position(), 4);
    // Each position reads its own log.
    ASSERT_EQ(times.size(), 5u);
    EXPECT_NE(times[0], times[4]);
    // 3600 seconds show as 01:00:00, and Read adds the index, so the fifth log shows four seconds
    // more.
    EXPECT_NE(times[0].find("01:00:00"), std::string::npos);
    EXPECT_NE(times[4].find("01:00:04"), std::string::npos);

    g_logs = 1;
    std::string one;
    Detail(0, {[&] { one = Buttons(); }});
    EXPECT_EQ(one, "--");
}

TEST_F(LogDetailTest, DiskInformationLogsSwitchTheLabelsAndShowTheSmartList) {
    g_logs = 1;
    // Kinds 19 and 50 turn the user, host and parameter labels into disk ones; 18, right beside
    // 19, pins the edge.
    struct Case {
        int32_t kind;
        const char* user;
        const char* host;
        const char* param;
        bool smart;
    } const cases[] = {
        {19, "Serial No.", "Firmware", "Model", true},
        {50, "Serial No.", "Firmware", "Model", true},
        {18, "Local User", "Host IP Address", "Parameter Type", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        g_record.info_kind = c.kind;
        std::string user, host, param, hostValue;
        bool smart = false, scroll = false;
        Detail(0, {[&] {
                   // A label's id is its value's id plus a fixed offset.
                   user = Text(kLogDetailUserId + kLogDetailLabelOffset);
                   host = Text(kLogDetailHostId + kLogDetailLabelOffset);
                   param = Text(kLogDetailParamId + kLogDetailLabelOffset);
                   hostValue = Text(kLogDetailHostId);
                   smart = Shown(kLogDetailSmartListId);
                   scroll = Shown(kLogDetailScrollId);
               }});
        EXPECT_EQ(user, c.user);
        EXPECT_EQ(host, c.host);
        EXPECT_EQ(param, c.param);
        EXPECT_EQ(smart, c.smart);
        // The smart list and the scrolled description exclude each other.
        EXPECT_EQ(scroll, !c.smart);
        // The template log has no host, which normally shows as N/A; the disk layout leaves the
        // field empty instead.
        EXPECT_EQ(hostValue, c.smart ? "" : "N/A");
    }
}

TEST_F(LogDetailTest, TheDescriptionTakesTheFirstMatchingHeightFactor) {
    g_logs = 1;
    const int base = 30; // the "logtext" height
    // The factor comes from the first field that matches: the parameter, then the minor, then the
    // kind. With 4, 165 and 25 the parameter gives 6; without it the minor gives 2; without both
    // the kind gives 10. If nothing matches it is 1, and a log without a description gets 1
    // whatever its other fields say.
    struct Case {
        int32_t flag, param, minor, kind;
        int factor;
    } const cases[] = {
        {1, 4, 165, 25, 6},        {1, 0, 165, 25, 2},       {1, 0, 0, 25, 10},
        {1, 0, 0, 0x3000000A, 10}, {1, 0, 36, 0, 2},         {1, 2, 0, 0, 2},
        {1, 8, 0, 0, 4},           {1, 0, 0, 106, 2},        {1, 0, 0, 0x31000010, 6},
        {1, 0, 0, 135, 6},         {1, 0, 0, 0x32000003, 2}, {1, 0, 0, 7, 1},
        {0, 4, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.param) + "/" + std::to_string(c.minor) + "/" +
                     std::to_string(c.kind));
        // Starts from an empty record, so no field of the previous case can match first.
        g_record = log_record{};
        g_record.major = 3;
        g_record.has_description = c.flag;
        g_record.param_type = c.param;
        g_record.minor = c.minor;
        g_record.info_kind = c.kind;
        snprintf(g_record.description, sizeof g_record.description, "Disk 1 was formatted.");
        int height = 0;
        std::string text;
        Detail(0, {[&] {
                   const HWND scroll = GetDlgItem(Active(), kLogDetailScrollId);
                   // The text sits in a control inside the scroll window, and it is this inner
                   // control whose height grows.
                   const auto body =
                       static_cast<HWND>(SendMessage(scroll, SCROLLWND_GET_CONTROL, 0, 0));
                   RECT rc{};
                   GetWindowRect(body, &rc);
                   height = rc.bottom - rc.top;
                   const char* caption = GetWindowCaption(body);
                   // A null caption cannot be put into a string, so it is turned into an empty
                   // one.
                   text = caption ? caption : "";
               }});
        // Factor 6, for example, gives 30 * 6 = 180.
        EXPECT_EQ(height, base * c.factor);
        EXPECT_EQ(text, c.flag ? "Disk 1 was formatted." : "N/A");
    }
}

// ---- How the windows look.

struct Shot {
    int language;
    const char* suffix;
};
constexpr Shot kShots[] = {{1, "en"}, {2, "zh"}};

TEST_F(LogResultTest, TheResultWindowLooksLikeARecorderWindowInBothLanguages) {
    for (const Shot& shot : kShots) {
        SCOPED_TRACE(shot.suffix);
        RestartIn(shot.language);
        g_logs = 250;
        g_vary = true;
        // A fixed time keeps the picture the same from run to run.
        g_record.time = 1773568800;
        ov_test::RgbImage image;
        // Taken inside a step, because the window is gone once Run returns.
        Run({[&] { image = Capture(Active()); }});
        ov_test::ExpectMatchesGolden(std::string("logresult_") + shot.suffix, image);
    }
}

TEST_F(LogDetailTest, BothDetailLayoutsLookLikeARecorderDialogInBothLanguages) {
    // Kind 0 shows the ordinary layout and 19 the disk one with the smart list.
    struct Layout {
        int32_t kind;
        const char* name;
    } const layouts[] = {{0, "logdetail"}, {19, "logdetail_disk"}};
    for (const Shot& shot : kShots) {
        RestartIn(shot.language);
        for (const Layout& l : layouts) {
            SCOPED_TRACE(std::string(l.name) + shot.suffix);
            g_logs = 5;
            g_record = log_record{};
            g_record.time = 1773568800;
            g_record.major = 3;
            g_record.minor = 92;
            g_record.disk = 1;
            g_record.info_kind = l.kind;
            snprintf(g_record.local_user, sizeof g_record.local_user, "admin");
            g_record.has_description = 1;
            snprintf(g_record.description, sizeof g_record.description, "Disk 1 was formatted.");
            ov_test::RgbImage image;
            // The middle of five logs, so the picture has both walk buttons enabled.
            Detail(2, {[&] { image = Capture(Active()); }});
            ov_test::ExpectMatchesGolden(std::string(l.name) + "_" + shot.suffix, image);
        }
    }
}

TEST_F(LogResultTest, TheSmallPlaybackWindowLooksLikeARecorderWindowInBothLanguages) {
    for (const Shot& shot : kShots) {
        SCOPED_TRACE(shot.suffix);
        RestartIn(shot.language);
        const int saved = display_state_of(CurrentDisplayIndex).user_slot;
        // Slot 0 is the administrator; without a permitted user the play call would stop at the
        // permission box.
        display_state_of(CurrentDisplayIndex).user_slot = 0;
        g_logs = 1;
        g_record.channel = 1;
        g_answers = {0};
        g_start_answer = 0;
        searchresult_set_selected(kResultKindLogs, 0);
        ov_test::RgbImage image;
        Steps().clear();
        // The picture comes first, since Esc closes the window and ends its loop.
        Steps().push_back([&] {
            image = Capture(GetActiveWindow());
            SendMessage(GetActiveWindow(), WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
        });
        PostNextStep(host_);
        logresult_play_record(MainDisplayIndex, host_);
        Pump();
        Steps().clear();
        // Restored before the comparison, so a picture that differs does not leave the display
        // logged in.
        display_state_of(CurrentDisplayIndex).user_slot = saved;
        ov_test::ExpectMatchesGolden(std::string("play_small_") + shot.suffix, image);
    }
}

} // namespace
} // namespace dialogs_test
