/*
 * Draws on the real screen through HDC_SCREEN and through DCs taken from the pool, and checks the
 * outcome in the frame buffer, in the rectangles pushed to the host and in the pixels the host
 * window shows. Other tests cover the rules around that path: what happens when the pool runs out,
 * what an invalid handle does, when the screen lock is taken, and how threads share the pool. A
 * pool DC stays taken until ReleaseDC, and LockDC holds the screen lock until UnlockDC.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <thread>

#include "dc_fixture.h"
#include "gui/engine/screen_updates.h"
#include "gui/gdi/window_services.h"
#include "gui/kernel/display_state.h"
#include "gui/kernel/app_services.h"
#include "host/host_window.h"

namespace {

using dc_test::MemoryDC;
using dc_test::TestWindows;

class ScreenDCTest : public dc_test::ScreenTest {};

TEST_F(ScreenDCTest, DrawingThroughTheScreenDCReachesTheFrameBufferAndTheHost) {
    SetDCAttr(HDC_SCREEN, DC_ATTR_PEN_COLOR, RGB2Pixel(HDC_SCREEN, 255, 0, 0));
    MoveTo(HDC_SCREEN, 100, 200);
    LineTo(HDC_SCREEN, 140, 200);
    SetPixelRGB(HDC_SCREEN, 500, 300, 0, 255, 0);
    // LineTo paints its end point too, so 100 to 140 is 41 pixels and 141 stays black.
    for (int x = 100; x <= 140; ++x) {
        EXPECT_EQ(FramePixel(x, 200), 0xFF0000u) << x;
        EXPECT_TRUE(Pushed(x, 200)) << x;
    }
    EXPECT_EQ(FramePixel(99, 200), 0u);
    EXPECT_EQ(FramePixel(141, 200), 0u);
    EXPECT_EQ(FramePixel(500, 300), 0x00FF00u);
    EXPECT_TRUE(Pushed(500, 300));
    EXPECT_EQ(GetPixel(HDC_SCREEN, 500, 300), 0x00FF00u);

    std::vector<uint32_t> shown(41);
    ASSERT_TRUE(ov_host::ReadWindowPixels(ov_host::Rect{100, 200, 41, 1}, shown.data()));
    for (uint32_t v : shown)
        EXPECT_EQ(v & 0xFFFFFF, 0xFF0000u);
}

// Drawing reaches the window with nothing of the window manager wired above
// the drawing layer: each drawing call marks what it changed with the engine,
// and one present shows it.
TEST_F(ScreenDCTest, DrawingWithoutAWindowManagerIsPresented) {
    // The destructor wires the services again even when an ASSERT leaves the test early, so later
    // tests don't run without them.
    struct Unwired {
        Unwired() { SetGdiWindowServices(GdiWindowServices{}); }
        ~Unwired() { WireKernelServices(); }
    } unwired;
    const int savedTick = SetScreenUpdateTick(0);
    // Flushes what is already pending, so that the presents counted below come from the three
    // draws alone.
    FlushScreenUpdates();
    const uint64_t before = ov_host::GetPresentStats().count;
    const struct {
        const char* what;
        std::function<void()> draw;
        RECT area;
        uint32_t color;
    } cases[] = {
        {"a fill",
         [] {
             SetDCAttr(HDC_SCREEN, DC_ATTR_BRUSH_COLOR, 0x2A3B4C);
             FillBox(HDC_SCREEN, 40, 50, 30, 20);
         },
         {40, 50, 70, 70},
         0x2A3B4C},
        {"a line",
         [] {
             // The area expected below is 61 wide, because the end point 260 is painted and the
             // right edge is exclusive.
             SetDCAttr(HDC_SCREEN, DC_ATTR_PEN_COLOR, 0x5D6E7F);
             MoveTo(HDC_SCREEN, 200, 300);
             LineTo(HDC_SCREEN, 260, 300);
         },
         {200, 300, 261, 301},
         0x5D6E7F},
        {"pixels written through LockDC",
         [] {
             const RECT rc{600, 400, 610, 404};
             int pitch = 0;
             // The pointer is to the rectangle's top left pixel, while pitch is the distance
             // between rows of the whole surface, not of the rectangle.
             uint8_t* p = LockDC(HDC_SCREEN, &rc, nullptr, nullptr, &pitch);
             if (!p) return;
             for (int y = 0; y < 4; ++y)
                 for (int x = 0; x < 10; ++x) {
                     const uint32_t v = 0x102030;
                     memcpy(p + y * pitch + x * 4, &v, 4);
                 }
             UnlockDC(HDC_SCREEN);
         },
         {600, 400, 610, 404},
         0x102030},
    };
    for (const auto& c : cases) {
        const uint64_t presents = ov_host::GetPresentStats().count;
        c.draw();
        FlushScreenUpdates();
        // Exactly one more: no new present would mean the draw was not marked with the engine.
        EXPECT_EQ(ov_host::GetPresentStats().count, presents + 1) << c.what;
        const int w = c.area.right - c.area.left, h = c.area.bottom - c.area.top;
        std::vector<uint32_t> shown(size_t(w) * h);
        ASSERT_TRUE(ov_host::ReadWindowPixels({c.area.left, c.area.top, w, h}, shown.data()));
        for (uint32_t v : shown)
            ASSERT_EQ(v, c.color) << c.what;
    }
    EXPECT_EQ(ov_host::GetPresentStats().count, before + 3);
    SetScreenUpdateTick(savedTick);
}

TEST_F(ScreenDCTest, ScreenDCStartsWithTheStandardPixels) {
    EXPECT_EQ(GetDCAttr(HDC_SCREEN, DC_ATTR_BK_COLOR), SysPixelIndex[15]);
    EXPECT_EQ(GetDCAttr(HDC_SCREEN, DC_ATTR_BRUSH_COLOR), SysPixelIndex[15]);
    EXPECT_EQ(GetDCAttr(HDC_SCREEN, DC_ATTR_PEN_COLOR), SysPixelIndex[16]);
    EXPECT_EQ(GetDCAttr(HDC_SCREEN, DC_ATTR_TEXT_COLOR), SysPixelIndex[16]);
    EXPECT_EQ(GetDCAttr(HDC_SCREEN, DC_ATTR_TAB_STOP), 8u);
    RECT bound;
    GetBoundsRect(HDC_SCREEN, &bound);
    EXPECT_EQ((std::array<int, 4>{bound.left, bound.top, bound.right, bound.bottom}),
              (std::array<int, 4>{0, 0, 1024, 768}));
}

TEST_F(ScreenDCTest, TheSeventeenthGetDCFailsWithAHandleEveryCallRefuses) {
    TestWindows windows;
    const HWND w = windows.Main({0, 0, 1024, 768}, {0, 0, 1024, 768});
    std::vector<HDC> taken;
    for (int i = 0; i < kDCPoolSize; ++i) {
        // Both calls take from the same pool, so mixing them still uses up kDCPoolSize entries.
        taken.push_back(i % 2 ? GetDC(w) : GetClientDC(w));
        ASSERT_NE(taken.back(), HDC_INVALID);
        ASSERT_NE(taken.back(), HDC_SCREEN);
    }
    const HDC none = GetDC(w);
    EXPECT_EQ(none, HDC_INVALID);
    EXPECT_EQ(GetClientDC(w), HDC_INVALID);

    // Nothing reaches the screen through it.
    SetPixel(none, 10, 10, 0xFFFFFF);
    SetDCAttr(none, DC_ATTR_PEN_COLOR, 0xFFFFFF);
    MoveTo(none, 0, 0);
    LineTo(none, 50, 0);
    Rectangle(none, 0, 0, 20, 20);
    FocusRect(none, 0, 0, 20, 20);
    DrawHVDotLine(none, 0, 5, 20, 1);
    int width = -1, height = -1, pitch = -1;
    EXPECT_EQ(LockDC(none, nullptr, &width, &height, &pitch), nullptr);
    UnlockDC(none);
    ReleaseDC(none);
    EXPECT_EQ(GetDCAttr(none, DC_ATTR_PEN_COLOR), 0u);
    EXPECT_EQ(GetGDCapability(none, GDCAP_HPIXEL), -1);
    EXPECT_EQ(SelectFont(none, nullptr), nullptr);
    EXPECT_EQ(PtVisible(none, 1, 1), 0);
    // The block covers what the calls above would have touched, x up to 50 and y up to 20.
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 60; ++x)
            ASSERT_EQ(FramePixel(x, y), 0u) << x << "," << y;
    EXPECT_TRUE(pushed.empty());

    ReleaseDC(taken[5]);
    ReleaseDC(taken[5]); // a second release is ignored
    // This is the one free entry, so GetDC has to return it. The next call fails because the
    // double release freed a single entry. taken[5] is a held DC again, so the loop below releases
    // it like the others.
    EXPECT_EQ(GetDC(w), taken[5]);
    EXPECT_EQ(GetDC(w), HDC_INVALID);
    for (HDC dc : taken)
        ReleaseDC(dc);
}

TEST_F(ScreenDCTest, GetDCRefusesWhatIsNotAWindow) {
    EXPECT_EQ(GetDC(HWND_NULL), HDC_INVALID);
    EXPECT_EQ(GetDC(HWND_INVALID), HDC_INVALID);
    EXPECT_EQ(GetClientDC(HWND_INVALID), HDC_INVALID);
    EXPECT_EQ(CreatePrivateDC(HWND_NULL), HDC_INVALID);
    EXPECT_EQ(GetPrivateClientDC(HWND_INVALID), HDC_INVALID);
}

TEST_F(ScreenDCTest, CapabilitiesOfTheScreenAndOfSixteenBitSurfaces) {
    struct Case {
        int item, value;
    };
    // The maxima are the size minus one. Unknown items give -1, and so does the colour count at 32
    // bits.
    for (Case c : {Case{GDCAP_COLORNUM, -1}, Case{GDCAP_HPIXEL, 1024}, Case{GDCAP_VPIXEL, 768},
                   Case{GDCAP_MAXX, 1023}, Case{GDCAP_MAXY, 767}, Case{GDCAP_DEPTH, 32},
                   Case{GDCAP_BPP, 4}, Case{GDCAP_BITSPP, 32}, Case{GDCAP_RMASK, 0xFF0000},
                   Case{GDCAP_GMASK, 0xFF00}, Case{GDCAP_BMASK, 0xFF}, Case{11, -1}, Case{-1, -1}})
        EXPECT_EQ(GetGDCapability(HDC_SCREEN, c.item), c.value) << c.item;

    MemoryDC m555(dc_test::DepthMasks{16, 0x7C00, 0x3E0, 0x1F}, 8, 4);
    MemoryDC m565(16, 8, 4);
    MemoryDC m8(8, 8, 4);
    // Both surfaces are created with depth 16; the masks make the difference, as 5 + 5 + 5 bits
    // give 15.
    EXPECT_EQ(GetGDCapability(m555.handle(), GDCAP_DEPTH), 15);
    EXPECT_EQ(GetGDCapability(m565.handle(), GDCAP_DEPTH), 16);
    EXPECT_EQ(GetGDCapability(m565.handle(), GDCAP_COLORNUM), 65536);
    EXPECT_EQ(GetGDCapability(m8.handle(), GDCAP_COLORNUM), 256);
    EXPECT_EQ(GetGDCapability(m8.handle(), GDCAP_MAXX), 7);
}

TEST_F(ScreenDCTest, LockDCHandsOutTheRectangleAndPushesItOnUnlock) {
    int width = 0, height = 0, pitch = 0;
    const RECT outside = {2000, 0, 2010, 10};
    EXPECT_EQ(LockDC(HDC_SCREEN, &outside, &width, &height, &pitch), nullptr);
    // A refused LockDC must not keep the screen lock. try_lock takes the lock when it succeeds, so
    // it has to be given back before the next LockDC needs it.
    ASSERT_TRUE(ScreenLockOf(MainDisplayIndex).try_lock()) << "nothing stays locked";
    ScreenLockOf(MainDisplayIndex).unlock();

    const RECT rc = {10, 20, 30, 25};
    uint8_t* p = LockDC(HDC_SCREEN, &rc, &width, &height, &pitch);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(width, 20);
    EXPECT_EQ(height, 5);
    EXPECT_EQ(pitch, ScreenSurface->pitch);
    // Fills width * 4 bytes of each row rather than the whole pitch, so pixel 30, just outside the
    // rectangle, keeps its 0.
    for (int y = 0; y < height; ++y)
        memset(p + y * pitch, 0x7F, width * 4);
    EXPECT_FALSE(ScreenLockOf(MainDisplayIndex).try_lock());
    // A second lock gives null instead of waiting for a lock its own caller holds.
    EXPECT_EQ(LockDC(HDC_SCREEN, nullptr, nullptr, nullptr, nullptr), nullptr) << "already locked";
    UnlockDC(HDC_SCREEN);
    UnlockDC(HDC_SCREEN); // not locked any more: ignored
    EXPECT_EQ(FramePixel(10, 20), 0x7F7F7F7Fu);
    EXPECT_EQ(FramePixel(29, 24), 0x7F7F7F7Fu);
    EXPECT_EQ(FramePixel(30, 24), 0u);
    EXPECT_TRUE(Pushed(10, 20) && Pushed(29, 24));
}

TEST_F(ScreenDCTest, DrawingOutsideTheClipTakesNoScreenLock) {
    const RECT clip = {0, 0, 10, 10};
    SelectClipRect(HDC_SCREEN, &clip);
    std::promise<void> locked, release;
    std::thread holder([&] {
        std::lock_guard guard(ScreenLockOf(MainDisplayIndex));
        locked.set_value();
        release.get_future().wait();
    });
    // Drawing may start only once the lock is surely held; otherwise it could finish early and
    // prove nothing.
    locked.get_future().wait();
    auto draw = std::async(std::launch::async, [] {
        SetPixel(HDC_SCREEN, 500, 500, 0xFFFFFF);
        MoveTo(HDC_SCREEN, 300, 300);
        LineTo(HDC_SCREEN, 400, 350);
        Rectangle(HDC_SCREEN, 100, 100, 200, 200);
    });
    // If drawing did wait for the lock, the timeout ends this wait, and releasing the holder
    // before the checks lets both threads finish. The result is kept for an EXPECT further down,
    // since returning here would destroy a joinable thread and end the program.
    const bool finished = draw.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    release.set_value();
    holder.join();
    draw.wait();
    EXPECT_TRUE(finished);
    EXPECT_EQ(FramePixel(500, 500), 0u);
    EXPECT_EQ(FramePixel(150, 100), 0u);

    SelectClipRect(HDC_SCREEN, nullptr);
    EXPECT_EQ(PtVisible(HDC_SCREEN, 1000, 700), 1);
}

TEST_F(ScreenDCTest, ThreadsShareThePool) {
    TestWindows windows;
    const HWND w = windows.Main({0, 0, 1024, 768}, {0, 0, 1024, 768});
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    // Each thread holds one DC at a time, so at most four are out at once and the pool can't run
    // dry.
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                const HDC dc = GetClientDC(w);
                if (dc == HDC_INVALID) {
                    ++failures;
                    continue;
                }
                // Each thread has its own block, 10 wide and 20 high. In thread 3, i = 195 gives x
                // = 30 + 5 and y = 400 + 19, the point checked at the end.
                SetPixel(dc, t * 10 + i % 10, 400 + i / 10, 0x00FFFF);
                ReleaseDC(dc);
            }
        });
    }
    // The threads use the window record, so they must end before windows frees it.
    for (std::thread& th : threads)
        th.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(FramePixel(35, 419), 0x00FFFFu);
}

} // namespace
