// Every page registered with a frame, opened through its area in both
// languages as a user would, with a table of keys driven over it (into the
// boxes and drop-downs they open) and closed again: under the sanitizers a
// page that reads or writes out of bounds, leaks or trips over a key fails
// here. It grows by itself with each page that lands. Every text shown on
// the way, in the page and in what its keys open, is read: none may still
// hold a format's place-holder, and no row's label on the opened page may
// be cut short.
#include <SDL.h>

#include <set>
#include <string>
#include <vector>

#include "app/core/menu_frame.h"
#include "app/core/menu_groups.h"
#include "ov/ime.h"
#include "support/menu_frame_fixture.h"
#include "support/page_check.h"
#include "support/shown_texts.h"
#include "support/test_windows.h"

namespace dialogs_test {
namespace {

// The keys, in order: Right hands them from the frame's column to the page;
// through its controls, into what they open, digits into a field, and out
// again to the column.
constexpr SDL_Scancode kKeys[] = {
    SDL_SCANCODE_RIGHT,  SDL_SCANCODE_TAB,    SDL_SCANCODE_DOWN,   SDL_SCANCODE_DOWN,
    SDL_SCANCODE_UP,     SDL_SCANCODE_TAB,    SDL_SCANCODE_RETURN, SDL_SCANCODE_1,
    SDL_SCANCODE_2,      SDL_SCANCODE_ESCAPE, SDL_SCANCODE_TAB,    SDL_SCANCODE_RETURN,
    SDL_SCANCODE_ESCAPE, SDL_SCANCODE_LEFT,   SDL_SCANCODE_ESCAPE,
};

// Reads the screen's texts before each key reaches its window: the key hook
// (the desktop's thread) posts the reading to a window of the test's thread,
// which every modal loop there runs, ahead of the key.
class PlaceHolderWatch {
  public:
    PlaceHolderWatch() {
        g_watch = this;
        MainWindowCreateInfo info = ov_test::MainWindowInfo(RECT{0, 0, 1, 1}, Proc, "", 0);
        window_ = CreateMainWindow(&info);
        previous_ = RegisterKeyMsgHook(window_, Hook);
    }
    ~PlaceHolderWatch() {
        RegisterKeyMsgHook(__ov_hwnd_desktop, previous_);
        if (DestroyMainWindow(window_)) MainWindowThreadCleanup(window_);
        g_watch = nullptr;
    }
    // Reads the screen now, and names what it finds after where.
    void Look(const std::string& where) {
        where_ = where;
        for (const std::string& text : ov_test::PlaceHoldersOnScreen())
            found_.insert(where_ + ": " + text);
    }
    const std::set<std::string>& found() const { return found_; }

  private:
    static constexpr int kLook = WMSG_USER + 0x7B;
    static inline PlaceHolderWatch* g_watch = nullptr;
    static int Hook(HWND, HWND target, int message, WPARAM wParam, LPARAM lParam) {
        PlaceHolderWatch* w = g_watch;
        if (!w) return 0;
        if (message == WMSG_KEY_DOWN) PostMessage(w->window_, kLook, 0, 0);
        return w->previous_ ? w->previous_(__ov_hwnd_desktop, target, message, wParam, lParam) : 0;
    }
    static LRESULT Proc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
        if (message == kLook && g_watch) {
            g_watch->Look(g_watch->where_);
            return 0;
        }
        return DefaultWindowProc(window, message, wParam, lParam);
    }
    HWND window_ = HWND_INVALID;
    MSGHOOK previous_ = nullptr;
    std::string where_;
    std::set<std::string> found_;
};

class PageSweepTest : public frames_test::FrameTest {};

TEST_F(PageSweepTest, EveryPageTakesTheKeysAndClosesInBothLanguages) {
    const std::vector<ov_test::RegisteredPage> pages = ov_test::RegisteredPages();
    ASSERT_FALSE(pages.empty());
    for (const int language : {1, 2}) {
        DropLiveView();
        RestartIn(language);
        live_ = MakeHost(RECT{0, 0, 1024, 768});
        // Alarm outputs, so that the manual frame opens its alarm page rather
        // than refusing it with a box while the keys walk its column.
        Use(frames_test::Recorder{.alarm_outputs = 2});
        LogIn(frames_test::kAdmin);
        PlaceHolderWatch watch;
        std::set<std::string> cut;
        for (const ov_test::RegisteredPage& p : pages) {
            const std::string name = p.name() + (language == 1 ? " en" : " zh");
            SCOPED_TRACE(name);
            bool opened = false;
            ov_test::WithAreaPage(
                *p.area, p.entry, live_,
                [&](HWND) {
                    watch.Look(name);
                    for (const std::string& label : ov_test::CutLabelsOnScreen())
                        cut.insert(name + ": " + label);
                    for (SDL_Scancode key : kKeys) {
                        ov_test::InjectKey(true, key);
                        ov_test::InjectKey(false, key);
                    }
                    Pump();
                    watch.Look(name);
                },
                &opened);
            EXPECT_TRUE(opened);
            EXPECT_EQ(p.area->state->frame, HWND_INVALID);
            EXPECT_EQ(p.area->state->page, HWND_INVALID);
        }
        for (const std::string& text : watch.found())
            ADD_FAILURE() << "a place-holder shown: " << text;
        for (const std::string& label : cut)
            ADD_FAILURE() << "a label cut short where its row has room: " << label;
    }
}

} // namespace
} // namespace dialogs_test
