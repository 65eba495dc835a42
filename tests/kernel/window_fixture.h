// A running window manager for the window and desktop suites: the message
// layer with its desktop thread, a recording window procedure and helpers
// over visible regions.
#pragma once

#include <gtest/gtest.h>
#include <pthread.h>
#include <semaphore.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "gui/kernel/desktop.h"
#include "gui/kernel/desktop_zorder.h"
#include "gui/kernel/display_state.h"
#include "gui/kernel/main_window.h"
#include "gui/kernel/message_queue.h"
#include "gui/kernel/preview_window.h"
#include "ov/fixstr.h"
#include "ov/message.h"
#include "ov/rect.h"
#include "ov/window.h"
#include "support/test_windows.h"
#include "support/wait.h"
#include "ov/paint.h"

namespace wm_test {

struct Seen {
    HWND window;
    int message;
    WPARAM wParam;
    LPARAM lParam;
    RECT rc; // the rectangle lParam pointed to for WMSG_NC_PAINT, else zero
};

// Every test procedure writes here; the desktop thread calls procedures too.
class Log {
  public:
    static Log& Get() {
        static Log log;
        return log;
    }
    void Add(const Seen& s) {
        std::lock_guard guard(lock_);
        seen_.push_back(s);
    }
    std::vector<Seen> Take() {
        std::lock_guard guard(lock_);
        std::vector<Seen> out;
        out.swap(seen_);
        return out;
    }
    // Answers of the procedure per message (default 0).
    void Answer(int message, int value) {
        std::lock_guard guard(lock_);
        answers_[message] = value;
    }
    int AnswerFor(int message) {
        std::lock_guard guard(lock_);
        auto it = answers_.find(message);
        return it == answers_.end() ? 0 : it->second;
    }
    void Reset() {
        std::lock_guard guard(lock_);
        seen_.clear();
        answers_.clear();
    }

  private:
    std::mutex lock_;
    std::vector<Seen> seen_;
    std::map<int, int> answers_;
};

inline LRESULT TestProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    Seen s{window, message, wParam, lParam, {0, 0, 0, 0}};
    if (message == WMSG_NC_PAINT && lParam) s.rc = *reinterpret_cast<const RECT*>(lParam);
    Log::Get().Add(s);
    if (const int answer = Log::Get().AnswerFor(message)) return answer;
    return DefaultWindowProc(window, message, wParam, lParam);
}

inline std::vector<Seen> Only(const std::vector<Seen>& all, HWND window, int message) {
    std::vector<Seen> out;
    for (const Seen& s : all)
        if (s.window == window && s.message == message) out.push_back(s);
    return out;
}

inline int Count(const std::vector<Seen>& all, HWND window, int message) {
    return static_cast<int>(Only(all, window, message).size());
}

// A copy of a visible region, read under its clip lock.
inline std::vector<RECT> RegionOf(WindowClipInfo* ci) {
    std::vector<RECT> out;
    pthread_mutex_lock(&ci->lock);
    for (const ClipRect* n = ci->region.head; n; n = n->next)
        out.push_back(n->rc);
    pthread_mutex_unlock(&ci->lock);
    return out;
}

inline std::vector<RECT> RegionOf(HWND window) {
    return RegionOf(WindowFromHandle(window)->clipInfo);
}

inline std::vector<RECT> DesktopRegion() {
    return RegionOf(&DesktopClipInfo);
}

inline long Area(const std::vector<RECT>& rects) {
    long a = 0;
    for (const RECT& r : rects)
        a += static_cast<long>(r.right - r.left) * (r.bottom - r.top);
    return a;
}

inline bool Covers(const std::vector<RECT>& rects, int x, int y) {
    return std::any_of(rects.begin(), rects.end(),
                       [&](const RECT& r) { return PtInRect(&r, x, y); });
}

inline uint32_t AgeOf(HWND window) {
    return WindowFromHandle(window)->clipInfo->age.load();
}

inline std::vector<HWND> ListWindows(const ZOrderInfo& list) {
    std::vector<HWND> out;
    for (const ZOrderNode* n = list.first; n; n = n->next)
        out.push_back(n->window);
    return out;
}

