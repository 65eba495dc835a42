// The real program from a resource tree of the test's own (linked_tree.h) on
// an X server of its own, driven by that server's keyboard: it starts without
// the start guide, with the administrator's password the test chose, and each
// step waits until the window shows its state. Also the scan of its memory
// for copies of a text.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "host/xvfb_support.h"
#include "ov/types.h"
#include "support/program_run.h"
#include "support/wait.h"
#include "tests/app_core/linked_tree.h"

namespace nvrsim_test {

using xvfb_test::Screenshot;

// Mappings larger than this are reservations (the sanitizers' shadow), not
// memory the program wrote its data into.
inline constexpr size_t kLargestScanned = size_t{1} << 30;
inline constexpr size_t kScanChunk = size_t{1} << 20;

// Copies of any of the needles in the process's writable private memory
// (heap, stacks, anonymous mappings and the program's own data); -1 when it
// cannot be read.
inline int CopiesIn(pid_t pid, const std::vector<std::string>& needles) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    const int mem = open(("/proc/" + std::to_string(pid) + "/mem").c_str(), O_RDONLY);
    if (!maps || mem < 0) {
        if (mem >= 0) close(mem);
        return -1;
    }
    size_t longest = 0;
    for (const std::string& n : needles)
        longest = std::max(longest, n.size());
    int copies = 0;
    std::vector<char> buf(kScanChunk + longest);
    std::string line;
    while (std::getline(maps, line)) {
        unsigned long begin = 0, end = 0;
        char perms[5] = {};
        if (sscanf(line.c_str(), "%lx-%lx %4s", &begin, &end, perms) != 3) continue;
        if (perms[0] != 'r' || perms[1] != 'w' || perms[3] != 'p') continue;
        if (end - begin > kLargestScanned) continue;
        // Chunks overlap by the longest needle, so no copy falls between two.
        for (unsigned long at = begin; at < end; at += kScanChunk) {
            const size_t want = std::min<size_t>(end - at, kScanChunk + longest);
            const ssize_t got = pread(mem, buf.data(), want, off_t(at));
            if (got <= 0) break;
            // memmem: the C library's search keeps a scan of the sanitizers'
            // large heap quick even where the test itself is not optimised.
            for (const std::string& n : needles) {
                const char* from = buf.data();
                const char* const last = buf.data() + got;
                while (const void* hit = memmem(from, size_t(last - from), n.data(), n.size())) {
                    const char* at = static_cast<const char*>(hit);
                    if (size_t(at - buf.data()) < kScanChunk) ++copies;
                    from = at + 1;
                }
            }
        }
    }
    close(mem);
    return copies;
}

// Every run of `run` characters of text: a copy of any of them is a part of
// the text left behind (a field cleared by writing its first byte leaves the
// rest).
inline std::vector<std::string> RunsOf(const std::string& text, size_t run) {
    std::vector<std::string> runs;
    for (size_t at = 0; at + run <= text.size(); ++at)
        runs.push_back(text.substr(at, run));
    return runs;
}

