// Key translation through the "default" layout (the Linux console's default
// keymap, generated at build time): characters with Shift and Caps Lock,
// function and cursor keys as key symbols, Alt plus keypad digits, dead keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/kernel/keyboard_layout.h"
#include "ov/input.h"
#include "ov/keyboard.h"
#include "support/recorder.h"
#include "support/test_windows.h"

namespace {

using ov_test::MessageRecorder;

TEST(KeyboardLayout, OnlyTheDefaultLayoutExists) {
    EXPECT_EQ(SetKeyboardLayout("Default"), 0);
    EXPECT_EQ(SetKeyboardLayout("us"), 0);
    EXPECT_EQ(SetKeyboardLayout(nullptr), 0);
    EXPECT_EQ(SetKeyboardLayout("default"), 1);
}

TEST(KeyboardLayout, TheDefaultTablesAreTheConsolesDefaultKeymap) {
    KeyLayoutTables t{};
    DefaultKeymapDescriptor(&t);
    for (int index = 0; index < kKeyMapCount; ++index) {
        const bool kept = index == 0 || index == 1 || index == 2 || index == 4 || index == 5 ||
                          index == 8 || index == 12;
        EXPECT_EQ(t.maps[index] != nullptr, kept) << index;
    }
    EXPECT_EQ(t.maps[0][1], 0xF01B);   // Escape
    EXPECT_EQ(t.maps[0][30], 0xFB61);  // the letter a
    EXPECT_EQ(t.maps[0][59], 0xF100);  // F1
    EXPECT_EQ(t.maps[0][103], 0xF603); // cursor up
    EXPECT_EQ(t.maps[8][77], 0xF906);  // Alt + keypad 6: numeric entry 6
    EXPECT_EQ(t.accentCount, 68);
    EXPECT_STREQ(t.functionStrings[0], "\033[[A");
    EXPECT_EQ(t.functionStrings[kFunctionStringCount - 1], nullptr);
}

// Single-byte results of a key down under a status word.
TEST(KeyTranslation, OneByteKeys) {
    ASSERT_EQ(SetKeyboardLayout("default"), 1);
    const struct {
        int scancode;
        DWORD status;
        int byte; // -1: not exactly one byte
    } cases[] = {
        {30, 0, 'a'},
        {30, KS_LEFTSHIFT, 'A'},
        {30, KS_RIGHTSHIFT, 'A'},
        {30, KS_CAPSLOCK, 'A'},
        {30, KS_CAPSLOCK | KS_LEFTSHIFT, 'a'},
        {2, KS_LEFTSHIFT, '!'},
        {2, KS_CAPSLOCK, '1'}, // Caps Lock leaves digits alone
        {30, KS_LEFTCTRL, 0x01},
        {30, KS_LEFTALT, 0xE1}, // Alt sets the eighth bit
        {28, 0, '\r'},
        {14, 0, 0x7F},
        {57, 0, ' '},
        {72, KS_NUMLOCK, '8'},
        {78, 0, '+'},
        {59, 0, -1},  // F1: a string
        {103, 0, -1}, // cursor up: a sequence
        {42, 0, -1},  // Shift alone gives nothing
        {200, 0, -1}, // no key map entry
    };
    for (const auto& c : cases) {
        char out = 0;
        const int got = TranslateKeyMsgToChar(WMSG_KEY_DOWN, c.scancode, c.status, &out);
        if (c.byte < 0) {
            EXPECT_EQ(got, 0) << c.scancode;
        } else {
            EXPECT_EQ(got, 1) << c.scancode;
            EXPECT_EQ(uint8_t(out), c.byte) << c.scancode << " status " << c.status;
        }
    }
    char out = 0;
    EXPECT_EQ(TranslateKeyMsgToChar(WMSG_KEY_UP, 30, 0, &out), 0);
    EXPECT_EQ(TranslateKeyMsgToChar(WMSG_SYS_KEY_DOWN, 30, 0, &out), 1);
}

// TranslateMessage sends the results to a window of this thread.
class TranslateToWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SetKeyboardLayout("default"), 1);
        window_ = ov_test::MakeBareMainWindow(ov_test::RecordingProc);
        MessageRecorder::Instance().Clear();
    }
    void TearDown() override { ov_test::FreeBareWindow(window_); }

    // The characters (WMSG_CHAR bytes, or the symbol bytes as one string) a
    // message gives.
    std::vector<ov_test::Received> Translate(int message, WPARAM scancode, DWORD status) {
        const MessageRecord msg{window_, message, scancode, LPARAM(status), 0, nullptr};
        EXPECT_EQ(TranslateMessage(&msg), 0);
        MessageRecord got;
        while (PeekMessage(&got, window_, 0, 0, 1))
            DispatchMessage(&got);
        return MessageRecorder::Instance().Take();
    }
    std::string Symbols(int message, WPARAM scancode, DWORD status) {
        std::string bytes;
        int index = 0;
        for (const auto& r : Translate(message, scancode, status)) {
            EXPECT_EQ(r.message, WMSG_KEY_SYMBOL);
            EXPECT_EQ(int(r.wParam >> 8), index++);
            EXPECT_EQ(r.lParam, LPARAM(status));
            bytes += char(r.wParam & 0xFF);
        }
        return bytes;
    }

    ov_test::MessageLayer layer_;
    HWND window_ = 0;
};

