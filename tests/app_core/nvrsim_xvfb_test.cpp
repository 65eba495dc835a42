// The real program under Xvfb: nvrsim (built beside this test) prints its
// start-up lines in order, shows the painted live view in the host window,
// and a window-manager close ends it with code 0 and no sanitizer report.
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
        ov_test::WaitForChildEnd(app.pid, std::chrono::seconds(10), &status) && WIFEXITED(status);
    app.pid = -1;
    ASSERT_TRUE(ended) << "nvrsim did not end after the close";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string found = Output("ls " + std::string(dir) + " | grep sanitizer");
    EXPECT_TRUE(found.empty()) << "sanitizer report: " << found;
    system(("rm -rf " + std::string(dir)).c_str());
}

} // namespace
