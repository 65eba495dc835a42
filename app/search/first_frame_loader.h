// Loading the first frames of a thumbnail page on a worker of its own.
//
// The 20 picture buffers of a page are one block that the loader and its
// worker share: the worker writes a picture, marks it ready (atomic) and
// posts kMsgThumbLoaded to the window; the window reads a picture only once
// it is marked. stop() asks the worker to stop and joins it; the worker
// never waits for the window's thread, so the join ends as soon as the
// source notices the request. The block lives until both have let go; the
// next load reuses it when its worker has.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "ov/types.h"

constexpr int kThumbWidth = 240;
constexpr int kThumbHeight = 176;
constexpr int kThumbPixels = kThumbWidth * kThumbHeight;
constexpr int kThumbsMax = 20;
// To the window: picture wParam of load lParam is ready.
constexpr int kMsgThumbLoaded = 2070;

// Where a load takes its pictures: the first frame of result index as w x h
// pixels, 0 or -1; runs on the worker and polls cancel.
using first_frame_source = int (*)(int index, uint32_t* pixels, int w, int h,
                                   const std::atomic<int>& cancel);

class first_frame_loader {
  public:
    first_frame_loader() = default;
    ~first_frame_loader() { stop(); }
    first_frame_loader(const first_frame_loader&) = delete;
    first_frame_loader& operator=(const first_frame_loader&) = delete;

    // Stops a running load, then loads the first frames of files first ..
    // first + count - 1 into slots 0 .. count - 1, telling window as each is
    // ready. False when no worker could be started (nothing is then loaded).
    // The pictures come from the record files unless source names another.
    bool start(HWND window, int first, int count, first_frame_source source = nullptr);
    // Asks the worker to stop and waits for it.
    void stop();
    // The picture of a slot once it is ready, else null (main thread).
    const uint32_t* picture(int slot) const;
    // The number of the current load, as posted with its pictures.
    int generation() const { return generation_; }

    struct block {
        std::unique_ptr<uint32_t[]> pixels{new uint32_t[kThumbPixels * kThumbsMax]()};
        std::array<std::atomic<int>, kThumbsMax> ready{};
        std::atomic<int> cancel{0};
        HWND window = HWND_INVALID;
        first_frame_source source = nullptr;
        int first = 0;
        int count = 0;
        int generation = 0;
    };

  private:
    std::shared_ptr<block> block_;
    void* task_ = nullptr;
    bool running_ = false;
    int generation_ = 0;
};
