// The screen on the windib engine, run headless through SDL's dummy driver:
// start-up, the key colour, rectangle updates, the pointer laid over presents,
// modes, devices and palettes.
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "engine_test_util.h"
#include "gui/engine/screen_start.h"
#include "gui/engine/screen_updates.h"
#include "gui/kernel/display_state.h"
#include "host/host_window.h"
#include "ov/video.h"

namespace {

using namespace engine_test;

constexpr uint32_t kKey = 0xFF00FF;
constexpr uint32_t kBlack = 0;

std::vector<uint32_t> WindowPixels(const ov_host::Rect& r) {
    std::vector<uint32_t> out(size_t(r.w) * r.h);
    EXPECT_TRUE(ov_host::ReadWindowPixels(r, out.data()));
    return out;
}

class Screen : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(InitScreen(), 0); }
    void TearDown() override { QuitVideoEngine(); }
};

// The screen starts in the key colour, which lets a video plane show through;
// the host window has none beneath it, so the cleared screen is not presented.
TEST_F(Screen, StartsHostSizedIn32BitsWithTheKeyColourEverywhereButNotShown) {
    QuitVideoEngine();
    const uint64_t before = ov_host::GetPresentStats().count;
    ASSERT_EQ(InitScreen(), 0);
    EXPECT_EQ(ov_host::GetPresentStats().count, before);
    ASSERT_NE(ScreenSurface, nullptr);
    ASSERT_NE(CurrentVideoDevice, nullptr);
    EXPECT_STREQ(CurrentVideoDevice->device_name, "windib");
    EXPECT_EQ(CurrentVideoDevice->screen_surface, ScreenSurface);
    EXPECT_EQ(CurrentVideoDevice->screen_format, ScreenSurface->format);
    EXPECT_EQ(ScreenSurface->device, CurrentVideoDevice);
    EXPECT_EQ(ScreenSurface->width, 1024);
    EXPECT_EQ(ScreenSurface->height, 768);
    EXPECT_EQ(ScreenSurface->pitch, 4096);
    EXPECT_EQ(ScreenSurface->flags, 0u);
    const PixelFormat* f = ScreenSurface->format;
    // 24 bits were asked; the frame keeps the host's 32-bit format.
    EXPECT_EQ(f->bits_per_pixel, 32);
    EXPECT_EQ(f->bytes_per_pixel, 4);
    EXPECT_EQ(f->r_mask, 0xFF0000u);
    EXPECT_EQ(f->g_mask, 0xFF00u);
    EXPECT_EQ(f->b_mask, 0xFFu);
    EXPECT_EQ(f->a_mask, 0u);
    EXPECT_EQ(MainScreenSize.width, 1024);
    EXPECT_EQ(MainScreenSize.height, 768);

    ASSERT_EQ(ScreenSurface->pixels, ov_host::FrameBufferPixels());
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x)
            ASSERT_EQ(Get(ScreenSurface, x, y), kKey) << x << "," << y;
    // The window stays as the host made it.
    for (uint32_t v : WindowPixels({0, 0, 1024, 768}))
        ASSERT_EQ(v, kBlack);
}

// The start-up's screen, whose clear runs beside it: in the key colour
// everywhere once finished, and the engine can go while it still runs.
TEST_F(Screen, ClearedBesideIsTheKeyColourOnceFinishedAndMayBeQuitWhileRunning) {
    QuitVideoEngine();
    ASSERT_EQ(BeginScreenClearingBeside(), 0);
    FinishScreenClear();
    ASSERT_NE(ScreenSurface, nullptr);
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x)
            ASSERT_EQ(Get(ScreenSurface, x, y), kKey) << x << "," << y;
    FinishScreenClear(); // nothing left to wait for
    QuitVideoEngine();
    // Taken down at once, with the clear maybe still writing the frame.
    ASSERT_EQ(BeginScreenClearingBeside(), 0);
    QuitVideoEngine();
    EXPECT_EQ(ScreenSurface, nullptr);
    ASSERT_EQ(InitScreen(), 0);
}

