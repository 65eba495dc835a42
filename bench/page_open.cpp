// Opening a frame's page to its first present.
//
// ImagePageOpen: the camera menu's image page (its edit cache allocated,
// its rows made, the simulated recorder's first read, its first paint and
// present) inside the open camera frame. SchedulePageOpen: the record
// menu's schedule page the same way (both tabs, every channel's schedules
// read, the week grid laid out and painted). ScheduleTabPaint: one paint of
// the schedule page's record tab (the legend, the grid's frame, bars, lines
// and numbers, the controls over it) presented once, against the tab's
// same drawing into a memory DC, the tab's rectangle copied to the screen and presented once.
//
// PageOpenWorst: every page a frame registers, opened the same way; a first pass times each page
// against its reference and reports each ratio, then the pair times the worst page. The references
// create as many static controls as the page has (counted on its first opening) in a hidden window,
// paint each one's caption into a memory DC of the page's size, copy the page's rectangle to the
// screen and present it once. Neither side times the way back: closing the page and destroying the
// controls. The frame is opened once, untimed, and the timing runs inside its loop.
//
// EncodePageOpen: the record menu's encoding page over a recorder double whose channels have both
// main streams and whose every list has 48 entries, so that each combo of both columns is filled.
// GeneralPageOpen: the system menu's general settings page (its sheet of three tabs, each tab's
// rows and lists filled, the first tab painted and presented) the same way. NetsetOpen: the system
// frame's network page (its tabs, rows and the DDNS country lists) the same way. PreviewPageOpen
// and SysinfoPageOpen: the system frame's live-view settings page and the maintenance frame's
// system information page the same way.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/core/display_state.h"
#include "app/core/login.h"
#include "app/core/menu_frame.h"
#include "app/core/menu_groups.h"
#include "app/record/encode_device.h"
#include "app/record/schedule_page.h"
#include "app/record/schedule_records.h"
#include "app/record/schedule_state.h"
#include "base/clock.h"
#include "base/display_model.h"
#include "gui/engine/screen_updates.h"
#include "host/host_window.h"
#include "ov/bitmap.h"
#include "ov/control.h"
#include "ov/ctrl/static.h"
#include "ov/dc.h"
#include "ov/font.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/resource.h"
#include "ov/ctrl/propsheet.h"
#include "ov/text.h"
#include "ov/window.h"
#include "sim/device.h"
#include "static_reference.h"
#include "toolkit_window.h"

namespace {

constexpr int kMsgMeasure = WMSG_USER + 1;
constexpr int kCalibrationRuns = 5;

struct registered_page {
    const menu_area* area;
    int entry;
};

// Each entry of every registered frame that opens a page of its own.
std::vector<registered_page> RegisteredPages() {
    std::vector<registered_page> pages;
    for (int group = 0; group < kMenuGroupCount; ++group) {
        const menu_area* area = menu_group_area(group);
        if (!area) continue;
        for (int e = 0; e < area->entry_count; ++e) {
            const menu_entry_row& row = area->entries[e];
            if (row.page || registered_menu_page(row.page_section)) pages.push_back({area, e});
        }
    }
    return pages;
}

// The queue is the thread's: a pump through any of its main windows (the
// frame, the host) handles what the page's windows were sent and posted.
using bench_toolkit::Pump;

// True when no window of this thread is waiting for its paint.
bool AllPainted(HWND window) {
    MessageRecord msg;
    return !PeekMessage(&msg, window, WMSG_PAINT, WMSG_PAINT, 0);
}

// The page of entry made in the open frame and painted to its first
// present; the controls it has, its rectangle and whether it was painted.
struct opened {
    int controls = 0;
    RECT rect{0, 0, 0, 0};
    bool painted = false;
};
opened OpenPage(const menu_area& area, int entry, benchmark::State* timed) {
    opened o;
    const HWND frame = area.state->frame;
    const HWND page = menu_area_open_entry_page(area, frame, entry);
    if (page == HWND_INVALID) return o;
    Pump(frame);
    FlushScreenUpdates();
    if (timed) timed->PauseTiming();
    o.painted = AllPainted(frame);
    o.controls = bench_toolkit::CountControls(page);
    GetWindowRect(page, &o.rect);
    SendMessage(page, WMSG_CLOSE, 0, 0);
    Pump(frame);
    // What the close repainted is shown now, not by the screen tick in the
    // middle of the next open; and the next open is not taken for part of a
    // burst of paints to be paced (a user opens pages further apart).
    FlushScreenUpdates();
    AdvanceManualClock(kScreenPaintPaceMs + 1);
    if (timed) timed->ResumeTiming();
    return o;
}

// One measurement, run inside the frame of its page's area.
struct measurement {
    const menu_area* area = nullptr;
    std::function<void()> run;
};
measurement* g_measure = nullptr;

LRESULT HostProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    if (message == kMsgMeasure && g_measure) {
        g_measure->run();
        if (IsWindow(g_measure->area->state->frame))
            SendMessage(g_measure->area->state->frame, WMSG_CLOSE, 0, 0);
        return 0;
    }
    return DefaultWindowProc(window, message, wParam, lParam);
}

