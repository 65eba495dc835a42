#include "app/search/first_frame_loader.h"

#include <pthread.h>

#include <algorithm>

#include "app/search/searching_window.h"
#include "ov/message.h"

namespace {

// The worker's hold on the block: a reference of its own, so the block
// outlives a window that let go first.
struct Hold {
    std::shared_ptr<first_frame_loader::block> block;
};

void* LoadFirstFrames(void* arg) {
    std::unique_ptr<Hold> hold(static_cast<Hold*>(arg));
    first_frame_loader::block& b = *hold->block;
    pthread_setname_np(pthread_self(), "gui_first_frame");
    for (int slot = 0; slot < b.count && !b.cancel; ++slot) {
        uint32_t* pixels = b.pixels.get() + static_cast<size_t>(slot) * kThumbPixels;
        if (b.source(b.first + slot, pixels, kThumbWidth, kThumbHeight, b.cancel) != 0) continue;
        b.ready[static_cast<size_t>(slot)].store(1, std::memory_order_release);
        // Only numbers travel: a message that arrives after the window has
        // gone names nothing that could have been freed.
        SendNotifyMessage(b.window, kMsgThumbLoaded, static_cast<WPARAM>(slot),
                          static_cast<LPARAM>(b.generation));
    }
    return nullptr;
}

} // namespace

bool first_frame_loader::start(HWND window, int first, int count, first_frame_source source) {
    stop();
    // Every page reuses the block once no worker holds it any more.
    if (block_ && block_.use_count() == 1) {
        for (std::atomic<int>& r : block_->ready)
            r.store(0, std::memory_order_relaxed);
        block_->cancel = 0;
    } else {
        block_ = std::make_shared<block>();
    }
    block_->window = window;
    block_->source = source ? source : record_file_first_frame;
    block_->first = std::max(0, first);
    block_->count = std::clamp(count, 0, kThumbsMax);
    block_->generation = ++generation_;
    auto hold = std::make_unique<Hold>(Hold{block_});
    if (search_task_start(LoadFirstFrames, hold.get(), &task_) != 0) return false;
    hold.release(); // the worker owns it now
    running_ = true;
    return true;
}

void first_frame_loader::stop() {
    if (!running_) return;
    block_->cancel = 1;
    search_task_join(task_);
    task_ = nullptr;
    running_ = false;
}

const uint32_t* first_frame_loader::picture(int slot) const {
    if (!block_ || slot < 0 || slot >= block_->count) return nullptr;
    if (!block_->ready[static_cast<size_t>(slot)].load(std::memory_order_acquire)) return nullptr;
    return block_->pixels.get() + static_cast<size_t>(slot) * kThumbPixels;
}
