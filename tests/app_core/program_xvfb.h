// The real program under Xvfb for the suites that walk its menus: nvrsim
// built beside the test, started on its own X server with the start guide
// left as an operator leaves it, the screenshots, pointer and keys the
// walks drive it with, and the window-manager close that ends it cleanly.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>

#include "host/xvfb_support.h"
#include "ov/etcfile.h"
#include "ov/types.h"
#include "support/golden.h"
#include "support/image_files.h"
#include "support/wait.h"

namespace program_xvfb {

using namespace xvfb_test;

inline std::string BesideThisTest(const char* name) {
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return "";
    std::string path(self);
    return path.substr(0, path.rfind('/') + 1) + name;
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
inline constexpr int kClientMessage = 33;

// Asks the window to close the way a window manager does (WM_DELETE_WINDOW).
inline bool SendWmClose(const std::string& display, unsigned long window) {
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

// Pixels of the area that differ between two shots (ChangedPixels).
inline int Changed(const Screenshot& a, const Screenshot& b, RECT area) {
    return ChangedPixels(a, b, area.left, area.top, area.right, area.bottom);
}

// Kept among the build's artifacts.
inline void Keep(const Screenshot& shot, const std::string& name) {
    ov_test::RgbImage image(shot.width, shot.height);
    image.pixels = shot.rgb;
    const std::string png = ov_test::ArtifactDir("screens") + "/" + name;
    EXPECT_TRUE(ov_test::WriteFileBytes(png, ov_test::Png(image))) << png;
    printf("screenshot: %s\n", png.c_str());
}

// The program under Xvfb with the administrator's password of the build's
// tree, and the screenshots, pointer and keys the tests drive it with.
class ProgramOnXvfb {
  public:
    // Empty when it runs, else why it does not (the test is then skipped).
    std::string Unavailable() {
        for (const char* tool : {"Xvfb", "xdotool", "xwd"})
            if (!OnPath(tool)) return std::string(tool) + " is not installed";
        program_ = BesideThisTest("nvrsim");
        if (access(program_.c_str(), X_OK) != 0) return "nvrsim is not built beside the test";
        return "";
    }
    // How the start guide is left: its Exit (Esc) and Yes, or Next (Enter,
    // its focused button) into the wizard's administrator password page
    // (nobody is logged in at start), whose Esc asks and Yes ends the wizard.
    enum class Leave { kByExit, kByNext };
    // Starts both and waits for the painted live view (kept in live).
    testing::AssertionResult Start(const std::string& name, Leave leave = Leave::kByExit,
                                   const char* language = "en") {
        // The password the program reads: the delivered setting of the build's tree.
        const std::string cfg = std::string(OV_RES_ROOT) + "/conf/1024x768.cfg";
        char password[64] = {};
        if (GetValueFromEtcFile(cfg.c_str(), "simulator", "default_admin_password", password,
                                sizeof password) != ETC_OK)
            return testing::AssertionFailure() << "no password in " << cfg;
        password_ = password;
        display_ = StartXvfb(&server_);
        if (display_.empty())
            return testing::AssertionFailure() << "Xvfb did not report its display";
        presents_ = PresentLogOf(display_);
        std::remove(presents_.c_str());
        if (!Spawn({program_, "--language", language},
                   {"DISPLAY=" + display_, "SDL_VIDEODRIVER=x11", "OV_PRESENT_LOG=" + presents_},
                   &app_, 1))
            return testing::AssertionFailure() << "nvrsim did not start";
        for (int i = 0; i < 8; ++i)
            if (ReadLine(app_.out, 30000).empty())
                return testing::AssertionFailure() << "no start-up line " << i;
        id_ = HostWindowId(display_);
        if (id_.empty()) return testing::AssertionFailure() << "no window titled VorGUI";
        env_ = "DISPLAY=" + display_ + " ";
        xwd_ = testing::TempDir() + name + ".xwd";
        // The start guide opens over the painted live view; it is left the
        // way an operator leaves it: Esc (its Exit), then Enter on the
        // question's Yes, or Enter on its Next and Enter on the box's OK.
        // The live view is there once the guide's place shows the video
        // background again.
        const auto painted = [](const Screenshot& s) {
            return std::set<uint32_t>(s.rgb.begin(), s.rgb.end()).size() > 8 && IsGuideShown(s);
        };
        if (!WaitUntilShown(painted, &live)) return testing::AssertionFailure() << "no start guide";
        Screenshot asked;
        if (Keys(leave == Leave::kByExit ? "Escape" : "Return") != 0 ||
            !WaitFor(live, kGuideQuestion, false, 2000, &asked))
            return testing::AssertionFailure() << "the guide's button showed no box";
        if (leave == Leave::kByNext) {
            const Screenshot page = asked;
            if (Keys("Escape") != 0 || !WaitFor(page, kGuideQuestion, false, 2000, &asked))
                return testing::AssertionFailure() << "the password page asked nothing";
        }
        guideBox = asked;
        // The live view repaints the guide's place in more than one present
        // when the machine is busy: the reference is a picture that the next
        // one repeats, taken once the program has presented nothing for a
        // while, so no half-restored frame becomes it.
        Screenshot previous;
        const auto restored = [&](const Screenshot& s) {
            const bool settled = !IsGuideShown(s) && s.rgb == previous.rgb && PresentsQuiet();
            previous = s;
            return settled;
        };
        if (Keys("Return") != 0 || !WaitUntilShown(restored, &live))
            return testing::AssertionFailure() << "the start guide stayed";
        if (std::set<uint32_t>(live.rgb.begin(), live.rgb.end()).size() <= 8)
            return testing::AssertionFailure() << "no live view";
        return testing::AssertionSuccess();
    }
    // Whether the program's present log has not grown for half a second.
    bool PresentsQuiet() {
        FILE* f = std::fopen(presents_.c_str(), "rb");
        long size = -1;
        if (f) {
            std::fseek(f, 0, SEEK_END);
            size = std::ftell(f);
            std::fclose(f);
        }
        const auto now = std::chrono::steady_clock::now();
        if (size != presentsSize_) {
            presentsSize_ = size;
            presentsChanged_ = now;
            return false;
        }
        return now - presentsChanged_ >= std::chrono::milliseconds(500);
    }
    // The guide, centred, covers the video background with its menu colour.
    static bool IsGuideShown(const Screenshot& s) {
        constexpr uint32_t kVideoBackground = 0x121518;
        return s.rgb[size_t(300) * s.width + 230] != kVideoBackground &&
               s.rgb[size_t(520) * s.width + 795] != kVideoBackground;
    }
    static constexpr RECT kGuideQuestion{320, 330, 700, 440};
    bool Shoot(Screenshot* shot) const {
        return ShootWindow(display_, id_, xwd_, shot) && shot->width == 1024 && shot->height == 768;
    }
    // Looks until a screenshot shows what shown asks for (kept in shot).
    bool WaitUntilShown(const std::function<bool(const Screenshot&)>& shown,
                        Screenshot* shot) const {
        return ov_test::WaitFor([&] { return Shoot(shot) && shown(*shot); });
    }
    // Looks until the area differs from the reference by more than limit
    // pixels (or, with same, by at most limit).
    bool WaitFor(const Screenshot& reference, RECT area, bool same, int limit,
                 Screenshot* shot) const {
        return WaitUntilShown(
            [&](const Screenshot& s) {
                const int n = Changed(reference, s, area);
                return same ? n <= limit : n > limit;
            },
            shot);
    }
    int Click(int x, int y, int button) const {
        return system((env_ + "xdotool mousemove --window " + id_ + " " + std::to_string(x) + " " +
                       std::to_string(y) + " click " + std::to_string(button))
                          .c_str());
    }
    int MovePointer(int x, int y) const {
        return system((env_ + "xdotool mousemove --window " + id_ + " " + std::to_string(x) + " " +
                       std::to_string(y))
                          .c_str());
    }
    // Presses the left button at (x0, y0), moves to (x1, y1) and lets go.
    int Drag(int x0, int y0, int x1, int y1) const {
        return system((env_ + "xdotool mousemove --window " + id_ + " " + std::to_string(x0) + " " +
                       std::to_string(y0) + " mousedown 1 mousemove --window " + id_ + " " +
                       std::to_string(x1) + " " + std::to_string(y1) + " mouseup 1")
                          .c_str());
    }
    int Keys(const std::string& names) const {
        return system((env_ + "xdotool key --delay 150 " + names).c_str());
    }
    // With the login dialog's focus on Cancel: up to OK, up to the password,
    // type it, down to OK and press it.
    int LogIn() const {
        const std::string keys = env_ + "xdotool key --delay 150 Up Up && " + env_ +
                                 "xdotool type --delay 150 '" + password_ + "' && " + env_ +
                                 "xdotool key --delay 150 Down Return";
        return system(keys.c_str());
    }
    // A window-manager close ends the program with code 0.
    void ExpectCleanClose() {
        ASSERT_TRUE(SendWmClose(display_, std::stoul(id_)));
        int status = -1;
        // Collected either way (killed when it did not end).
        const bool ended =
            ov_test::WaitForChildEnd(app_.pid, ov_test::kWaitBound, &status) && WIFEXITED(status);
        app_.pid = -1;
        EXPECT_TRUE(ended && WEXITSTATUS(status) == 0);
    }

    Screenshot live;
    Screenshot guideBox; // the box the guide's button opened

  private:
    std::string program_, password_, display_, id_, env_, xwd_, presents_;
    long presentsSize_ = -2;
    std::chrono::steady_clock::time_point presentsChanged_{};
    Child server_;
    Child app_;
};

} // namespace program_xvfb