TEST_F(TranslateToWindow, OneByteIsACharacterMessage) {
    const auto r = Translate(WMSG_KEY_DOWN, 30, KS_LEFTSHIFT);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].message, WMSG_CHAR);
    EXPECT_EQ(r[0].wParam, WPARAM('A'));
    EXPECT_EQ(r[0].lParam, LPARAM(KS_LEFTSHIFT));
    const auto enter = Translate(WMSG_KEY_DOWN, 28, 0);
    ASSERT_EQ(enter.size(), 1u);
    EXPECT_EQ(enter[0].wParam, 13u);
    EXPECT_TRUE(Translate(WMSG_KEY_UP, 30, 0).empty());
    // System keys are translated too.
    const auto sys = Translate(WMSG_SYS_KEY_DOWN, 31, KS_LEFTALT);
    ASSERT_EQ(sys.size(), 1u);
    EXPECT_EQ(sys[0].message, WMSG_CHAR);
    EXPECT_EQ(sys[0].wParam, WPARAM(0x80 | 's'));
}

TEST_F(TranslateToWindow, FunctionAndCursorKeysAreKeySymbols) {
    EXPECT_EQ(Symbols(WMSG_KEY_DOWN, 59, 0), "\033[[A");  // F1
    EXPECT_EQ(Symbols(WMSG_KEY_DOWN, 68, 0), "\033[21~"); // F10
    EXPECT_EQ(Symbols(WMSG_KEY_DOWN, 103, 0), "\033[A");  // cursor up
    EXPECT_EQ(Symbols(WMSG_KEY_DOWN, 108, 0), "\033[B");  // cursor down
    EXPECT_EQ(Symbols(WMSG_KEY_DOWN, 102, 0), "\033[1~"); // Home
    // The keypad moves the cursor while Num Lock is off.
    EXPECT_EQ(Symbols(WMSG_KEY_DOWN, 72, 0), "\033[A");
    EXPECT_EQ(Symbols(WMSG_KEY_DOWN, 76, 0), "\033[G");
    EXPECT_EQ(Symbols(WMSG_KEY_DOWN, 82, 0), "\033[2~");
}

TEST_F(TranslateToWindow, AltAndKeypadDigitsEnterACharacterWhenAltGoesUp) {
    EXPECT_TRUE(Translate(WMSG_KEY_DOWN, 56, KS_LEFTALT).empty());
    EXPECT_TRUE(Translate(WMSG_KEY_DOWN, 77, KS_LEFTALT).empty()); // keypad 6
    EXPECT_TRUE(Translate(WMSG_KEY_UP, 77, KS_LEFTALT).empty());
    EXPECT_TRUE(Translate(WMSG_KEY_DOWN, 76, KS_LEFTALT).empty()); // keypad 5
    EXPECT_TRUE(Translate(WMSG_KEY_UP, 76, KS_LEFTALT).empty());
    const auto r = Translate(WMSG_KEY_UP, 56, 0);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].message, WMSG_CHAR);
    EXPECT_EQ(r[0].wParam, 0x41u);
    // The entry is finished: a second Alt release gives nothing.
    EXPECT_TRUE(Translate(WMSG_KEY_UP, 56, KS_LEFTSHIFT).empty());
}

TEST_F(TranslateToWindow, MessagesForTheDesktopAreNeverTranslated) {
    const MessageRecord msg{__ov_hwnd_desktop, WMSG_KEY_DOWN, 30, 0, 0, nullptr};
    EXPECT_EQ(TranslateMessage(&msg), 0);
    const MessageRecord high{window_, WMSG_KEY_DOWN, 150, 0, 0, nullptr};
    EXPECT_EQ(TranslateMessage(&high), 0);
    MessageRecord got;
    EXPECT_FALSE(PeekMessage(&got, window_, 0, 0, 1));
}

// Dead keys combine through the accent table; the default maps have none, so
// a small layout of its own shows them.
class DeadKeys : public ::testing::Test {
  protected:
    void SetUp() override {
        for (uint16_t& s : map_)
            s = 0xF200;
        map_[1] = 0xF402; // dead circumflex
        map_[2] = 0xFB65; // e
        map_[3] = 0xF020; // space
        map_[4] = 0xFB78; // x
        map_[6] = 0xF20E; // Compose
        map_[7] = 0xF022; // double quote
        map_[8] = 0x20AC; // the euro sign as a code point
        maps_[0] = map_;
        DefaultKeymapDescriptor(&defaults_);
        tables_ = KeyLayoutTables{maps_, defaults_.accents, defaults_.accentCount,
                                  defaults_.functionStrings};
        state_ = FreshKeyTranslationState();
    }
    std::string Keys(std::initializer_list<int> scancodes) {
        state_.length = 0;
        for (int s : scancodes)
            TranslateKeyDown(tables_, &state_, s, 0);
        return std::string(reinterpret_cast<const char*>(state_.output), size_t(state_.length));
    }
    uint16_t map_[kKeysPerMap];
    const uint16_t* maps_[kKeyMapCount] = {};
    KeyLayoutTables defaults_{};
    KeyLayoutTables tables_{};
    KeyTranslationState state_{};
};

TEST_F(DeadKeys, ADiacriticCombinesWithTheNextCharacter) {
    EXPECT_EQ(Keys({1, 2}), "\xEA"); // ^ e
    EXPECT_EQ(Keys({1, 3}), "^");    // ^ space
    EXPECT_EQ(Keys({1, 4}), "^x");   // ^ x: no entry, both come out
    EXPECT_EQ(Keys({1, 1}), "");     // ^ ^: one ^ stays pending
    EXPECT_EQ(Keys({2}), "\xEA");    // and combines with the next e
}

TEST_F(DeadKeys, ComposeAndCodePoints) {
    EXPECT_EQ(Keys({6, 7, 2}), "\xEB");   // Compose " e
    EXPECT_EQ(Keys({8}), "\xE2\x82\xAC"); // UTF-8
}

} // namespace
