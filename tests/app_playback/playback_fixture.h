// The fixture of the playback screen's suites: the dialogs fixture with the
// playback state reset, the administrator logged in, and the screen run
// modally over the host with a script of steps inside its loop.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/common/dates.h"
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/login.h"
#include "app/core/playback_hooks.h"
#include "app/playback/playback_ids.h"
#include "app/playback/playback_state.h"
#include "app/playback/playback_window.h"
#include "ov/keyboard.h"
#include "ov/preview.h"
#include "support/box_script.h"

namespace playback_test {

using dialogs_test::PostNextStep;
using dialogs_test::Steps;

// What a message box over the screen said.
struct Box {
    bool shown = false;
    std::string text;
};

// Today for the playback suites: the screen's calendar and search day show
// on its pictures, which must not change with the day they are taken.
inline int64_t FixedToday() {
    return 1797336000; // 2026-12-15 12:00:00 UTC
}

class PlaybackTest : public dialogs_test::BoxScriptTest {
  protected:
    void SetUp() override {
        BoxScriptTest::SetUp();
        set_date_clock(FixedToday);
        reset_playback_states();
        reset_display_states();
        set_display_login(MainDisplayIndex, 0, 1); // the administrator
    }
    void TearDown() override {
        reset_playback_states();
        reset_display_states();
        set_preview_mode(MainDisplayIndex, PREVIEW_MODE_LIVE);
        set_idle_close_allowed(MainDisplayIndex, 1);
        set_date_clock(nullptr);
        BoxScriptTest::TearDown();
    }
    static HWND Screen() { return get_playback_window_of(MainDisplayIndex); }
    static HWND Control(intptr_t id) { return GetDlgItem(Screen(), id); }
    // Enters playback of channel (-1: none) as the main menu does, in mode,
    // and runs the steps in the screen's loop; the screen is closed after
    // the last one.
    void RunFromMenu(int mode, std::vector<std::function<void()>> steps, int channel = -1) {
        const int d = MainDisplayIndex;
        set_preview_mode(d, PREVIEW_MODE_PLAYBACK);
        set_idle_close_allowed(d, 0);
        playback_init_state(d, channel);
        playback_set_mode(d, mode);
        playback_set_entry_source(d, kPlaybackFromMainMenu);
        Run(std::move(steps), [this] { return playback_open(host_); });
    }
    void Run(std::vector<std::function<void()>> steps, const std::function<int()>& open) {
        Steps().clear();
        for (auto& s : steps)
            Steps().push_back(std::move(s));
        Steps().push_back([] {
            if (IsWindow(Screen())) SendMessage(Screen(), WMSG_CLOSE, 0, 0);
        });
        PostNextStep(host_);
        open();
        Pump();
        Steps().clear();
    }
    // The message box open over the screen: what it says, then closed.
    static Box CloseBox() {
        Box box;
        const HWND active = GetActiveWindow();
        if (!IsMainWindow(active) || active == Screen()) return box;
        box.shown = true;
        HWND text = 0;
        for (HWND h = GetNextChild(active, 0); h && h != HWND_INVALID; h = GetNextChild(active, h))
            text = h;
        const char* caption = GetWindowCaption(text);
        box.text = caption ? caption : "";
        SendMessage(active, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
        return box;
    }
    static void Key(int key) { SendMessage(Screen(), WMSG_KEY_DOWN, static_cast<WPARAM>(key), 0); }
    static void Command(intptr_t id) {
        SendMessage(Screen(), WMSG_COMMAND, static_cast<WPARAM>(id), 0);
    }
    static bool Shown(intptr_t id) { return IsWindowVisible(Control(id)) != 0; }
    static bool Enabled(intptr_t id) { return IsWindowEnabled(Control(id)) != 0; }
};

} // namespace playback_test
