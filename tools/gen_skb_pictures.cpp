// Draws the soft keyboard's pictures into sysres/skb/:
//   gen_skb_pictures <latin font> <chinese font> <output folder>
// The backgrounds carry every key of their layout, with its label, at the
// rectangles the keyboard hit-tests (the layouts are compiled in, so the two
// can never disagree); the caps backgrounds show the upper-case letters and a
// lit caps key. The key masks are translucent overlays stretched over a
// pressed key; the arrows are the candidate view's page-up and page-down.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gui/ime/softkbd/skb_layouts.h"

namespace {

// Colours carry no alpha; opacity goes to Blend as a separate fraction, so one colour can serve
// both solid fills and translucent overlays.
struct Rgb {
    uint8_t r, g, b;
};

constexpr Rgb kPanel{0x1E, 0x22, 0x27};
constexpr Rgb kCharKeyFill{0x38, 0x40, 0x49};
constexpr Rgb kFuncKeyFill{0x2A, 0x30, 0x37};
constexpr Rgb kAccentKey{0x25, 0x7A, 0xD0};
constexpr Rgb kEdge{0x4A, 0x52, 0x5B};
constexpr Rgb kField{0x14, 0x17, 0x1B};
constexpr Rgb kText{0xE6, 0xE9, 0xED};
constexpr Rgb kTextDim{0x9A, 0xA0, 0xA8};
constexpr Rgb kAccentLight{0x4A, 0x98, 0xE8};
constexpr Rgb kDisabled{0x55, 0x5B, 0x63};

// Ends the process with status 1, so callers need no error path of their own and the code after a
// failed check can rely on success.
[[noreturn]] void Fail(const std::string& what) {
    fprintf(stderr, "gen_skb_pictures: %s\n", what.c_str());
    exit(1);
}

// An 8-bit RGBA image that starts fully transparent. Shapes are composited in call order, later
// ones over earlier ones, and pixels that no shape touches stay transparent.
class Canvas {
  public:
    Canvas(int w, int h) : w_(w), h_(h), px_(size_t(w) * size_t(h) * 4, 0) {}

