// One repaint of the playback time bar's record band, as a drag repaints it.
//
// RecordBandRepaint: the toolkit side paints the band of a day whose
// recorder answers one full page of 4,000 segments (normal recordings with
// an event every tenth): the query, the block's copy, the clipping and
// merging into pixel spans and their fills into a memory DC. The reference
// builds the same spans from a vector of the same segments with plain
// arithmetic (clip to the day, x from the seconds, same-type spans joined
// when they touch) and fills them into the same DC: the band's work without
// the block, the page loop or any time conversion.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "app/core/display_state.h"
#include "app/playback/playback_state.h"
#include "app/playback/record_band.h"
#include "base/display_model.h"
#include "ov/bitmap.h"
#include "ov/dc.h"
#include "ov/gui.h"
#include "sim/device.h"

namespace {

constexpr int64_t kDay = 1773532800; // a UTC midnight
constexpr int64_t kDaySeconds = 86400;
constexpr RECT kBand{65, 624, 905, 634};
constexpr int kEventEvery = 10;

std::vector<playback_segment_entry>& Segments() {
    static std::vector<playback_segment_entry> segments = [] {
        std::vector<playback_segment_entry> out(kSegmentEntries);
        const int64_t step = kDaySeconds / kSegmentEntries;
        for (int i = 0; i < kSegmentEntries; ++i) {
            const int64_t start = kDay + i * step;
            out[static_cast<size_t>(i)] = {start,
                                           start + step * 2 / 3,
                                           static_cast<uint8_t>(i % kEventEvery == 0 ? 1 : 0),
                                           {}};
        }
        return out;
    }();
    return segments;
}

int OnePage(playback_segment_block* block, const playback_segment_query*, int32_t* more) {
    std::memcpy(block->entries, Segments().data(), sizeof block->entries);
    block->count = kSegmentEntries;
    *more = 0;
    return 0;
}

class Band {
  public:
    Band() {
        if (chdir(OV_RES_ROOT "/../../bin") != 0 || InitGUI(0, nullptr) != 0) return;
        started_ = true;
        if (zaduv_get_dev_ability() != 0) return;
        dc_ = CreateCompatibleDCEx(HDC_SCREEN, 1024, 768);
        if (dc_ == HDC_INVALID) return;
        reset_playback_states();
        reset_display_states();
        const int d = MainDisplayIndex;
        playback_state_of(d).mode = kModeGeneral;
        playback_set_bar_hours(d, 0, 24);
        *play_window_of(d) = {kDay, kDay + kDaySeconds - 1};
        const int32_t one[kSearchChannelMax] = {1};
        playback_store_bar_channels(d, 1, one);
        playback_set_record_band(d, kBand);
        playback_set_segment_source(OnePage);
        playback_reset_segment_query(d);
        playback_slot_write(d)->segments_pending = 1;
        ok_ = true;
    }
    ~Band() {
        reset_playback_record_bands();
        if (dc_ != HDC_INVALID) DeleteMemDC(dc_);
        if (started_) TerminateGUI(0);
    }
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;
    bool ok() const { return ok_; }
    HDC dc() const { return dc_; }

  private:
    bool started_ = false;
    bool ok_ = false;
    HDC dc_ = HDC_INVALID;
};

// The spans of the segments with plain arithmetic on the known day.
void PlainSpans(std::vector<playback_time_span>& spans) {
    const int64_t width = kBand.right - kBand.left;
    spans.clear();
    for (const playback_segment_entry& e : Segments()) {
        const int64_t s = std::max(e.start, kDay) - kDay;
        const int64_t t = std::min(e.end, kDay + kDaySeconds) - kDay;
        if (t <= 0 || s >= kDaySeconds) continue;
        const int x0 = kBand.left + static_cast<int>(s * width / kDaySeconds);
        const int x1 = std::max(x0 + 1, kBand.left + static_cast<int>(t * width / kDaySeconds));
        if (!spans.empty() && spans.back().type == e.type &&
            spans.back().x + spans.back().width >= x0) {
            spans.back().width = std::max(spans.back().width, x1 - spans.back().x);
            continue;
        }
        spans.push_back({e.type, x0, x1 - x0});
    }
}

int CountSpans() {
    int n = 0;
    for (const playback_time_span& s : *playback_time_spans_of(MainDisplayIndex))
        n += s.width != 0;
    return n;
}

void BM_Goal_RecordBandRepaint_Toolkit(benchmark::State& state) {
    Band band;
    if (!band.ok()) {
        state.SkipWithError("the toolkit did not start");
        return;
    }
    for (auto _ : state)
        playback_paint_record_bar(MainDisplayIndex, band.dc());
    state.counters["spans"] = CountSpans();
}
BENCHMARK(BM_Goal_RecordBandRepaint_Toolkit)->Unit(benchmark::kMicrosecond);

void BM_Goal_RecordBandRepaint_Reference(benchmark::State& state) {
    Band band;
    if (!band.ok()) {
        state.SkipWithError("the toolkit did not start");
        return;
    }
    const HDC dc = band.dc();
    std::vector<playback_time_span> spans;
    for (auto _ : state) {
        PlainSpans(spans);
        for (const playback_time_span& s : spans) {
            SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, playback_record_type_colour(s.type));
            FillBox(dc, s.x, kBand.top, s.width, kBand.bottom - kBand.top);
        }
        benchmark::DoNotOptimize(spans.data());
    }
    state.counters["spans"] = static_cast<double>(spans.size());
}
BENCHMARK(BM_Goal_RecordBandRepaint_Reference)->Unit(benchmark::kMicrosecond);

// Not a goal: the span building alone on both sides, without the fills
// that dominate the repaint.
void BM_RecordBandSpans_Toolkit(benchmark::State& state) {
    Band band;
    if (!band.ok()) {
        state.SkipWithError("the toolkit did not start");
        return;
    }
    auto block = std::make_unique<playback_segment_block>();
    int32_t more = 0;
    OnePage(block.get(), nullptr, &more);
    for (auto _ : state)
        playback_build_time_spans(block.get(), MainDisplayIndex);
    state.counters["spans"] = CountSpans();
}
BENCHMARK(BM_RecordBandSpans_Toolkit)->Unit(benchmark::kMicrosecond);

void BM_RecordBandSpans_Reference(benchmark::State& state) {
    std::vector<playback_time_span> spans;
    for (auto _ : state) {
        PlainSpans(spans);
        benchmark::DoNotOptimize(spans.data());
    }
    state.counters["spans"] = static_cast<double>(spans.size());
}
BENCHMARK(BM_RecordBandSpans_Reference)->Unit(benchmark::kMicrosecond);

} // namespace