TEST_F(Screen, StandardPixelsAreMappedIntoTheScreenFormat) {
    const uint32_t expected[SYS_PIXEL_COUNT] = {
        0xFF00FF, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080, 0xC0C0C0,
        0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF, 0x000000};
    for (int i = 0; i < SYS_PIXEL_COUNT; ++i)
        EXPECT_EQ(SysPixelIndex[i], expected[i]) << i;
}

std::vector<SurfaceRect> g_sent;
std::vector<int> g_counts;
void (*g_realUpdate)(VideoEngineDevice*, int, SurfaceRect*) = nullptr;

void SpyUpdate(VideoEngineDevice* dev, int count, SurfaceRect* rects) {
    g_counts.push_back(count);
    g_sent.insert(g_sent.end(), rects, rects + count);
    g_realUpdate(dev, count, rects);
}

struct UpdateCase {
    int x, y, w, h;
    bool sent;
    SurfaceRect expected;
};

TEST_F(Screen, UpdatesPassOneRectangleOrNone) {
    const UpdateCase cases[] = {{1000, 0, 100, 10, false, {}},
                                {0, 0, 0, 0, true, {0, 0, 1024, 768}},
                                {10, 20, 30, 40, true, {10, 20, 30, 40}},
                                {0, 760, 10, 8, true, {0, 760, 10, 8}},
                                {0, 761, 10, 8, false, {}},
                                {1024, 0, 0, 0, false, {}},
                                {5, 0, 0, 9, false, {}},
                                {0, 5, 7, 0, false, {}},
                                {1023, 767, 1, 1, true, {1023, 767, 1, 1}}};
    g_realUpdate = CurrentVideoDevice->update_rects;
    CurrentVideoDevice->update_rects = SpyUpdate;
    for (const UpdateCase& c : cases) {
        g_sent.clear();
        g_counts.clear();
        UpdateSurfaceRect(ScreenSurface, c.x, c.y, c.w, c.h);
        if (!c.sent) {
            EXPECT_TRUE(g_counts.empty()) << c.x << "," << c.y << "," << c.w << "," << c.h;
            continue;
        }
        ASSERT_EQ(g_counts, std::vector<int>{1});
        EXPECT_EQ(g_sent[0].x, c.expected.x);
        EXPECT_EQ(g_sent[0].y, c.expected.y);
        EXPECT_EQ(g_sent[0].w, c.expected.w);
        EXPECT_EQ(g_sent[0].h, c.expected.h);
    }
    // Memory surfaces have no device and are never sent; null is ignored.
    g_counts.clear();
    SurfacePtr memory = Make(kXRGB8888, 8, 8);
    UpdateSurfaceRect(memory.get(), 0, 0, 0, 0);
    UpdateSurfaceRect(nullptr, 0, 0, 0, 0);
    EXPECT_TRUE(g_counts.empty());
    CurrentVideoDevice->update_rects = g_realUpdate;
}

// Reading the window back presents what is pending first.
TEST_F(Screen, UpdateReachesTheWindowAndCopiesOnlyItsRectangle) {
    const SurfaceRect box{100, 100, 50, 40};
    FillSurfaceRect(ScreenSurface, &box, 0x123456, MainDisplayIndex);
    for (uint32_t v : WindowPixels({100, 100, 50, 40}))
        ASSERT_EQ(v, kBlack); // drawn but not yet shown
    UpdateSurfaceRect(ScreenSurface, 100, 100, 20, 40);
    const std::vector<uint32_t> shown = WindowPixels({100, 100, 50, 40});
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 50; ++x)
            ASSERT_EQ(shown[y * 50 + x], x < 20 ? 0x123456u : kBlack) << x << "," << y;
}

// Drawing threads hold the screen lock, which every flush takes too, so the
// host never copies a rectangle while it is being written.
TEST_F(Screen, AnyThreadMayDrawAndUpdate) {
    std::vector<std::thread> painters;
    for (int i = 0; i < 4; ++i) {
        painters.emplace_back([i] {
            for (int round = 0; round < 20; ++round) {
                const SurfaceRect r{i * 200, round * 10, 100, 10};
                std::lock_guard guard(ScreenLockOfSlot(0));
                FillSurfaceRect(ScreenSurface, &r, 0x010101u * uint32_t(i + 1), MainDisplayIndex);
                UpdateSurfaceRect(ScreenSurface, r.x, r.y, r.w, r.h);
            }
        });
    }
    for (std::thread& t : painters)
        t.join();
    FlushScreenUpdates();
    for (int i = 0; i < 4; ++i) {
        for (uint32_t v : WindowPixels({i * 200, 0, 100, 200}))
            ASSERT_EQ(v, 0x010101u * uint32_t(i + 1));
    }
}

