// The host window on SDL's dummy driver: its shape, the frame buffer and its
// presents, and closing.
#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "host/host_input.h"
#include "host/host_window.h"
#include "support/wait.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(HostWindow, OneFixedSizeWindowTitledVorGUIWithoutCursor) {
    ASSERT_EQ(ov_host::StartHostWindow(), 0);
    ASSERT_EQ(ov_host::StartHostWindow(), 0); // the same window again
    EXPECT_TRUE(ov_host::HostWindowExists());
    ov_host::WindowInfo info;
    ASSERT_TRUE(ov_host::QueryHostWindow(&info));
    EXPECT_EQ(info.title, "VorGUI");
    EXPECT_EQ(info.clientWidth, 1024);
    EXPECT_EQ(info.clientHeight, 768);
    EXPECT_FALSE(info.resizable);
    EXPECT_FALSE(info.cursorShown);
    int w = 0, h = 0;
    ov_host::GetHostClientSize(&w, &h);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
    EXPECT_EQ(ov_host::HostPixelDepth(), 32);
}

TEST(HostWindow, PresentCopiesTheFramePartOfEachRectangle) {
    ASSERT_EQ(ov_host::StartHostWindow(), 0);
    int pitch = 0;
    uint8_t* frame = ov_host::CreateFrameBuffer(&pitch);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(pitch, 4096);
    ASSERT_EQ(ov_host::FrameBufferPixels(), frame);
    const ov_host::Rect whole{0, 0, 1024, 768};
    ov_host::Present(&whole, 1);
    auto* px = reinterpret_cast<uint32_t*>(frame);
    for (int i = 0; i < 1024 * 768; ++i) {
        ASSERT_EQ(px[i], 0u); // a new frame is black
        px[i] = 0x00FFEE;
    }
    // Parts outside the frame are dropped; empty and inverted ones are nothing.
    const ov_host::Rect rects[] = {{-10, -10, 20, 20}, {1020, 760, 100, 100}, {500, 500, 0, 9},
                                   {600, 600, -5, -5}, {2000, 0, 10, 10},     {0, 0, INT32_MAX, 1}};
    ov_host::Present(rects, 6);
    std::vector<uint32_t> shown(1024 * 768);
    ASSERT_TRUE(ov_host::ReadWindowPixels(whole, shown.data()));
    for (int y = 0; y < 768; ++y) {
        for (int x = 0; x < 1024; ++x) {
            const bool copied = (x < 10 && y < 10) || (x >= 1020 && y >= 760) || y == 0;
            ASSERT_EQ(shown[y * 1024 + x], copied ? 0x00FFEEu : 0u) << x << "," << y;
        }
    }
    ov_host::ReleaseFrameBuffer();
    EXPECT_EQ(ov_host::FrameBufferPixels(), nullptr);
    ov_host::Present(&whole, 1); // nothing to show, nothing happens
    uint32_t corner = 0;
    ASSERT_TRUE(ov_host::ReadWindowPixels({0, 0, 1, 1}, &corner));
    EXPECT_EQ(corner, 0x00FFEEu); // the window keeps what it showed
}

// The key colour lets the video plane through, which the window does not have:
// it shows black there, also where the overlay leaves the frame's key colour
// (the pointer's transparent pixels); near colours and the overlay stay.
TEST(HostWindow, TheKeyColourShowsTheAbsentVideoPlaneAsBlack) {
    ASSERT_EQ(ov_host::StartHostWindow(), 0);
    uint8_t* frame = ov_host::CreateFrameBuffer(nullptr);
    ASSERT_NE(frame, nullptr);
    auto* px = reinterpret_cast<uint32_t*>(frame);
    const uint32_t row[] = {0xFF00FF, 0xFF00FE, 0xFE00FF, 0x123456, 0xFF00FF, 0xFF00FF};
    // Over the last two: an overlay pixel of its own, and one the key colour
    // was composed into.
    const uint32_t pointer[] = {0x00FF00, 0xFF00FF};
    const ov_host::Overlay overlay{{4, 0, 2, 1}, pointer};
    struct Case {
        const char* name;
        const ov_host::Overlay* overlay;
        uint32_t expected[6];
    };
    const Case cases[] = {
        {"without an overlay", nullptr, {0, 0xFF00FE, 0xFE00FF, 0x123456, 0, 0}},
        {"with an overlay", &overlay, {0, 0xFF00FE, 0xFE00FF, 0x123456, 0x00FF00, 0}},
    };
    for (const Case& c : cases) {
        for (int x = 0; x < 6; ++x)
            px[x] = row[x];
        const ov_host::Rect shownRow{0, 0, 6, 1};
        ov_host::Present(&shownRow, 1, c.overlay);
        uint32_t shown[6] = {};
        ASSERT_TRUE(ov_host::ReadWindowPixels(shownRow, shown));
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(shown[x], c.expected[x]) << c.name << " at " << x;
        EXPECT_EQ(px[0], 0xFF00FFu) << "the frame keeps what was drawn";
    }
    ov_host::ReleaseFrameBuffer();
}

// Closing the window, by the window's close or by a quit request, flushes the
// output streams and ends the process with code 0.
class Closing : public ::testing::TestWithParam<int> {};

TEST_P(Closing, FlushesAndExitsWithZero) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string out = testing::TempDir() + "host_close_" + std::to_string(GetParam());
    EXPECT_EXIT(
        {
            if (!freopen(out.c_str(), "w", stdout)) _exit(2);
            setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
            printf("still buffered");
            if (ov_host::StartHostWindow() != 0) _exit(3);
            SDL_Event ev{};
            if (GetParam() == SDL_QUIT) {
                ev.type = SDL_QUIT;
            } else {
                ev.type = SDL_WINDOWEVENT;
                ev.window.event = SDL_WINDOWEVENT_CLOSE;
            }
            SDL_PushEvent(&ev);
            ov_test::WaitToBeEnded(std::chrono::seconds(20));
            _exit(4);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadFile(out), "still buffered");
}

