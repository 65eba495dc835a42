// Fixtures of the text suites: a stand-in device font whose glyph the test
// draws as a picture, a 32-bit memory DC to draw into, and DejaVu Sans loaded
// as a TrueType device font.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gdi/dc_fixture.h"
#include "gdi/font_fixture.h"
#include "gui/gdi/glyph.h"
#include "gui/gdi/logfont.h"
#include "ov/dc.h"
#include "ov/text.h"

namespace text_test {

// Every character has the same glyph: rows of '#' (set) and '.' (clear);
// optional grey levels instead, one byte per pixel.
class StubFont {
  public:
    StubFont(std::vector<std::string> rows, int ascent, DWORD style = 0, DWORD ownStyle = 0)
        : rows_(std::move(rows)), ascent_(ascent) {
        width_ = rows_.empty() ? 0 : int(rows_[0].size());
        const int rowBytes = (width_ + 7) / 8;
        bits_.assign(size_t(rowBytes) * rows_.size() + 1, 0);
        for (size_t r = 0; r < rows_.size(); ++r)
            for (int c = 0; c < width_; ++c)
                if (rows_[r][size_t(c)] == '#')
                    bits_[r * rowBytes + c / 8] |= uint8_t(0x80 >> (c % 8));
        devfont_.font_ops = &kOps;
        devfont_.charset_ops = FindCharsetOperations("ISO8859-1");
        devfont_.style = ownStyle;
        devfont_.data = this;
        font_.style = style;
        font_.size = int(rows_.size());
        font_.mbc_scale = font_.sbc_scale = 1;
        font_.sbc_devfont = &devfont_;
    }
    StubFont(const StubFont&) = delete;
    StubFont& operator=(const StubFont&) = delete;

    // Grey levels of the one glyph row by row (width x height bytes).
    void SetGrey(std::vector<uint8_t> levels) { grey_ = std::move(levels); }
    // A bitmap font magnified by an integer: its metrics grow, its bits do not.
    void SetScale(int scale) {
        scale_ = scale;
        font_.size = height();
    }
    LogFont* font() { return &font_; }
    int width() const { return width_ * scale_; }
    int height() const { return int(rows_.size()) * scale_; }
    int ascent() const { return ascent_ * scale_; }
    bool Set(int x, int y) const { return rows_[size_t(y)][size_t(x)] == '#'; }

  private:
    static StubFont* Of(DevFont* d) { return static_cast<StubFont*>(d->data); }
    static int Width(LogFont*, DevFont* d, const unsigned char*, int) { return Of(d)->width(); }
    static int Average(LogFont*, DevFont* d) { return Of(d)->width(); }
    static int Height(LogFont*, DevFont* d) { return Of(d)->height(); }
    static int Fit(LogFont*, DevFont* d, int) { return Of(d)->height(); }
    static int Ascent(LogFont*, DevFont* d) { return Of(d)->ascent(); }
    static int Descent(LogFont*, DevFont* d) { return Of(d)->height() - Of(d)->ascent(); }
    static const unsigned char* Mono(LogFont*, DevFont* d, const unsigned char*, int,
                                     unsigned short* scale) {
        if (scale) *scale = static_cast<unsigned short>(Of(d)->scale_);
        return Of(d)->bits_.data();
    }
    static const unsigned char* Grey(LogFont*, DevFont* d, const unsigned char*, int, int* pitch,
                                     unsigned short* scale) {
        if (Of(d)->grey_.empty()) return nullptr;
        if (scale) *scale = 1;
        *pitch = Of(d)->width_;
        return Of(d)->grey_.data();
    }
    static inline const DevFontOperations kOps = {
        Width, Average, Average, Height,  Fit,     Ascent,  Descent,
        Mono,  Grey,    nullptr, nullptr, nullptr, nullptr, nullptr,
    };

    std::vector<std::string> rows_;
    int ascent_;
    int width_ = 0;
    int scale_ = 1;
    std::vector<uint8_t> bits_;
    std::vector<uint8_t> grey_;
    DevFont devfont_{};
    LogFont font_{};
};

// A 32-bit memory DC filled with one colour, drawing with a font.
class TextDC : public dc_test::MemoryDC {
  public:
    TextDC(int width, int height, LogFont* font) : MemoryDC(32, width, height) {
        SelectFont(handle(), font);
        Fill(kPaper);
    }
    uint32_t Rgb(uint8_t r, uint8_t g, uint8_t b) { return RGB2Pixel(handle(), r, g, b); }
    void Colors(uint32_t text, uint32_t back, int mode) {
        SetDCAttr(handle(), DC_ATTR_TEXT_COLOR, text);
        SetDCAttr(handle(), DC_ATTR_BK_COLOR, back);
        SetDCAttr(handle(), DC_ATTR_BK_MODE, uint32_t(mode));
    }
    // Every pixel, row by row.
    std::vector<uint32_t> Snapshot() {
        std::vector<uint32_t> all;
        for (int y = 0; y < surface()->height; ++y)
            for (int x = 0; x < surface()->width; ++x)
                all.push_back(Raw(x, y));
        return all;
    }
    bool Drawn() { return !Lit(kPaper).empty(); }
    // Columns of row y that differ from the paper.
    std::vector<int> LitColumns(int y) {
        std::vector<int> xs;
        for (int x = 0; x < surface()->width; ++x)
            if (Raw(x, y) != kPaper) xs.push_back(x);
        return xs;
    }

    static constexpr uint32_t kPaper = 0x123456;
};

// DejaVu Sans as the only TrueType device font, the clip heap, and logical
// fonts destroyed at the end.
class RealFontTest : public font_test::FontConfigTest {
  protected:
    void SetUp() override {
        font_test::FontConfigTest::SetUp();
        InitClipRectHeap();
        UseConfig("[truetypefonts]\nfont_number=1\nname0=ttf-arial-rrncnn-16-16-ISO8859-1,UTF-8\n"
                  "fontfile0=" +
                  font_test::ResFont("DejaVuSans.ttf") + "\n");
        ASSERT_EQ(LoadTrueTypeDevFonts(), 1);
    }
    void TearDown() override {
        for (LogFont*& slot : g_SysLogFont)
            slot = nullptr;
        for (LogFont* f : fonts_)
            DestroyLogFont(f);
        FreeGlyphBuffers();
        DestroyClipRectHeap();
        font_test::FontConfigTest::TearDown();
    }
    LogFont* Font(int size, const char* style = "rrncnn", const char* charset = "ISO8859-1") {
        LogFont* font = CreateLogFontCore("ttf", "arial", charset, ParseFontStyle(style), size, 0);
        EXPECT_NE(font, nullptr);
        if (font) fonts_.push_back(font);
        return font;
    }

  private:
    std::vector<LogFont*> fonts_;
};

// The clip heap and the glyph buffers of the stand-in font suites.
class StubFontTest : public ::testing::Test {
  protected:
    void SetUp() override { InitClipRectHeap(); }
    void TearDown() override {
        FreeGlyphBuffers();
        DestroyClipRectHeap();
    }
};

} // namespace text_test