bool RectLess(const ov_host::Rect& a, const ov_host::Rect& b) {
    return std::tie(a.x, a.y, a.w, a.h) < std::tie(b.x, b.y, b.w, b.h);
}

// Marks merge into a few boxes, all handed to the host in one present.
TEST_F(Screen, MarksMergeIntoFewBoxesPresentedTogether) {
    const int savedTick = SetScreenUpdateTick(0);
    FlushScreenUpdates();
    const struct {
        const char* what;
        std::vector<SurfaceRect> marks;
        std::vector<ov_host::Rect> shown;
    } cases[] = {
        {"a line of glyphs",
         {{10, 10, 8, 16}, {18, 10, 8, 16}, {26, 10, 8, 16}},
         {{10, 10, 24, 16}}},
        {"a mark inside a box", {{0, 0, 100, 100}, {10, 10, 5, 5}}, {{0, 0, 100, 100}}},
        {"overlapping fills", {{0, 0, 50, 50}, {25, 0, 50, 50}}, {{0, 0, 75, 50}}},
        {"a box joining two others",
         {{0, 0, 10, 10}, {20, 0, 10, 10}, {10, 0, 10, 10}},
         {{0, 0, 30, 10}}},
        {"far apart", {{0, 0, 10, 10}, {500, 500, 10, 10}}, {{0, 0, 10, 10}, {500, 500, 10, 10}}},
        {"one box too many",
         {{0, 0, 10, 10}, {300, 0, 10, 10}, {600, 0, 10, 10}, {0, 600, 10, 10}, {20, 0, 10, 10}},
         {{0, 0, 30, 10}, {0, 600, 10, 10}, {300, 0, 10, 10}, {600, 0, 10, 10}}},
        {"empty marks", {{5, 5, 0, 9}, {5, 5, 9, 0}, {5, 5, -3, 4}}, {}},
        // Their joint box would add more than they share: kept apart, and
        // the part they share is copied once.
        {"crossing boxes",
         {{0, 0, 100, 10}, {90, 0, 10, 100}},
         {{0, 0, 100, 10}, {90, 10, 10, 90}}},
        {"a bar across a box",
         {{0, 40, 300, 20}, {100, 0, 50, 200}},
         {{0, 40, 300, 20}, {100, 0, 50, 40}, {100, 60, 50, 140}}},
    };
    for (const auto& c : cases) {
        const uint64_t before = ov_host::GetPresentStats().count;
        MarkScreenUpdate(c.marks.data(), int(c.marks.size()));
        FlushScreenUpdates();
        const ov_host::PresentStats stats = ov_host::GetPresentStats();
        if (c.shown.empty()) {
            EXPECT_EQ(stats.count, before) << c.what;
            continue;
        }
        ASSERT_EQ(stats.count, before + 1) << c.what;
        std::vector<ov_host::Rect> got = stats.last;
        std::sort(got.begin(), got.end(), RectLess);
        ASSERT_EQ(got.size(), c.shown.size()) << c.what;
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_FALSE(RectLess(got[i], c.shown[i]) || RectLess(c.shown[i], got[i]))
                << c.what << " " << i << ": " << got[i].x << "," << got[i].y << " " << got[i].w
                << "x" << got[i].h;
    }
    SetScreenUpdateTick(savedTick);
}

