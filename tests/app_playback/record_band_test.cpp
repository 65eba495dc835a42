// The record band's spans: segments of the bar's day clipped to its hours,
// merged when closer than a pixel, at least one pixel wide; and the query
// loop that always leaves the block reset.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "app/playback/record_band.h"
#include "app/playback/selection_state.h"
#include "playback_fixture.h"

namespace playback_test {
namespace {

constexpr int64_t kDay = 1773532800; // 2026-03-15 00:00:00 UTC
constexpr int64_t kHour = 3600;
constexpr RECT kBand{100, 700, 500, 708}; // 400 pixels

class RecordBandTest : public PlaybackTest {
  protected:
    void SetUp() override {
        PlaybackTest::SetUp();
        const char* zone = getenv("TZ");
        hadZone_ = zone != nullptr;
        if (hadZone_) zone_ = zone;
        setenv("TZ", "UTC", 1);
        tzset();
        playback_set_record_band(MainDisplayIndex, kBand);
    }
    void TearDown() override {
        reset_playback_record_bands();
        if (hadZone_)
            setenv("TZ", zone_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        PlaybackTest::TearDown();
    }

  private:
    bool hadZone_ = false;
    std::string zone_;
};

struct Segment {
    int64_t start, end;
    int type;
};
struct Span {
    int type, x, width;
};

// Spans of the segments on a day window with the bar's hours.
std::vector<Span> Build(const std::vector<Segment>& segments, int first, int last,
                        int64_t ws = kDay, int64_t we = kDay + 86399) {
    const int d = MainDisplayIndex;
    playback_state_of(d).mode = kModeGeneral;
    playback_set_bar_hours(d, first, last);
    *play_window_of(d) = {ws, we};
    auto block = std::make_unique<playback_segment_block>();
    block->count = static_cast<int32_t>(segments.size());
    for (size_t i = 0; i < segments.size(); ++i)
        block->entries[i] = {
            segments[i].start, segments[i].end, static_cast<uint8_t>(segments[i].type), {}};
    playback_build_time_spans(block.get(), d);
    std::vector<Span> out;
    for (const playback_time_span& s : *playback_time_spans_of(d))
        if (s.width != 0) out.push_back({s.type, s.x, s.width});
    return out;
}

TEST_F(RecordBandTest, SegmentsBecomeSpansOfTheBarsHours) {
    const int64_t h10 = kDay + 10 * kHour;
    struct Case {
        const char* name;
        int first, last;
        std::vector<Segment> segments;
        std::vector<Span> spans;
    } const cases[] = {
        {"10:00 is the middle of 8 to 12", 8, 12, {{h10, h10 + kHour, 0}}, {{0, 300, 100}}},
        {"clipped to the bar's hours", 8, 12, {{kDay, kDay + 20 * kHour, 0}}, {{0, 100, 400}}},
        {"shorter than a pixel", 0, 24, {{h10, h10 + 5, 1}}, {{1, 266, 1}}},
        // 216 seconds make a pixel of the whole day on 400 pixels.
        {"a second segment within a pixel of the first's start joins it",
         0,
         24,
         {{h10, h10 + 100, 0}, {h10 + 200, h10 + 2 * kHour, 0}},
         {{0, 266, 34}}},
        {"a later short one never cuts the first short",
         0,
         24,
         {{h10, h10 + 2 * kHour, 0}, {h10 + 100, h10 + 150, 0}},
         {{0, 266, 34}}},
        {"an event between them keeps them apart",
         0,
         24,
         {{h10, h10 + 100, 0}, {h10 + 100, h10 + 150, 1}, {h10 + 400, h10 + kHour, 0}},
         {{0, 266, 1}, {1, 267, 1}, {0, 268, 15}}},
        {"touching spans of a type join",
         0,
         24,
         {{h10, h10 + kHour, 0}, {h10 + kHour + 100, h10 + 2 * kHour, 0}},
         {{0, 266, 34}}},
        {"outside the window", 0, 24, {{kDay - 500, kDay, 0}}, {}},
        {"hours the bar cannot show", 12, 12, {{h10, h10 + kHour, 0}}, {}},
    };
    for (const Case& c : cases) {
        const std::vector<Span> spans = Build(c.segments, c.first, c.last);
        ASSERT_EQ(spans.size(), c.spans.size()) << c.name;
        for (size_t i = 0; i < spans.size(); ++i) {
            EXPECT_EQ(spans[i].type, c.spans[i].type) << c.name << " " << i;
            EXPECT_EQ(spans[i].x, c.spans[i].x) << c.name << " " << i;
            EXPECT_EQ(spans[i].width, c.spans[i].width) << c.name << " " << i;
        }
    }
}

// A window whose first day has no segment shows the first day that has
// one; a window reaching far ahead stops after the last segment's day.
TEST_F(RecordBandTest, TheFirstDayWithASegmentIsShown) {
    const int64_t later = kDay + 2 * 86400 + 12 * kHour;
    const std::vector<Span> spans =
        Build({{later, later + kHour, 0}}, 0, 24, kDay, kDay + 5 * 86400);
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(spans[0].x, 300);
    EXPECT_TRUE(
        Build({{kDay + 14 * kHour, kDay + 15 * kHour, 0}}, 8, 12, kDay, INT64_MAX / 2).empty());
}

// The recorder answers no segment here: the loop stops at the failed query
// and leaves the block reset to the window's start, ready for the next paint.
TEST_F(RecordBandTest, APaintEndsWithTheBlockReset) {
    const int d = MainDisplayIndex;
    playback_state_of(d).mode = kModeGeneral;
    const int32_t channels[kSearchChannelMax] = {1};
    playback_store_bar_channels(d, 1, channels);
    *play_window_of(d) = {kDay, kDay + 86399};
    playback_segment_block* block = playback_segment_block_of(d);
    block->count = 3;
    block->entries[2].end = 42;
    playback_slot_write(d)->segments_pending = 1;
    playback_paint_record_bar(d, HDC_SCREEN);
    EXPECT_EQ(block->count, 1);
    EXPECT_EQ(block->entries[0].end, kDay);
    EXPECT_EQ(block->entries[2].end, 0);
    EXPECT_EQ(playback_segments_pending(d), 1);
    // A block the recorder left out of range is not queried.
    block->count = kSegmentEntries + 1;
    playback_paint_record_bar(d, HDC_SCREEN);
    EXPECT_EQ(block->count, kSegmentEntries + 1);
}

} // namespace
} // namespace playback_test