INSTANTIATE_TEST_SUITE_P(Events, Closing, ::testing::Values(int(SDL_QUIT), int(SDL_WINDOWEVENT)),
                         [](const auto& info) {
                             return std::string(info.param == SDL_QUIT ? "Quit" : "WindowClose");
                         });

// The window begun without waiting: the frame can be made and drawn at once,
// a present meanwhile waits for the window and shows it, and the wait says
// whether the window came. In a process of its own, so that the window is new.
struct BeginCase {
    const char* name;
    const char* videoDriver;
    int awaited;
    uint32_t shown; // what the window shows of the frame's first pixel
    const char* printed;
};

constexpr ov_host::Rect kFirstPixel{0, 0, 1, 1};

class BeginningTheWindow : public ::testing::TestWithParam<BeginCase> {};

TEST_P(BeginningTheWindow, FrameDrawnMeanwhileIsPresentedOnceItComes) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const BeginCase c = GetParam();
    const std::string out = testing::TempDir() + "host_begin_" + c.name;
    EXPECT_EXIT(
        {
            setenv("SDL_VIDEODRIVER", c.videoDriver, 1);
            if (!freopen(out.c_str(), "w", stdout)) _exit(2);
            if (ov_host::BeginHostWindow() != 0) _exit(3);
            // Made here while the window comes, or by the host once it is
            // there; a window that never came has none.
            uint8_t* frame = ov_host::CreateFrameBuffer(nullptr);
            if (frame) *reinterpret_cast<uint32_t*>(frame) = 0x00ABCDEF;
            ov_host::Present(&kFirstPixel, 1);
            const int awaited = ov_host::AwaitHostWindow();
            uint32_t shown = 0;
            ov_host::ReadWindowPixels(kFirstPixel, &shown);
            ov_host::ReleaseFrameBuffer();
            fflush(stdout);
            _exit(awaited == c.awaited && shown == c.shown ? 0 : 4);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadFile(out), c.printed);
}

INSTANTIATE_TEST_SUITE_P(Drivers, BeginningTheWindow,
                         ::testing::Values(BeginCase{"dummy", "dummy", 0, 0x00ABCDEF, ""},
                                           BeginCase{"missing", "no-such-driver", -1, 0,
                                                     "Couldn't create window\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

// With a drawing client, an expose asks it for the whole frame, but not
// while the window has shown nothing of the frame: it then shows its black
// surface, what an undrawn frame shows too, and a frame in the middle of its
// first drawing is not shown half done. In a process of its own, so that the
// window is new.
TEST(HostWindowExpose, AsksForTheWholeFrameOnlyOnceTheFrameWasShown) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            if (ov_host::StartHostWindow() != 0 || !ov_host::CreateFrameBuffer(nullptr)) _exit(3);
            ov_host::SetFrameClient([] {});
            const auto expose = [] {
                SDL_Event ev{};
                ev.type = SDL_WINDOWEVENT;
                ev.window.event = SDL_WINDOWEVENT_EXPOSED;
                SDL_PushEvent(&ev);
                ov_host::TakeQueuedHostEvents(); // handled by the host thread
                return ov_host::TakeWholeFrameRequest();
            };
            const bool beforeShown = expose();
            ov_host::Present(&kFirstPixel, 1);
            const bool afterShown = expose();
            _exit(!beforeShown && afterShown ? 0 : 4);
        },
        testing::ExitedWithCode(0), "");
}

// The video driver: the one SDL_VIDEODRIVER names, even a headless one, else
// only a driver that reaches a display. Without a display the start fails and
// says so, instead of running unseen on an off-screen driver.
struct DriverCase {
    const char* name;
    const char* videoDriver; // null: unset
    int result;
    const char* printed;
};

class DriverChoice : public ::testing::TestWithParam<DriverCase> {};

TEST_P(DriverChoice, UsesTheNamedOrADisplayDriverOnly) {
    if (access("/dev/dri", F_OK) == 0) GTEST_SKIP() << "a display device is attached";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const DriverCase c = GetParam();
    const std::string out = testing::TempDir() + "host_driver_" + c.name;
    EXPECT_EXIT(
        {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            if (c.videoDriver)
                setenv("SDL_VIDEODRIVER", c.videoDriver, 1);
            else
                unsetenv("SDL_VIDEODRIVER");
            if (!freopen(out.c_str(), "w", stdout)) _exit(2);
            const int rc = ov_host::StartHostWindow();
            fflush(stdout);
            // A window that could not be made says why; one that was, nothing.
            _exit(rc == c.result && (rc == 0) == ov_host::HostWindowFault().empty() ? 0 : 3);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadFile(out), c.printed);
}

INSTANTIATE_TEST_SUITE_P(
    Drivers, DriverChoice,
    ::testing::Values(DriverCase{"unset", nullptr, -1, "Couldn't create window\n"},
                      DriverCase{"empty", "", -1, "Couldn't create window\n"},
                      DriverCase{"offscreen_by_name", "offscreen", 0, ""},
                      DriverCase{"dummy_by_name", "dummy", 0, ""},
                      DriverCase{"evdev_by_name", "evdev", 0, ""},
                      DriverCase{"x11_without_display", "x11", -1, "Couldn't create window\n"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
