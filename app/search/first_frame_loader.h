// Loading the first frames of a thumbnail page on a worker of its own.
//
// One worker serves the loader for its whole life, fed one page at a time:
// a window pays for starting a thread once, not once a page. The 20
// picture buffers of a page are one block that the loader and its worker
// share: the worker writes a picture, marks its slot ready (atomic) and
// tells the window with kMsgThumbLoaded only when no earlier telling is
// still waiting to be taken, so a page costs the window a few wake-ups, not
// one a picture. The window takes every slot that became ready since it
// last looked (take_ready) and reads a picture only once it is marked.
// A window that also polls the loader while a page loads (a timer) lets
// pictures that come quickly one after another share a telling: such a
// picture is told with the next one, within kTellEvery of the telling
// before, or at the page's end; the poll takes it when the next picture is
// slow to come. Waking a window costs more than a picture made in well
// under a millisecond, and no one sees pictures a few milliseconds apart.
//
// A new page first takes the worker off the page before (cancel, then wait
// until it is out of the source) and only then reuses the block. stop()
// ends the worker and joins it. The worker never waits for the window's
// thread, so neither wait outlasts the source noticing the request.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

#include "app/common/app_ids.h"
#include "ov/types.h"

constexpr int kThumbWidth = 240;
constexpr int kThumbHeight = 176;
constexpr int kThumbPixels = kThumbWidth * kThumbHeight;
constexpr int kThumbsMax = 20;

// Where a load takes its pictures: the first frame of result index as w x h
// pixels, 0 or -1; runs on the worker and polls cancel.
using first_frame_source = int (*)(int index, uint32_t* pixels, int w, int h,
                                   const std::atomic<int>& cancel);

// A picture made within this time of starting it may share a telling.
constexpr std::chrono::microseconds kQuickPicture{1000};
// Pictures never wait for their telling longer than this after the last one.
constexpr std::chrono::milliseconds kTellEvery{16};

class first_frame_loader {
  public:
    first_frame_loader() = default;
    ~first_frame_loader() { stop(); }
    first_frame_loader(const first_frame_loader&) = delete;
    first_frame_loader& operator=(const first_frame_loader&) = delete;

    // Takes the worker off the page it loads, then loads the first frames
    // of files first .. first + count - 1 into slots 0 .. count - 1, telling
    // window as they are ready. False when no worker could be started
    // (nothing is then loaded). The pictures come from the record files
    // unless source names another. polled: the window takes ready pictures
    // on a timer of its own too, so quick pictures may share a telling.
    bool start(HWND window, int first, int count, first_frame_source source = nullptr,
               bool polled = false);
    // Asks the worker to stop and waits for it to end; what it loaded stays.
    void stop();
    // The picture of a slot once it is ready, else null (main thread).
    const uint32_t* picture(int slot) const;
    // The slots (bit per slot) of load generation that became ready since
    // the last call; 0 for an earlier load (main thread).
    uint32_t take_ready(int generation);
    // The number of the current load, as posted with its pictures.
    int generation() const { return generation_; }
    // The times of the shared tellings of a polled load (kQuickPicture and
    // kTellEvery unless set), from the next start on.
    void set_tell_rules(std::chrono::nanoseconds quick, std::chrono::nanoseconds every) {
        quick_ = quick;
        every_ = every;
    }
    // Whether the worker has left load generation (done or cancelled):
    // every picture it made is ready before this answers true.
    bool finished(int generation) const;

    // What the loader and its worker share. The job fields change only
    // under lock while the worker is idle; the pictures are published
    // through ready and untaken.
    struct block {
        std::unique_ptr<uint32_t[]> pixels{new uint32_t[kThumbPixels * kThumbsMax]()};
        std::atomic<uint32_t> ready{0};   // slots of the current load that hold their picture
        std::atomic<uint32_t> untaken{0}; // ready slots the window has not taken yet
        std::atomic<int> cancel{0};
        std::atomic<int> finished{0}; // the last load the worker left
        std::mutex lock;
        std::condition_variable wake;
        bool job = false;  // a load waits for the worker or runs on it
        bool quit = false; // the worker is to end
        HWND window = HWND_INVALID;
        first_frame_source source = nullptr;
        bool polled = false;
        std::chrono::nanoseconds quick{};
        std::chrono::nanoseconds every{};
        int first = 0;
        int count = 0;
        int generation = 0;
    };

  private:
    // Cancels the current load and waits until the worker has left it.
    void cancel_load();

    std::unique_ptr<block> block_;
    void* task_ = nullptr;
    bool running_ = false;
    int generation_ = 0;
    std::chrono::nanoseconds quick_ = kQuickPicture;
    std::chrono::nanoseconds every_ = kTellEvery;
};