inline int ToDesktop(int message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessage(__ov_hwnd_desktop, message, wParam, lParam);
}

inline HWND ActiveWindow() {
    HWND active = 0;
    ToDesktop(WMSG_GET_ACTIVE_MAIN, 0, reinterpret_cast<LPARAM>(&active));
    return active;
}

// A main window on a thread of its own that runs its message loop, like the
// soft keyboard and the other service windows.
class ThreadWindow {
  public:
    explicit ThreadWindow(RECT rc, DWORD style = WSTYLE_VISIBLE, DWORD exStyle = 0)
        : rc_(rc), style_(style), exStyle_(exStyle) {
        sem_init(&ready_, 0, 0);
        sem_init(&flushed_, 0, 0);
        pthread_create(&thread_, nullptr, Run, this);
        sem_wait(&ready_);
    }
    ~ThreadWindow() {
        if (window_ != HWND_INVALID) PostMessage(window_, WMSG_CLOSE, 0, 0);
        pthread_join(thread_, nullptr);
        sem_destroy(&ready_);
        sem_destroy(&flushed_);
    }
    HWND Handle() const { return window_; }
    // Returns once everything queued for the window before the call is handled.
    void Flush() {
        PostMessage(window_, kFlush, 0, 0);
        sem_wait(&flushed_);
    }
    // Returns once the desktop is done with showing the window and the window
    // has painted all that asked for; false when it did not.
    bool WaitUntilPainted() {
        SettleDesktop();
        const bool painted = ov_test::WaitUntil([this] {
            WindowRecord* w = WindowFromHandle(window_);
            pthread_mutex_lock(&w->invalidLock);
            const bool empty = w->invalidRegion.head == nullptr;
            pthread_mutex_unlock(&w->invalidLock);
            return empty;
        });
        // The paint that emptied the region is over once a later message is.
        Flush();
        return painted;
    }

  private:
    static constexpr int kFlush = WMSG_USER + 100;
    static void* Run(void* arg) {
        auto* self = static_cast<ThreadWindow*>(arg);
        MainWindowCreateInfo info = ov_test::MainWindowInfo(self->rc_, TestProc, "thread window",
                                                            self->style_, self->exStyle_);
        self->window_ = CreateMainWindow(&info);
        sem_post(&self->ready_);
        if (self->window_ == HWND_INVALID) return nullptr;
        MessageRecord msg;
        while (GetMessage(&msg, self->window_)) {
            if (msg.message == kFlush) {
                sem_post(&self->flushed_);
                continue;
            }
            if (msg.message == WMSG_CLOSE && msg.lParam == 0) break;
            DispatchMessage(&msg);
        }
        DestroyMainWindow(self->window_);
        MainWindowThreadCleanup(self->window_);
        return nullptr;
    }
    RECT rc_;
    DWORD style_;
    DWORD exStyle_;
    pthread_t thread_{};
    sem_t ready_;
    sem_t flushed_;
    HWND window_ = HWND_INVALID;
};

using ov_test::PumpThreadQueue;
using ov_test::ReleaseOverPreviewWindow;

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::Get().Reset(); }
    void TearDown() override {
        windows_.DestroyAll();
        Pump();
        Log::Get().Reset();
    }

    HWND Make(RECT rc, DWORD style = WSTYLE_VISIBLE, DWORD exStyle = 0, HWND hosting = 0,
              const char* caption = "window") {
        MainWindowCreateInfo info = ov_test::MainWindowInfo(rc, TestProc, caption, style, exStyle);
        info.hHosting = hosting;
        return windows_.Make(info);
    }

    // Destroys a window with everything it hosts.
    void Destroy(HWND h) { ASSERT_TRUE(windows_.Destroy(h)); }

    // Delivers what waits in this thread's queue (notices and posts).
    void Pump() { PumpThreadQueue(); }

    ov_test::MessageLayer layer_;
    ov_test::MainWindows windows_;
};

} // namespace wm_test