// The toolkit with the administrator logged in and a hidden host window.
class Toolkit {
  public:
    Toolkit() {
        if (!window_.ok() || zaduv_get_dev_ability() != 0) return;
        reset_display_states();
        set_display_login(MainDisplayIndex, 0, 1);
        // The clock moves only when a measurement moves it (see OpenPage).
        UseManualClock();
        ok_ = true;
    }
    ~Toolkit() {
        if (ok_) UseRealClock();
    }
    Toolkit(const Toolkit&) = delete;
    Toolkit& operator=(const Toolkit&) = delete;
    bool ok() const { return ok_; }
    HWND host() const { return window_.main(); }

    // Runs fn inside area's open frame (its first page closed first).
    void InFrame(const menu_area& area, std::function<void()> fn) {
        measurement m{&area, [this, &area, &fn] {
                          if (IsWindow(area.state->page))
                              SendMessage(area.state->page, WMSG_CLOSE, 0, 0);
                          Pump(host());
                          fn();
                      }};
        g_measure = &m;
        PostMessage(host(), kMsgMeasure, 0, 0);
        menu_area_open(area, host(), 0);
        Pump(host());
        g_measure = nullptr;
    }

  private:
    bench_toolkit::ToolkitWindow window_{
        bench_toolkit::WindowInfo("host", RECT{0, 0, 1024, 768}, HostProc, 0)};
    bool ok_ = false;
};

