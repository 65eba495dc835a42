// GetControlResource over a layout of 6,000 records, beside the plain scan
// of the same records that a lookup without an index would make; and the
// whole toolkit start-up and shut-down on the build's resource tree, beside
// reading its configuration file alone.
#include <benchmark/benchmark.h>

#include <strings.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "base/config.h"
#include "gui/kernel/window_resource.h"
#include "ov/etcfile.h"
#include "ov/fixstr.h"
#include "ov/gui.h"
#include "ov/resource.h"
#include "sim/device.h"
#include "toolkit_window.h"

namespace {

// Record i is control i % 100 of window i / 100, so window_3's control_7 is record 307; the
// reference scan relies on this order.
constexpr int kWindows = 60;
constexpr int kControlsPerWindow = 100; // 6,000 records
constexpr int kQueries = 1024;

struct Query {
    std::string window;
    std::string control;
};

// Writes a layout file, loads it into the toolkit's tables and copies the records out, so both
// lookups work on the same data. The tables stay loaded until the destructor, because the timed
// lookup reads them.
struct Layout {
    std::string dir;
    std::string path;
    dev_ability noGui{};
    std::vector<std::string> windowNames;
    std::vector<ControlResource> records; // copy for the reference scan
    std::vector<Query> queries;

    Layout() {
        CreateFixStrPools();
        char pattern[] = "/tmp/ov_bench_layout_XXXXXX";
        // mkdtemp writes the name it made into pattern itself, so pattern must be a writable
        // array. If it fails, the file goes into the current folder.
        dir = mkdtemp(pattern) ? pattern : ".";
        path = dir + "/layout.cfg";
        FILE* f = fopen(path.c_str(), "w");
        fprintf(f, "[menuinfo]\nwin_number=%d\nlanguage_num=2\nmanufactor=0\n[global_defines]\n",
                kWindows);
        for (int w = 0; w < kWindows; ++w) {
            windowNames.push_back("window_" + std::to_string(w));
            fprintf(f, "[window_%d]\ncaption_lang0=W%d\ncaption_lang1=W%d\ncontrolnumber=%d\n", w,
                    w, w, kControlsPerWindow);
            // Control names repeat in each window: control_7 alone fits 60 records, so a lookup
            // needs the window's name too.
            for (int c = 0; c < kControlsPerWindow; ++c) {
                const char* n = "control_";
                fprintf(f, "%s%d=static\n%s%d_cap0=C%d\n%s%d_cap1=C%d\n", n, c, n, c, c, n, c, c);
                fprintf(f, "%s%d_x=%d\n%s%d_y=%d\n%s%d_w=100\n%s%d_h=30\n", n, c, c, n, c, w, n, c,
                        n, c);
            }
        }
        // Closing writes out the buffered text, which the load below has to find in the file.
        fclose(f);
        snprintf(ETCFILEPATH, kEtcPathMax, "%s", path.c_str());
        // The load runs under a zeroed ability with gui_on 0. The old pointer goes back right
        // after it, so g_dev_ability does not keep pointing into this object.
        noGui.gui_on = 0;
        const dev_ability* saved = g_dev_ability;
        g_dev_ability = &noGui;
        LoadWindowResources();
        g_dev_ability = saved;
        // The tables keep no fixed strings; start-up makes its own pools.
        DestroyFixStrPools();

        records.resize(size_t(kWindows) * kControlsPerWindow);
        CopyWindowControlResources(0, int(records.size()), records.data());
        // Names in a mixed letter case, spread over the whole table.
        std::mt19937 rng(7);
        for (int i = 0; i < kQueries; ++i) {
            // Braces evaluate left to right, so the window number is drawn first and the fixed
            // seed repeats the same queries on each run. The remainders stay within 0 to 59 and 0
            // to 99, so each query names a written control.
            Query q{"WINDOW_" + std::to_string(rng() % kWindows),
                    "Control_" + std::to_string(rng() % kControlsPerWindow)};
            queries.push_back(q);
        }
    }
    ~Layout() {
        FreeWindowResources();
        // The file goes first, since rmdir removes only an empty folder.
        unlink(path.c_str());
        rmdir(dir.c_str());
    }
};

// Built at the first call and destroyed at program exit. Callers take it before their timed loop,
// so the building is not measured.
Layout& Data() {
    static Layout layout;
    return layout;
}

void BM_GetControlResource(benchmark::State& state) {
    const auto& queries = Data().queries;
    size_t i = 0;
    for (auto _ : state) {
        const Query& q = queries[i++ % queries.size()];
        ControlResource* r = nullptr;
        benchmark::DoNotOptimize(GetControlResource(q.window.c_str(), q.control.c_str(), &r));
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_GetControlResource);

// The window list scanned, then the window's records, both with strcasecmp.
void BM_Reference_LinearScan(benchmark::State& state) {
    Layout& d = Data();
    size_t i = 0;
    for (auto _ : state) {
        const Query& q = d.queries[i++ % d.queries.size()];
        const ControlResource* found = nullptr;
        // The last record, WINDOW_59 with Control_99, costs 60 window compares and 100 control
        // compares, 160 in all, and ends at record 5999.
        for (int w = 0; w < kWindows && !found; ++w) {
            if (strcasecmp(d.windowNames[w].c_str(), q.window.c_str()) != 0) continue;
            const ControlResource* first = &d.records[size_t(w) * kControlsPerWindow];
            for (int c = 0; c < kControlsPerWindow; ++c)
                if (strcasecmp(first[c].name, q.control.c_str()) == 0) {
                    found = &first[c];
                    break;
                }
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_Reference_LinearScan);

using bench_toolkit::EnterProgramFolder;

void BM_InitGUI_AndTerminate(benchmark::State& state) {
    if (!EnterProgramFolder()) {
        state.SkipWithError("no program folder");
        return;
    }
    for (auto _ : state) {
        const int code = InitGUI(0, nullptr);
        // Shutting down is part of the timed iteration, and the next InitGUI starts from a stopped
        // toolkit.
        TerminateGUI(0);
        if (code != 0) {
            state.SkipWithError("InitGUI failed");
            break;
        }
    }
}
BENCHMARK(BM_InitGUI_AndTerminate)->Unit(benchmark::kMillisecond)->Iterations(3);

// Reading the configuration file that start-up reads, and nothing else.
void BM_Reference_LoadConfigurationFile(benchmark::State& state) {
    if (!EnterProgramFolder()) {
        state.SkipWithError("no program folder");
        return;
    }
    // InitGUI does not run here, so the pools are made by hand, outside the timed loop.
    CreateFixStrPools();
    const std::string path = std::string(GetResourceRoot()) + "conf/1024x768.cfg";
    for (auto _ : state) {
        EtcFile* etc = LoadEtcFile(path.c_str());
        benchmark::DoNotOptimize(etc);
        // Unloaded in each iteration, so the loaded files do not pile up; its cost is timed too.
        UnloadEtcFile(etc);
    }
    DestroyFixStrPools();
}
BENCHMARK(BM_Reference_LoadConfigurationFile)->Unit(benchmark::kMillisecond);

} // namespace
