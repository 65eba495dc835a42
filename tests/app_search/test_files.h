// The search suites' record-file source, behind the same calls as the
// simulated recorder's: a search answers a set code and count (or waits
// until it is cancelled), and file i of the last search is made from i.
#pragma once

#include <atomic>
#include <chrono>
#include <thread>

#include "app/search/record_files.h"
#include "app/search/search_tasks.h"

namespace search_test {

struct TestFiles {
    std::atomic<int> code{0};
    std::atomic<int> count{0};
    std::atomic<bool> wait{false};
    std::atomic<bool> searching{false};
    std::atomic<uint8_t> seenType{0};
    // First frames from this file index on wait until they are cancelled
    // (-1: none waits); no pictures at all while pictures is false.
    std::atomic<int> blockFrom{-1};
    std::atomic<bool> pictures{true};
};
inline TestFiles& Files() {
    static TestFiles files;
    return files;
}

// 2016-05-01 00:00 UTC; file i starts 10 minutes after file i - 1.
constexpr int64_t kFirstStart = 1462060800;

inline record_file_entry FileAt(int i) {
    return record_file_entry{.channel = i % 12 + 1,
                             .start = kFirstStart + 600LL * i,
                             .end = kFirstStart + 600LL * i + 599,
                             .size = (static_cast<uint64_t>(i) + 1) << 20,
                             .locked = i % 7 == 0 ? 1 : 0};
}

// Waits until cancel is set, within a generous bound that keeps a broken
// test finite; true when it was set.
inline bool WaitForCancel(const std::atomic<int>& cancel) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!cancel && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    return cancel != 0;
}

inline int Search(const search_condition& condition, const std::atomic<int>& cancel, int* count) {
    TestFiles& f = Files();
    f.seenType = condition.record_type;
    f.searching = true;
    if (f.wait) {
        *count = 0;
        return WaitForCancel(cancel) ? kSearchCancelled : kSearchFailed;
    }
    *count = f.count;
    return f.code;
}

inline int Entries(int first, int n, record_file_entry* out) {
    const int available = Files().count - first;
    const int copied = n < available ? n : available;
    for (int k = 0; k < copied; ++k)
        out[k] = FileAt(first + k);
    return copied > 0 ? copied : 0;
}

// Pixel (x, y) of file i's first frame: a sky over a ground in a colour of
// the file's channel, with a bar whose length tells the file's number.
inline uint32_t FramePixel(int index, int x, int y, int w, int h) {
    constexpr uint32_t kGrounds[] = {0x3A6B35, 0x6B4F2A, 0x2F4F6B, 0x5A3A6B};
    const uint32_t ground = kGrounds[index % 4];
    if (y >= h - h / 8 && x < (index % 20 + 1) * w / 21) return 0xE8E8E8;
    if (y < h * 2 / 5) return 0x4A78A8 + static_cast<uint32_t>(y * 40 / h);
    return ground + static_cast<uint32_t>((x + y) % 16);
}

inline int FirstFrame(int index, uint32_t* pixels, int w, int h, const std::atomic<int>& cancel) {
    const TestFiles& f = Files();
    if (!f.pictures) return -1;
    if (f.blockFrom >= 0 && index >= f.blockFrom) {
        WaitForCancel(cancel);
        return -1;
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[y * w + x] = FramePixel(index, x, y, w, h);
    return 0;
}

inline const record_file_source kTestFiles{Search, Entries, FirstFrame};

} // namespace search_test
