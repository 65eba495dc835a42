#include "app/playback/record_band.h"

#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

#include "app/core/display_state.h"
#include "app/playback/playback_state.h"
#include "app/playback/start_play.h"
#include "app/playback/time_bar.h"
#include "base/display_model.h"
#include "ov/bitmap.h"
#include "ov/dc.h"
#include "ov/sysres.h"
#include "ov/video.h"
#include "sim/device.h"

namespace {

constexpr int kEventRecord = 1;
constexpr int kSmartRecord = 2;

std::array<playback_segment_block, kDisplaySlots> g_blocks{};
std::array<playback_time_spans, kDisplaySlots> g_spans{};
std::array<RECT, kDisplaySlots> g_bands{};
std::array<RECT, kDisplaySlots> g_dynamicBands{};
std::array<playback_smart_hit, kSmartHitEntries> g_hits{};
playback_smart_spans g_smartSpans{};

int RecorderSegments(playback_segment_block* block, const playback_segment_query*, int32_t* more) {
    // The recorder takes the query inside its request; here only the block.
    return sim_play_get_segments(block, more);
}
playback_segment_source g_source = RecorderSegments;

int RecorderPlayTime(int, int result, playback_play_time* record) {
    *record = {};
    record->result = result;
    return sim_get_play_time_info(record);
}
playback_play_time_source g_playTimes = RecorderPlayTime;

int RecorderHits(int, playback_smart_hit*, int) {
    // The recorder's smart search replies with no hit here.
    return 0;
}
playback_smart_hit_source g_hitSource = RecorderHits;

bool Indexed(int display) {
    return display >= 0 && display < kDisplaySlots;
}

// A clipped segment; same-type segments closer than a pixel are one.
struct Candidate {
    int type;
    int64_t start;
    int64_t end;
};

// Adds a recorded stretch clipped to the window [ws, we], or joins it to the
// previous one of its type when it starts less than a pixel after it.
void AddCandidate(std::vector<Candidate>& out, int type, int64_t start, int64_t end, int64_t ws,
                  int64_t we, int64_t perPixel) {
    if (start > we || end <= ws) return;
    const Candidate c{type, std::max(start, ws), std::min(end, we)};
    if (!out.empty() && out.back().type == c.type &&
        (c.start == out.back().end || c.start <= out.back().start + perPixel)) {
        // A shorter segment starting inside the previous one never cuts it
        // short.
        out.back().end = std::max(out.back().end, c.end);
        return;
    }
    out.push_back(c);
}

std::vector<Candidate> Candidates(const playback_segment_block& block, int64_t ws, int64_t we,
                                  int64_t perPixel) {
    std::vector<Candidate> out;
    const int count = std::clamp(block.count, 0, kSegmentEntries);
    for (int i = 0; i < count; ++i) {
        const playback_segment_entry& e = block.entries[i];
        AddCandidate(out, e.type, e.start, e.end, ws, we, perPixel);
    }
    return out;
}

// The event and tag results of the channel searched, each asked for its
// play time.
std::vector<Candidate> ResultCandidates(int display, int64_t ws, int64_t we, int64_t perPixel) {
    std::vector<Candidate> out;
    const int count = std::clamp(playback_get_result_count(display), 0, kSegmentEntries);
    const search_state& search = search_state_of(display);
    const int32_t channel = search.channels[0];
    for (int i = 0; i < count; ++i) {
        playback_play_time t{};
        if (g_playTimes(display, i, &t) != 0 || t.channel != channel) continue;
        AddCandidate(out, t.type, t.start, t.end, ws, we, perPixel);
    }
    return out;
}

bool BlockModes(int mode) {
    return mode == kModeGeneral || mode == kModeSmart || mode == kModeMulti;
}

bool ResultModes(int mode) {
    return mode == kModeEvent || mode == kModeEventResult || mode == kModeTag ||
           mode == kModeTagResult;
}

// The local midnight days after the local calendar day of t. A segment's
// times are instants; the bar shows the local day the user chose.
bool LocalMidnight(int64_t t, int days, int64_t* out) {
    const time_t at = static_cast<time_t>(t);
    tm f{};
    if (!localtime_r(&at, &f)) return false;
    f.tm_mday += days;
    f.tm_hour = f.tm_min = f.tm_sec = 0;
    f.tm_isdst = -1;
    const time_t local = mktime(&f);
    if (local == static_cast<time_t>(-1)) return false;
    *out = local;
    return true;
}

// The bar's first and last hour on the local day from midnight. Worked out
// once a day: the pixels of a segment need no calendar conversion.
struct BarDay {
    int64_t b0;
    int64_t b1;
};

bool BarDayOf(int64_t midnight, int first, int last, BarDay* out) {
    const time_t at = static_cast<time_t>(midnight);
    tm f{};
    if (!localtime_r(&at, &f)) return false;
    f.tm_min = f.tm_sec = 0;
    f.tm_isdst = -1;
    tm end = f;
    f.tm_hour = first;
    end.tm_hour = last; // 24 is the next midnight
    const time_t b0 = mktime(&f), b1 = mktime(&end);
    if (b0 == static_cast<time_t>(-1) || b1 == static_cast<time_t>(-1) || b1 <= b0) return false;
    *out = {b0, b1};
    return true;
}

// The x of an instant of the bar's day on the band: the day's hours share
// its width evenly, a day of a clock change included.
int XOf(int64_t t, const RECT& band, const BarDay& day) {
    const int64_t width = band.right - band.left;
    return band.left + static_cast<int>((t - day.b0) * width / (day.b1 - day.b0));
}

// The pixels start..end covers on the band, cut at its ends; at least one.
struct Run {
    int x0, x1;
};
Run RunOf(int64_t start, int64_t end, const RECT& band, const BarDay& day) {
    const int x0 = start <= day.b0 ? band.left : std::min(XOf(start, band, day), band.right - 1);
    int x1 = end >= day.b1 ? band.right : std::min(XOf(end, band, day), band.right);
    if (x1 - x0 < 1) x1 = x0 + 1;
    return {x0, x1};
}

// The bar's hours of a display, false when they cannot be drawn.
bool BarHours(int display, int* first, int* last) {
    const playback_slot& slot = playback_slot_read(display);
    *first = slot.bar_first_hour;
    *last = slot.bar_last_hour;
    return *first >= 0 && *last <= 24 && *last > *first;
}

void Draw(HDC dc, int display, int yOffset, const playback_segment_block& block) {
    // The builder works on a copy: the block stays the query's cursor.
    auto copy = std::make_unique<playback_segment_block>(block);
    playback_build_time_spans(copy.get(), display);
    playback_draw_time_spans(dc, display, yOffset);
}

// Reads the pages the display has pending, each drawn as it comes, then
// leaves the block reset for the next paint whatever happened. The query's
// channels and end are the caller's.
void ReadPages(int display, HDC dc, playback_segment_query& query, int yOffset) {
    playback_segment_block* block = playback_segment_block_of(display);
    playback_slot* slot = playback_slot_write(display);
    query.record_mode = search_get_display_flag(display);
    query.record_types[0] = query.record_types[1] = 255;
    query.user = display_state_of(display).user_handle;
    for (int page = 0; slot->segments_pending && page < kSegmentPagesPerPaint; ++page) {
        const int count = std::clamp(block->count, 1, kSegmentEntries);
        query.start = block->entries[count - 1].end;
        int32_t more = 0;
        if (g_source(block, &query, &more) != 0) break;
        slot->segments_pending = more;
        Draw(dc, display, yOffset, *block);
    }
    // The next repaint asks again from the window's start.
    slot->segments_pending = 1;
    playback_reset_segment_query(display);
}

bool BlockUsable(int display) {
    const playback_segment_block* block = playback_segment_block_of(display);
    return block && block->count >= 1 && block->count <= kSegmentEntries;
}

// Channels the query's flags and the 64-channel bar can both hold.
bool Queryable(int channel) {
    return channel >= 1 && channel <= search_channel_slots() && channel <= 64 &&
           channel <= kSegmentQueryChannels;
}

} // namespace