// Drawing asks whether its part already waits for the present (then it need
// not mark it): the largest pending box answers, until a flush takes it.
TEST_F(Screen, PendingBoxesCoverWhatLiesInsideTheLargest) {
    const int savedTick = SetScreenUpdateTick(0);
    FlushScreenUpdates();
    const SurfaceRect marks[] = {{100, 100, 400, 300}, {700, 50, 20, 20}};
    MarkScreenUpdate(marks, 2);
    const struct {
        SurfaceRect rect;
        bool covered;
    } cases[] = {
        {{100, 100, 400, 300}, true}, {{120, 150, 30, 16}, true}, {{490, 390, 10, 10}, true},
        {{490, 390, 11, 10}, false},  {{99, 100, 10, 10}, false}, {{705, 55, 5, 5}, false},
        {{0, 0, 1, 1}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PendingCovers(c.rect), c.covered)
            << c.rect.x << "," << c.rect.y << " " << c.rect.w << "x" << c.rect.h;
    FlushScreenUpdates();
    EXPECT_FALSE(PendingCovers(SurfaceRect{120, 150, 30, 16})) << "taken by the flush";
    SetScreenUpdateTick(savedTick);
}

// The pointer's image reaches the window with each present, laid over the
// screen, and never into the screen itself: where it leaves, the window shows
// the screen again.
TEST_F(Screen, PresentsLayThePointerOverTheScreenWithoutWritingIt) {
    const int savedTick = SetScreenUpdateTick(0);
    const SurfaceRect ground{0, 0, 1024, 768};
    FillSurfaceRect(ScreenSurface, &ground, 0x203040, MainDisplayIndex);
    UpdateSurfaceRect(ScreenSurface, 0, 0, 0, 0);
    FlushScreenUpdates();
    // A pointer whose left half is white and right half inverts the screen.
    constexpr int kSide = kScreenCursorSize;
    std::vector<uint32_t> andBits(kSide * kSide), xorBits(kSide * kSide);
    for (int i = 0; i < kSide * kSide; ++i) {
        const bool left = i % kSide < kSide / 2;
        andBits[size_t(i)] = left ? 0 : 0xFFFFFFFF;
        xorBits[size_t(i)] = left ? 0xFFFFFF : 0xFFFFFF;
    }
    const auto pointerAt = [&](int x, int y) {
        return ScreenCursor{reinterpret_cast<const uint8_t*>(andBits.data()),
                            reinterpret_cast<const uint8_t*>(xorBits.data()), kSide * 4, x, y};
    };
    const struct {
        const char* what;
        bool shown;
        int x, y;
    } steps[] = {
        {"shown", true, 100, 100},
        {"moved", true, 400, 300},
        {"half past the right edge", true, 1010, 300},
        {"hidden", false, 0, 0},
    };
    std::vector<ov_host::Rect> left;
    for (const auto& step : steps) {
        if (step.shown) {
            const ScreenCursor c = pointerAt(step.x, step.y);
            SetScreenCursor(&c);
        } else {
            SetScreenCursor(nullptr);
        }
        FlushScreenUpdates();
        for (int y = 0; y < 768; y += 7)
            for (int x = 0; x < 1024; x += 7)
                ASSERT_EQ(Get(ScreenSurface, x, y), 0x203040u) << step.what << " " << x << "," << y;
        if (step.shown) {
            const int w = std::min(kSide, 1024 - step.x);
            const std::vector<uint32_t> box = WindowPixels({step.x, step.y, w, kSide});
            for (int y = 0; y < kSide; ++y)
                for (int x = 0; x < w; ++x)
                    ASSERT_EQ(box[size_t(y * w + x)], x < kSide / 2 ? 0xFFFFFFu : 0xDFCFBFu)
                        << step.what << " +" << x << "," << y;
        }
        // Where the pointer was before shows the screen again.
        for (const ov_host::Rect& r : left)
            for (uint32_t v : WindowPixels(r))
                ASSERT_EQ(v, 0x203040u) << step.what;
        left.clear();
        if (step.shown) left.push_back({step.x, step.y, std::min(kSide, 1024 - step.x), kSide});
    }
    SetScreenUpdateTick(savedTick);
}

TEST_F(Screen, DepthNegotiation) {
    struct Case {
        int w, h, depth, result;
    } cases[] = {{1024, 768, 7, 0},   {0, 768, 16, 0},  {1024, 0, 16, 0}, {1024, 768, 33, 0},
                 {1024, 768, 24, 24}, {640, 480, 8, 8}, {3, 5, 15, 15},   {1024, 768, 32, 32}};
    for (const Case& c : cases)
        EXPECT_EQ(CheckScreenMode(c.w, c.h, c.depth, 0), c.result)
            << c.w << "x" << c.h << "-" << c.depth;
    int w = 800, h = 600, depth = 16;
    EXPECT_EQ(FindNearestScreenMode(&w, &h, &depth, 0), 1);
    EXPECT_EQ(depth, 16);
    depth = 4;
    EXPECT_EQ(FindNearestScreenMode(&w, &h, &depth, 0), 0);
    EXPECT_EQ(w, 800);
}

TEST_F(Screen, EngineNamesMatchByPrefixWithoutCase) {
    const struct {
        const char* name;
        bool found;
    } cases[] = {{"windib", true}, {"WINDIB", true}, {"WinDib:1024x768", true},
                 {nullptr, true},  {"win", false},   {"dummy", false}};
    for (const auto& c : cases) {
        VideoEngineDevice* dev = CreateVideoDevice(c.name);
        EXPECT_EQ(dev != nullptr, c.found) << (c.name ? c.name : "(null)");
        if (dev) {
            EXPECT_STREQ(dev->device_name, "windib");
            EXPECT_EQ(dev->screen_surface, nullptr);
            EXPECT_EQ(dev->engine_caps, 0u);
            dev->delete_device(dev);
        }
    }
}

TEST_F(Screen, FreeingTheScreenSurfaceLeavesItIntact) {
    Surface* screen = ScreenSurface;
    FreeSurface(screen);
    EXPECT_EQ(screen->refcount, 1);
    EXPECT_EQ(screen->pixels, ov_host::FrameBufferPixels());
    EXPECT_EQ(Get(screen, 5, 5), kKey);
}

TEST_F(Screen, PaletteOfAMemorySurfaceIsCutToItsSize) {
    SurfacePtr s = Make(kIndex8, 4, 4);
    std::vector<PaletteEntry> colours(10, PaletteEntry{9, 8, 7, 0});
    const uint32_t version = s->format_version;
    EXPECT_EQ(SetSurfacePalette(s.get(), 3, colours.data(), 250, 10), 0);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(s->format->palette->colors[i].r, i >= 250 ? 9 : 0) << i;
    EXPECT_NE(s->format_version, version);
    EXPECT_EQ(SetSurfacePalette(s.get(), 1, colours.data(), 0, 10), 1);
    SurfacePtr packed = Make(kRGB565, 2, 2);
    EXPECT_EQ(SetSurfacePalette(packed.get(), 1, colours.data(), 0, 1), 0);
}

TEST_F(Screen, DisplaySizes) {
    int w = -1, h = -1;
    GetDisplayScreenSize(MainDisplayIndex, &w, &h);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
    GetDisplayScreenSize(AuxDisplayIndex, &w, &h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    w = h = 5;
    GetDisplayScreenSize(7, &w, &h);
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 5);
    GetDisplayScreenSize(MainDisplayIndex, nullptr, &h);
    int depth = 0;
    EXPECT_EQ(GetScreenModeFromHost(&w, &h, &depth), 1);
    EXPECT_EQ(depth, 24);
    EXPECT_EQ(GetScreenModeFromHost(nullptr, &h, &depth), 0);
}

TEST_F(Screen, SlaveScreenCannotTakeTheHostWindow) {
    EXPECT_EQ(InitSlaveVideo("windib", "640x480-32"), nullptr);
    EXPECT_EQ(InitSlaveVideo("windib", "640*480"), nullptr);
    EXPECT_EQ(CurrentVideoDevice->screen_surface, ScreenSurface);
    EXPECT_EQ(ScreenSurface->pixels, ov_host::FrameBufferPixels());
}

TEST(ScreenLifecycle, QuitReleasesEverythingAndTheScreenComesBack) {
    ASSERT_EQ(InitScreen(), 0);
    QuitVideoEngine();
    EXPECT_EQ(CurrentVideoDevice, nullptr);
    EXPECT_EQ(ScreenSurface, nullptr);
    EXPECT_EQ(ov_host::FrameBufferPixels(), nullptr);
    EXPECT_TRUE(ov_host::HostWindowExists()); // the window stays
    QuitVideoEngine();                        // nothing to do
    SurfacePtr s = Make(kIndex8, 2, 2);
    PaletteEntry c{1, 2, 3, 0};
    EXPECT_EQ(SetSurfacePalette(s.get(), 1, &c, 0, 1), 0); // no engine
    ASSERT_EQ(InitScreen(), 0);
    EXPECT_EQ(Get(ScreenSurface, 1023, 767), kKey);
    QuitVideoEngine();
}

constexpr SurfaceRect kCorner{0, 0, 4, 4};
constexpr uint32_t kCornerColour = 0x123456;

// InitScreen and then a drawing, or its two halves with the drawing in
// between, as the start-up does.
int StartScreenAtOnce() {
    const int rc = InitScreen();
    if (rc == 0) FillSurfaceRect(ScreenSurface, &kCorner, kCornerColour, MainDisplayIndex);
    return rc;
}
int StartScreenInHalves() {
    const int begun = BeginScreen();
    if (begun != 0) return begun;
    // The frame is there to draw into before the window is waited for.
    if (!ScreenSurface || !ScreenSurface->pixels) return 1;
    FillSurfaceRect(ScreenSurface, &kCorner, kCornerColour, MainDisplayIndex);
    const int awaited = AwaitScreenWindow();
    if (awaited != 0) QuitVideoEngine();
    return awaited;
}

// As the start-up does: the clear beside, finished before the drawing.
int StartScreenClearingBeside() {
    const int begun = BeginScreenClearingBeside();
    if (begun != 0) return begun;
    FinishScreenClear();
    if (!ScreenSurface || !ScreenSurface->pixels) return 1;
    FillSurfaceRect(ScreenSurface, &kCorner, kCornerColour, MainDisplayIndex);
    const int awaited = AwaitScreenWindow();
    if (awaited != 0) QuitVideoEngine();
    return awaited;
}

struct StartWay {
    const char* name;
    int (*start)();
};

class ScreenStart : public ::testing::TestWithParam<StartWay> {};

// The window cannot be made (no such video driver): the message is printed
// without a line end and the engine start fails, leaving no engine behind.
TEST_P(ScreenStart, MissingWindowFailsTheEngineStart) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string out = testing::TempDir() + "screen_no_window_" + GetParam().name;
    EXPECT_EXIT(
        {
            setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
            if (!freopen(out.c_str(), "w", stdout)) _exit(2);
            const int rc = GetParam().start();
            fflush(stdout);
            _exit(rc == -13 && !CurrentVideoDevice && !ScreenSurface ? 3 : 1);
        },
        testing::ExitedWithCode(3), "");
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "Couldn't create window\n");
}

