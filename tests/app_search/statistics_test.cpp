// The people-counting and heat-map pages: column counts, the y step, the
// slots of record times, the reports' bytes from a test's statistics
// source, the chart after a read, the axes after a channel change, the
// heat map's view, the export path and how both pages look.
#include <cstring>
#include <string>
#include <vector>

#include "app/common/dates.h"
#include "app/core/video_area.h"
#include "app/search/export_dialog.h"
#include "app/search/search.h"
#include "app/search/search_pages.h"
#include "app/search/statistics.h"
#include "ov/ctrl/combobox.h"
#include "ov/dc.h"
#include "ov/sysres.h"
#include "ov/video.h"
#include "sim/device.h"
#include "support/box_reader.h"
#include "support/menu_frame_fixture.h"

namespace frames_test {
namespace {

// Entries of the search frame passed to OpenFrame through WithTab, which then finds the opened
// page with search_page_tab.
constexpr int kTrafficEntry = 3, kHeatmapEntry = 4;

// 2016-05-01 12:00 UTC, a Sunday.
int64_t May2016Noon() {
    // This is kMay1 plus 43200 seconds. The fixture installs this function as the date clock, so a
    // page opened in a test starts on 1 May 2016 whatever the real date is.
    return 1462104000;
}
constexpr int64_t kMay1 = 1462060800; // 00:00 UTC

// Reads a field by its byte offset instead of its member name, so a test using it pins the binary
// layout of a report and fails when a member moves or changes size. The memcpy keeps the read
// valid at offsets that are not aligned for T.
template <typename T> T At(const void* record, size_t offset) {
    T v{};
    std::memcpy(&v, static_cast<const uint8_t*>(record) + offset, sizeof v);
    return v;
}

// A month's columns depend on the year, as February has 29 in 2016 and 28 in 2015. A month outside
// 1 to 12 falls back to 31 columns, and a kind that is none of the four falls back to the 24 of a
// day.
TEST(Statistics, ColumnsFollowTheKind) {
    struct Case {
        int kind, year, month, columns;
    } const cases[] = {
        {kReportYear, 2016, 5, 12},  {kReportMonth, 2016, 2, 29},  {kReportMonth, 2015, 2, 28},
        {kReportMonth, 2016, 4, 30}, {kReportMonth, 2016, 13, 31}, {kReportMonth, 0, 0, 31},
        {kReportWeek, 2016, 5, 7},   {kReportDay, 2016, 5, 24},    {99, 2016, 5, 24},
        {-1, 2016, 5, 24},
    };
    for (const Case& c : cases)
        EXPECT_EQ(statistics_column_count(c.kind, c.year, c.month), c.columns)
            << c.kind << " " << c.year << "-" << c.month;
}

// Above ten the maximum is rounded up to the next multiple of ten and divided by ten, so ten steps
// reach at least the maximum: 47 goes to 50 and gives 5, 51 goes to 60 and gives 6. A maximum of 0
// still gives a step of 1.
TEST(Statistics, YStepIsOneUpToTenThenTensOverTen) {
    const std::pair<int, int> cases[] = {{0, 1},  {10, 1}, {11, 2}, {20, 2},
                                         {47, 5}, {50, 5}, {51, 6}, {999, 100}};
    for (const auto& [maximum, step] : cases)
        EXPECT_EQ(statistics_y_step(maximum), step) << maximum;
}

// Slots count from 1, so noon falls in hour slot 13 and half past midnight in slot 1. One second
// before kMay1 is still 30 April 23:59:59, which gives month 4, day 30 and hour slot 24. Kind 0
// has no slots and answers 0.
TEST(Statistics, SlotsBreakTimesDownInUtcWithSundaySeven) {
    struct Case {
        int64_t time;
        int kind, slot;
    } const cases[] = {
        {May2016Noon(), kReportYear, 5},
        {May2016Noon(), kReportMonth, 1},
        {May2016Noon(), kReportWeek, 7},
        {May2016Noon(), kReportDay, 13},
        {kMay1 + 86400 + 1800, kReportWeek, 1},
        {kMay1 + 86400 + 1800, kReportDay, 1},
        {kMay1 + 6 * 86400, kReportWeek, 6},
        {kMay1 - 1, kReportYear, 4},
        {kMay1 - 1, kReportMonth, 30},
        {kMay1 - 1, kReportDay, 24},
        {May2016Noon(), 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(statistics_slot(c.kind, c.time), c.slot) << c.time << " kind " << c.kind;
}

// A statistics store of a test: the records it answers and what it was asked.
struct Store {
    // Both readers return this as their result. They still copy records and set the byte count
    // when it is not 0.
    int code = 0;
    std::vector<traffic_record> counts;
    std::vector<heatmap_record> heat;
    int32_t bytes = -1; // -1: the records' size
    // Copies of the criteria in call order, so a test can check a request after the caller's own
    // structure is gone.
    std::vector<traffic_criteria> asked_counts;
    std::vector<heatmap_criteria> asked_heat;
    // Shared by both readers: a count read followed by a heat read leaves their buffer lengths at
    // index 0 and 1.
    std::vector<int32_t> lengths;
};
// The readers are plain functions without a context argument, so they reach the test's data
// through this global. SetUp resets it for each test, and tests with several cases reset it again
// for each case.
Store g_store;

// Copies no more than the caller's buffer holds, but reports g_store.bytes when that is set. A
// test can therefore claim more bytes than were copied and see whether the caller limits the count
// itself.
int ReadCounts(const traffic_criteria* c, void* buffer, int32_t length, int32_t* bytes) {
    g_store.asked_counts.push_back(*c);
    g_store.lengths.push_back(length);
    const size_t size = std::min<size_t>(g_store.counts.size() * sizeof(traffic_record),
                                         static_cast<size_t>(length));
    // With no records data() may be null, which memcpy must not be given even for a size of 0.
    if (size > 0) std::memcpy(buffer, g_store.counts.data(), size);
    *bytes = g_store.bytes >= 0 ? g_store.bytes : static_cast<int32_t>(size);
    return g_store.code;
}
// Records are copied in kHeatmapRecords mode alone. Any other mode, such as a picture read, leaves
// the buffer untouched and reports 0 bytes unless g_store.bytes says otherwise.
int ReadHeat(const heatmap_criteria* c, void* buffer, int32_t length, int32_t* bytes) {
    g_store.asked_heat.push_back(*c);
    g_store.lengths.push_back(length);
    size_t size = 0;
    if (c->mode == kHeatmapRecords) {
        size = std::min<size_t>(g_store.heat.size() * sizeof(heatmap_record),
                                static_cast<size_t>(length));
        if (size > 0) std::memcpy(buffer, g_store.heat.data(), size);
    }
    *bytes = g_store.bytes >= 0 ? g_store.bytes : static_cast<int32_t>(size);
    return g_store.code;
}
constexpr statistics_source kTestStore{ReadCounts, ReadHeat};

class StatisticsTest : public FrameTest {
  protected:
    void SetUp() override {
        // Set before the base fixture starts, so whatever asks for the date from then on gets the
        // fixed one. TearDown undoes the steps in the opposite order.
        set_date_clock(May2016Noon);
        FrameTest::SetUp();
        g_store = Store{};
        set_statistics_source(&kTestStore);
    }
    void TearDown() override {
        set_statistics_source(nullptr);
        FrameTest::TearDown();
        set_date_clock(nullptr);
    }
    // Opens the frame at an entry, runs body on its page and closes the frame again. The steps
    // hold body by reference, so they have to run before OpenFrame returns. A failed ASSERT inside
    // body leaves that step alone, and the closing step still follows.
    void WithTab(int entry, const std::function<void(HWND tab)>& body) {
        Steps().push_back([] {});
        Steps().push_back([&] {
            const HWND tab = search_page_tab(kVcaSearchArea.state->page);
            ASSERT_TRUE(Exists(tab));
            body(tab);
        });
        // The frame may already be gone when this step comes, hence the check. Without the close,
        // OpenFrame would have no end to its run.
        Steps().push_back([&] {
            if (Exists(kVcaSearchArea.state->frame))
                SendMessage(kVcaSearchArea.state->frame, WMSG_CLOSE, 0, 0);
        });
        EXPECT_EQ(OpenFrame(kVcaSearchArea, entry), 0);
    }
    // Sets the combo box and then sends the change notification itself, with the note in the high
    // word and the control's id in the low word, so that the page's handler runs before Choose
    // returns.
    static void Choose(HWND tab, intptr_t id, int32_t value) {
        SendDlgItemMessage(tab, id, COMBO_SET_CUR_INDEX, static_cast<WPARAM>(value), 0);
        SendMessage(tab, WMSG_COMMAND, static_cast<WPARAM>(COMBO_NOTE_CHANGED) << 16 | id,
                    static_cast<LPARAM>(GetDlgItem(tab, id)));
    }
    // The texts of the shown x-axis labels.
    static std::vector<std::string> XLabels(HWND tab) {
        std::vector<std::string> out;
        // Goes through the ids of the widest report and skips hidden labels, so the size of the
        // result is the number of columns on show.
        for (int i = 0; i < kStatisticsColumns; ++i) {
            const HWND l = GetDlgItem(tab, kTrafficXLabelId + i);
            if (Exists(l) && IsWindowVisible(l)) out.push_back(GetWindowCaption(l));
        }
        return out;
    }
    // Runs from the top of the axis down: the first text is the highest value and the last is "0".
    static std::vector<std::string> YLabels(HWND tab) {
        std::vector<std::string> out;
        for (int i = 0; i < kTrafficYLabels; ++i)
            out.push_back(GetWindowCaption(GetDlgItem(tab, kTrafficYLabelId + i)));
        return out;
    }
    // Presses a button whose handler may open a box; the box's text.
    std::string Press(HWND tab, intptr_t id) {
        std::string shown;
        // Put at the front because WithTab's closing step is already waiting in the queue; at the
        // back, the frame would be closed before the box was read.
        Steps().push_front([&] { shown = search_test::ReadAndCloseBox(); });
        // Posted before the button's command, since the handler does not return while its box is
        // open. The step then runs inside the handler's wait and fills shown before SendMessage
        // comes back.
        PostNextStep(live_);
        SendMessage(tab, WMSG_COMMAND, id, 0);
        return shown;
    }
};

TEST_F(StatisticsTest, ReportsCarryTheRecordsAsTheRecorderLaysThemOut) {
    // The times lie in the first, sixth and last hour of the day, which gives the slots 1, 6 and
    // 24 expected below.
    g_store.counts = {
        {kMay1 + 3600 * 0 + 60, 3, 1}, {kMay1 + 3600 * 5, 12, 4}, {kMay1 + 3600 * 23 + 59, 0, 7}};
    const statistics_choice choice{kReportDay, 9, 2016, 5, 1};
    traffic_report report;
    // A pattern other than zero shows that the zeros checked behind the last entry were written by
    // the read and were not there by chance.
    std::memset(&report, 0xAB, sizeof report);
    ASSERT_EQ(traffic_read_report(choice, &report), 0);
    // The head takes 16 bytes: the period, the chosen date twice at 4 and 8, and the entry count
    // at 12.
    EXPECT_EQ(At<int32_t>(&report, 0), 1); // a day
    EXPECT_EQ(At<uint16_t>(&report, 4), 2016);
    EXPECT_EQ(At<uint8_t>(&report, 6), 5);
    EXPECT_EQ(At<uint8_t>(&report, 7), 1);
    EXPECT_EQ(At<uint16_t>(&report, 8), 2016);
    EXPECT_EQ(At<uint8_t>(&report, 10), 5);
    EXPECT_EQ(At<uint8_t>(&report, 11), 1);
    EXPECT_EQ(At<int32_t>(&report, 12), 3);
    // Each entry is 12 bytes from offset 16: the slot in place of the record's time, then its two
    // counts. The third entry starts at 16 + 2 * 12 = 40.
    const int32_t entries[][3] = {{1, 3, 1}, {6, 12, 4}, {24, 0, 7}};
    for (int i = 0; i < 3; ++i)
        for (int f = 0; f < 3; ++f)
            EXPECT_EQ(At<int32_t>(&report, 16 + 12 * i + 4 * f), entries[i][f]) << i << " " << f;
    for (size_t b = 16 + 3 * 12; b < sizeof report; ++b)
        ASSERT_EQ(At<uint8_t>(&report, b), 0) << b;
    ASSERT_EQ(g_store.asked_counts.size(), 1u);
    const traffic_criteria& asked = g_store.asked_counts[0];
    EXPECT_EQ(asked.channel, 9);
    EXPECT_EQ(asked.kind, kReportDay);
    // The store is asked with years counted from 1900 and months from 0, so May 2016 becomes 116
    // and 4, while the report's head keeps 2016 and 5.
    EXPECT_EQ(asked.year, 116);
    EXPECT_EQ(asked.month, 4);
    EXPECT_EQ(asked.day, 1);
    // The buffer offered has room for one 16-byte record for each hour of the day.
    EXPECT_EQ(g_store.lengths[0], 24 * 16);

    // Two days after 1 May is the 3rd. A heat entry holds its slot and three values, so it takes
    // 16 bytes where a count entry takes 12.
    g_store.heat = {{kMay1 + 2 * 86400, {5, 6, 7}}};
    heatmap_report heat;
    ASSERT_EQ(heatmap_read_report({kReportMonth, 2, 2016, 5, 1}, &heat), 0);
    EXPECT_EQ(At<int32_t>(&heat, 0), 3); // a month
    EXPECT_EQ(At<int32_t>(&heat, 12), 1);
    EXPECT_EQ(At<int32_t>(&heat, 16), 3); // the 3rd of the month
    EXPECT_EQ(At<int32_t>(&heat, 20), 5);
    EXPECT_EQ(At<int32_t>(&heat, 28), 7);
    EXPECT_EQ(g_store.asked_heat[0].mode, kHeatmapRecords);
    // One 20-byte heat record for each of May's 31 days. The index is 1 because the count read
    // above came first.
    EXPECT_EQ(g_store.lengths[1], 31 * 20);
}

// The oversized cases claim 40 records of 16 bytes while the buffer has room for 24 in a day
// report and 31 in a month's. The count must stop at that room, or the report would take in
// entries from beyond the buffer.
TEST_F(StatisticsTest, ReadsOfNothingOrTooMuchAreBounded) {
    struct Case {
        const char* name;
        int code;
        int records;
        int32_t bytes;
        int kind;
        int answer;
        int32_t count;
    } const cases[] = {
        {"a failed read", -1, 0, 0, kReportDay, -1, 0},
        {"a read of nothing is no data", 0, 0, 0, kReportDay, kStatisticsNoData, 0},
        {"more bytes than a day holds", 0, 31, 40 * 16, kReportDay, 0, 24},
        {"more bytes than a month holds", 0, 31, 40 * 16, kReportMonth, 0, 31},
        {"an unknown kind has no period", 0, 2, -1, 99, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_store = Store{};
        g_store.code = c.code;
        g_store.bytes = c.bytes;
        for (int i = 0; i < c.records; ++i)
            g_store.counts.push_back({kMay1 + i * 3600, i, i});
        testing::internal::CaptureStdout();
        traffic_report report;
        EXPECT_EQ(traffic_read_report({c.kind, 1, 2016, 5, 1}, &report), c.answer);
        const std::string printed = testing::internal::GetCapturedStdout();
        // A failed read and an empty one print the same line; they differ in the value returned.
        EXPECT_EQ(printed, c.answer != 0 ? "stor_read_pfs_info failed!\n" : "");
        EXPECT_EQ(report.head.count, c.count);
        // The report is not initialised here, so the zeros show that a read without a result
        // clears the head itself.
        if (c.answer != 0) EXPECT_EQ(report.head.period, 0);
    }
}

TEST_F(StatisticsTest, TrafficStartsOnTheShownDayAndDrawsARead) {
    Use(Recorder{.analog = 4, .ip = 8});
    LogIn(kAdmin);
    WithTab(kTrafficEntry, [&](HWND tab) {
        // A reference to the page's live state, so the checks below see what each message changed
        // without fetching it again.
        const traffic_state& s = traffic_page_state();
        // The criteria carry the day the date box shows, not zeros.
        EXPECT_EQ(s.chosen.year, 2016);
        EXPECT_EQ(s.chosen.month, 5);
        EXPECT_EQ(s.chosen.day, 1);
        EXPECT_EQ(s.chosen.kind, kReportDay);
        EXPECT_EQ(s.chosen.channel, 1);
        EXPECT_EQ(XLabels(tab).size(), 24u);
        EXPECT_EQ(XLabels(tab).front(), "1");
        // With nothing read the step is 1, and the ten steps run from 10 down to 0.
        EXPECT_EQ(YLabels(tab).front(), "10");
        EXPECT_EQ(YLabels(tab).back(), "0");
        g_store.counts = {{kMay1 + 3600 * 2, 11, 3}, {kMay1 + 3600 * 9, 4, 9}};
        SendMessage(tab, WMSG_COMMAND, kTrafficCalculateId, 0);
        // Bit n stands for column n + 1: the records of 02:00 and 09:00 fall in slots 3 and 10,
        // which are bits 2 and 9.
        EXPECT_EQ(s.slot_mask, (1u << 2) | (1u << 9));
        // The largest single count of either direction. 11 gives a step of 2, so the axis below
        // ends at 20.
        EXPECT_EQ(s.maximum, 11);
        EXPECT_EQ(YLabels(tab), (std::vector<std::string>{"20", "18", "16", "14", "12", "10", "8",
                                                          "6", "4", "2", "0"}));
        EXPECT_EQ(g_store.asked_counts.back().year, 116);
        EXPECT_EQ(g_store.asked_counts.back().month, 4);
        // The enter count of column 3 (11 of a step of 2, rows of 28) stands
        // as a green point over its label.
        UpdateWindow(tab, TRUE);
        const RECT label = ChildRect(GetDlgItem(tab, kTrafficXLabelId + 2));
        const HDC dc = GetClientDC(tab);
        // The baseline is at 160 + 280 = 440 and 11 * 28 / 2 = 154, so the point is looked for at
        // y 286.
        EXPECT_EQ(GetPixel(dc, (label.left + label.right) / 2, 160 + 280 - 11 * 28 / 2),
                  SysPixelIndex[SYSPIXEL_GREEN]);
        ReleaseDC(dc);
        // A failed read prints its line, leaves the chart empty and says so
        // as Export says it; a read of nothing says there is nothing.
        g_store.code = -1;
        testing::internal::CaptureStdout();
        const std::string failed = Press(tab, kTrafficCalculateId);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "stor_read_pfs_info failed!\n");
        EXPECT_EQ(failed, "Reading the statistics failed (error -1).");
        EXPECT_EQ(failed, Press(tab, kTrafficExportId));
        // The failed read must also clear what the good read before it had drawn, both the mask
        // and the records.
        EXPECT_EQ(s.slot_mask, 0u);
        EXPECT_EQ(s.records[0].enter, 0);
        // A fresh store succeeds with 0 bytes, which is the case of no data and not of a failure.
        g_store = Store{};
        EXPECT_EQ(Press(tab, kTrafficCalculateId), "No statistics for this period.");
        EXPECT_EQ(s.slot_mask, 0u);
    });
}

// Choosing a kind leaves the labels as they are; they are rebuilt when the channel really changes.
// Tests that need another kind's columns therefore choose the kind first and a different channel
// after it.
TEST_F(StatisticsTest, TheAxesFollowTheKindOnlyAtAChannelChange) {
    Use(Recorder{.analog = 4, .ip = 8});
    LogIn(kAdmin);
    WithTab(kTrafficEntry, [&](HWND tab) {
        Choose(tab, kTrafficKindId, kReportYear);
        EXPECT_EQ(XLabels(tab).size(), 24u); // not relabelled yet
        Choose(tab, kTrafficChannelId, 1);   // the same channel: nothing
        EXPECT_EQ(XLabels(tab).size(), 24u);
        Choose(tab, kTrafficChannelId, 2);
        EXPECT_EQ(XLabels(tab).size(), 12u);
        Choose(tab, kTrafficKindId, kReportMonth);
        Choose(tab, kTrafficChannelId, 3);
        EXPECT_EQ(XLabels(tab).size(), 31u); // May
        EXPECT_EQ(XLabels(tab).back(), "31");
    });
}

TEST_F(StatisticsTest, EachReportKindLabelsItsColumns) {
    Use(Recorder{.analog = 4, .ip = 8});
    LogIn(kAdmin);
    struct Case {
        int kind;
        std::vector<std::string> labels;
    } const cases[] = {
        {kReportWeek, {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}},
        {kReportYear, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}},
        {kReportDay, {}}, // 24 hours, "1" to "24"
    };
    WithTab(kTrafficEntry, [&](HWND tab) {
        int channel = 1;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.kind);
            Choose(tab, kTrafficKindId, c.kind);
            // Counts up from the opening channel 1, so each case picks a channel that differs from
            // the one before.
            Choose(tab, kTrafficChannelId, ++channel); // relabels
            const std::vector<std::string> shown = XLabels(tab);
            if (c.labels.empty()) {
                ASSERT_EQ(shown.size(), 24u);
                EXPECT_EQ(shown.back(), "24");
            } else {
                EXPECT_EQ(shown, c.labels);
            }
        }
    });
}

TEST_F(StatisticsTest, AWeekReportDrawsOnItsWeekdayColumns) {
    Use(Recorder{.analog = 4, .ip = 8});
    LogIn(kAdmin);
    WithTab(kTrafficEntry, [&](HWND tab) {
        Choose(tab, kTrafficKindId, kReportWeek);
        Choose(tab, kTrafficChannelId, 2);
        ASSERT_EQ(XLabels(tab).size(), 7u);
        // May 1 2016 was a Sunday: the seventh column.
        g_store.counts = {{kMay1 + 3600 * 10, 7, 2}};
        SendMessage(tab, WMSG_COMMAND, kTrafficCalculateId, 0);
        // Sunday is slot 7 and so bit 6, yet its record is found at index 0: records keep the
        // order of the read and are not indexed by column.
        EXPECT_EQ(traffic_page_state().slot_mask, 1u << 6);
        EXPECT_EQ(traffic_page_state().records[0].enter, 7);
        UpdateWindow(tab, TRUE);
        const RECT sunday = ChildRect(GetDlgItem(tab, kTrafficXLabelId + 6));
        const HDC dc = GetClientDC(tab);
        // 7 of a step of 1 with rows of 28 over the baseline at 440.
        EXPECT_EQ(GetPixel(dc, (sunday.left + sunday.right) / 2, 160 + 280 - 7 * 28),
                  SysPixelIndex[SYSPIXEL_GREEN]);
        ReleaseDC(dc);
    });
}

TEST_F(StatisticsTest, ExportReportsTheReadOrOpensTheExportDialog) {
    struct Case {
        const char* name;
        int entry;
        int code;
        bool records;
        const char* box; // null: the export dialog opens
    } const cases[] = {
        {"people counting, the recorder's store", kTrafficEntry, -1, false,
         "Reading the statistics failed (error -1)."},
        {"people counting, no data", kTrafficEntry, 0, false, "No statistics for this period."},
        {"people counting, a report", kTrafficEntry, 0, true, nullptr},
        {"heat map, the recorder's store", kHeatmapEntry, -1, false,
         "Reading the statistics failed (error -1)."},
        {"heat map, a report", kHeatmapEntry, 0, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Use(Recorder{.analog = 4, .ip = 8});
        LogIn(kAdmin);
        g_store = Store{};
        g_store.code = c.code;
        // Both lists are filled, so one flag serves either page; each page asks for its own kind
        // of record.
        if (c.records) {
            g_store.counts = {{kMay1, 1, 2}};
            g_store.heat = {{kMay1, {1, 2, 3}}};
        }
        std::string shown;
        int kind = -1;
        bool frameDisabled = false;
        WithTab(c.entry, [&](HWND tab) {
            const intptr_t exportId =
                c.entry == kTrafficEntry ? kTrafficExportId : kHeatmapExportId;
            if (c.box) {
                shown = Press(tab, exportId);
                return;
            }
            // Runs while the export dialog is open. It notes the kind and that the frame is
            // disabled, then cancels the dialog, as the export command does not return before
            // that.
            Steps().push_front([&] {
                kind = export_kind;
                frameDisabled = !IsWindowEnabled(kVcaSearchArea.state->frame);
                SendMessage(GetActiveWindow(), WMSG_COMMAND, kExportCancelId, 0);
            });
            PostNextStep(live_);
            SendMessage(tab, WMSG_COMMAND, exportId, 0);
            // Once the dialog has closed, the frame must take input again.
            EXPECT_TRUE(IsWindowEnabled(kVcaSearchArea.state->frame));
        });
        if (c.box) {
            EXPECT_EQ(shown, c.box);
            continue;
        }
        EXPECT_EQ(kind, c.entry == kTrafficEntry ? kExportKindPeopleCounting : kExportKindHeatMap);
        EXPECT_TRUE(frameDisabled);
    }
}

// The same code can read differently on the two pages: 3 is a plain error number for people
// counting but a failed picture for the heat map. Other codes are shown in decimal, so 0x300092
// appears as 3145874. Each function hands its code back unchanged after the box.
TEST_F(StatisticsTest, ExportOutcomesUseThePagesTexts) {
    Use(Recorder{});
    struct Case {
        bool heat;
        int code;
        const char* text;
    } const cases[] = {
        {false, 1, "Export failed."},
        {false, 2, "Not enough space on the device."},
        {false, 3, "Export failed (error 3)."},
        {false, 4, "Another export is in progress."},
        {false, -1, "Export failed (error -1)."},
        {true, 3, "Exporting the picture failed."},
        {true, 0x300092, "Export failed (error 3145874)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        std::string shown;
        // No tab is open here and no closing step is waiting, so the step can go to the back of
        // the queue.
        Steps().push_back([&] { shown = search_test::ReadAndCloseBox(); });
        PostNextStep(live_);
        if (c.heat)
            EXPECT_EQ(heatmap_report_export_error(live_, c.code), c.code);
        else
            EXPECT_EQ(traffic_report_export_error(live_, c.code), c.code);
        EXPECT_EQ(shown, c.text);
    }
}

TEST_F(StatisticsTest, HeatMapViewIsTheTransparentVideoHole) {
    Use(Recorder{.analog = 4, .ip = 8});
    LogIn(kAdmin);
    WithTab(kHeatmapEntry, [&](HWND tab) {
        const heatmap_state& s = heatmap_page_state();
        EXPECT_GE(s.view.left, 0);
        EXPECT_GE(s.view.top, 0);
        EXPECT_EQ(s.view.right - s.view.left, 264);
        EXPECT_EQ(s.view.bottom - s.view.top, 200);
        EXPECT_EQ(s.chosen.year, 2016);
        testing::internal::CaptureStdout();
        // The store succeeds but gives 0 bytes for a picture, so the page reports missing image
        // data and keeps loaded at 0. The second read below fails outright and prints a different
        // line.
        SendMessage(tab, WMSG_COMMAND, kHeatmapReadId, 0);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "image_getData failed.\n");
        EXPECT_EQ(g_store.asked_heat.back().mode, kHeatmapPicture);
        EXPECT_EQ(g_store.lengths.back(), kHeatmapPictureBytes);
        EXPECT_EQ(s.loaded, 0);
        g_store.code = -1;
        testing::internal::CaptureStdout();
        SendMessage(tab, WMSG_COMMAND, kHeatmapReadId, 0);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "sc_gui_storage_read_has_info failed!\n");
        // Painted after the failed reads, so the pixel at the middle of the view shows that the
        // hole stays transparent when no picture was loaded.
        UpdateWindow(tab, TRUE);
        const HDC dc = GetClientDC(tab);
        const int x = (s.view.left + s.view.right) / 2, y = (s.view.top + s.view.bottom) / 2;
        EXPECT_EQ(GetPixel(dc, x, y), SysPixelIndex[SYSPIXEL_TRANSPARENT]);
        ReleaseDC(dc);
        // The video area has to match the view's width, or the video would not fit the hole drawn
        // for it.
        EXPECT_EQ(video_area().width, 264);
    });
}

// The fixture's fixed clock and empty store keep the shown date and the charts the same from run
// to run, which a check of the pages' looks depends on.
TEST_F(StatisticsTest, StatisticsPagesLookLikeARecordersPages) {
    const Recorder recorder{.analog = 4, .ip = 8};
    ExpectLooksRight(kVcaSearchArea, "traffic", recorder, kTrafficEntry, PaintShownFrame);
    ExpectLooksRight(kVcaSearchArea, "heatmap", recorder, kHeatmapEntry, PaintShownFrame);
}

} // namespace
} // namespace frames_test
