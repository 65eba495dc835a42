// The real program under Xvfb: nvrsim (built beside this test) prints its
// start-up lines in order, shows the painted live view in the host window,
// and a window-manager close ends it with code 0 and no sanitizer report.
// Its main menu asks for a login, which the administrator's password typed
// on the keyboard passes.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "host/xvfb_support.h"
#include "support/wait.h"
#include "ov/etcfile.h"
#include "ov/types.h"
#include "support/golden.h"
#include "support/image_files.h"

namespace {

using namespace xvfb_test;

std::string BesideThisTest(const char* name) {
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return "";
    std::string path(self);
    return path.substr(0, path.rfind('/') + 1) + name;
}

// The distinct colours of an xwd screenshot (empty when the file is not one).
std::set<uint32_t> ScreenshotColours(const std::string& path) {
    Screenshot shot;
    if (!ReadXwd(path, &shot)) return {};
    return std::set<uint32_t>(shot.rgb.begin(), shot.rgb.end());
}

// Xlib's client-message event (its headers' macros clash with the test
// framework's names, so the few pieces used are spelt out here).
struct ClientMessageEvent {
    int type;
    unsigned long serial;
    int send_event;
    void* display;
    unsigned long window;
    unsigned long message_type;
    int format;
    long data[5];
};
union AnyEvent {
    ClientMessageEvent client;
    long pad[24];
};
constexpr int kClientMessage = 33;

// Asks the window to close the way a window manager does (WM_DELETE_WINDOW).
bool SendWmClose(const std::string& display, unsigned long window) {
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!x11) return false;
    auto open = reinterpret_cast<void* (*)(const char*)>(dlsym(x11, "XOpenDisplay"));
    auto atom =
        reinterpret_cast<unsigned long (*)(void*, const char*, int)>(dlsym(x11, "XInternAtom"));
    auto send = reinterpret_cast<int (*)(void*, unsigned long, int, long, AnyEvent*)>(
        dlsym(x11, "XSendEvent"));
    auto flush = reinterpret_cast<int (*)(void*)>(dlsym(x11, "XFlush"));
    auto close = reinterpret_cast<int (*)(void*)>(dlsym(x11, "XCloseDisplay"));
    bool sent = false;
    if (open && atom && send && flush && close) {
        if (void* dpy = open(display.c_str())) {
            AnyEvent ev{};
            ev.client.type = kClientMessage;
            ev.client.window = window;
            ev.client.message_type = atom(dpy, "WM_PROTOCOLS", 0);
            ev.client.format = 32;
            ev.client.data[0] = static_cast<long>(atom(dpy, "WM_DELETE_WINDOW", 0));
            ev.client.data[1] = 0; // CurrentTime
            sent = send(dpy, window, 0, 0, &ev) != 0;
            flush(dpy);
            close(dpy);
        }
    }
    dlclose(x11);
    return sent;
}

TEST(NvrsimXvfb, StartsPaintsTheLiveViewAndEndsCleanlyOnClose) {
    for (const char* tool : {"Xvfb", "xdotool", "xwd"}) {
        if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed";
    }
    const std::string program = BesideThisTest("nvrsim");
    if (access(program.c_str(), X_OK) != 0) GTEST_SKIP() << "nvrsim is not built beside the test";

    Child server;
    const std::string display = StartXvfb(&server);
    ASSERT_FALSE(display.empty()) << "Xvfb did not report its display";
    char dir[] = "/tmp/nvrsim_xvfb_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string reports = std::string(dir) + "/sanitizer";

    Child app;
    ASSERT_TRUE(Spawn({program},
                      {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11",
                       "ASAN_OPTIONS=log_path=" + reports, "UBSAN_OPTIONS=log_path=" + reports},
                      &app, 1));
    const std::vector<std::string> expected = {
        ":0",
        "~~~~~~~~~~~~InitGUI Start!",
        "~~~~~~~~~~~~InitGUI End!",
        "pal_get_logo_pool PAL_LOGO_TYPE_RECODE error!",
        "pal_get_logo_pool PAL_LOGO_TYPE_ALARM error!",
        "pal_get_logo_pool PAL_LOGO_TYPE_REC_ALA error!",
        "pal_get_logo_pool PAL_LOGO_TYPE_DISP_UNUSUAL error!",
        "pal_get_logo_pool PAL_LOGO_TYPE_DISP_HOME error!",
    };
    std::vector<std::string> got;
    while (got.size() < expected.size()) {
        const std::string line = ReadLine(app.out, 30000);
        if (line.empty()) break;
        got.push_back(line);
    }
    ASSERT_EQ(got, expected);

    const std::string env = "DISPLAY=" + display + " ";
    const std::string id = HostWindowId(display);
    ASSERT_FALSE(id.empty()) << "no window titled VorGUI";

    // The live view is painted once the background and its texts are there.
    const std::string shot = std::string(dir) + "/shot.xwd";
    std::set<uint32_t> colours;
    ov_test::WaitFor([&] {
        if (system((env + "xwd -silent -id " + id + " -out " + shot).c_str()) == 0)
            colours = ScreenshotColours(shot);
        return colours.size() > 8;
    });
    EXPECT_GT(colours.size(), 8u) << "the window shows one flat colour";
    EXPECT_EQ(colours.count(0x121518), 1u) << "no video background";
    EXPECT_EQ(colours.count(0xFF00FF), 0u) << "key colour on screen";

    ASSERT_TRUE(SendWmClose(display, std::stoul(id)));
    int status = -1;
    // Collected either way (killed when it did not end).
    const bool ended =
        ov_test::WaitForChildEnd(app.pid, ov_test::kWaitBound, &status) && WIFEXITED(status);
    app.pid = -1;
    ASSERT_TRUE(ended) << "nvrsim did not end after the close";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string found = Output("ls " + std::string(dir) + " | grep sanitizer");
    EXPECT_TRUE(found.empty()) << "sanitizer report: " << found;
    system(("rm -rf " + std::string(dir)).c_str());
}

