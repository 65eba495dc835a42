// What the suites that drive the live view on a real window under Xvfb
// share: a test child showing the live view on its own X server, shots of
// the window and waiting for an area of it to change.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "host/xvfb_support.h"
#include "ov/types.h"
#include "support/gui_fixture.h"

namespace live_view_xvfb {

using namespace xvfb_test;

// Pixels of the area that differ between two shots (ChangedPixels).
inline int Changed(const Screenshot& a, const Screenshot& b, int x0, int y0, int x1, int y1) {
    return ChangedPixels(a, b, x0, y0, x1, y1);
}

// env is the tools' DISPLAY setting, "DISPLAY=<display> ".
inline bool Shoot(const std::string& env, const std::string& id, const std::string& path,
                  Screenshot* shot) {
    const std::string display = env.substr(env.find('=') + 1, env.size() - env.find('=') - 2);
    return ShootWindow(display, id, path, shot) && shot->width == 1024 && shot->height == 768;
}

inline bool ToolsInstalled() {
    for (const char* tool : {"Xvfb", "xdotool", "xwd"})
        if (!OnPath(tool)) return false;
    return true;
}

// An X server with the child's live view on it (the child ends first).
struct XvfbLiveView {
    Child server;
    Child app;
    std::string id;  // the live view's X window
    std::string env; // the DISPLAY setting of the tools' commands

    // Starts both, the child test in language ("1" English, "2" Chinese)
    // handed over in languageVar, marked as the child by childMark.
    testing::AssertionResult Start(const char* childTest, const char* childMark,
                                   const char* languageVar, const char* language) {
        const std::string display = StartXvfb(&server);
        if (display.empty())
            return testing::AssertionFailure() << "Xvfb did not report its display";
        setenv(languageVar, language, 1);
        const bool shown = StartChildOf(childTest, display, childMark, &app);
        unsetenv(languageVar);
        if (!shown) return testing::AssertionFailure() << "the live view did not show under Xvfb";
        id = HostWindowId(display);
        if (id.empty()) return testing::AssertionFailure() << "no window titled VorGUI";
        env = "DISPLAY=" + display + " ";
        return testing::AssertionSuccess();
    }
    // Moves the X pointer to (x, y) of the live view and clicks button.
    int Click(int x, int y, int button) const {
        const std::string command = env + "xdotool mousemove --window " + id + " " +
                                    std::to_string(x) + " " + std::to_string(y) + " click " +
                                    std::to_string(button);
        return system(command.c_str());
    }
};

// Polls the window until the area differs from (or, with same, matches) the
// reference shot by more than (at most) limit pixels.
inline bool WaitForArea(const std::string& env, const std::string& id, const std::string& xwd,
                        const Screenshot& reference, const RECT& area, bool same, int limit,
                        Screenshot* shot) {
    return ov_test::WaitFor([&] {
        if (!Shoot(env, id, xwd, shot)) return false;
        const int n = Changed(reference, *shot, area.left, area.top, area.right, area.bottom);
        return same ? n <= limit : n > limit;
    });
}

} // namespace live_view_xvfb