// In a process of its own, so that the window is new: what was drawn before
// the window came is on it at the first present.
TEST_P(ScreenStart, DrawingBeforeTheWindowCameIsPresented) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            if (GetParam().start() != 0) _exit(1);
            UpdateSurfaceRect(ScreenSurface, kCorner.x, kCorner.y, kCorner.w, kCorner.h);
            FlushScreenUpdates();
            uint32_t shown = 0;
            const bool read = ov_host::ReadWindowPixels({3, 3, 1, 1}, &shown);
            _exit(read && shown == kCornerColour ? 3 : 4);
        },
        testing::ExitedWithCode(3), "");
}

// An X server that takes the connection and never answers it: a window on it
// stays being made until the server goes, and then cannot be made.
class SilentXServer {
  public:
    SilentXServer() {
        for (int display = 60; display < 100 && listener_ < 0; ++display) {
            const int fd = socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in at{};
            at.sin_family = AF_INET;
            at.sin_port = htons(static_cast<uint16_t>(6000 + display));
            at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0 && listen(fd, 4) == 0) {
                listener_ = fd;
                name_ = "127.0.0.1:" + std::to_string(display);
            } else {
                close(fd);
            }
        }
    }
    ~SilentXServer() { Leave(); }
    const std::string& Name() const { return name_; }
    // True once a client has connected (within the bound).
    bool TakeClient() {
        pollfd p{listener_, POLLIN, 0};
        if (listener_ < 0 || poll(&p, 1, 20000) != 1) return false;
        client_ = accept(listener_, nullptr, nullptr);
        return client_ >= 0;
    }
    // Refuses further connections and hangs up on the one taken.
    void Leave() {
        for (int* fd : {&listener_, &client_})
            if (*fd >= 0) close(*fd), *fd = -1;
    }

  private:
    int listener_ = -1;
    int client_ = -1;
    std::string name_;
};