// Pixels of the area that differ between two shots of one size.
int Changed(const Screenshot& a, const Screenshot& b, RECT area) {
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            n += a.rgb[size_t(y) * a.width + x] != b.rgb[size_t(y) * b.width + x];
    return n;
}

// Kept among the build's artifacts.
void Keep(const Screenshot& shot, const std::string& name) {
    ov_test::RgbImage image(shot.width, shot.height);
    image.pixels = shot.rgb;
    const std::string png = ov_test::ArtifactDir("screens") + "/" + name;
    EXPECT_TRUE(ov_test::WriteFileBytes(png, ov_test::Png(image))) << png;
    printf("screenshot: %s\n", png.c_str());
}

TEST(NvrsimXvfb, TheMainMenuAsksForALoginThatTheAdministratorPasses) {
    for (const char* tool : {"Xvfb", "xdotool", "xwd"}) {
        if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed";
    }
    const std::string program = BesideThisTest("nvrsim");
    if (access(program.c_str(), X_OK) != 0) GTEST_SKIP() << "nvrsim is not built beside the test";
    // The password the program reads: the delivered setting of the build's tree.
    const std::string cfg = std::string(OV_RES_ROOT) + "/conf/1024x768.cfg";
    char password[64] = {};
    ASSERT_EQ(GetValueFromEtcFile(cfg.c_str(), "simulator", "default_admin_password", password,
                                  sizeof password),
              ETC_OK);

    Child server;
    const std::string display = StartXvfb(&server);
    ASSERT_FALSE(display.empty()) << "Xvfb did not report its display";
    Child app;
    ASSERT_TRUE(Spawn({program}, {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11"}, &app, 1));
    for (int i = 0; i < 8; ++i)
        ASSERT_FALSE(ReadLine(app.out, 30000).empty()) << "start-up line " << i;
    const std::string id = HostWindowId(display);
    ASSERT_FALSE(id.empty()) << "no window titled VorGUI";
    const std::string env = "DISPLAY=" + display + " ";
    const std::string xwd = testing::TempDir() + "login.xwd";
    const auto shoot = [&](Screenshot* shot) {
        return ShootWindow(display, id, xwd, shot) && shot->width == 1024 && shot->height == 768;
    };
    // Polls until the area differs from the reference by more than limit pixels.
    const auto waitFor = [&](const Screenshot& reference, RECT area, int limit, Screenshot* shot) {
        return ov_test::WaitFor(
            [&] { return shoot(shot) && Changed(reference, *shot, area) > limit; });
    };
    // The live view is painted once the background and its texts are there.
    Screenshot live;
    ov_test::WaitFor([&] { return shoot(&live) && ScreenshotColours(xwd).size() > 8; });
    ASSERT_TRUE(shoot(&live));
    ASSERT_GT(std::set<uint32_t>(live.rgb.begin(), live.rgb.end()).size(), 8u) << "no live view";

    // Right click, then the menu's first row: "Main Menu".
    const auto click = [&](int x, int y, int button) {
        const std::string command = env + "xdotool mousemove --window " + id + " " +
                                    std::to_string(x) + " " + std::to_string(y) + " click " +
                                    std::to_string(button);
        return system(command.c_str());
    };
    ASSERT_EQ(click(300, 200, 3), 0);
    Screenshot menu, login, after;
    ASSERT_TRUE(waitFor(live, RECT{300, 200, 450, 450}, 2000, &menu)) << "no menu";
    ASSERT_EQ(click(400, 218, 1), 0);
    // The login dialog, centred: its foot band is the menus' dark tip colour.
    const RECT dialog{300, 300, 720, 520};
    const bool asked = waitFor(live, dialog, 20000, &login);
    Keep(login, "login_xvfb_dialog.png");
    ASSERT_TRUE(asked) << "no login dialog";
    EXPECT_EQ(login.rgb[size_t(500) * 1024 + 320], 0x1C1A1Bu) << "not the login dialog";

    // The focus starts on Cancel: up to OK, up to the password, type it,
    // down to OK and press it.
    const std::string keys = env + "xdotool key --delay 150 Up Up && " + env +
                             "xdotool type --delay 150 '" + password + "' && " + env +
                             "xdotool key --delay 150 Down Return";
    ASSERT_EQ(system(keys.c_str()), 0);
    // The dialog closes and the main menu (its stand-in) opens below where it was.
    const bool passed = waitFor(live, RECT{120, 560, 900, 620}, 5000, &after);
    Keep(after, "login_xvfb_passed.png");
    EXPECT_TRUE(passed) << "no main menu after the login";
    EXPECT_GT(Changed(login, after, dialog), 5000) << "the login dialog stayed";

    ASSERT_TRUE(SendWmClose(display, std::stoul(id)));
    int status = -1;
    // Collected either way (killed when it did not end).
    const bool ended =
        ov_test::WaitForChildEnd(app.pid, ov_test::kWaitBound, &status) && WIFEXITED(status);
    app.pid = -1;
    EXPECT_TRUE(ended && WEXITSTATUS(status) == 0);
}

} // namespace
