// The per-display search store: which copy or slot each display index
// selects, the channel copies bounded by the capability record, the search
// runners' counts and codes, and the reporters' boxes.
#include <string>
#include <vector>

#include "app/playback/selection_state.h"
#include "base/display_model.h"
#include "ov/font.h"
#include "support/box_script.h"

namespace {

using dialogs_test::BoxScriptTest;
using dialogs_test::Seen;

// Each test starts from the same store, because the state lives outside the fixture and would
// carry over from one test to the next. Four analog plus four IP channels make the eight slots the
// copy test relies on.
class SelectionStateTest : public BoxScriptTest {
  protected:
    void SetUp() override {
        BoxScriptTest::SetUp();
        UseChannels(4, 4);
        for (int d = 0; d < 5; ++d) {
            search_state_of(d) = search_state{};
            search_set_record_mode(d, 0);
            // Index 4 has no play window, so the pointer is null there and must be tested before
            // the reset.
            if (play_window_entry* w = play_window_of(d)) *w = {};
        }
    }
    // The expectation is placed before f runs, and the record is read only after the drain, so it
    // holds what the box showed while it was answered.
    template <typename F> Seen Answered(F f) {
        Seen* seen = Expect(0);
        f();
        Drain();
        return *seen;
    }
};

TEST_F(SelectionStateTest, DisplayIndexesSelectTheirCopyAndSlot) {
    struct Case {
        int display;
        bool main; // the paired copy
        bool slot; // has a play window and record mode of its own
    } const cases[] = {
        {0, false, true}, {1, false, true}, {2, true, true}, {3, false, true}, {4, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        // Each display gets its own range, for example 103 to 203 for display 3, so a write that
        // lands in another display's slot shows up as a wrong number.
        search_set_time_range(c.display, 100 + c.display, 200 + c.display);
        search_set_record_mode(c.display, kRecordModeDrawFrame);
        int64_t start = 0, end = 0;
        search_get_time_range(c.display, &start, &end);
        EXPECT_EQ(start, 100 + c.display);
        EXPECT_EQ(end, 200 + c.display);
        // Compares addresses, not contents: two separate copies with equal values must not pass as
        // one.
        EXPECT_EQ(&search_state_of(c.display) == &search_state_of(MainDisplayIndex), c.main);
        EXPECT_EQ(play_window_of(c.display) != nullptr, c.slot);
        if (c.slot) {
            EXPECT_EQ(play_window_of(c.display)->start, 100 + c.display);
            EXPECT_EQ(play_window_of(c.display)->end, 200 + c.display);
        }
        // For a display without a slot the mode set above is dropped and reads back as 0.
        EXPECT_EQ(search_get_display_flag(c.display), c.slot ? kRecordModeDrawFrame : 0);
    }
    // Every auxiliary index shares one copy: the last writer's range.
    int64_t start = 0;
    // Displays 0, 1, 3 and 4 wrote starts 100, 101, 103 and 104 in turn, while display 2 wrote to
    // the main copy. The null end pointer also checks that one bound can be asked for alone.
    search_get_time_range(0, &start, nullptr);
    EXPECT_EQ(start, 104);
}

TEST_F(SelectionStateTest, ChannelCopiesMoveAnalogPlusIpEntries) {
    std::vector<int32_t> list(kSearchChannelMax, 0);
    for (int i = 0; i < kSearchChannelMax; ++i)
        list[static_cast<size_t>(i)] = i + 1;
    search_set_channels(2, 3, list.data());
    // -1 is not among the stored values, so an entry the copy leaves alone can be told from one it
    // wrote.
    std::vector<int32_t> out(kSearchChannelMax, -1);
    // The return value is the count that was set, not the number of entries moved.
    EXPECT_EQ(search_get_channels(2, out.data()), 3);
    // Eight entries move, whatever the count says; the rest stays.
    for (int i = 0; i < kSearchChannelMax; ++i)
        EXPECT_EQ(out[static_cast<size_t>(i)], i < 8 ? i + 1 : -1) << i;
    // A null list changes only the count.
    search_set_channels(2, 5, nullptr);
    EXPECT_EQ(search_get_channels(2, nullptr), 5);
    EXPECT_EQ(search_state_of(2).channels[0], 1);
}

TEST_F(SelectionStateTest, AnOversizedCapabilityRecordCopiesNoMoreThanAListHolds) {
    // The record claims 500 channels, but both vectors hold exactly kSearchChannelMax entries, so
    // a copy sized by the record would run past their ends.
    UseChannels(200, 300);
    EXPECT_EQ(search_channel_slots(), kSearchChannelMax);
    std::vector<int32_t> list(kSearchChannelMax, 7);
    search_set_channels(2, kSearchChannelMax, list.data());
    std::vector<int32_t> out(kSearchChannelMax, 0);
    EXPECT_EQ(search_get_channels(2, out.data()), kSearchChannelMax);
    EXPECT_EQ(out.back(), 7);
}

TEST_F(SelectionStateTest, ResultCountsIgnoreNegativeValues) {
    search_set_result_count(2, 12);
    // A negative value leaves the 12 in place, while 0 is a valid count and is stored.
    search_set_result_count(2, -1);
    EXPECT_EQ(search_state_of(2).file_count, 12);
    search_set_result_count(2, 0);
    EXPECT_EQ(search_state_of(2).file_count, 0);
}

TEST_F(SelectionStateTest, SearchRunnersKeepTheCountAndRefuseMissingChannels) {
    search_set_result_count(2, 9);
    // Cleared first so that the 1 expected below can only come from the runner, which sets it even
    // when the search fails.
    OutputSwitchAllowed = 0;
    EXPECT_EQ(search_run_record_files(2), -1);
    EXPECT_EQ(search_state_of(2).file_count, 9);
    EXPECT_EQ(OutputSwitchAllowed.load(), 1);
    struct Case {
        int channel;
        int want;
    } const cases[] = {
        {0, kSearchErrNoChannel}, {1, -1}, {4 + 64, -1}, {4 + 65, kSearchErrNoChannel}};
    // With four analog channels, 68 is the last number accepted: it fails with the same -1 as
    // channel 1, while 0 and 69 are refused as no channel.
    for (const Case& c : cases) {
        const channel_file_request r{0, static_cast<uint16_t>(c.channel), 0, 0};
        EXPECT_EQ(search_run_channel_files(2, &r), c.want) << c.channel;
        EXPECT_EQ(search_state_of(2).file_count, 9);
    }
}

TEST_F(SelectionStateTest, PlaybackErrorsNameTheCodeInTheTextDirection) {
    const std::string fail = Caption("playback", "playback_err_fail");
    // With an empty caption both text directions would give "(-1)", and the order would go
    // untested.
    ASSERT_FALSE(fail.empty());
    struct Case {
        int code;
        int language;
        std::string text;
    } const cases[] = {
        {-1, 0, fail + "(-1)"},
        {-1, 31, "(-1)" + fail},
        {-1, 56, "(-1)" + fail},
        {0, 0, fail + "(0)"},
        {static_cast<int>(kPlayErrFailed), 0, fail},
        {static_cast<int>(kPlayErrNoResource), 0, Caption("playback", "playback_err_nores")},
    };
    const int saved = SystemInfo.language;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        SystemInfo.language = c.language;
        const Seen seen = Answered([&] { playback_report_error(host_, c.code); });
        // The language is global, so it is put back before the checks and before the next case.
        SystemInfo.language = saved;
        EXPECT_TRUE(seen.shown);
        EXPECT_EQ(seen.text, c.text);
    }
}

TEST_F(SelectionStateTest, SearchErrorsAnswerZeroOnlyForAnOverflow) {
    for (const int code : {101, 102, 105, 106, -1}) {
        // Starts at 1, which is neither expected answer, so a reporter that never returned would
        // be noticed.
        int answer = 1;
        Answered([&] { answer = search_report_error(host_, code); });
        EXPECT_EQ(answer, code == kSearchErrOverflow ? 0 : -1) << code;
    }
}

} // namespace