playback_segment_block* playback_segment_block_of(int display) {
    return Indexed(display) ? &g_blocks[static_cast<size_t>(display)] : nullptr;
}

const playback_time_spans* playback_time_spans_of(int display) {
    return Indexed(display) ? &g_spans[static_cast<size_t>(display)] : nullptr;
}

void playback_set_record_band(int display, const RECT& band) {
    if (Indexed(display)) g_bands[static_cast<size_t>(display)] = band;
}

uint32_t playback_record_type_colour(int type) {
    if (type == kEventRecord) return RGB2Pixel(HDC_SCREEN, 232, 63, 66);
    if (type == kSmartRecord) return SysPixelIndex[SYSPIXEL_GREEN];
    return RGB2Pixel(HDC_SCREEN, 99, 125, 236);
}

void playback_set_play_time_source(playback_play_time_source source) {
    g_playTimes = source ? source : RecorderPlayTime;
}

void playback_set_dynamic_band(int display, const RECT& band) {
    if (Indexed(display)) g_dynamicBands[static_cast<size_t>(display)] = band;
}

const RECT* playback_record_band_of(int display) {
    return Indexed(display) ? &g_bands[static_cast<size_t>(display)] : nullptr;
}

const RECT* playback_dynamic_band_of(int display) {
    return Indexed(display) ? &g_dynamicBands[static_cast<size_t>(display)] : nullptr;
}

