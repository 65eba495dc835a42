// What the storage area's walks on a real window share. A child of the test
// runs the page on an X server and tells its parent, one line at a time,
// where the next control to click stands ("<what> x y") or what it saw; the
// parent clicks and types there as a person does with xdotool, and keeps
// screenshots of each window it meets.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "ov/message.h"
#include "ov/timer.h"
#include "ov/window.h"
#include "support/golden.h"
#include "support/image_files.h"
#include "support/wait.h"
#include "tests/host/xvfb_support.h"

namespace storage_walk {

// ---- The child's side.
//
// The child looks at its windows on a timer of a window of its own, every
// tick of the toolkit (100 ms of the real clock a child on a display keeps):
// between two looks the queue goes idle, so whatever waits to be painted is
// painted, as on the recorder. A stage's action runs once its condition
// holds and the next tick has come (what the change posted is handled).

struct Stage {
    std::function<bool()> ready;
    std::function<void()> act;
};

struct stage_runner {
    std::vector<Stage> stages;
    size_t next = 0;
    bool held = false; // the condition held at the last look
    bool acting = false;
    HWND window = HWND_INVALID;
};

inline stage_runner& Runner() {
    static stage_runner runner;
    return runner;
}

constexpr int kLookTimer = 1;

inline LRESULT LookProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    stage_runner& r = Runner();
    if (message != WMSG_TIMER || wParam != kLookTimer || r.acting)
        return DefaultWindowProc(window, message, wParam, lParam);
    if (r.next >= r.stages.size()) return 0;
    const Stage& stage = r.stages[r.next];
    if (!stage.ready()) {
        r.held = false;
        return 0;
    }
    // Held at two looks in a row: what it posted has been handled.
    if (!r.held) {
        r.held = true;
        return 0;
    }
    r.held = false;
    r.acting = true;
    const std::function<void()> act = stage.act;
    ++r.next;
    act();
    r.acting = false;
    return 0;
}

// Starts looking at the stages (a hidden window of the calling thread ticks).
inline void RunStages(std::vector<Stage> stages) {
    stage_runner& r = Runner();
    r.stages = std::move(stages);
    r.next = 0;
    r.held = r.acting = false;
    MainWindowCreateInfo info{};
    info.spCaption = "";
    info.MainWindowProc = LookProc;
    info.rx = info.by = 1;
    r.window = CreateMainWindow(&info);
    SetTimer(r.window, kLookTimer, 1);
}

inline void StopStages() {
    stage_runner& r = Runner();
    if (r.window == HWND_INVALID) return;
    KillTimer(r.window, kLookTimer);
    if (DestroyMainWindow(r.window)) MainWindowThreadCleanup(r.window);
    r.window = HWND_INVALID;
}

// Tells the parent where the centre of a control stands on the screen.
inline void ReportCentre(const char* what, HWND control) {
    RECT rc{};
    GetWindowRect(control, &rc);
    int x = rc.left, y = rc.top;
    ClientToScreen(GetParent(control), &x, &y);
    char line[96];
    snprintf(line, sizeof line, "%s %d %d", what, x + (rc.right - rc.left) / 2,
             y + (rc.bottom - rc.top) / 2);
    xvfb_test::ReportToParent(line);
}

// Tells the parent a point of a window's client area.
inline void ReportPoint(const char* what, HWND window, int x, int y) {
    ClientToScreen(window, &x, &y);
    char line[96];
    snprintf(line, sizeof line, "%s %d %d", what, x, y);
    xvfb_test::ReportToParent(line);
}

inline bool Exists(HWND w) {
    return w && w != HWND_INVALID;
}

// The language the parent asked for (1 English, 2 Chinese).
inline int ChildLanguage(const char* variable) {
    const char* value = getenv(variable);
    return value && value[0] == '2' ? 2 : 1;
}

// ---- The parent's side.

class Walk {
  public:
    Walk(const char* childTest, const char* mark, const char* languageVar, const char* language)
        : language_(language) {
        display_ = xvfb_test::StartXvfb(&server_);
        if (display_.empty()) return;
        setenv(languageVar, language, 1);
        started_ = xvfb_test::StartChildOf(childTest, display_, mark, &app_);
        unsetenv(languageVar);
        if (started_) id_ = xvfb_test::HostWindowId(display_);
    }
    testing::AssertionResult Started() const {
        if (display_.empty()) return testing::AssertionFailure() << "Xvfb did not start";
        if (!started_) return testing::AssertionFailure() << "the child did not start";
        if (id_.empty()) return testing::AssertionFailure() << "no window titled VorGUI";
        return testing::AssertionSuccess();
    }
    // The child's next line that starts with word, "" when none came in time.
    std::string Line(const std::string& word) {
        for (std::string line = xvfb_test::ReadLine(app_.out, 30000); !line.empty();
             line = xvfb_test::ReadLine(app_.out, 30000))
            if (line.rfind(word, 0) == 0) return line;
        return "";
    }
    // Clicks where the child's next line about what says.
    testing::AssertionResult Click(const char* what) { return ClickAt(Line(what), what); }
    // Clicks where a line about what, read before, says.
    testing::AssertionResult ClickAt(const std::string& line, const char* what) {
        int x = 0, y = 0;
        const std::string format = std::string(what) + " %d %d";
        if (sscanf(line.c_str(), format.c_str(), &x, &y) != 2)
            return testing::AssertionFailure() << what << " never came";
        return Run("xdotool mousemove --window " + id_ + " " + std::to_string(x) + " " +
                   std::to_string(y) + " click 1");
    }
    testing::AssertionResult Keys(const std::string& keys) {
        return Run("xdotool key --delay 100 " + keys);
    }
    testing::AssertionResult Type(const std::string& text) {
        return Run("xdotool type --delay 100 '" + text + "'");
    }
    // Waits for the child's word, then keeps a picture of the window.
    testing::AssertionResult Expect(const char* word) {
        if (Line(word).empty()) return testing::AssertionFailure() << word << " never came";
        return testing::AssertionSuccess();
    }
    void Shoot(const std::string& name) {
        xvfb_test::Screenshot shot;
        const std::string file = name + "_" + language_;
        ASSERT_TRUE(
            xvfb_test::ShootWindow(display_, id_, testing::TempDir() + file + ".xwd", &shot));
        ov_test::RgbImage image(shot.width, shot.height);
        image.pixels = shot.rgb;
        const std::string png = ov_test::ArtifactDir("screens") + "/" + file + ".png";
        EXPECT_TRUE(ov_test::WriteFileBytes(png, ov_test::Png(image))) << png;
        printf("screenshot: %s\n", png.c_str());
    }

  private:
    testing::AssertionResult Run(const std::string& command) {
        if (system(("DISPLAY=" + display_ + " " + command).c_str()) != 0)
            return testing::AssertionFailure() << command;
        return testing::AssertionSuccess();
    }
    std::string language_;
    std::string display_, id_;
    bool started_ = false;
    xvfb_test::Child server_;
    xvfb_test::Child app_;
};

inline std::string ToolsMissing() {
    for (const char* tool : {"Xvfb", "xdotool", "xwd"})
        if (!xvfb_test::OnPath(tool)) return std::string(tool) + " is not installed";
    return "";
}

} // namespace storage_walk
