// Carets: creation sizes, positions on even screen pixels, the blink time,
// the hide/show answers painters rely on, and the pixels: inverted on the
// 32-bit screen and restored exactly, with the image rules of every depth.
#include <vector>

#include "controls_fixture.h"
#include "gui/controls/caret/caret_image.h"
#include "ov/caret.h"

namespace {

using controls_test::ControlsTest;

class CaretTest : public ControlsTest {
  protected:
    // A static over a known colour, at an even screen position.
    HWND Field() {
        const HWND s = Make("static", "", 0, 3, RECT{20, 20, 220, 60});
        SetWindowBkColor(s, RGB2Pixel(HDC_SCREEN, 0x20, 0x60, 0xA0));
        UpdateWindow(s, TRUE);
        Pump();
        return s;
    }
    std::vector<uint32_t> Under(HWND w) {
        POINT p{};
        GetCaretPos(w, &p);
        ClientToScreen(w, &p.x, &p.y);
        const CaretRecord* c = GetWindowCaret(w);
        return Capture(RECT{p.x, p.y, p.x + int(c->bitmap.width), p.y + int(c->bitmap.height)});
    }
};

TEST_F(CaretTest, SizesPositionsAndBlinkTime) {
    const HWND w = Field();
    EXPECT_EQ(GetCaretBlinkTime(w), 0u);
    EXPECT_EQ(HideCaret(w), 0);
    ASSERT_EQ(CreateCaret(w, nullptr, 2, 15), 1);
    const CaretRecord* c = GetWindowCaret(w);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->bitmap.width, 2u);
    EXPECT_EQ(c->bitmap.height, 14u);
    EXPECT_EQ(c->x, 2);
    EXPECT_EQ(c->y, (40 - 14) / 2);
    EXPECT_EQ(ChangeCaretSize(w, 2, 16), 0);
    EXPECT_EQ(ChangeCaretSize(w, 0, 4), 0);
    EXPECT_EQ(ChangeCaretSize(w, 2, 14), 1);
    EXPECT_EQ(ChangeCaretSize(w, 1, 8), 1);
    EXPECT_EQ(c->bufferSize, int(c->bitmap.pitch) * 8);
    EXPECT_EQ(CreateCaret(w, nullptr, 9, 9), 1) << "a second call keeps the caret";
    EXPECT_EQ(GetWindowCaret(w), c);

    int sx = 0, sy = 0;
    ClientToScreen(w, &sx, &sy);
    ASSERT_EQ(sx % 2, 0);
    ASSERT_EQ(sy % 2, 0);
    SetCaretPos(w, 5, 7);
    POINT p{};
    GetCaretPos(w, &p);
    EXPECT_EQ(p.x, 6);
    EXPECT_EQ(p.y, 10);

    EXPECT_EQ(GetCaretBlinkTime(w), UINT(CARET_BLINK_TIME));
    SetCaretBlinkTime(w, 50);
    EXPECT_EQ(GetCaretBlinkTime(w), UINT(CARET_MIN_BLINK_TIME));
    EXPECT_EQ(DestroyCaret(w), 1);
    EXPECT_EQ(GetWindowCaret(w), nullptr);
    EXPECT_EQ(DestroyCaret(w), 0);
}

TEST_F(CaretTest, ShowingInvertsTheScreenAndHidingRestoresIt) {
    const HWND w = Field();
    ASSERT_EQ(CreateCaret(w, nullptr, 2, 14), 1);
    SetCaretPos(w, 40, 8);
    const std::vector<uint32_t> before = Under(w);
    ASSERT_EQ(before.front(), 0x2060A0u);
    EXPECT_EQ(ShowCaret(w), 1);
    EXPECT_EQ(ShowCaret(w), 0) << "shown already";
    for (uint32_t v : Under(w))
        EXPECT_EQ(v, 0x2060A0u ^ 0xFFFFFFu);
    EXPECT_EQ(BlinkCaret(w), 1);
    EXPECT_EQ(Under(w), before) << "the blink's off phase";
    EXPECT_EQ(BlinkCaret(w), 1);
    EXPECT_NE(Under(w), before);
    // A painter hides and shows only what it found shown.
    EXPECT_EQ(HideCaret(w), 1);
    EXPECT_EQ(Under(w), before);
    EXPECT_EQ(HideCaret(w), 0);
    EXPECT_EQ(BlinkCaret(w), 0) << "a hidden caret does not blink";
    // Moving a shown caret takes it off its old place.
    ShowCaret(w);
    POINT old{};
    GetCaretPos(w, &old);
    SetCaretPos(w, 80, 8);
    int ox = old.x, oy = old.y;
    ClientToScreen(w, &ox, &oy);
    EXPECT_EQ(ScreenRGB(ox, oy), 0x2060A0u);
    DestroyCaret(w);
}

// The desktop blinks the caret of the active window every blink time of the
// clock (500 ms), counted in its 100-ms steps, and nothing in between.
TEST_F(CaretTest, TheCaretBlinksEveryBlinkTimeOfTheClock) {
    const HWND w = Field();
    ASSERT_EQ(CreateCaret(w, nullptr, 2, 14), 1);
    SetCaretPos(w, 40, 8);
    const std::vector<uint32_t> background = Under(w);
    ASSERT_EQ(ShowCaret(w), 1);
    Pump();
    const std::vector<uint32_t> drawn = Under(w);
    ASSERT_NE(drawn, background);
    const struct {
        int64_t after;
        bool shown;
    } steps[] = {{400, true}, {100, false}, {400, false}, {100, true}, {1000, true}, {500, false}};
    for (const auto& step : steps) {
        Advance(step.after);
        EXPECT_EQ(Under(w), step.shown ? drawn : background) << "after " << step.after;
    }
    DestroyCaret(w);
}

TEST(CaretImage, PitchAndImageAtEveryDepth) {
    struct Pitch {
        int width, bits, bytes, pitch;
    } pitches[] = {{1, 1, 0, 4}, {33, 1, 0, 8}, {3, 4, 0, 4},   {9, 4, 0, 8},
                   {5, 8, 1, 8}, {2, 16, 2, 4}, {3, 24, 3, 12}, {2, 32, 4, 8}};
    for (const Pitch& p : pitches)
        EXPECT_EQ(ctrl::CaretPitch(p.width, p.bits, p.bytes), p.pitch) << p.width << "x" << p.bits;

    const uint8_t saved[4] = {0x00, 0x5A, 0xF0, 0x12};
    uint8_t image[4];
    struct Depth {
        int bits;
        uint8_t mask;
    } depths[] = {{1, 0x0F}, {4, 0x0F}, {8, 0xFF}, {16, 0xFF}, {32, 0xFF}};
    for (const Depth& d : depths) {
        ctrl::ComputeCaretImage(saved, image, 4, 1, d.bits, nullptr);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(image[i], saved[i] ^ d.mask) << d.bits << " bits, byte " << i;
    }
    // A pattern is combined byte by byte.
    uint8_t bits[4] = {0xFF, 0x00, 0x0F, 0xF0};
    Bitmap pattern{};
    pattern.width = 4;
    pattern.height = 1;
    pattern.pitch = 4;
    pattern.bits = bits;
    ctrl::ComputeCaretImage(saved, image, 4, 1, 8, &pattern);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(image[i], saved[i] ^ bits[i]);
}

} // namespace
