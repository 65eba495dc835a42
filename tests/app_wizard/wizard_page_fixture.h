// The fixture of the wizard pages' suites: a page opened over the test's
// host with steps run inside its loop, the pages after it standing in for
// the chain (each records that it opened and ends the wizard, or goes back
// when a test says so), boxes read and answered, and pictures of a page.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/login.h"
#include "app/wizard/wizard.h"
#include "ov/message.h"
#include "ov/preview.h"
#include "support/dialog_steps.h"
#include "support/golden.h"

namespace dialogs_test {

using P = wizard_page;

// What the standing-in pages saw, and what they answer.
struct chain_run {
    std::vector<P> opened;
    int answer = CLOSE_ALL_CODE;
};
inline chain_run& Chain() {
    static chain_run run;
    return run;
}

template <P page> int NextPage(HWND) {
    Chain().opened.push_back(page);
    if (Chain().answer == CLOSE_ALL_CODE) finish_start_wizard(MainDisplayIndex);
    return Chain().answer;
}

inline void UseStandInPages() {
    set_wizard_page_creator(P::time, NextPage<P::time>);
    set_wizard_page_creator(P::wan, NextPage<P::wan>);
    set_wizard_page_creator(P::wifi, NextPage<P::wifi>);
    set_wizard_page_creator(P::network, NextPage<P::network>);
    set_wizard_page_creator(P::platform, NextPage<P::platform>);
    set_wizard_page_creator(P::diskmode, NextPage<P::diskmode>);
    set_wizard_page_creator(P::disk, NextPage<P::disk>);
    set_wizard_page_creator(P::camera, NextPage<P::camera>);
    set_wizard_page_creator(P::record, NextPage<P::record>);
}

inline void UseBuiltPages() {
    for (int i = 0; i < kWizardPages; ++i)
        set_wizard_page_creator(static_cast<P>(i), nullptr);
}

// The text of a box and what a step saw.
struct box_seen {
    bool shown = false;
    std::string text;
};

class WizardPageTest : public BoxScriptTest {
  protected:
    void SetUp() override {
        BoxScriptTest::SetUp();
        reset_display_states();
        reset_live_view_state();
        set_display_login(MainDisplayIndex, 0, 1);
        set_preview_mode(MainDisplayIndex, PREVIEW_MODE_START_UP);
        Chain() = chain_run{};
        UseStandInPages();
    }
    void TearDown() override {
        UseBuiltPages();
        reset_display_states();
        reset_live_view_state();
        BoxScriptTest::TearDown();
    }
    // Opens a page with open over the host; the steps run inside its loop.
    // The value it ended with.
    int Run(int (*open)(HWND), std::vector<Step> steps) {
        Steps().clear();
        for (auto& s : steps)
            Steps().push_back(std::move(s));
        PostNextStep(host_);
        const int code = open(host_);
        Pump();
        Steps().clear();
        return code;
    }
    // A command of a control of the open page (window names it).
    static Step Command(HWND (*window)(), intptr_t id, int code = 0) {
        return [window, id, code] {
            SendMessage(window(), WMSG_COMMAND, MAKEWPARAM(id, code),
                        static_cast<LPARAM>(GetDlgItem(window(), id)));
        };
    }
    // The same queued, for a command that opens a box or a page.
    static Step Post(HWND (*window)(), intptr_t id, int code = 0) {
        return [window, id, code] {
            PostMessage(window(), WMSG_COMMAND, MAKEWPARAM(id, code),
                        static_cast<LPARAM>(GetDlgItem(window(), id)));
        };
    }
    // Reads the box over the open page and answers it (0: Esc).
    static Step Answer(HWND (*window)(), char letter, box_seen* seen) {
        return [window, letter, seen] {
            const HWND box = LastBox(window());
            if (seen) seen->shown = IsOpenDialog(box);
            if (!IsOpenDialog(box)) return;
            AnswerBoxOver(window(), letter, seen ? &seen->text : nullptr);
        };
    }
    // Paints a window and its shown descendants now.
    static void PaintShown(HWND window, BOOL erase = TRUE) {
        UpdateWindow(window, erase);
        for (HWND h = GetNextChild(window, 0); h && h != HWND_INVALID; h = GetNextChild(window, h))
            if (GetWindowStyle(h) & WSTYLE_VISIBLE) PaintShown(h, FALSE);
    }
    // The open page as it shows now.
    ov_test::RgbImage Picture(HWND page) {
        PaintShown(page);
        RECT rc{};
        GetWindowRect(page, &rc);
        return CaptureScreen(rc);
    }
    static std::string Text(HWND window, intptr_t id) {
        char text[256] = {};
        GetWindowText(GetDlgItem(window, id), text, sizeof text);
        return text;
    }
    static bool Enabled(HWND window, intptr_t id) {
        return IsWindowEnabled(GetDlgItem(window, id)) != 0;
    }
    static bool Shown(HWND window, intptr_t id) {
        return IsWindowVisible(GetDlgItem(window, id)) != 0;
    }
    // The recorder's capability record of the test, with these bits.
    void UseBits(uint32_t net, uint32_t features, uint16_t ip) {
        custom_.net_features = net;
        custom_.features1 = features;
        custom_.ip_channels = ip;
        g_dev_ability = &custom_;
    }
};

} // namespace dialogs_test
