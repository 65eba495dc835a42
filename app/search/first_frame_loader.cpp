#include "app/search/first_frame_loader.h"

#include <pthread.h>

#include <algorithm>
#include <chrono>

#include "app/search/record_files.h"
#include "app/search/search_tasks.h"
#include "ov/message.h"

namespace {

using block = first_frame_loader::block;

// One page: each picture published as soon as it is written.
void LoadPage(block& b) {
    int first = 0, count = 0, generation = 0;
    HWND window = HWND_INVALID;
    first_frame_source source = nullptr;
    bool polled = false;
    std::chrono::nanoseconds quick{}, every{};
    {
        const std::lock_guard<std::mutex> hold(b.lock);
        first = b.first;
        count = b.count;
        generation = b.generation;
        window = b.window;
        source = b.source;
        polled = b.polled;
        quick = b.quick;
        every = b.every;
    }
    using clock = std::chrono::steady_clock;
    const auto tell = [&] {
        // Only numbers travel, so a message that arrives after the window
        // has gone names nothing that could have been freed. True when it
        // could not be queued: the next picture tries again.
        return SendNotifyMessage(window, kMsgThumbLoaded, 0, static_cast<LPARAM>(generation)) != 0;
    };
    bool untold = false;  // a telling that could not be queued
    bool waiting = false; // pictures whose telling waits for a later one
    bool told = false;    // the page's first picture was told
    clock::time_point lastTold{};
    for (int slot = 0; slot < count && !b.cancel; ++slot) {
        uint32_t* pixels = b.pixels.get() + static_cast<size_t>(slot) * kThumbPixels;
        const clock::time_point began = polled ? clock::now() : clock::time_point{};
        if (source(first + slot, pixels, kThumbWidth, kThumbHeight, b.cancel) != 0) continue;
        const uint32_t bit = 1u << slot;
        b.ready.fetch_or(bit, std::memory_order_release);
        // Only the first picture the window has not taken yet tells it:
        // the rest ride along with that telling.
        if (b.untaken.fetch_or(bit, std::memory_order_acq_rel) != 0 && !untold && !waiting)
            continue;
        if (polled) {
            // The page's first picture is told at once; a quick one after it
            // waits for a later telling or the window's poll.
            const clock::time_point now = clock::now();
            if (told && now - began < quick && now - lastTold < every) {
                waiting = true;
                continue;
            }
            lastTold = now;
        }
        untold = tell();
        told = true;
        waiting = false;
    }
    // Every picture is ready before the window can see the load finished.
    b.finished.store(generation, std::memory_order_release);
    if ((waiting || untold) && !b.cancel) tell();
}

void* Serve(void* arg) {
    block& b = *static_cast<block*>(arg);
    pthread_setname_np(pthread_self(), "gui_first_frame");
    std::unique_lock<std::mutex> hold(b.lock);
    for (;;) {
        b.wake.wait(hold, [&b] { return b.job || b.quit; });
        if (b.quit) break;
        hold.unlock();
        LoadPage(b);
        hold.lock();
        b.job = false;
        b.wake.notify_all();
    }
    return nullptr;
}

} // namespace

void first_frame_loader::cancel_load() {
    if (!running_) return;
    block& b = *block_;
    b.cancel = 1;
    std::unique_lock<std::mutex> hold(b.lock);
    b.wake.wait(hold, [&b] { return !b.job; });
}

bool first_frame_loader::start(HWND window, int first, int count, first_frame_source source,
                               bool polled) {
    cancel_load();
    if (!block_) block_ = std::make_unique<block>();
    block& b = *block_;
    // The worker is idle (or not there): the block is the window's alone.
    b.ready.store(0, std::memory_order_relaxed);
    b.untaken.store(0, std::memory_order_relaxed);
    b.cancel = 0;
    {
        const std::lock_guard<std::mutex> hold(b.lock);
        b.window = window;
        b.source = source ? source : record_file_first_frame;
        b.polled = polled;
        b.quick = quick_;
        b.every = every_;
        b.first = std::max(0, first);
        b.count = std::clamp(count, 0, kThumbsMax);
        b.generation = ++generation_;
        b.quit = false;
        b.job = true;
    }
    if (running_) {
        b.wake.notify_one();
        return true;
    }
    // The first page starts the worker, which finds its job waiting.
    if (search_task_start(Serve, &b, &task_) != 0) {
        b.job = false; // no worker: nothing else touches the block
        task_ = nullptr;
        return false;
    }
    running_ = true;
    return true;
}

void first_frame_loader::stop() {
    if (!running_) return;
    block& b = *block_;
    b.cancel = 1;
    {
        const std::lock_guard<std::mutex> hold(b.lock);
        b.quit = true;
    }
    b.wake.notify_all();
    search_task_join(task_);
    task_ = nullptr;
    running_ = false;
    b.job = false;
}

const uint32_t* first_frame_loader::picture(int slot) const {
    if (!block_ || slot < 0 || slot >= kThumbsMax) return nullptr;
    if (!(block_->ready.load(std::memory_order_acquire) & (1u << slot))) return nullptr;
    return block_->pixels.get() + static_cast<size_t>(slot) * kThumbPixels;
}

bool first_frame_loader::finished(int generation) const {
    return block_ && generation == generation_ &&
           block_->finished.load(std::memory_order_acquire) == generation;
}

uint32_t first_frame_loader::take_ready(int generation) {
    if (!block_ || generation != generation_) return 0;
    return block_->untaken.exchange(0, std::memory_order_acq_rel);
}