    // Composites c over the pixel with opacity a. Points off the canvas are dropped, so callers
    // need not clip. Returning on a <= 0 also keeps oa above zero for the division below.
    void Blend(int x, int y, Rgb c, double a) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_ || a <= 0) return;
        uint8_t* p = &px_[(size_t(y) * size_t(w_) + size_t(x)) * 4];
        const double da = p[3] / 255.0;
        const double oa = a + da * (1 - a);
        const uint8_t in[3] = {c.r, c.g, c.b};
        // Colour is stored unpremultiplied, as PNG expects, hence the division by oa. At a = 0.5
        // over an empty pixel, oa is 0.5 and the colour comes out unchanged with alpha 128; over
        // an opaque pixel it is a plain mix.
        for (int i = 0; i < 3; ++i)
            p[i] = uint8_t(std::lround((in[i] * a + p[i] * da * (1 - a)) / oa));
        p[3] = uint8_t(std::lround(oa * 255));
    }
    // A rounded rectangle over [x0, x1) x [y0, y1), anti-aliased.
    void RoundRect(double x0, double y0, double x1, double y1, double r, Rgb c, double alpha = 1) {
        for (int y = int(y0); y < int(std::ceil(y1)); ++y)
            for (int x = int(x0); x < int(std::ceil(x1)); ++x) {
                const double px = x + 0.5, py = y + 0.5;
                // qx and qy tell how far the pixel centre lies beyond the rectangle shrunk by r,
                // so d is the signed distance to the rounded outline, negative inside. With x0 =
                // 0.5 and r = 3, pixel 0 on a straight left side has its centre at 0.5, giving qx
                // = 3, d = 0 and a cover of 0.5.
                const double qx = std::max({x0 + r - px, px - (x1 - r), 0.0});
                const double qy = std::max({y0 + r - py, py - (y1 - r), 0.0});
                const double d = std::sqrt(qx * qx + qy * qy) - r;
                const double inside = std::min({px - x0, x1 - px, py - y0, y1 - py});
                const double cover = std::clamp(0.5 - std::max(d, -inside), 0.0, 1.0);
                Blend(x, y, c, alpha * cover);
            }
    }
    // Coverage is the share of 16 sample points per pixel that fall inside the triangle.
    void Triangle(double ax, double ay, double bx, double by, double cx, double cy, Rgb c) {
        const int x0 = int(std::min({ax, bx, cx})), x1 = int(std::ceil(std::max({ax, bx, cx})));
        const int y0 = int(std::min({ay, by, cy})), y1 = int(std::ceil(std::max({ay, by, cy})));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                int hits = 0;
                for (int s = 0; s < 16; ++s) {
                    // The samples form a 4 x 4 grid; s / 4 is an integer division that picks the
                    // row. For s = 6 the offsets are 0.625 across and 0.375 down.
                    const double px = x + (s % 4 + 0.5) / 4, py = y + (s / 4 + 0.5) / 4;
                    const double d1 = (px - bx) * (ay - by) - (ax - bx) * (py - by);
                    const double d2 = (px - cx) * (by - cy) - (bx - cx) * (py - cy);
                    const double d3 = (px - ax) * (cy - ay) - (cx - ax) * (py - ay);
                    // A point is outside only if it lies on different sides of different edges.
                    // Testing for mixed signs makes the order of the corners irrelevant, which
                    // matters because the two mirrored arrows wind in opposite directions.
                    const bool neg = d1 < 0 || d2 < 0 || d3 < 0;
                    const bool pos = d1 > 0 || d2 > 0 || d3 > 0;
                    if (!(neg && pos)) ++hits;
                }
                Blend(x, y, c, hits / 16.0);
            }
    }
    // Replaces any file at path; the folder must already exist, since fopen does not create it.
    void Write(const std::string& path) const {
        FILE* f = fopen(path.c_str(), "wb");
        if (!f) Fail("cannot write " + path);
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        // libpng reports errors by jumping back to this setjmp, so it has to come before the calls
        // that write.
        if (!png || !info || setjmp(png_jmpbuf(png))) Fail("libpng failed on " + path);
        png_init_io(png, f);
        png_set_IHDR(png, info, png_uint_32(w_), png_uint_32(h_), 8, PNG_COLOR_TYPE_RGBA,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < h_; ++y)
            png_write_row(png, &px_[size_t(y) * size_t(w_) * 4]);
        png_write_end(png, nullptr);
        png_destroy_write_struct(&png, &info);
        fclose(f);
    }
    // Readable from outside for drawing the frame. They must keep their constructor values,
    // because the size and row stride of px_ depend on them.
    int w_, h_;

  private:
    std::vector<uint8_t> px_;
};

// Decodes UTF-8 into code points (the labels are our own, well formed).
std::vector<unsigned> CodePoints(const std::string& s) {
    std::vector<unsigned> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = uint8_t(s[i]);
        // The lead byte gives the sequence length, and 0x7F >> n keeps its payload bits. For E2 8C
        // AB, n is 3 and the mask 0x0F, so cp goes 0x2, 0x8C, 0x232B.
        int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        unsigned cp = n == 1 ? c : c & (0x7F >> n);
        for (int k = 1; k < n && i + size_t(k) < s.size(); ++k)
            cp = cp << 6 | (uint8_t(s[i + size_t(k)]) & 0x3F);
        out.push_back(cp);
        i += size_t(n);
    }
    return out;
}

