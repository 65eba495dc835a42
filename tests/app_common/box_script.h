// The fixture of the application-routine suites: the dialogs fixture with a
// scripted answer to the next message box (what it showed is kept), and the
// capability record restored after each test so tests may swap in their own.
#pragma once

#include <string>

#include "ov/input.h"
#include "ov/resource.h"
#include "sim/dev_ability.h"
#include "tests/dialogs/dialogs_fixture.h"

namespace dialogs_test {

struct Seen {
    bool shown = false;
    std::string title;
    std::string text;
    int buttons = 0;
};

inline HWND LastBox(HWND host) {
    HWND box = 0;
    for (HWND h = GetFirstHosted(host); h && h != HWND_INVALID; h = GetNextHosted(host, h))
        box = h;
    return box;
}

class BoxScriptTest : public DialogsTest {
  protected:
    void SetUp() override {
        DialogsTest::SetUp();
        ASSERT_EQ(zaduv_get_dev_ability(), 0);
        saved_ = g_dev_ability;
        custom_ = *saved_;
    }
    void TearDown() override {
        g_dev_ability = saved_;
        DialogsTest::TearDown();
    }
    // Arranges for the next box to be read and answered with the letter (0: Esc).
    Seen* Expect(int letter) {
        seen_ = Seen{};
        Steps().clear();
        Steps().push_back([this, letter] {
            const HWND box = LastBox(host_);
            seen_.shown = IsMainWindow(box);
            if (!seen_.shown) return;
            seen_.title = GetWindowCaption(box);
            HWND text = 0;
            for (HWND h = GetNextChild(box, 0); h && h != HWND_INVALID; h = GetNextChild(box, h)) {
                text = h;
                if (GetDlgCtrlID(h) > 0) ++seen_.buttons;
            }
            const char* caption = GetWindowCaption(text);
            seen_.text = caption ? caption : "";
            if (letter)
                SendMessage(box, WMSG_CHAR, static_cast<WPARAM>(letter), 0);
            else
                SendMessage(box, WMSG_KEY_DOWN, 1, 0);
        });
        PostNextStep(host_);
        return &seen_;
    }
    // Steps left over when no box came.
    void Drain() {
        Pump();
        Steps().clear();
    }
    static const char* Caption(const char* section, const char* key) {
        ControlResource* r = nullptr;
        return GetControlResource(section, key, &r) ? r->caption : "";
    }
    // Swaps in the test's own record with these channel counts.
    void UseChannels(int analog, int ip) {
        custom_.analog_channels = static_cast<uint8_t>(analog);
        custom_.ip_channels = static_cast<uint16_t>(ip);
        g_dev_ability = &custom_;
    }

    Seen seen_;
    const dev_ability* saved_ = nullptr;
    dev_ability custom_{};
};

} // namespace dialogs_test
