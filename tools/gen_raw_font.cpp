// Renders the 16 x 16 GB2312 raw bitmap font from a TrueType font:
//   gen_raw_font <font file> <output file>
// The file holds the 8178 glyphs of GB2312 in glyph-index order, each 16 rows of
// 2 bytes, top row first, most significant bit leftmost, a set bit for ink.
// The baseline lies 14 rows down, which is the ascent the toolkit gives a
// 16-pixel raw font.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gui/gdi/charset_tables.h"

namespace {

constexpr int kSize = 16;
constexpr int kBaseline = 14;
constexpr int kGlyphs = 8178; // rows 0xA1..0xF7 of 94 cells
constexpr int kRowBytes = (kSize + 7) / 8;
constexpr int kGlyphBytes = kRowBytes * kSize;
// Grey coverage from which a pixel counts as ink.
constexpr int kInkThreshold = 100;

[[noreturn]] void Fail(const std::string& what) {
    fprintf(stderr, "gen_raw_font: %s\n", what.c_str());
    exit(1);
}

void RenderGlyph(FT_Face face, unsigned code_point, unsigned char* out) {
    const FT_UInt index = FT_Get_Char_Index(face, code_point);
    if (index == 0) return; // not in the font: an empty cell rather than the missing-glyph box
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        Fail("cannot render U+" + std::to_string(code_point));
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    // The pen starts so that the advance is centred in the cell (full-width
    // characters advance by the whole cell); ink outside the cell is cut.
    const int advance = static_cast<int>((slot->advance.x + 32) >> 6);
    const int left = slot->bitmap_left + (advance < kSize ? (kSize - advance) / 2 : 0);
    const int top = kBaseline - slot->bitmap_top;
    for (unsigned r = 0; r < bm.rows; ++r) {
        const int y = top + static_cast<int>(r);
        if (y < 0 || y >= kSize) continue;
        const unsigned char* src = bm.buffer + static_cast<long>(r) * bm.pitch;
        for (unsigned c = 0; c < bm.width; ++c) {
            const int x = left + static_cast<int>(c);
            if (x >= 0 && x < kSize && src[c] >= kInkThreshold)
                out[y * kRowBytes + x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) Fail("usage: gen_raw_font <font file> <output file>");
    FT_Library library;
    if (FT_Init_FreeType(&library) != 0) Fail("FreeType does not start");
    FT_Face face;
    if (FT_New_Face(library, argv[1], 0, &face) != 0) Fail(std::string("cannot open ") + argv[1]);
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0 ||
        FT_Set_Pixel_Sizes(face, 0, kSize) != 0)
        Fail("the font has no Unicode charmap or no scalable outlines");

    std::vector<unsigned char> data(static_cast<size_t>(kGlyphs) * kGlyphBytes, 0);
    for (int i = 0; i < kGlyphs; ++i)
        RenderGlyph(face, ov_charset::kGb2312ToUnicode[i], data.data() + i * kGlyphBytes);
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    const std::string tmp = std::string(argv[2]) + ".tmp";
    FILE* f = fopen(tmp.c_str(), "wb");
    if (!f) Fail("cannot write " + tmp);
    const bool written = fwrite(data.data(), 1, data.size(), f) == data.size();
    if (fclose(f) != 0 || !written || rename(tmp.c_str(), argv[2]) != 0)
        Fail(std::string("cannot write ") + argv[2]);
    return 0;
}
