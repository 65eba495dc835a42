// Fixtures of the device-context suites: a DC over a memory surface of any
// depth, and the real screen (SDL dummy driver) with the DC machinery set up.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <set>
#include <utility>
#include <vector>

#include "gui/gdi/device_context.h"
#include "gui/kernel/window_record.h"
#include "ov/dc.h"
#include "ov/region.h"
#include "ov/surface.h"
#include "ov/video.h"
#include "support/screen_fixture.h"

namespace dc_test {

using Point = std::pair<int, int>;
using PointSet = std::set<Point>;

struct DepthMasks {
    int depth;
    uint32_t r, g, b;
};

inline DepthMasks MasksOfDepth(int depth) {
    switch (depth) {
        case 16:
            return {16, 0xF800, 0x7E0, 0x1F};
        case 24:
            return {24, 0xFF0000, 0xFF00, 0xFF};
        case 32:
            return {32, 0xFF0000, 0xFF00, 0xFF};
        default:
            return {depth, 0, 0, 0};
    }
}

// A DC drawing into a memory surface: the screen kind of record over a surface
// of its own, so lines and pixels can be checked at every depth without a host.
class MemoryDC {
  public:
    MemoryDC(int depth, int width, int height) : MemoryDC(MasksOfDepth(depth), width, height) {}
    MemoryDC(DepthMasks m, int width, int height) {
        surface_ = CreateSurface(0, width, height, m.depth, m.r, m.g, m.b, 0);
        memset(static_cast<void*>(&dc_), 0, sizeof dc_);
        InitClipRgn(&dc_.localClip, &ClipRectHeap);
        InitClipRgn(&dc_.effClip, &ClipRectHeap);
        if (surface_) SetUpScreenDC(&dc_, surface_);
    }
    ~MemoryDC() {
        EmptyClipRgn(&dc_.localClip);
        EmptyClipRgn(&dc_.effClip);
        FreePixelFormat(dc_.alphaFormat);
        FreeSurface(surface_);
    }
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;

    HDC handle() { return reinterpret_cast<HDC>(&dc_); }
    DeviceContext* record() { return &dc_; }
    Surface* surface() { return surface_; }
    int bytes() const { return surface_->format->bytes_per_pixel; }

    uint32_t Raw(int x, int y) const {
        const uint8_t* p = surface_->pixels + y * surface_->pitch + x * bytes();
        uint32_t v = 0;
        memcpy(&v, p, bytes());
        return v;
    }
    void Fill(uint32_t pixel) {
        for (int y = 0; y < surface_->height; ++y)
            for (int x = 0; x < surface_->width; ++x)
                memcpy(surface_->pixels + y * surface_->pitch + x * bytes(), &pixel, bytes());
    }
    // Every point whose pixel differs from the background.
    PointSet Lit(uint32_t background = 0) const {
        PointSet lit;
        for (int y = 0; y < surface_->height; ++y)
            for (int x = 0; x < surface_->width; ++x)
                if (Raw(x, y) != background) lit.insert({x, y});
        return lit;
    }

  private:
    Surface* surface_ = nullptr;
    DeviceContext dc_;
};

// The clip-node heap for suites that only use memory DCs.
class ClipHeapTest : public ::testing::Test {
  protected:
    void SetUp() override { InitClipRectHeap(); }
    void TearDown() override { DestroyClipRectHeap(); }
};

// The real screen (the suites' shared screen fixture) with every rectangle
// pushed to the host recorded.
class ScreenTest : public ov_test::ScreenTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ov_test::ScreenTest::SetUp());
        pushed.clear();
        forward = CurrentVideoDevice->update_rects;
        CurrentVideoDevice->update_rects = Record;
    }
    void TearDown() override {
        if (forward) CurrentVideoDevice->update_rects = forward;
        forward = nullptr;
        ov_test::ScreenTest::TearDown();
    }

    static uint32_t FramePixel(int x, int y) { return ov_test::FramePixel(x, y); }
    static bool Pushed(int x, int y) {
        for (const SurfaceRect& r : pushed)
            if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return true;
        return false;
    }

    static inline std::vector<SurfaceRect> pushed;
    static inline void (*forward)(VideoEngineDevice*, int, SurfaceRect*) = nullptr;

  private:
    static void Record(VideoEngineDevice* device, int count, SurfaceRect* rects) {
        pushed.insert(pushed.end(), rects, rects + count);
        forward(device, count, rects);
    }
};

} // namespace dc_test

namespace dc_test {

// A visible area of the test's own; the age moves with every change.
class OwnClipInfo {
  public:
    explicit OwnClipInfo(RECT area) {
        pthread_mutex_init(&info.lock, nullptr);
        InitClipRgn(&info.region, &ClipRectHeap);
        SetClipRgn(&info.region, &area);
        info.age = 1;
    }
    ~OwnClipInfo() {
        EmptyClipRgn(&info.region);
        pthread_mutex_destroy(&info.lock);
    }
    void Change(RECT area, bool bumpAge = true) {
        pthread_mutex_lock(&info.lock);
        SetClipRgn(&info.region, &area);
        if (bumpAge) info.age.fetch_add(1);
        pthread_mutex_unlock(&info.lock);
    }
    WindowClipInfo info;
};

// Window records for the DC suites, without the window manager around them.
class TestWindows {
  public:
    ~TestWindows() {
        for (WindowRecord* w : made_)
            free(w);
    }
    // Visible over the whole screen unless the test gives it another area.
    HWND Main(RECT window, RECT client, uint32_t style = WSTYLE_VISIBLE) {
        auto* w = static_cast<MainWindowRecord*>(calloc(1, sizeof(MainWindowRecord)));
        Fill(w, kKindMainWindow, window, client, style);
        w->mainWindow = w;
        w->clipInfo = &areas_.emplace_back(RECT{0, 0, 1024, 768}).info;
        return HandleOf(w);
    }
    // window and client in the parent's client coordinates.
    HWND Control(HWND parent, RECT window, RECT client, uint32_t style = WSTYLE_VISIBLE) {
        auto* c = static_cast<ControlRecord*>(calloc(1, sizeof(ControlRecord)));
        Fill(c, kKindControl, window, client, style);
        c->parent = WindowFromHandle(parent);
        c->mainWindow = c->parent->mainWindow;
        c->clipInfo = c->parent->clipInfo;
        return HandleOf(c);
    }

  private:
    void Fill(WindowRecord* w, uint16_t kind, RECT window, RECT client, uint32_t style) {
        w->dataType = kDataTypeLive;
        w->kind = kind;
        w->window = window;
        w->client = client;
        w->style = style;
        made_.push_back(w);
    }
    std::vector<WindowRecord*> made_;
    std::deque<OwnClipInfo> areas_;
};

} // namespace dc_test