class TreeProgramXvfb {
  public:
    // Empty when it can run, else why not (the test is then skipped).
    std::string Unavailable() {
        for (const char* tool : {"Xvfb", "xdotool", "xwd"})
            if (!xvfb_test::OnPath(tool)) return std::string(tool) + " is not installed";
        program_ = ov_test::BesideThisTest("nvrsim");
        if (access(program_.c_str(), X_OK) != 0) return "nvrsim is not built beside the test";
        return "";
    }
    // The tree's settings: no start guide, the administrator's password and
    // the quickest hash (a login then takes no noticeable time).
    static void Prepare(DamagedTree& tree, const std::string& password) {
        const std::string cfg = "conf/1024x768.cfg";
        ASSERT_NO_FATAL_FAILURE(tree.ReplaceLine(
            cfg, "simulator", "default_admin_password=", "default_admin_password=" + password));
        ASSERT_NO_FATAL_FAILURE(tree.ReplaceLine(
            cfg, "simulator", "password_hash_opslimit=", "password_hash_opslimit=1"));
        ASSERT_NO_FATAL_FAILURE(tree.ReplaceLine(
            cfg, "simulator", "password_hash_memlimit=", "password_hash_memlimit=8192"));
        ASSERT_NO_FATAL_FAILURE(
            tree.ReplaceLine(cfg, "simulator", "start_guide=", "start_guide=0"));
    }
    // Starts the server and the program in the tree's bin and waits until
    // the live view is painted and still (kept in live).
    testing::AssertionResult Start(const DamagedTree& tree, const std::string& name) {
        display_ = xvfb_test::StartXvfb(&server_);
        if (display_.empty())
            return testing::AssertionFailure() << "Xvfb did not report its display";
        const std::string command =
            "cd '" + tree.Bin().string() + "' && exec '" + tree.Program() + "'";
        if (!xvfb_test::Spawn({"/bin/sh", "-c", command},
                              {"DISPLAY=" + display_, "SDL_VIDEODRIVER=x11",
                               "OV_PRESENT_LOG=" + xvfb_test::PresentLogOf(display_)},
                              &app_, 1))
            return testing::AssertionFailure() << "nvrsim did not start";
        std::string said;
        for (std::string l; (l = xvfb_test::ReadLine(app_.out, 60000)) != "";) {
            said += l + "\n";
            if (l.find("InitGUI End!") != std::string::npos) break;
        }
        if (said.find("InitGUI End!") == std::string::npos)
            return testing::AssertionFailure() << "no start-up; said:\n" << said;
        id_ = xvfb_test::HostWindowId(display_);
        if (id_.empty()) return testing::AssertionFailure() << "no window titled VorGUI";
        env_ = "DISPLAY=" + display_ + " ";
        xwd_ = testing::TempDir() + name + ".xwd";
        // Painted: the video background and more; still: a shot the next repeats.
        Screenshot previous;
        const bool painted = ov_test::WaitFor([&] {
            if (!Shoot(&live)) return false;
            const std::set<uint32_t> colours(live.rgb.begin(), live.rgb.end());
            const bool still = colours.size() > 8 && colours.count(kVideoBackground) == 1 &&
                               live.rgb == previous.rgb;
            previous = live;
            return still;
        });
        if (!painted) return testing::AssertionFailure() << "no live view";
        return testing::AssertionSuccess();
    }
    pid_t Pid() const { return app_.pid; }
    bool Shoot(Screenshot* shot) const {
        return xvfb_test::ShootWindow(display_, id_, xwd_, shot) && shot->width == 1024 &&
               shot->height == 768;
    }
    // Looks until the area differs from the reference by more than limit
    // pixels (or, with same, by at most limit).
    bool WaitFor(const Screenshot& reference, RECT area, bool same, int limit,
                 Screenshot* shot) const {
        return ov_test::WaitFor([&] {
            if (!Shoot(shot)) return false;
            int n = 0;
            for (int y = area.top; y < area.bottom; ++y)
                for (int x = area.left; x < area.right; ++x)
                    n += reference.rgb[size_t(y) * 1024 + x] != shot->rgb[size_t(y) * 1024 + x];
            return same ? n <= limit : n > limit;
        });
    }
    int Keys(const std::string& names) const {
        return system((env_ + "xdotool key --delay 100 " + names).c_str());
    }
    // Types text (no single quotes in it) on the server's keyboard.
    int Type(const std::string& text) const {
        return system((env_ + "xdotool type --delay 100 '" + text + "'").c_str());
    }
    // Clicks of the left button (count 2: a double click) at (x, y).
    int Click(int x, int y, int count = 1) const {
        return system((env_ + "xdotool mousemove --window " + id_ + " " + std::to_string(x) + " " +
                       std::to_string(y) + " click --repeat " + std::to_string(count) +
                       " --delay 60 1")
                          .c_str());
    }
    // The menu key opens the login dialog over the live view.
    testing::AssertionResult OpenLogin(Screenshot* dialog) const {
        if (Keys("ctrl+m") != 0) return testing::AssertionFailure() << "xdotool failed";
        if (!WaitFor(live, kLoginPlace, false, 20000, dialog))
            return testing::AssertionFailure() << "no login dialog";
        return testing::AssertionSuccess();
    }

    static constexpr uint32_t kVideoBackground = 0x121518;
    // The login dialog, centred, and the box a wrong password opens in it.
    static constexpr RECT kLoginPlace{300, 300, 720, 520};
    static constexpr RECT kBoxPlace{320, 330, 700, 440};
    Screenshot live;

  private:
    std::string program_, display_, id_, env_, xwd_;
    xvfb_test::Child server_;
    xvfb_test::Child app_;
};

} // namespace nvrsim_test