class Fonts {
  public:
    Fonts(const char* latin, const char* chinese) {
        if (FT_Init_FreeType(&lib_) || FT_New_Face(lib_, latin, 0, &latin_) ||
            FT_New_Face(lib_, chinese, 0, &chinese_))
            Fail("cannot open the fonts");
    }
    // Draws text centred in [x0, x1) x [y0, y1) at the given pixel size.
    void Centred(Canvas& c, const std::string& text, int size, int x0, int y0, int x1, int y1,
                 Rgb color) {
        const std::vector<unsigned> cps = CodePoints(text);
        // Long labels on narrow keys get smaller until they fit.
        int width = Width(cps, size);
        // Five pixels of the width stay free, so a 30-pixel key takes at most 25 pixels of text.
        // Shrinking stops at size 7 even if the label is still too wide; it then overhangs both
        // sides about equally.
        while (width > x1 - x0 - 5 && size > 7)
            width = Width(cps, --size);
        int pen = x0 + (x1 - x0 - width) / 2;
        // The baseline depends on the size and not on the glyphs, so letters with and without
        // descenders line up across a row of keys. Size 17 puts it 6 pixels below the middle.
        const int baseline = y0 + (y1 - y0) / 2 + size * 36 / 100;
        for (unsigned cp : cps) {
            FT_Face f = Load(cp, size, FT_LOAD_RENDER);
            const FT_Bitmap& bm = f->glyph->bitmap;
            for (unsigned r = 0; r < bm.rows; ++r)
                for (unsigned col = 0; col < bm.width; ++col)
                    c.Blend(pen + f->glyph->bitmap_left + int(col),
                            baseline - f->glyph->bitmap_top + int(r), color,
                            bm.buffer[long(r) * bm.pitch + long(col)] / 255.0);
            // Advances are in 1/64 pixel and are rounded to whole pixels: 608 (9.5) becomes 10.
            // Width rounds the same way, otherwise the text would drift off centre.
            pen += int((f->glyph->advance.x + 32) >> 6);
        }
    }

  private:
    int Width(const std::vector<unsigned>& cps, int size) {
        int width = 0;
        for (unsigned cp : cps) {
            FT_Face f = Load(cp, size, FT_LOAD_DEFAULT);
            width += int((f->glyph->advance.x + 32) >> 6);
        }
        return width;
    }
    // Prefers the Latin face and falls back to the Chinese one for characters it lacks. The size
    // is set on each call because labels of different sizes share the faces. The result sits in
    // the face's single glyph slot, so use it before the next Load.
    FT_Face Load(unsigned cp, int size, FT_Int32 flags) {
        FT_Face f = FT_Get_Char_Index(latin_, cp) ? latin_ : chinese_;
        FT_Set_Pixel_Sizes(f, 0, FT_UInt(size));
        if (FT_Load_Char(f, cp, flags | FT_LOAD_TARGET_LIGHT)) Fail("cannot render a label");
        return f;
    }
    FT_Library lib_ = nullptr;
    FT_Face latin_ = nullptr, chinese_ = nullptr;
};