// While the window is being made, a flush presents nothing and keeps what is
// pending for the first present after it came, instead of waiting for the
// window with the screen lock held; drawing goes on meanwhile. In a process
// of its own (the window is new), which an alarm ends should a flush wait.
TEST(ScreenStartBeside, FlushWhileTheWindowIsMadeKeepsWhatIsPendingAndWaitsForNothing) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            SilentXServer server;
            if (server.Name().empty()) _exit(2);
            setenv("SDL_VIDEODRIVER", "x11", 1);
            setenv("DISPLAY", server.Name().c_str(), 1);
            if (!freopen("/dev/null", "w", stdout)) _exit(2);
            alarm(20);
            if (BeginScreen() != 0 || !server.TakeClient()) _exit(4);
            if (!ov_host::HostWindowStarting()) _exit(5);
            const uint64_t before = ov_host::GetPresentStats().count;
            FillSurfaceRect(ScreenSurface, &kCorner, kCornerColour, MainDisplayIndex);
            UpdateSurfaceRect(ScreenSurface, kCorner.x, kCorner.y, kCorner.w, kCorner.h);
            FlushScreenUpdates();
            if (!PendingCovers(kCorner)) _exit(6);
            // So does the end of a paint round, which the window's first
            // present is left to show.
            PresentPaintRound();
            if (!ov_host::HostSurfaceComing() || !PendingCovers(kCorner)) _exit(9);
            // Another thread draws and marks while the window is still being made.
            std::thread other([] {
                std::lock_guard screen(ScreenLockOfSlot(0));
                FillSurfaceRect(ScreenSurface, &kCorner, kBlack, MainDisplayIndex);
                UpdateSurfaceRect(ScreenSurface, kCorner.x, kCorner.y, kCorner.w, kCorner.h);
            });
            other.join();
            if (ov_host::GetPresentStats().count != before) _exit(7);
            server.Leave();
            const int awaited = AwaitScreenWindow();
            QuitVideoEngine();
            _exit(awaited == -13 ? 3 : 8);
        },
        testing::ExitedWithCode(3), "");
}

