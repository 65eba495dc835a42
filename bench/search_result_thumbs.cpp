// A page of the record-file result window's thumbnail tab, one per
// iteration.
//
// ResultThumbPage: the tab's next or first page over 4,000 found files (the
// cells' captions and check boxes, the page text and bar, the first-frame
// loader's worker copying the 20 first frames from the record-file source,
// the page taking them as they are ready) until its 20 pictures are in place,
// against copying the same 20 picture buffers once. The page is not shown:
// this is the page's loading, not its painting, which the page repaint
// goals measure.
#include <benchmark/benchmark.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <vector>

#include "app/common/result_paging.h"
#include "app/common/selection_state.h"
#include "app/search/first_frame_loader.h"
#include "app/search/record_files.h"
#include "app/search/result_bar.h"
#include "app/search/searching_window.h"
#include "app/search/searchresult_window.h"
#include "base/display_model.h"
#include "ov/dialog.h"
#include "ov/gui.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

constexpr int kFiles = 4000;
constexpr size_t kPictureWords = static_cast<size_t>(kThumbPixels);

// The 20 first frames the source hands out, made once.
std::vector<uint32_t>& Pictures() {
    static std::vector<uint32_t> pictures = [] {
        std::vector<uint32_t> p(kPictureWords * kThumbsMax);
        for (size_t i = 0; i < p.size(); ++i)
            p[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
        return p;
    }();
    return pictures;
}

int Search(const search_condition&, const std::atomic<int>&, int* count) {
    *count = kFiles;
    return 0;
}
int Entries(int first, int n, record_file_entry* out) {
    for (int k = 0; k < n; ++k) {
        const int i = first + k;
        out[k] =
            record_file_entry{i % 12 + 1, 1462060800LL + 600LL * i, 1462060800LL + 600LL * i + 599,
                              (static_cast<uint64_t>(i) + 1) << 20, i % 7 == 0};
    }
    return n;
}
int FirstFrame(int index, uint32_t* pixels, int w, int h, const std::atomic<int>&) {
    const size_t words = static_cast<size_t>(w) * static_cast<size_t>(h);
    std::memcpy(pixels, Pictures().data() + static_cast<size_t>(index % kThumbsMax) * words,
                words * sizeof(uint32_t));
    return 0;
}
constexpr record_file_source kFilesSource{Search, Entries, FirstFrame};

int StartThread(search_routine routine, void* arg, void** handle) {
    auto* thread = new pthread_t;
    if (pthread_create(thread, nullptr, routine, arg) != 0) {
        delete thread;
        return -1;
    }
    *handle = thread;
    return 0;
}
void JoinThread(void* handle) {
    auto* thread = static_cast<pthread_t*>(handle);
    pthread_join(*thread, nullptr);
    delete thread;
}
constexpr search_task_runner kThreads{StartThread, JoinThread};

bool EnterProgramFolder() {
    static const bool entered = chdir(OV_RES_ROOT "/../../bin") == 0;
    return entered;
}

LRESULT PageProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    return searchresult_graph_proc(window, message, wParam, lParam);
}

// The toolkit started with one main window run as the thumbnail tab's page
// over 4,000 found files.
class ThumbFixture {
  public:
    ThumbFixture() {
        if (!EnterProgramFolder() || zaduv_get_dev_ability() != 0) return;
        if (InitGUI(0, nullptr) != 0) return;
        started_ = true;
        // As the live view's start does: the pictures of this toolkit's start.
        searchresult_load_bitmaps();
        set_record_file_source(&kFilesSource);
        set_search_task_runner(&kThreads);
        search_state_of(MainDisplayIndex).file_count = kFiles;
        search_kind_of(MainDisplayIndex) = kSearchKindRecordFiles;
        MainWindowCreateInfo info{};
        info.dwStyle = 0;
        info.spCaption = "results";
        info.MainWindowProc = PageProc;
        info.lx = 32;
        info.ty = 84;
        info.rx = 992;
        info.by = 724;
        page_ = CreateMainWindow(&info);
        if (page_ == HWND_INVALID) return;
        SendMessage(page_, WMSG_INIT_PAGE, 0, 0);
        ok_ = Wait();
    }
    ~ThumbFixture() {
        searchresult_graph_close();
        set_search_task_runner(nullptr);
        set_record_file_source(nullptr);
        search_state_of(MainDisplayIndex).file_count = 0;
        search_kind_of(MainDisplayIndex) = 0;
        if (page_ != HWND_INVALID && DestroyMainWindow(page_)) MainWindowThreadCleanup(page_);
        if (started_) TerminateGUI(0);
    }
    ThumbFixture(const ThumbFixture&) = delete;
    ThumbFixture& operator=(const ThumbFixture&) = delete;
    bool ok() const { return ok_; }
    HWND page() const { return page_; }

    // Handles the page's messages, sleeping in the queue, until its 20
    // pictures show.
    bool Wait() {
        MessageRecord msg{};
        while (searchresult_graph_loaded_cells() < kThumbsMax) {
            if (!PeekMessageEx(&msg, page_, 0, 0, TRUE, 1)) return false;
            DispatchMessage(&msg);
        }
        return true;
    }

  private:
    bool started_ = false;
    bool ok_ = false;
    HWND page_ = HWND_INVALID;
};

void BM_Goal_ResultThumbPage_Toolkit(benchmark::State& state) {
    ThumbFixture fixture;
    if (!fixture.ok()) {
        state.SkipWithError("the thumbnail page did not start");
        return;
    }
    bool next = true;
    for (auto _ : state) {
        SendMessage(fixture.page(), WMSG_COMMAND, next ? kPageNextId : kPageFirstId, 0);
        next = !next;
        if (!fixture.Wait()) state.SkipWithError("a page did not take its 20 pictures");
    }
}
BENCHMARK(BM_Goal_ResultThumbPage_Toolkit)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_Goal_ResultThumbPage_Reference(benchmark::State& state) {
    std::vector<uint32_t> block(kPictureWords * kThumbsMax);
    const std::vector<uint32_t>& pictures = Pictures();
    for (auto _ : state) {
        std::memcpy(block.data(), pictures.data(), block.size() * sizeof(uint32_t));
        benchmark::DoNotOptimize(block.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Goal_ResultThumbPage_Reference)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();

} // namespace
