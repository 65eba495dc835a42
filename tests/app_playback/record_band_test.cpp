// The record band's spans: segments of the bar's day clipped to its hours,
// merged when closer than a pixel, at least one pixel wide; and the query
// loop that always leaves the block reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "app/playback/playback_controls.h"
#include "app/playback/record_band.h"
#include "app/playback/time_bar.h"
#include "app/playback/window_paint.h"
#include "ov/window.h"
#include "app/playback/selection_state.h"
#include "app/playback/sidebar_search.h"
#include "ov/sysres.h"
#include "ov/video.h"
#include "playback_fixture.h"
#include "search_hooks_recorder.h"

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
        UseZone("UTC");
        playback_set_record_band(MainDisplayIndex, kBand);
    }
    static void UseZone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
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

// Eight hours east of UTC: a segment's times are instants and the band
// shows the local day chosen, so the local midnight (16:00 UTC the day
// before) is the band's left edge and the hours after it are drawn.
TEST_F(RecordBandTest, TheBandShowsTheLocalDayInAZoneEastOfUtc) {
    UseZone("CST-8");
    const int64_t midnight = kDay - 8 * kHour; // 2026-03-15 00:00 local
    const int64_t utc16 = kDay - 8 * kHour;    // 2026-03-14 16:00 UTC
    struct Case {
        const char* name;
        int first, last;
        std::vector<Segment> segments;
        std::vector<Span> spans;
    } const cases[] = {
        {"local midnight is the left edge",
         0,
         24,
         {{midnight, midnight + kHour, 0}},
         {{0, 100, 16}}},
        {"after 16:00 UTC is early morning",
         0,
         24,
         {{utc16 + 2 * kHour, utc16 + 3 * kHour, 0}},
         {{0, 133, 17}}},
        {"across local midnight starts at the left edge",
         0,
         24,
         {{midnight - 1800, midnight + 1800, 1}},
         {{1, 100, 8}}},
        {"the last local hour reaches the right edge",
         0,
         24,
         {{midnight + 23 * kHour, midnight + 30 * kHour, 0}},
         {{0, 483, 16}}},
        {"the previous local day is not drawn",
         0,
         24,
         {{midnight - 2 * kHour, midnight - kHour, 0}},
         {}},
        {"local 10:00 is the middle of 8 to 12",
         8,
         12,
         {{midnight + 10 * kHour, midnight + 11 * kHour, 0}},
         {{0, 300, 100}}},
    };
    for (const Case& c : cases) {
        const std::vector<Span> spans =
            Build(c.segments, c.first, c.last, midnight, midnight + 86399);
        ASSERT_EQ(spans.size(), c.spans.size()) << c.name;
        for (size_t i = 0; i < spans.size(); ++i) {
            EXPECT_EQ(spans[i].type, c.spans[i].type) << c.name << " " << i;
            EXPECT_EQ(spans[i].x, c.spans[i].x) << c.name << " " << i;
            EXPECT_EQ(spans[i].width, c.spans[i].width) << c.name << " " << i;
        }
    }
    // A window of local days whose first has no segment shows the first
    // local day that has one.
    const int64_t third = midnight + 2 * 86400 + 12 * kHour;
    const std::vector<Span> later =
        Build({{third, third + kHour, 0}}, 0, 24, midnight, midnight + 5 * 86400);
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(later[0].x, 300);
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

// The smart search's hits as a recorder would reply them: the hits given,
// and a count that may be larger than the list holds.
struct HitReply {
    std::vector<playback_smart_hit> hits;
    int count = -1; // -1: the number of hits
};
HitReply* g_reply = nullptr;

int ReplyHits(int, playback_smart_hit* hits, int capacity) {
    const size_t n = std::min(g_reply->hits.size(), static_cast<size_t>(capacity));
    std::copy_n(g_reply->hits.begin(), n, hits);
    return g_reply->count >= 0 ? g_reply->count : static_cast<int>(g_reply->hits.size());
}

constexpr RECT kDynamicBand{100, 712, 500, 716};

struct HitSpan {
    int x, width;
};

// The spans of hits on the bar's hours of the day window, in mode.
std::vector<HitSpan> BuildHits(HitReply reply, int first, int last, int mode = kModeSmart) {
    const int d = MainDisplayIndex;
    playback_state_of(d) = {};
    playback_state_of(d).mode = mode;
    playback_set_bar_hours(d, first, last);
    *play_window_of(d) = {kDay, kDay + 86399};
    playback_set_dynamic_band(d, kDynamicBand);
    g_reply = &reply;
    playback_set_smart_hit_source(ReplyHits);
    playback_load_smart_hits(d);
    playback_build_smart_spans();
    g_reply = nullptr;
    std::vector<HitSpan> out;
    for (const playback_smart_span& s : playback_smart_spans_of_main())
        if (s.width != 0) out.push_back({s.x, s.width});
    return out;
}

TEST_F(RecordBandTest, SmartHitsBecomeSpansOfTheBarsDay) {
    const int64_t h10 = kDay + 10 * kHour;
    struct Case {
        const char* name;
        int first, last, mode;
        std::vector<playback_smart_hit> hits;
        std::vector<HitSpan> spans;
    } const cases[] = {
        {"10:00 is the middle of 8 to 12",
         8,
         12,
         kModeSmart,
         {{1, h10, h10 + kHour}},
         {{300, 100}}},
        {"clipped to the bar's hours",
         8,
         12,
         kModeGeneral,
         {{1, kDay, kDay + 20 * kHour}},
         {{100, 400}}},
        {"shorter than a pixel", 0, 24, kModeMulti, {{1, h10, h10 + 5}}, {{266, 1}}},
        {"an invalid hit is skipped",
         0,
         24,
         kModeSmart,
         {{0, h10, h10 + kHour}, {1, h10 + 2 * kHour, h10 + 3 * kHour}},
         {{300, 16}}},
        {"a hit starting inside the previous joins it",
         0,
         24,
         kModeSmart,
         {{1, h10, h10 + kHour}, {1, h10 + 1800, h10 + 2 * kHour}},
         {{266, 34}}},
        {"a shorter one inside never cuts it short",
         0,
         24,
         kModeSmart,
         {{1, h10, h10 + 2 * kHour}, {1, h10 + 100, h10 + 200}},
         {{266, 34}}},
        {"another day's hit is not drawn",
         0,
         24,
         kModeSmart,
         {{1, kDay + 86400 + kHour, kDay + 86400 + 2 * kHour}},
         {}},
        {"the external device's mode has no day", 0, 24, kModeDevice, {{1, h10, h10 + kHour}}, {}},
    };
    for (const Case& c : cases) {
        const std::vector<HitSpan> spans = BuildHits({c.hits}, c.first, c.last, c.mode);
        ASSERT_EQ(spans.size(), c.spans.size()) << c.name;
        for (size_t i = 0; i < spans.size(); ++i) {
            EXPECT_EQ(spans[i].x, c.spans[i].x) << c.name << " " << i;
            EXPECT_EQ(spans[i].width, c.spans[i].width) << c.name << " " << i;
        }
    }
}

// A reply counting more hits than the list holds is read up to the list's
// end; a search that finds nothing empties the list but keeps the count.
TEST_F(RecordBandTest, TheHitListHoldsWhatFits) {
    const int d = MainDisplayIndex;
    HitReply many;
    many.hits.assign(kSmartHitEntries, {1, kDay + 10 * kHour, kDay + 11 * kHour});
    many.count = kSmartHitEntries + 5000;
    const std::vector<HitSpan> spans = BuildHits(many, 0, 24);
    EXPECT_EQ(playback_state_of(d).smart_hit_count, kSmartHitEntries + 5000);
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(spans[0].x, 266);

    HitReply none;
    g_reply = &none;
    playback_load_smart_hits(d);
    playback_build_smart_spans();
    g_reply = nullptr;
    EXPECT_EQ(playback_state_of(d).smart_hit_count, kSmartHitEntries + 5000);
    for (const playback_smart_span& s : playback_smart_spans_of_main())
        EXPECT_EQ(s.width, 0);
}

// A refresh of the time bar draws the hits of the day it shows now: a day
// moved by the calendar or the day end takes its hits along.
TEST_F(RecordBandTest, ARefreshOfTheBarRebuildsTheHitSpans) {
    const int d = MainDisplayIndex;
    HitReply reply;
    reply.hits = {{1, kDay + 10 * kHour, kDay + 11 * kHour},
                  {1, kDay + 86400 + 12 * kHour, kDay + 86400 + 13 * kHour}};
    ASSERT_EQ(BuildHits(reply, 0, 24).size(), 1u);
    *play_window_of(d) = {kDay + 86400, kDay + 2 * 86400 - 1};
    playback_refresh_time_bar(d, HWND_INVALID);
    std::vector<int> xs;
    for (const playback_smart_span& s : playback_smart_spans_of_main())
        if (s.width != 0) xs.push_back(s.x);
    EXPECT_EQ(xs, std::vector<int>{kDynamicBand.left + 200});
}

// The smart search button on the screen: the hits of its reply are kept
// and drawn on the dynamic band; a search that finds nothing draws none.
TEST_F(RecordBandTest, ASmartSearchDrawsItsHitsOnTheDynamicBand) {
    const int d = MainDisplayIndex;
    struct Case {
        const char* name;
        int foundNothing;
        std::vector<playback_smart_hit> hits;
        bool drawn;
    } const cases[] = {
        {"hits from 12:00 to 18:00", 0, {{1, kDay + 12 * kHour, kDay + 18 * kHour}}, true},
        {"nothing found", 1, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_playback_states();
        const RecordedSearch recorded;
        FoundNothing() = c.foundNothing;
        HitReply reply{c.hits};
        g_reply = &reply;
        playback_set_smart_hit_source(ReplyHits);
        uint32_t inside = 0, before = 0;
        RunFromMenu(kModeSmart,
                    {[&] {
                         *play_window_of(d) = {kDay, kDay + 86399};
                         Command(kIdSmartSearch);
                     },
                     [&] {
                         Pump();
                         RECT band = *playback_dynamic_band_of(d);
                         ClientToScreen(Screen(), &band.left, &band.top);
                         ClientToScreen(Screen(), &band.right, &band.bottom);
                         const int w = band.right - band.left;
                         inside = GetPixel(HDC_SCREEN, band.left + w * 15 / 24, band.top);
                         before = GetPixel(HDC_SCREEN, band.left + w * 6 / 24, band.top);
                     }});
        g_reply = nullptr;
        EXPECT_EQ(Recorded().smart, 1);
        EXPECT_EQ(playback_state_of(d).smart_hit_count, static_cast<int>(c.hits.size()));
        EXPECT_EQ(inside == SysPixelIndex[SYSPIXEL_GREEN], c.drawn);
        EXPECT_NE(before, SysPixelIndex[SYSPIXEL_GREEN]);
    }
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

// A recorder's answers: the segments from the query's start, a page at a
// time, with "more follow" while pages are left; an endless one sends the
// same page and "more" for ever.
struct Provider {
    std::vector<Segment> segments;
    int pageSize = kSegmentEntries;
    bool endless = false;
    int pages = 0;
    std::vector<playback_segment_query> queries;
};
Provider* g_provider = nullptr;

int Answer(playback_segment_block* block, const playback_segment_query* query, int32_t* more) {
    Provider& p = *g_provider;
    ++p.pages;
    p.queries.push_back(*query);
    int n = 0;
    for (const Segment& s : p.segments) {
        if ((!p.endless && s.start < query->start) || n == p.pageSize) continue;
        block->entries[n++] = {s.start, s.end, static_cast<uint8_t>(s.type), {}};
    }
    block->count = n;
    *more = p.endless || n == p.pageSize ? 1 : 0;
    return n == 0 ? -1 : 0;
}

class SegmentPaintTest : public RecordBandTest {
  protected:
    void SetUp() override {
        RecordBandTest::SetUp();
        g_provider = &provider_;
        playback_set_segment_source(Answer);
        const int d = MainDisplayIndex;
        playback_state_of(d).mode = kModeGeneral;
        *play_window_of(d) = {kDay, kDay + 86399};
        search_state_of(d).start_time = kDay;
        search_state_of(d).end_time = kDay + 86399;
        playback_set_dynamic_band(d, {100, 712, 500, 716});
        playback_reset_segment_query(d);
        playback_slot_write(d)->segments_pending = 1;
    }
    void TearDown() override {
        g_provider = nullptr;
        RecordBandTest::TearDown();
    }
    // The band's row of pixels of the screen after a paint: 'n' normal,
    // 'e' event, '.' anything else, one character per 8 pixels.
    static std::string Row(int y) {
        std::string row;
        for (int x = kBand.left; x < kBand.right; x += 8) {
            const uint32_t pixel = GetPixel(HDC_SCREEN, x, y);
            row += pixel == playback_record_type_colour(1)   ? 'e'
                   : pixel == playback_record_type_colour(0) ? 'n'
                                                             : '.';
        }
        return row;
    }
    static void Clear() {
        SetDCAttr(HDC_SCREEN, DC_ATTR_BRUSH_COLOR, RGB2Pixel(HDC_SCREEN, 0, 0, 0));
        FillBox(HDC_SCREEN, 0, 690, 1024, 40);
    }
    Provider provider_;
};

// Pages follow one another from the last entry's end; every page is drawn.
TEST_F(SegmentPaintTest, PagesFollowOnFromTheLastEnd) {
    const int d = MainDisplayIndex;
    const int32_t channels[kSearchChannelMax] = {3};
    playback_store_bar_channels(d, 1, channels);
    provider_.pageSize = 2;
    provider_.segments = {{kDay, kDay + kHour, 0},
                          {kDay + 6 * kHour, kDay + 7 * kHour, 1},
                          {kDay + 12 * kHour, kDay + 13 * kHour, 0}};
    Clear();
    playback_paint_record_bar(d, HDC_SCREEN);
    ASSERT_EQ(provider_.pages, 2);
    EXPECT_EQ(provider_.queries[0].start, kDay);
    EXPECT_EQ(provider_.queries[1].start, kDay + 7 * kHour);
    EXPECT_EQ(provider_.queries[0].end, kDay + 86399);
    EXPECT_EQ(provider_.queries[0].channels[2], 1);
    EXPECT_EQ(provider_.queries[0].channels[0], 0);
    EXPECT_EQ(Row(kBand.top), "nn...........ee..........nn.......................");
    EXPECT_EQ(playback_segments_pending(d), 1);
    EXPECT_EQ(playback_segment_block_of(d)->count, 1);
}

// A recorder that never stops saying "more" gets a bounded number of
// queries per paint; what it sent is drawn and the block is reset.
TEST_F(SegmentPaintTest, ARecorderThatAlwaysHasMoreIsReadAPageLimitAtATime) {
    const int d = MainDisplayIndex;
    const int32_t channels[kSearchChannelMax] = {1};
    playback_store_bar_channels(d, 1, channels);
    provider_.endless = true;
    provider_.segments = {{kDay + 12 * kHour, kDay + 18 * kHour, 1}};
    Clear();
    playback_paint_record_bar(d, HDC_SCREEN);
    EXPECT_EQ(provider_.pages, kSegmentPagesPerPaint);
    EXPECT_EQ(Row(kBand.top).substr(25, 13), "eeeeeeeeeeeee");
    EXPECT_EQ(playback_segments_pending(d), 1);
    EXPECT_EQ(playback_segment_block_of(d)->entries[0].end, kDay);
}

// Every bar channel's segments go on the dynamic band, with the record
// band's height; one bar channel leaves it to the record band.
TEST_F(SegmentPaintTest, TheMultiBarAsksForEveryBarChannel) {
    const int d = MainDisplayIndex;
    const int32_t two[kSearchChannelMax] = {2, 5, 99};
    playback_store_bar_channels(d, 3, two);
    provider_.segments = {{kDay + 12 * kHour, kDay + 13 * kHour, 0}};
    Clear();
    playback_paint_multi_bar(d, HDC_SCREEN);
    ASSERT_EQ(provider_.pages, 1);
    const playback_segment_query& q = provider_.queries[0];
    EXPECT_EQ(q.channels[1] + q.channels[4], 2);
    EXPECT_EQ(std::count(q.channels, q.channels + kSegmentQueryChannels, 1), 2)
        << "a channel the recorder lacks is not asked for";
    const std::string shifted = Row(712);
    EXPECT_EQ(shifted.substr(25, 2), "nn");
    EXPECT_EQ(Row(719).substr(25, 2), "nn") << "the record band's height";
    EXPECT_EQ(Row(kBand.top).substr(25, 2), "..");

    playback_store_bar_channels(d, 1, two);
    playback_paint_multi_bar(d, HDC_SCREEN);
    EXPECT_EQ(provider_.pages, 1);
}

// The results of the event and tag modes, each with the play time the
// recorder gives for it: the channel searched is drawn, another is not.
struct PlayTime {
    int channel, type;
    int64_t start, end;
};
std::vector<PlayTime> g_playTimes;
std::vector<int> g_asked;
int AnswerPlayTime(int, int result, playback_play_time* record) {
    g_asked.push_back(result);
    if (result < 0 || result >= static_cast<int>(g_playTimes.size())) return -1;
    const PlayTime& t = g_playTimes[static_cast<size_t>(result)];
    *record = {};
    record->channel = t.channel;
    record->type = t.type;
    record->start = t.start;
    record->end = t.end;
    return 0;
}
int ThreeResults(int) {
    return 3;
}

TEST_F(SegmentPaintTest, TheEventModesDrawTheirResultsPlayTimes) {
    const int d = MainDisplayIndex;
    g_playTimes = {{3, 1, kDay + 6 * kHour, kDay + 7 * kHour},
                   {4, 0, kDay + 9 * kHour, kDay + 10 * kHour},
                   {3, 0, kDay + 12 * kHour, kDay + 13 * kHour}};
    const sidebar_result_source results{ThreeResults, nullptr, nullptr};
    set_sidebar_result_source(&results);
    playback_set_play_time_source(AnswerPlayTime);
    const int32_t channels[kSearchChannelMax] = {3};
    search_set_channels(d, 1, channels);
    playback_store_bar_channels(d, 1, channels);
    playback_set_pane_state(d, 1, kPanePlaying);
    // The record bar asks for segments first; in these modes they are not
    // what it draws.
    provider_.segments = {{kDay + 20 * kHour, kDay + 21 * kHour, 0}};
    struct Case {
        int mode;
        const char* row; // empty: the mode has no record bar
    } const cases[] = {
        {kModeEventResult, ".............ee..........nn......................."},
        {kModeTagResult, ".............ee..........nn......................."},
        {kModeEvent, ""},
    };
    for (const Case& c : cases) {
        playback_state_of(d).mode = c.mode;
        g_asked.clear();
        Clear();
        playback_paint_record_bar(d, HDC_SCREEN);
        if (*c.row == '\0') {
            EXPECT_TRUE(g_asked.empty()) << c.mode;
            continue;
        }
        EXPECT_EQ(g_asked, (std::vector<int>{0, 1, 2})) << c.mode;
        EXPECT_EQ(Row(kBand.top), c.row) << c.mode;
    }
    // The spans of an event mode are built from the results wherever they
    // are asked for; a stopped screen draws none.
    playback_state_of(d).mode = kModeEvent;
    playback_build_time_spans(playback_segment_block_of(d), d);
    EXPECT_EQ(playback_time_spans_of(d)->at(0).x, kBand.left + 100);
    playback_set_pane_state(d, 1, kPaneStopped);
    Clear();
    playback_draw_time_spans(HDC_SCREEN, d, 0);
    EXPECT_EQ(Row(kBand.top).find_first_not_of('.'), std::string::npos);
    set_sidebar_result_source(nullptr);
}

TEST_F(RecordBandTest, EachRecordTypeHasItsColour) {
    EXPECT_EQ(playback_record_type_colour(0), RGB2Pixel(HDC_SCREEN, 99, 125, 236));
    EXPECT_EQ(playback_record_type_colour(1), RGB2Pixel(HDC_SCREEN, 232, 63, 66));
    EXPECT_EQ(playback_record_type_colour(2), SysPixelIndex[SYSPIXEL_GREEN]);
    EXPECT_EQ(playback_record_type_colour(7), playback_record_type_colour(0));
}

// The bottom band is the bar's picture along the client's bottom, with its
// edge line at the top; the picture and device modes have only a thin
// interval there.
TEST_F(RecordBandTest, TheBottomBandFollowsTheMode) {
    const uint32_t black = RGB2Pixel(HDC_SCREEN, 0, 0, 0);
    const uint32_t line = RGB2Pixel(HDC_SCREEN, 0x3A, 0x40, 0x48);
    const uint32_t panel = RGB2Pixel(HDC_SCREEN, 0x26, 0x2B, 0x31);
    struct Case {
        int mode;
        int y;
        uint32_t pixel;
    } const cases[] = {
        {kModeGeneral, 768 - 150, line}, {kModeGeneral, 767, panel},
        {kModeSmart, 768 - 149, panel},  {kModePicture, 768 - 4, panel},
        {kModeDevice, 768 - 5, black},   {kModePictureResult, 768 - 150, black},
    };
    const int d = MainDisplayIndex;
    playback_load_bitmaps(); // this start's pictures
    for (const Case& c : cases) {
        SetDCAttr(HDC_SCREEN, DC_ATTR_BRUSH_COLOR, black);
        FillBox(HDC_SCREEN, 0, 768 - 160, 1024, 160);
        playback_state_of(d).mode = c.mode;
        playback_paint_bottom_band(d, HDC_SCREEN, 0, 0, 1024, 768);
        EXPECT_EQ(GetPixel(HDC_SCREEN, 500, c.y), c.pixel) << c.mode << " at " << c.y;
    }
}

// Without a double the recorder is asked and names no channel.
TEST_F(SegmentPaintTest, TheRecordersPlayTimesNameNoChannel) {
    const int d = MainDisplayIndex;
    const sidebar_result_source results{ThreeResults, nullptr, nullptr};
    set_sidebar_result_source(&results);
    const int32_t channels[kSearchChannelMax] = {1};
    search_set_channels(d, 1, channels);
    playback_state_of(d).mode = kModeEventResult;
    playback_build_time_spans(playback_segment_block_of(d), d);
    EXPECT_EQ(playback_time_spans_of(d)->at(0).width, 0);
    set_sidebar_result_source(nullptr);
}

// The legend's colour squares stand apart from the texts they name, and
// the first text apart from the second square, in both languages; the
// legend stays inside the window.
TEST_F(SegmentPaintTest, TheLegendsSquaresKeepClearOfTheirTexts) {
    for (const int language : {1, 2}) {
        SCOPED_TRACE(language);
        RestartIn(language);
        set_display_login(MainDisplayIndex, 0, 1);
        RECT text[2]{};
        int square[2]{}, right = 0;
        RunFromMenu(kModeGeneral, {[&] {
                        const playback_geometry& g = playback_geometry_of(MainDisplayIndex);
                        for (int i = 0; i < 2; ++i) {
                            square[i] = g.legend_x[i];
                            const HWND label = GetDlgItem(Screen(), kIdLegendNormal + i);
                            ASSERT_TRUE(IsWindow(label));
                            GetWindowRect(label, &text[i]);
                        }
                        RECT client{};
                        GetClientRect(Screen(), &client);
                        right = client.right;
                    }});
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            EXPECT_GE(text[i].left - (square[i] + kPlaybackLegendSquare), 4) << "square on text";
        }
        EXPECT_GE(square[1] - text[0].right, 8) << "the first text runs into the second square";
        EXPECT_LE(text[1].right, right);
    }
}

// The time bar with its bands drawn, as a person sees it, in both
// languages: two normal recordings, an event among them, and the legend.
TEST_F(SegmentPaintTest, TheTimeBarShowsTheRecordBand) {
    struct Case {
        int language;
        const char* name;
    } const cases[] = {{1, "playback_time_bar_spans_en"}, {2, "playback_time_bar_spans_zh"}};
    provider_.segments = {{kDay + 1 * kHour, kDay + 6 * kHour + 1800, 0},
                          {kDay + 6 * kHour + 1800, kDay + 7 * kHour, 1},
                          {kDay + 7 * kHour, kDay + 11 * kHour, 0},
                          {kDay + 14 * kHour + 600, kDay + 14 * kHour + 900, 1},
                          {kDay + 18 * kHour, kDay + 23 * kHour + 1800, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartIn(c.language);
        set_display_login(MainDisplayIndex, 0, 1);
        ov_test::RgbImage image;
        RunFromMenu(kModeGeneral, {[] {
                                       const int d = MainDisplayIndex;
                                       const int32_t one[kSearchChannelMax] = {1};
                                       playback_store_bar_channels(d, 1, one);
                                       *play_window_of(d) = {kDay, kDay + 86399};
                                       playback_reset_segment_query(d);
                                   },
                                   [this] {
                                       InvalidateRect(Screen(), nullptr, TRUE);
                                       Pump();
                                   },
                                   [&] {
                                       image = CaptureScreen(RECT{0, 600, 1024, 768});
                                       SaveScreenshot(c.name, image);
                                   }});
        ov_test::ExpectMatchesGolden(c.name, image);
    }
}

} // namespace
} // namespace playback_test