double Seconds(const std::function<void()>& fn) {
    const auto start = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The page whose opening takes longest against its reference; every page's
// ratio into ratios (by "section entry").
registered_page WorstPage(Toolkit& toolkit, std::vector<std::pair<std::string, double>>* ratios) {
    registered_page worst{nullptr, -1};
    double worstRatio = -1;
    for (const registered_page& p : RegisteredPages()) {
        double ratio = 0;
        toolkit.InFrame(*p.area, [&] {
            const opened first = OpenPage(*p.area, p.entry, nullptr); // caches warmed
            bench_toolkit::StaticReference reference(toolkit.host(), "Setting");
            double page = 0, drawn = 0;
            for (int i = 0; i < kCalibrationRuns; ++i) {
                page += Seconds([&] { OpenPage(*p.area, p.entry, nullptr); });
                drawn += Seconds([&] { reference.Draw(first.controls, first.rect, nullptr); });
            }
            ratio = drawn > 0 ? page / drawn : 0;
        });
        ratios->push_back({std::string(p.area->section) + " " + std::to_string(p.entry), ratio});
        if (ratio > worstRatio) {
            worstRatio = ratio;
            worst = p;
        }
    }
    return worst;
}

// The entry of a group's frame whose key is key.
registered_page PageOf(int group, const char* key) {
    const menu_area* area = menu_group_area(group);
    if (!area) return {nullptr, -1};
    for (int e = 0; e < area->entry_count; ++e)
        if (std::string(area->entries[e].key) == key) return {area, e};
    return {nullptr, -1};
}

registered_page ImagePage() {
    return PageOf(kGroupCamera, "colorset");
}

void TimePage(benchmark::State& state, Toolkit& toolkit, const registered_page& p) {
    toolkit.InFrame(*p.area, [&] {
        OpenPage(*p.area, p.entry, nullptr);
        int controls = 0;
        for (auto _ : state) {
            const opened o = OpenPage(*p.area, p.entry, &state);
            controls = o.controls;
            if (controls == 0) {
                state.SkipWithError("the page did not open");
                break;
            }
            if (!o.painted) {
                state.SkipWithError("the page was timed before its first paint");
                break;
            }
        }
        state.counters["controls"] = controls;
    });
}

void TimeReference(benchmark::State& state, Toolkit& toolkit, const registered_page& p) {
    toolkit.InFrame(*p.area, [&] {
        const opened first = OpenPage(*p.area, p.entry, nullptr);
        bench_toolkit::StaticReference reference(toolkit.host(), "Setting");
        if (!reference.ok() || first.controls == 0) {
            state.SkipWithError("no page to draw");
            return;
        }
        for (auto _ : state)
            reference.Draw(first.controls, first.rect, &state);
        state.counters["controls"] = first.controls;
    });
}

void BM_Goal_ImagePageOpen_Toolkit(benchmark::State& state) {
    Toolkit toolkit;
    const registered_page p = ImagePage();
    if (!toolkit.ok() || !p.area) {
        state.SkipWithError("no image page");
        return;
    }
    TimePage(state, toolkit, p);
}
BENCHMARK(BM_Goal_ImagePageOpen_Toolkit)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_Goal_ImagePageOpen_Reference(benchmark::State& state) {
    Toolkit toolkit;
    const registered_page p = ImagePage();
    if (!toolkit.ok() || !p.area) {
        state.SkipWithError("no image page");
        return;
    }
    TimeReference(state, toolkit, p);
}
BENCHMARK(BM_Goal_ImagePageOpen_Reference)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// ---- The general settings page.

registered_page GeneralPage() {
    const menu_area* system = menu_group_area(kGroupSystem);
    if (!system) return {nullptr, -1};
    for (int e = 0; e < system->entry_count; ++e)
        if (std::string(system->entries[e].key) == "display") return {system, e};
    return {nullptr, -1};
}

void BM_Goal_GeneralPageOpen_Toolkit(benchmark::State& state) {
    Toolkit toolkit;
    const registered_page p = GeneralPage();
    if (!toolkit.ok() || !p.area) {
        state.SkipWithError("no general settings page");
        return;
    }
    TimePage(state, toolkit, p);
}
BENCHMARK(BM_Goal_GeneralPageOpen_Toolkit)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_Goal_GeneralPageOpen_Reference(benchmark::State& state) {
    Toolkit toolkit;
    const registered_page p = GeneralPage();
    if (!toolkit.ok() || !p.area) {
        state.SkipWithError("no general settings page");
        return;
    }
    TimeReference(state, toolkit, p);
}
BENCHMARK(BM_Goal_GeneralPageOpen_Reference)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

// ---- The encoding page on a recorder that offers everything.

template <typename List> void FullList(List* out, uint32_t flag) {
    std::memset(out, 0, sizeof *out);
    int id = 1;
    for (capability_item& item : out->items) {
        item.id = id;
        std::snprintf(item.name, sizeof item.name, "%d", id * 64);
        ++id;
    }
    out->flag = flag;
}

int Offered(int, int, void* answer) {
    std::memset(answer, 0, SIM_TYPE_ABILITY_SIZE);
    const uint32_t on = 1;
    std::memcpy(static_cast<uint8_t*>(answer) + 12, &on, sizeof on);
    return 0;
}

const encode_device kEverything{
    .read_compression =
        [](int, compression_set* out) {
            *out = compression_set{};
            out->continuous = out->event = compression_params{3, 4, 0, 2, 23, 25, {}};
            return 0;
        },
    .read_stream_kind_flags =
        [](int, int32_t* continuous, int32_t* event) {
            *continuous = *event = 1;
            return 0;
        },
    .read_event_field_flags =
        [](int, event_field_flags* out) {
            for (uint32_t& f : out->flag)
                f = 1;
            return 0;
        },
    .read_stream_type_ability = Offered,
    .read_rate_type_ability = Offered,
    .read_resolutions =
        [](int, int, capability_list* out) {
            FullList(out, 0);
            return 0;
        },
    .read_frame_rates =
        [](int, int, rate_capability_list* out) {
            FullList(out, 0);
            return 0;
        },
    .read_bit_rates =
        [](int, int, rate_capability_list* out) {
            FullList(out, 1);
            return 0;
        },
};

registered_page EncodePage() {
    const menu_area* record = menu_group_area(kGroupRecord);
    if (!record) return {nullptr, -1};
    for (int e = 0; e < record->entry_count; ++e)
        if (std::string(record->entries[e].key) == "encodeset") return {record, e};
    return {nullptr, -1};
}

void BM_Goal_EncodePageOpen_Toolkit(benchmark::State& state) {
    Toolkit toolkit;
    const registered_page p = EncodePage();
    if (!toolkit.ok() || !p.area) {
        state.SkipWithError("no encoding page");
        return;
    }
    set_encode_device(&kEverything);
    TimePage(state, toolkit, p);
    set_encode_device(nullptr);
}
BENCHMARK(BM_Goal_EncodePageOpen_Toolkit)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_Goal_EncodePageOpen_Reference(benchmark::State& state) {
    Toolkit toolkit;
    const registered_page p = EncodePage();
    if (!toolkit.ok() || !p.area) {
        state.SkipWithError("no encoding page");
        return;
    }
    set_encode_device(&kEverything);
    TimeReference(state, toolkit, p);
    set_encode_device(nullptr);
}
BENCHMARK(BM_Goal_EncodePageOpen_Reference)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
// The system frame's network page: its eight tabs of the recorder model.
registered_page NetsetPage() {
    const menu_area* system = menu_group_area(kGroupSystem);
    if (!system) return {nullptr, -1};
    for (int e = 0; e < system->entry_count; ++e)
        if (std::string(system->entries[e].key) == "netset") return {system, e};
    return {nullptr, -1};
}

void BM_Goal_NetsetOpen_Toolkit(benchmark::State& state) {
    Toolkit toolkit;
    const registered_page p = NetsetPage();
    if (!toolkit.ok() || !p.area) {
        state.SkipWithError("no network page");
        return;
    }
    TimePage(state, toolkit, p);
}
BENCHMARK(BM_Goal_NetsetOpen_Toolkit)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_Goal_NetsetOpen_Reference(benchmark::State& state) {
    Toolkit toolkit;
    const registered_page p = NetsetPage();
    if (!toolkit.ok() || !p.area) {
        state.SkipWithError("no network page");
        return;
    }
    TimeReference(state, toolkit, p);
}
BENCHMARK(BM_Goal_NetsetOpen_Reference)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The system frame's live-view settings page (its base and view tabs, the
// view tab's panes, buttons and channel list) and the maintenance frame's
// system information page (its six tabs of the recorder model, each list
// filled).
registered_page PreviewPage() {
    return PageOf(kGroupSystem, "previewset");
}
registered_page SysinfoPage() {
    return PageOf(kGroupMaintenance, "sysinfo");
}

void BM_Goal_PreviewPageOpen_Toolkit(benchmark::State& state) {
    Toolkit toolkit;
    const registered_page p = PreviewPage();
    if (!toolkit.ok() || !p.area) {
        state.SkipWithError("no live-view settings page");
        return;
    }
    TimePage(state, toolkit, p);
}
BENCHMARK(BM_Goal_PreviewPageOpen_Toolkit)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_Goal_PreviewPageOpen_Reference(benchmark::State& state) {
    Toolkit toolkit;
    const registered_page p = PreviewPage();
    if (!toolkit.ok() || !p.area) {
        state.SkipWithError("no live-view settings page");
        return;
    }
    TimeReference(state, toolkit, p);
}
BENCHMARK(BM_Goal_PreviewPageOpen_Reference)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

void BM_Goal_SysinfoPageOpen_Toolkit(benchmark::State& state) {
    Toolkit toolkit;
    const registered_page p = SysinfoPage();
    if (!toolkit.ok() || !p.area) {
        state.SkipWithError("no system information page");
        return;
    }
    TimePage(state, toolkit, p);
}
BENCHMARK(BM_Goal_SysinfoPageOpen_Toolkit)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_Goal_SysinfoPageOpen_Reference(benchmark::State& state) {
    Toolkit toolkit;
    const registered_page p = SysinfoPage();
    if (!toolkit.ok() || !p.area) {
        state.SkipWithError("no system information page");
        return;
    }
    TimeReference(state, toolkit, p);
}
BENCHMARK(BM_Goal_SysinfoPageOpen_Reference)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

// The worst page is found once per program run and reported by both sides.
registered_page g_worst{nullptr, -1};
std::vector<std::pair<std::string, double>> g_ratios;

registered_page Worst(Toolkit& toolkit) {
    if (!g_worst.area) g_worst = WorstPage(toolkit, &g_ratios);
    return g_worst;
}

void Report(benchmark::State& state) {
    for (const auto& [page, ratio] : g_ratios)
        state.counters["ratio " + page] = ratio;
}

void BM_Goal_PageOpenWorst_Toolkit(benchmark::State& state) {
    Toolkit toolkit;
    if (!toolkit.ok()) {
        state.SkipWithError("no toolkit");
        return;
    }
    const registered_page p = Worst(toolkit);
    if (!p.area) {
        state.SkipWithError("no page registered");
        return;
    }
    TimePage(state, toolkit, p);
    Report(state);
}
BENCHMARK(BM_Goal_PageOpenWorst_Toolkit)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_Goal_PageOpenWorst_Reference(benchmark::State& state) {
    Toolkit toolkit;
    if (!toolkit.ok()) {
        state.SkipWithError("no toolkit");
        return;
    }
    const registered_page p = Worst(toolkit);
    if (!p.area) {
        state.SkipWithError("no page registered");
        return;
    }
    TimeReference(state, toolkit, p);
    Report(state);
}
BENCHMARK(BM_Goal_PageOpenWorst_Reference)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// Not a goal: the registered page whose entry key PAGE_OPEN_KEY names (the
// image page's when unset), opened as the goals open theirs, so that one
// page's open can be profiled alone
// (PAGE_OPEN_KEY=lossset perf record ... --benchmark_filter=BM_PageOpenNamed).
void BM_PageOpenNamed(benchmark::State& state) {
    const char* named = getenv("PAGE_OPEN_KEY");
    const std::string key = named && *named ? named : "colorset";
    Toolkit toolkit;
    if (!toolkit.ok()) {
        state.SkipWithError("no toolkit");
        return;
    }
    for (const registered_page& p : RegisteredPages()) {
        if (p.area->entries[p.entry].key != key) continue;
        TimePage(state, toolkit, p);
        return;
    }
    state.SkipWithError("no registered page has that key");
}
BENCHMARK(BM_PageOpenNamed)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_Goal_SchedulePageOpen_Toolkit(benchmark::State& state) {
    Toolkit toolkit;
    const registered_page p = PageOf(kGroupRecord, "scheduleset");
    if (!toolkit.ok() || !p.area) {
        state.SkipWithError("no schedule page");
        return;
    }
    TimePage(state, toolkit, p);
}
BENCHMARK(BM_Goal_SchedulePageOpen_Toolkit)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_Goal_SchedulePageOpen_Reference(benchmark::State& state) {
    Toolkit toolkit;
    const registered_page p = PageOf(kGroupRecord, "scheduleset");
    if (!toolkit.ok() || !p.area) {
        state.SkipWithError("no schedule page");
        return;
    }
    TimeReference(state, toolkit, p);
}
BENCHMARK(BM_Goal_SchedulePageOpen_Reference)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

// Runs fn with the schedule page's record tab inside the open record frame.
void WithScheduleTab(Toolkit& toolkit, const std::function<void(HWND tab)>& fn) {
    const registered_page p = PageOf(kGroupRecord, "scheduleset");
    if (!p.area) return;
    toolkit.InFrame(*p.area, [&] {
        const HWND page = menu_area_open_entry_page(*p.area, p.area->state->frame, p.entry);
        if (page == HWND_INVALID) return;
        Pump(p.area->state->frame);
        FlushScreenUpdates();
        const HWND sheet = GetDlgItem(page, kPageSheetId);
        const HWND tab = static_cast<HWND>(SendMessage(sheet, SHEET_GET_PAGE, 0, 0));
        if (IsWindow(tab)) fn(tab);
        SendMessage(page, WMSG_CLOSE, 0, 0);
        Pump(p.area->state->frame);
    });
}

void BM_Goal_ScheduleTabPaint_Toolkit(benchmark::State& state) {
    Toolkit toolkit;
    bool ran = false;
    if (toolkit.ok())
        WithScheduleTab(toolkit, [&](HWND tab) {
            for (auto _ : state) {
                InvalidateRect(tab, nullptr, FALSE);
                UpdateWindow(tab, TRUE);
                FlushScreenUpdates();
            }
            ran = true;
        });
    if (!ran) state.SkipWithError("no schedule tab");
}
BENCHMARK(BM_Goal_ScheduleTabPaint_Toolkit)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_Goal_ScheduleTabPaint_Reference(benchmark::State& state) {
    Toolkit toolkit;
    bool ran = false;
    if (toolkit.ok())
        WithScheduleTab(toolkit, [&](HWND tab) {
            schedule_page_state* s = schedule_state_of(tab);
            const HDC mem = CreateCompatibleDCEx(HDC_SCREEN, 1024, 768);
            if (!s || mem == HDC_INVALID) return;
            schedule_tab_state& t = s->tabs[0];
            RECT rect{};
            GetClientRect(tab, &rect);
            ClientToScreen(tab, &rect.left, &rect.top);
            ClientToScreen(tab, &rect.right, &rect.bottom);
            for (auto _ : state) {
                SetDCAttr(mem, DC_ATTR_BRUSH_COLOR, static_cast<uint32_t>(SystemInfo.menu_bkcolor));
                FillBox(mem, 0, 0, rect.right - rect.left, rect.bottom - rect.top);
                for (int i = 0; i < kScheduleLegendRows; ++i) {
                    const schedule_type_row& row = kScheduleTypeRows[i];
                    SetDCAttr(mem, DC_ATTR_BRUSH_COLOR, RGB2Pixel(mem, row.r, row.g, row.b));
                    FillBox(mem, t.grid.legend[i].left, t.grid.legend[i].top, 24, 24);
                }
                scheduleset_grid_draw(t, mem);
                bench_toolkit::ShowRect(mem, POINT{0, 0}, rect);
            }
            DeleteMemDC(mem);
            ran = true;
        });
    if (!ran) state.SkipWithError("no schedule tab");
}
BENCHMARK(BM_Goal_ScheduleTabPaint_Reference)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();

// ---- The camera menu's smart detection page.

void BM_Goal_VcaPageOpen_Toolkit(benchmark::State& state) {
    Toolkit toolkit;
    const registered_page p = PageOf(kGroupCamera, "vcadetectionset");
    if (!toolkit.ok() || !p.area) {
        state.SkipWithError("no smart detection page");
        return;
    }
    TimePage(state, toolkit, p);
}
BENCHMARK(BM_Goal_VcaPageOpen_Toolkit)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_Goal_VcaPageOpen_Reference(benchmark::State& state) {
    Toolkit toolkit;
    const registered_page p = PageOf(kGroupCamera, "vcadetectionset");
    if (!toolkit.ok() || !p.area) {
        state.SkipWithError("no smart detection page");
        return;
    }
    TimeReference(state, toolkit, p);
}
BENCHMARK(BM_Goal_VcaPageOpen_Reference)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace
