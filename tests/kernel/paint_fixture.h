// The window manager with recording procedures for the painting, default
// procedure, non-client, focus and attribute suites: every procedure call is
// logged with the rectangle it carried and the thread it ran on.
#pragma once

#include <gtest/gtest.h>
#include <pthread.h>

#include <map>
#include <cstring>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "gui/kernel/default_proc.h"
#include "gui/kernel/desktop.h"
#include "gui/kernel/desktop_zorder.h"
#include "gui/kernel/message_queue.h"
#include "gui/kernel/paint_services.h"
#include "ov/ctrl/listbox.h"
#include "ov/dc.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/rect.h"
#include "ov/window.h"
#include "window_fixture.h"

namespace paint_test {

struct Call {
    HWND window;
    int message;
    WPARAM wParam;
    LPARAM lParam;
    RECT rc; // what lParam pointed to for erase, non-client paint and size messages
    bool hasRect;
    pthread_t thread;
};

// Calls of every recording procedure; the desktop thread calls them too.
class Calls {
  public:
    static Calls& Get() {
        static Calls calls;
        return calls;
    }
    void Add(const Call& c) {
        std::lock_guard guard(lock_);
        calls_.push_back(c);
    }
    std::vector<Call> Take() {
        std::lock_guard guard(lock_);
        std::vector<Call> out;
        out.swap(calls_);
        return out;
    }
    // Answers instead of the default procedure: for one window (or 0: any).
    void Answer(HWND window, int message, LRESULT value) {
        std::lock_guard guard(lock_);
        answers_[{window, message}] = value;
    }
    bool AnswerFor(HWND window, int message, LRESULT* value) {
        std::lock_guard guard(lock_);
        for (HWND key : {window, HWND(0)}) {
            auto it = answers_.find({key, message});
            if (it != answers_.end()) {
                *value = it->second;
                return true;
            }
        }
        return false;
    }
    void Reset() {
        std::lock_guard guard(lock_);
        calls_.clear();
        answers_.clear();
    }

  private:
    std::mutex lock_;
    std::vector<Call> calls_;
    std::map<std::pair<HWND, int>, LRESULT> answers_;
};

inline bool CarriesRect(int message, LPARAM lParam) {
    return lParam && (message == WMSG_ERASE_BACKGROUND || message == WMSG_NC_PAINT);
}

inline LRESULT RecordingProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    Call c{window, message, wParam, lParam, {0, 0, 0, 0}, false, pthread_self()};
    if (CarriesRect(message, lParam)) {
        c.rc = *reinterpret_cast<const RECT*>(lParam);
        c.hasRect = true;
    }
    Calls::Get().Add(c);
    LRESULT answer = 0;
    if (Calls::Get().AnswerFor(window, message, &answer)) return answer;
    return DefaultWindowProc(window, message, wParam, lParam);
}

inline std::vector<Call> Of(const std::vector<Call>& all, HWND window, int message = -1) {
    std::vector<Call> out;
    for (const Call& c : all)
        if (c.window == window && (message < 0 || c.message == message)) out.push_back(c);
    return out;
}

inline std::vector<int> Messages(const std::vector<Call>& all, HWND window,
                                 std::initializer_list<int> wanted) {
    std::vector<int> out;
    for (const Call& c : all) {
        if (c.window != window) continue;
        for (int m : wanted)
            if (c.message == m) out.push_back(m);
    }
    return out;
}

inline LPARAM Point(int x, int y) {
    return static_cast<LPARAM>((static_cast<uint32_t>(y & 0xFFFF) << 16) |
                               static_cast<uint32_t>(x & 0xFFFF));
}

inline bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline std::vector<RECT> InvalidRegionOf(HWND window) {
    WindowRecord* w = WindowFromHandle(window);
    std::vector<RECT> out;
    pthread_mutex_lock(&w->invalidLock);
    for (const ClipRect* n = w->invalidRegion.head; n; n = n->next)
        out.push_back(n->rc);
    pthread_mutex_unlock(&w->invalidLock);
    return out;
}

// A known window look for the suites: metrics and distinct element colours,
// put back as they were when the object goes.
class TestLook {
  public:
    TestLook() {
        memcpy(savedMetrics_, WinMainMetrics, sizeof savedMetrics_);
        memcpy(savedColors_, WinElementColors, sizeof savedColors_);
        static const int kMetrics[kMetricCount] = {0,  0,  2, 2,  1,  28, 16, 16, 24, 8, 2,
                                                   24, 12, 2, 16, 4,  4,  4,  4,  64, 5, 4,
                                                   14, 16, 4, 16, 16, 16, 16, 10, 18};
        memcpy(WinMainMetrics, kMetrics, sizeof kMetrics);
        for (int i = 0; i < kElementColorCount; ++i)
            WinElementColors[i] = Color(i);
    }
    ~TestLook() {
        memcpy(WinMainMetrics, savedMetrics_, sizeof savedMetrics_);
        memcpy(WinElementColors, savedColors_, sizeof savedColors_);
    }
    TestLook(const TestLook&) = delete;
    TestLook& operator=(const TestLook&) = delete;
    // Distinct pixels of the 32-bit screen format.
    static uint32_t Color(int index) { return 0x200000u + 0x010307u * uint32_t(index); }

  private:
    int savedMetrics_[kMetricCount];
    uint32_t savedColors_[kElementColorCount];
};

// Windows and controls of recording procedures on the window manager.
class PaintTest : public wm_test::WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        look_.emplace();
        Calls::Get().Reset();
        g_mouseState = DefaultMouseState{};
        g_autoRepeat = AutoRepeat{};
        for (const TestClass& c : kClasses) {
            WindowClassInfo info{};
            info.spClassName = c.name;
            info.iBkColor = 0x445566;
            info.WinProc = RecordingProc;
            info.pBehaviour = &c.behaviour;
            ASSERT_TRUE(RegisterWindowClass(&info)) << c.name;
        }
    }
    void TearDown() override {
        WindowTest::TearDown();
        for (const TestClass& c : kClasses)
            UnregisterWindowClass(c.name);
        Calls::Get().Reset();
        g_mouseState = DefaultMouseState{};
        g_autoRepeat = AutoRepeat{};
        look_.reset();
    }

    HWND Main(RECT rc, DWORD style = WSTYLE_VISIBLE, DWORD exStyle = 0,
              const char* caption = "window") {
        MainWindowCreateInfo info =
            ov_test::MainWindowInfo(rc, RecordingProc, caption, style, exStyle);
        info.iBkColor = 0x102030;
        return windows_.Make(info);
    }
    static HWND Child(HWND parent, RECT rc, DWORD style = WSTYLE_VISIBLE, DWORD exStyle = 0,
                      const char* cls = "tstatic", intptr_t id = 1) {
        return CreateWindowEx(cls, "child", style, exStyle, id, rc.left, rc.top, rc.right - rc.left,
                              rc.bottom - rc.top, parent, 0);
    }
    // Delivers what waits for this thread's windows and forgets the calls so far.
    void Settle() {
        Pump();
        Calls::Get().Take();
    }

    // Stand-ins of the control classes, with the behaviour of the class they
    // stand for: the edit takes text, the filtered and the grid list keep the
    // soft keyboard, the list view has its own caret and item tips.
    static int ListKeepsKeyboard(DWORD style, DWORD) {
        return (style & (LISTBOX_STYLE_FILTER | LISTBOX_STYLE_GRID)) ? SOFTKBD_CLICK_KEEP_ANY
                                                                     : SOFTKBD_CLICK_FOLLOW;
    }
    struct TestClass {
        const char* name;
        ControlClassBehaviour behaviour;
    };
    static constexpr TestClass kClasses[] = {
        {"tstatic", {}},
        {"sledit", {CLASS_TAKES_TEXT, nullptr, nullptr}},
        {"button", {}},
        {"listbox", {0, ListKeepsKeyboard, nullptr}},
        {"ListView",
         {CLASS_NO_CARET_BLINK | CLASS_FLAT_BORDER | CLASS_ITEM_TIPS, nullptr, nullptr}},
    };
    std::optional<TestLook> look_;
};

} // namespace paint_test