std::mutex g_watchLock;
std::condition_variable g_watchSaw;
uint32_t g_watchedCorner = 0;

void WatchCorner(const uint8_t* shown, int pitch, const ov_host::Rect*, int) {
    std::lock_guard guard(g_watchLock);
    memcpy(&g_watchedCorner, shown + 3 * pitch + 3 * 4, sizeof g_watchedCorner);
    g_watchSaw.notify_all();
}

// A paint round that ends before the window shows its first surface is not
// lost: nobody flushes after it, and the window shows it once it can. In a
// process of its own, so that the window is new.
TEST(ScreenStartBeside, PaintRoundBeforeTheFirstSurfaceIsShownOnceTheWindowCan) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            ov_host::SetPresentWatch(WatchCorner);
            if (BeginScreen() != 0) _exit(1);
            FillSurfaceRect(ScreenSurface, &kCorner, kCornerColour, MainDisplayIndex);
            UpdateSurfaceRect(ScreenSurface, kCorner.x, kCorner.y, kCorner.w, kCorner.h);
            PresentPaintRound();
            std::unique_lock lk(g_watchLock);
            const bool shown = g_watchSaw.wait_for(lk, std::chrono::seconds(20),
                                                   [] { return g_watchedCorner == kCornerColour; });
            _exit(shown && !ov_host::HostSurfaceComing() ? 3 : 4);
        },
        testing::ExitedWithCode(3), "");
}

INSTANTIATE_TEST_SUITE_P(Ways, ScreenStart,
                         ::testing::Values(StartWay{"at_once", StartScreenAtOnce},
                                           StartWay{"in_halves", StartScreenInHalves},
                                           StartWay{"cleared_beside", StartScreenClearingBeside}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
