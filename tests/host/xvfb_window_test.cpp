// The real window under Xvfb: a child process starts the screen on the X11
// driver and shows a rectangle; the test checks the window's title and client
// size with xdotool and the rectangle in an xwd screenshot of the window.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gui/kernel/display_state.h"
#include "ov/video.h"

namespace {

constexpr SurfaceRect kShown{100, 120, 200, 150};
constexpr uint32_t kShownColour = 0x2080C0;
constexpr const char* kChildMark = "OV_XVFB_CHILD";

bool OnPath(const std::string& tool) {
    return system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Reads one line from fd within the time limit ("" on time-out or end).
std::string ReadLine(int fd, int timeoutMs) {
    std::string line;
    char c;
    while (true) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0 || read(fd, &c, 1) != 1) return "";
        if (c == '\n') return line;
        line += c;
    }
}

std::string Output(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buf[256];
    while (fgets(buf, sizeof buf, p))
        out += buf;
    pclose(p);
    return out;
}

// A started process, ended when the test ends.
struct Child {
    pid_t pid = -1;
    ~Child() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
};

// Starts args with the child's fd childFd writing into a pipe whose read end
// comes back in readEnd.
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, int* readEnd,
            int childFd) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        if (fds[0] != childFd) close(fds[0]);
        dup2(fds[1], childFd); // also replaces fds[0] when that was childFd
        if (fds[1] != childFd) close(fds[1]);
        for (const std::string& e : env)
            putenv(strdup(e.c_str()));
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(strdup(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    *readEnd = fds[0];
    return pid;
}

struct Screenshot {
    int width = 0, height = 0;
    std::vector<uint32_t> rgb; // 0xRRGGBB
};

uint32_t Field(uint32_t v, uint32_t mask) {
    if (!mask) return 0;
    v &= mask;
    while (!(mask & 1)) {
        mask >>= 1;
        v >>= 1;
    }
    return v;
}

// Decodes an xwd ZPixmap image of 24 or 32 bits per pixel.
bool ReadXwd(const std::string& path, Screenshot* shot) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
    if (d.size() < 100) return false;
    auto be = [&](size_t i) {
        return uint32_t(d[4 * i]) << 24 | uint32_t(d[4 * i + 1]) << 16 |
               uint32_t(d[4 * i + 2]) << 8 | d[4 * i + 3];
    };
    const uint32_t headerSize = be(0), width = be(4), height = be(5), byteOrder = be(7),
                   bitsPerPixel = be(11), bytesPerLine = be(12), rMask = be(14), gMask = be(15),
                   bMask = be(16), colours = be(19);
    if (bitsPerPixel != 24 && bitsPerPixel != 32) return false;
    const size_t start = headerSize + size_t(colours) * 12;
    const int bytes = int(bitsPerPixel / 8);
    if (d.size() < start + size_t(bytesPerLine) * height) return false;
    shot->width = int(width);
    shot->height = int(height);
    shot->rgb.resize(size_t(width) * height);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            const unsigned char* p = &d[start + size_t(y) * bytesPerLine + size_t(x) * bytes];
            uint32_t v = 0;
            for (int i = 0; i < bytes; ++i)
                v |= uint32_t(p[i]) << (8 * (byteOrder == 0 ? i : bytes - 1 - i));
            shot->rgb[size_t(y) * width + x] =
                Field(v, rMask) << 16 | Field(v, gMask) << 8 | Field(v, bMask);
        }
    }
    return true;
}

// Run only as the child of the test below.
TEST(XvfbWindow, ChildShowsTheScreen) {
    if (!getenv(kChildMark)) GTEST_SKIP() << "started by XvfbWindow.TitleSizeAndPresentedRectangle";
    ASSERT_EQ(InitScreen(), 0);
    FillSurfaceRect(ScreenSurface, &kShown, kShownColour, MainDisplayIndex);
    UpdateSurfaceRect(ScreenSurface, kShown.x, kShown.y, kShown.w, kShown.h);
    printf("ready\n");
    fflush(stdout);
    sleep(60); // ended by the parent
}

TEST(XvfbWindow, TitleSizeAndPresentedRectangle) {
    if (getenv(kChildMark)) GTEST_SKIP();
    for (const char* tool : {"Xvfb", "xdotool", "xwd"}) {
        if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed";
    }
    Child server;
    int serverOut = -1;
    server.pid =
        Spawn({"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {},
              &serverOut, 3);
    ASSERT_GT(server.pid, 0);
    const std::string number = ReadLine(serverOut, 15000);
    close(serverOut);
    ASSERT_FALSE(number.empty()) << "Xvfb did not report its display";
    const std::string display = ":" + number;

    Child app;
    int appOut = -1;
    char self[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    app.pid = Spawn({self, "--gtest_filter=XvfbWindow.ChildShowsTheScreen"},
                    {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11", std::string(kChildMark) + "=1"},
                    &appOut, 1);
    ASSERT_GT(app.pid, 0);
    std::string line;
    do {
        line = ReadLine(appOut, 30000);
    } while (!line.empty() && line != "ready");
    close(appOut);
    ASSERT_EQ(line, "ready") << "the screen did not start under Xvfb";

    const std::string env = "DISPLAY=" + display + " ";
    const std::string ids = Output(env + "xdotool search --name '^VorGUI$'");
    ASSERT_FALSE(ids.empty()) << "no window titled VorGUI";
    const std::string id = ids.substr(0, ids.find('\n'));
    EXPECT_EQ(Output(env + "xdotool getwindowname " + id), "VorGUI\n");
    EXPECT_NE(Output(env + "xdotool getwindowgeometry " + id).find("Geometry: 1024x768"),
              std::string::npos);

    const std::string path = testing::TempDir() + "vorgui_window.xwd";
    ASSERT_EQ(system((env + "xwd -silent -id " + id + " -out " + path).c_str()), 0);
    Screenshot shot;
    ASSERT_TRUE(ReadXwd(path, &shot));
    ASSERT_EQ(shot.width, 1024);
    ASSERT_EQ(shot.height, 768);
    for (int y = 0; y < 768; y += 3) {
        for (int x = 0; x < 1024; x += 3) {
            const bool inside = x >= kShown.x && x < kShown.x + kShown.w && y >= kShown.y &&
                                y < kShown.y + kShown.h;
            ASSERT_EQ(shot.rgb[size_t(y) * 1024 + x], inside ? kShownColour : 0xFF00FFu)
                << x << "," << y;
        }
    }
}

} // namespace
