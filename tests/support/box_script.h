// The fixture of the application-routine suites: the dialogs fixture with a
// scripted answer to the next message box (what it showed is kept), and the
// capability record restored after each test so tests may swap in their own.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "base/big_bit.h"
#include "ov/ctrl/combobox.h"
#include "ov/input.h"
#include "ov/keyboard.h"
#include "ov/resource.h"
#include "sim/device.h"
#include "support/dialogs_fixture.h"

namespace dialogs_test {

struct Seen {
    bool shown = false;
    std::string title;
    std::string text;
    int buttons = 0;
};

// (value, text) of a combo box's items.
using Items = std::vector<std::pair<int, std::string>>;

// The id of the combo box a test makes.
constexpr intptr_t kComboId = 31;

// A layout caption replaced (null: removed) for the life of the object.
struct CaptionSwap {
    CaptionSwap(const char* section, const char* key, const char* text) {
        EXPECT_EQ(GetControlResource(section, key, &record), 1);
        if (!record) return;
        original = record->caption;
        record->caption = text;
    }
    ~CaptionSwap() {
        if (record) record->caption = original;
    }
    CaptionSwap(const CaptionSwap&) = delete;
    CaptionSwap& operator=(const CaptionSwap&) = delete;
    ControlResource* record = nullptr;
    const char* original = nullptr;
};

// A channel set holding these bits, and the bits a set holds.
inline big_bit BitsOf(std::initializer_list<uint32_t> bits) {
    big_bit set;
    big_bit_zero(&set);
    for (uint32_t b : bits)
        big_bit_set(&set, b);
    return set;
}

inline std::vector<uint32_t> Bits(const big_bit& set) {
    std::vector<uint32_t> bits;
    for (uint32_t i = 0; i < 256; ++i)
        if (big_bit_check(&set, i)) bits.push_back(i);
    return bits;
}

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
                SendMessage(box, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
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
    HWND Combo(intptr_t id = kComboId) {
        const HWND h = CreateWindowEx(COMBOBOX_CLASS_NAME, "", WSTYLE_VISIBLE | COMBO_MODE_DROPDOWN,
                                      0, id, 20, 20, 300, 30, host_, 0);
        EXPECT_NE(h, HWND_INVALID);
        return h;
    }
    // (value, text) of every item in list order.
    static Items ItemsOf(HWND combo) {
        Items items;
        const int count = static_cast<int>(SendMessage(combo, COMBO_GET_COUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            char text[256] = {};
            SendMessage(combo, COMBO_GET_ITEM_TEXT, static_cast<WPARAM>(i),
                        reinterpret_cast<LPARAM>(text));
            SendMessage(combo, COMBO_SET_CUR_SEL, static_cast<WPARAM>(i), 0);
            items.emplace_back(static_cast<int>(SendMessage(combo, COMBO_GET_CUR_INDEX, 0, 0)),
                               text);
        }
        return items;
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