RECT playback_time_bar_band_of(int display) {
    if (!Indexed(display)) return {};
    const RECT& r = g_bands[static_cast<size_t>(display)];
    const RECT& d = g_dynamicBands[static_cast<size_t>(display)];
    return {r.left, r.top, r.right, std::max(r.bottom, d.bottom)};
}

void playback_set_segment_source(playback_segment_source source) {
    g_source = source ? source : RecorderSegments;
}

void reset_playback_record_bands() {
    g_blocks = {};
    g_spans = {};
    g_bands = {};
    g_dynamicBands = {};
    g_source = RecorderSegments;
    g_playTimes = RecorderPlayTime;
    g_hits = {};
    g_smartSpans = {};
    g_hitSource = RecorderHits;
}

void playback_set_smart_hit_source(playback_smart_hit_source source) {
    g_hitSource = source ? source : RecorderHits;
}

void playback_load_smart_hits(int display) {
    if (display != MainDisplayIndex) return;
    // The list is the last reply's: nothing of an earlier one stays.
    g_hits = {};
    const int found = g_hitSource(display, g_hits.data(), kSmartHitEntries);
    if (found > 0) playback_state_of(display).smart_hit_count = found;
}

const playback_smart_spans& playback_smart_spans_of_main() {
    return g_smartSpans;
}

extern "C" {

void playback_reset_segment_query(int display) {
    playback_segment_block* block = playback_segment_block_of(display);
    if (!block) return;
    *block = {};
    block->count = 1;
    if (playback_state_of(display).mode == kModeMulti)
        block->entries[0].end = search_state_of(display).start_time;
    else if (const play_window_entry* w = play_window_of(display))
        block->entries[0].end = w->start;
}

void playback_build_time_spans(const playback_segment_block* block, int display) {
    if (!block || !Indexed(display)) return;
    const RECT band = g_bands[static_cast<size_t>(display)];
    if (band.left >= band.right) return;
    int first = 0, last = 0;
    playback_time_spans& spans = g_spans[static_cast<size_t>(display)];
    spans = {};
    // Hours the bar cannot show would divide by nothing below.
    if (!BarHours(display, &first, &last)) return;
    const int width = band.right - band.left;
    const int64_t perPixel = (last - first) * 3600LL / width;
    const play_window_entry* window = play_window_of(display);
    if (!window) return;
    const int64_t ws = window->start;
    const int64_t we = window->end;
    const int mode = playback_state_of(display).mode;
    if (!BlockModes(mode) && !ResultModes(mode)) return;
    const std::vector<Candidate> candidates = BlockModes(mode)
                                                  ? Candidates(*block, ws, we, perPixel)
                                                  : ResultCandidates(display, ws, we, perPixel);
    if (candidates.empty()) return;
    int64_t lastEnd = candidates.front().end;
    for (const Candidate& c : candidates)
        lastEnd = std::max(lastEnd, c.end);
    int used = 0;
    // Day by day from the window's start to the first day with a span; a
    // day starting after every segment's end has none.
    int64_t midnight = 0;
    if (!LocalMidnight(ws, 0, &midnight)) return;
    while (used == 0 && midnight <= we) {
        BarDay day{};
        if (!BarDayOf(midnight, first, last, &day) || day.b0 > lastEnd) return;
        for (const Candidate& c : candidates) {
            if (c.end < day.b0 || c.start > day.b1) continue;
            const auto [x0, x1] = RunOf(c.start, c.end, band, day);
            if (used > 0) {
                playback_time_span& prev = spans[static_cast<size_t>(used - 1)];
                if (prev.width > 0 && prev.type == c.type && prev.x + prev.width >= x0) {
                    prev.width = std::max(prev.width, x1 - prev.x);
                    continue;
                }
            }
            if (used == kSegmentEntries) break;
            spans[static_cast<size_t>(used++)] = {c.type, x0, x1 - x0};
        }
        int64_t next = 0;
        if (!LocalMidnight(midnight, 1, &next) || next <= midnight) return;
        midnight = next;
    }
}

void playback_draw_time_spans(HDC dc, int display, int y_offset) {
    if (!Indexed(display)) return;
    const int mode = playback_state_of(display).mode;
    if (playback_pane1(display) == kPaneStopped && !BlockModes(mode)) return;
    const RECT& band = g_bands[static_cast<size_t>(display)];
    for (const playback_time_span& s : g_spans[static_cast<size_t>(display)]) {
        if (s.width == 0) continue;
        SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, playback_record_type_colour(s.type));
        FillBox(dc, s.x, band.top + y_offset, s.width, band.bottom - band.top);
    }
}