std::string Label(const skb::KeyData& k, skb::Layout layout, bool caps) {
    switch (k.code) {
        case skb::kCodeBackspace:
            return "\u232B";
        case skb::kCodeEnter:
            return "Enter";
        case skb::kCodeCaps:
            return "\u21E7";
        case skb::kCodeSpace:
            return layout == skb::kLayoutNum ? "\u2423" : "Space";
        case skb::kCodePageUp:
            return "\u25C0";
        case skb::kCodePageDown:
            return "\u25B6";
        case skb::kCodeNumSwitch:
            return "123";
        case skb::kCodePinyinSwitch:
            return "\u62FC";
        case skb::kCodeEnSwitch:
            return "ABC";
        case skb::kCodePunctSwitch:
            return "#+=";
        default:
            break;
    }
    if (const char* s = skb::StringKeyText(k.code)) return s;
    char c = char(k.character);
    // Only a to z change; digits and punctuation keep their label in the caps pictures.
    if (caps && c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return std::string(1, c);
}

bool IsAccent(const skb::KeyData& k, bool caps) {
    return k.code == skb::kCodeEnter || (caps && k.code == skb::kCodeCaps);
}

void Background(Fonts& fonts, skb::Layout layout, bool caps, const std::string& path) {
    Canvas c(skb::kKeyboardWidth, skb::kKeyboardHeight);
    c.RoundRect(0, 0, c.w_, c.h_, 0, kPanel);
    c.RoundRect(0.5, 0.5, c.w_ - 0.5, c.h_ - 0.5, 3, kEdge, 0.6);
    // Laid one pixel further in than the edge colour, this leaves a thin rim of it as the frame.
    c.RoundRect(1.5, 1.5, c.w_ - 1.5, c.h_ - 1.5, 2, kPanel);
    if (layout == skb::kLayoutPinyin) {
        // The candidate view and stroke window lie on one field; the arrows
        // are drawn by the view.
        c.RoundRect(2, 1, 273, 35, 3, kField);
        c.RoundRect(4, 18, 271, 19, 0, kEdge, 0.5);
        c.RoundRect(275, 1, 302, 35, 3, kField);
    }
    for (const skb::KeyData& k : skb::LayoutKeys(layout)) {
        const bool accent = IsAccent(k, caps);
        const Rgb fill = accent                    ? kAccentKey
                         : k.kind == skb::kCharKey ? kCharKeyFill
                                                   : kFuncKeyFill;
        // The edge is inset by 1 pixel and the fill by 2, so keys whose rectangles touch still
        // show a 2-pixel gap.
        c.RoundRect(k.left + 1, k.top + 1, k.right - 1, k.bottom - 1, 4, kEdge, 0.7);
        c.RoundRect(k.left + 2, k.top + 2, k.right - 2, k.bottom - 2, 3, fill);
        const std::string label = Label(k, layout, caps);
        const bool single = CodePoints(label).size() == 1;
        const bool symbol = k.code == skb::kCodePageUp || k.code == skb::kCodePageDown;
        const int size = symbol ? 12 : single ? 17 : 13;
        const Rgb ink = accent || k.kind == skb::kCharKey ? kText : kTextDim;
        fonts.Centred(c, label, size, k.left, k.top, k.right, k.bottom, ink);
    }
    c.Write(path);
}

// The outer pixel stays transparent, and the inside gets alpha 140 (0.55 of 255), so the key's
// label shows through.
void Mask(int w, int h, const std::string& path) {
    Canvas c(w, h);
    c.RoundRect(1, 1, w - 1, h - 1, 4, kAccentLight, 0.55);
    c.Write(path);
}

// The right arrow mirrors the left one about the middle of the 24-pixel width: x = 7 becomes 17
// and 16 becomes 8.
void Arrow(bool left, Rgb color, const std::string& path) {
    Canvas c(24, 12);
    if (left)
        c.Triangle(7, 6, 16, 1, 16, 11, color);
    else
        c.Triangle(17, 6, 8, 1, 8, 11, color);
    c.Write(path);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) Fail("usage: gen_skb_pictures <latin font> <chinese font> <output folder>");
    // Both fonts are opened before anything is drawn, so a bad font path leaves the folder
    // untouched. A later failure keeps the pictures already written.
    Fonts fonts(argv[1], argv[2]);
    const std::string dir = std::string(argv[3]) + "/";
    Background(fonts, skb::kLayoutEn, false, dir + "en_kdb_bkg.png");
    Background(fonts, skb::kLayoutEn, true, dir + "en_kdb_caps_bkg.png");
    Background(fonts, skb::kLayoutNum, false, dir + "num_kdb_bkg.png");
    Background(fonts, skb::kLayoutPunct, false, dir + "punct_kdb_bkg.png");
    Background(fonts, skb::kLayoutPinyin, false, dir + "pinyin_kdb_bkg.png");
    Background(fonts, skb::kLayoutPinyin, true, dir + "pinyin_kdb_caps_bkg.png");
    Mask(29, 31, dir + "char_key_mask.png");
    Mask(59, 31, dir + "func_key_mask.png");
    // The two states of an arrow differ only in colour, so swapping the pictures does not shift
    // the shape.
    Arrow(true, kText, dir + "left_arrow_enbale.png");
    Arrow(true, kDisabled, dir + "left_arrow_disable.png");
    Arrow(false, kText, dir + "right_arrow_enable.png");
    Arrow(false, kDisabled, dir + "right_arrow_disable.png");
    return 0;
}