void playback_paint_record_bar(int display, HDC dc) {
    const playback_slot* slot = playback_slot_write(display);
    if (!slot || !BlockUsable(display)) return;
    const int mode = playback_state_of(display).mode;
    if (mode != kModeGeneral && mode != kModeEventResult && mode != kModeTagResult &&
        mode != kModeSmart && mode != kModeMulti)
        return;
    if (slot->bar_count <= 0) return;
    const int channel =
        mode == kModeMulti ? slot->bar_channels[0] : playback_selected_channel(display);
    if (!Queryable(channel)) return;
    playback_segment_query query{};
    query.channels[channel - 1] = 1;
    const play_window_entry* window = play_window_of(display);
    query.end = window ? window->end : 0;
    ReadPages(display, dc, query, 0);
}

void playback_paint_multi_bar(int display, HDC dc) {
    const playback_slot* slot = playback_slot_write(display);
    if (!slot) return;
    const int mode = playback_state_of(display).mode;
    if (mode == kModeMulti) {
        if (playback_get_sync_count(display) == 1) return;
    } else if (mode != kModeGeneral || slot->bar_count <= 1) {
        return;
    }
    if (!BlockUsable(display)) return;
    if (slot->segments_pending) {
        playback_segment_query query{};
        const int count = std::clamp(slot->bar_count, 0, kSearchChannelMax);
        for (int i = 0; i < count; ++i)
            if (Queryable(slot->bar_channels[static_cast<size_t>(i)]))
                query.channels[slot->bar_channels[static_cast<size_t>(i)] - 1] = 1;
        query.end = search_state_of(display).end_time;
        const RECT& band = g_bands[static_cast<size_t>(display)];
        const int yOffset = g_dynamicBands[static_cast<size_t>(display)].top - band.top;
        // Multi mode's spans lie on the chosen channel's span, not the day.
        play_window_entry* window = play_window_of(display);
        const play_window_entry saved = *window;
        if (mode == kModeMulti)
            if (const playback_span* span = playback_multi_span(display))
                *window = {span->start, span->end};
        ReadPages(display, dc, query, yOffset);
        *window = saved;
        return;
    }
    playback_slot_write(display)->segments_pending = 1;
    playback_reset_segment_query(display);
}

void playback_build_smart_spans(void) {
    const int d = MainDisplayIndex;
    g_smartSpans = {};
    if (!Indexed(d)) return;
    const RECT band = g_dynamicBands[static_cast<size_t>(d)];
    if (band.left >= band.right) return;
    const int mode = playback_state_of(d).mode;
    if (mode != kModeGeneral && mode != kModeTagResult && mode != kModeSmart && mode != kModeMulti)
        return;
    int first = 0, last = 0;
    const play_window_entry* window = play_window_of(d);
    int64_t midnight = 0;
    BarDay day{};
    if (!BarHours(d, &first, &last) || !window || !LocalMidnight(window->start, 0, &midnight) ||
        !BarDayOf(midnight, first, last, &day))
        return;
    // The count is the search's; the list holds what fits.
    const int count = std::clamp(playback_state_of(d).smart_hit_count, 0, kSmartHitEntries);
    int used = 0;
    for (int i = 0; i < count; ++i) {
        const playback_smart_hit& hit = g_hits[static_cast<size_t>(i)];
        if (!hit.valid || hit.end < day.b0 || hit.start > day.b1) continue;
        const auto [x0, x1] = RunOf(hit.start, hit.end, band, day);
        if (used > 0) {
            playback_smart_span& prev = g_smartSpans[static_cast<size_t>(used - 1)];
            if (prev.width > 0 && prev.x + prev.width >= x0) {
                // A shorter hit inside the previous one never cuts it short.
                prev.width = std::max(prev.width, x1 - prev.x);
                continue;
            }
        }
        g_smartSpans[static_cast<size_t>(used++)] = {x0, x1 - x0};
    }
}

void playback_draw_smart_spans(int display, HDC dc) {
    if (display != MainDisplayIndex || !Indexed(display) ||
        playback_state_of(display).smart_hit_count == 0)
        return;
    const RECT& band = g_dynamicBands[static_cast<size_t>(display)];
    SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, SysPixelIndex[SYSPIXEL_GREEN]);
    for (const playback_smart_span& s : g_smartSpans)
        if (s.width != 0) FillBox(dc, s.x, band.top, s.width, band.bottom - band.top);
}
}
