// Logical fonts: creation from fields, records or names, destruction and the
// metric and glyph queries.
#include "gui/gdi/logfont.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "gui/gdi/devfont.h"
#include "gui/gdi/font_name.h"
#include "gui/gdi/glyph.h"

// The DC's selected font (device contexts).
extern "C" LogFont* GetCurFont(HDC dc);

namespace {

// Null text leaves the field empty. strncat adds its NUL after up to LEN_FONT_NAME characters, so
// a field needs LEN_FONT_NAME + 1 bytes; longer text is cut.
void CopyField(char* field, const char* text) {
    field[0] = '\0';
    if (text) strncat(field, text, LEN_FONT_NAME);
}

void FreeInstance(DevFont* devfont) {
    if (devfont && devfont->font_ops->free_instance) devfont->font_ops->free_instance(devfont);
}

// The family field of a device font's name.
void FamilyOf(const DevFont* devfont, char* family) {
    if (ReadFontNameFamily(devfont->name, family) != 0) family[0] = '\0';
}

} // namespace

LogFont* CreateLogFontCore(const char* type, const char* family, const char* charset, int style,
                           int size, int rotation) {
    // A style of -1 is how a failed style parse arrives here: CreateLogFont and
    // CreateLogFontByName pass their parse result on unchecked and rely on this test.
    if (style == -1 || !MatchCharsetOperations(charset)) return nullptr;
    auto* font = static_cast<LogFont*>(calloc(1, sizeof(LogFont)));
    if (!font) return nullptr;
    CopyField(font->type, type ? type : "*");
    CopyField(font->family, family);
    CopyField(font->charset, charset);
    font->style = static_cast<DWORD>(style);
    // Sizes outside 4 to 256 are pulled in rather than refused: a request for 2 is matched as 4,
    // one for 300 as 256.
    font->size = std::clamp(size, 4, 256);
    font->rotation = rotation;
    font->mbc_scale = 1;
    font->sbc_scale = 1;

    DevFont* sbc = MatchSingleByteDevFont(font);
    if (sbc && sbc->font_ops->make_instance) sbc = sbc->font_ops->make_instance(font, sbc, 1);
    // A single-byte device font is mandatory, since the metric and text functions use sbc_devfont
    // without a null check. A missing multi-byte one just makes the font single-byte only.
    if (!sbc) {
        free(font);
        return nullptr;
    }
    DevFont* mbc = MatchMultiByteDevFont(font);
    if (mbc && mbc->font_ops->make_instance) mbc = mbc->font_ops->make_instance(font, mbc, 0);
    font->sbc_devfont = sbc;
    font->mbc_devfont = mbc;

    // From here the family and charset describe what was matched, not what was asked for, with the
    // multi-byte font taking precedence when there is one.
    const DevFont* named = mbc ? mbc : sbc;
    FamilyOf(named, font->family);
    CopyField(font->charset, named->charset_ops->name);

    int height = sbc->font_ops->font_height(font, sbc);
    if (mbc) {
        height = std::max(height, mbc->font_ops->font_height(font, mbc));
        // On a shared baseline the higher ascent and the deeper descent can come from different
        // fonts, so the taller height alone may be too small. Heights of 16 and 16 with descents 3
        // and 2 give 16 + 1 = 17.
        height +=
            abs(sbc->font_ops->font_descent(font, sbc) - mbc->font_ops->font_descent(font, mbc));
    }
    // The line height replaces the requested size. GetFontMetrics reports it as font_height, and
    // CreateLogFontIndirect on this record would request it as the size.
    font->size = height;
    KeepFontAdvances(font);
    return font;
}

extern "C" {

LogFont* CreateLogFont(const char* type, const char* family, const char* charset, int weight,
                       int slant, int flip, int other, int underline, int struckout, int size,
                       int rotation) {
    // One character per style field in the fixed order the style parser reads, closed by a NUL so
    // that it forms a string.
    const char letters[7] = {static_cast<char>(weight),
                             static_cast<char>(slant),
                             static_cast<char>(flip),
                             static_cast<char>(other),
                             static_cast<char>(underline),
                             static_cast<char>(struckout),
                             '\0'};
    return CreateLogFontCore(type, family, charset, ParseFontStyle(letters), size, rotation);
}

LogFont* CreateLogFontIndirect(const LogFont* font) {
    if (!font) return nullptr;
    // The record's texts may fill their whole field without a terminator.
    char type[LEN_FONT_NAME + 1], family[LEN_FONT_NAME + 1], charset[LEN_FONT_NAME + 1];
    memcpy(type, font->type, LEN_FONT_NAME);
    memcpy(family, font->family, LEN_FONT_NAME);
    memcpy(charset, font->charset, LEN_FONT_NAME);
    type[LEN_FONT_NAME] = family[LEN_FONT_NAME] = charset[LEN_FONT_NAME] = '\0';
    return CreateLogFontCore(type, family, charset, static_cast<int>(font->style), font->size,
                             font->rotation);
}

LogFont* CreateLogFontByName(const char* font_name) {
    char type[LEN_FONT_NAME + 1], family[LEN_FONT_NAME + 1], charset[LEN_FONT_NAME + 1];
    // A name is refused as soon as one of its type, family or charset fields cannot be read. The
    // style is left for CreateLogFontCore to reject.
    if (ReadFontNameType(font_name, type) != 0 || ReadFontNameFamily(font_name, family) != 0 ||
        ReadFontNameCharset(font_name, charset) != 0)
        return nullptr;
    const int height = fontGetHeightFromName(font_name);
    if (height == -1) return nullptr;
    return CreateLogFontCore(type, family, charset, ReadFontNameStyle(font_name), height, 0);
}

void DestroyLogFont(LogFont* font) {
    if (!font) return;
    // Undoes KeepFontAdvances while the record and its device fonts still exist; the record itself
    // is freed last.
    ForgetFontAdvances(font);
    FreeInstance(font->sbc_devfont);
    FreeInstance(font->mbc_devfont);
    free(font);
}

void GetLogFontInfo(HDC dc, LogFont* font) {
    if (!font) return;
    const LogFont* current = GetCurFont(dc);
    // Copies the whole record, device font pointers included, so both records then refer to the
    // same instances, which still belong to the selected font. With no selected font the caller's
    // record stays untouched.
    if (current) *font = *current;
}

void GetFontMetrics(LogFont* font, FontMetricsInfo* info) {
    if (!font || !info) return;
    DevFont* sbc = font->sbc_devfont;
    DevFont* mbc = font->mbc_devfont;
    info->font_height = font->size;
    info->ascent = sbc->font_ops->font_ascent(font, sbc);
    info->max_width = sbc->font_ops->max_width(font, sbc);
    if (mbc) {
        info->ascent = std::max(info->ascent, mbc->font_ops->font_ascent(font, mbc));
        info->max_width = std::max(info->max_width, mbc->font_ops->max_width(font, mbc));
    }
    // Derived from the line height so that ascent and descent always add up to font_height: a
    // height of 17 with ascents 13 and 14 gives ascent 14 and descent 3.
    info->descent = info->font_height - info->ascent;
    // Unlike the ascent and maximum width, the average is not combined: the multi-byte font's
    // value is used alone when there is one.
    DevFont* average = mbc ? mbc : sbc;
    info->ave_width = average->font_ops->average_width(font, average);
}

void GetGlyphBitmap(LogFont* font, const char* mchar, int len, GlyphBitmapInfo* info) {
    if (!font || !mchar || !info) return;
    // Boxing a glyph changes the instance a drawing thread may be rendering
    // from, and the rendered bits live in a buffer every drawing reuses: both
    // under the text lock, and the bits leave it as this thread's own copy.
    static thread_local std::vector<unsigned char> copy;
    std::lock_guard lock(TextLock());
    const auto* text = reinterpret_cast<const unsigned char*>(mchar);
    DevFont* devfont = font->sbc_devfont;
    DevFont* mbc = font->mbc_devfont;
    // Position 0 means the text starts with a multi-byte character. With any other result the
    // glyph comes from the single-byte font.
    if (mbc && mbc->charset_ops->first_char_pos(text, len) == 0) devfont = mbc;
    const DevFontOperations* ops = devfont->font_ops;
    // One character: no kerning against whatever was measured before.
    BeginTextLocked(font);

    info->bbox_x = 0;
    info->bbox_w = info->bbox_h = 0; // stays empty when the glyph cannot be loaded
    // Without a glyph_box operation the box is the whole character cell: x at 0, y at the font's
    // descent, the glyph's width and the font's height.
    if (ops->glyph_box) {
        info->bbox_y = 0;
        ops->glyph_box(font, devfont, text, len, &info->bbox_x, &info->bbox_y, &info->bbox_w,
                       &info->bbox_h);
    } else {
        info->bbox_y = ops->font_descent(font, devfont);
        info->bbox_w = ops->glyph_width(font, devfont, text, len);
        info->bbox_h = ops->font_height(font, devfont);
    }
    if (ops->glyph_advance) {
        info->advance_x = info->advance_y = 0;
        ops->glyph_advance(font, devfont, text, len, &info->advance_x, &info->advance_y);
    } else {
        // Without an advance operation the pen moves by the box width, so the box must already be
        // filled in.
        info->advance_x = info->bbox_w;
        info->advance_y = 0;
    }
    const int scale = *DevFontScale(font, devfont);
    // Box and advance are brought down by the scale with integer division, so 33 at scale 2
    // becomes 16. This has to come before the pitch, which is computed from the reduced width.
    if (scale > 1) {
        for (int* v : {&info->bbox_x, &info->bbox_y, &info->bbox_w, &info->bbox_h, &info->advance_x,
                       &info->advance_y})
            *v /= scale;
    }
    // One bit per pixel, with each row rounded up to whole bytes: a width of 9 gives a pitch of 2,
    // and 12 such rows give a size of 24.
    info->bmp_pitch = (info->bbox_w + 7) / 8;
    info->bmp_size = info->bmp_pitch * info->bbox_h;
    const unsigned char* bits = ops->mono_glyph(font, devfont, text, len, nullptr);
    info->bits = nullptr;
    // The box, advance and size fields stay filled in when there is no bitmap; null bits are the
    // only sign of it.
    if (!bits) return;
    // A negative size counts as 0. An empty copy then gets one byte, so that bits is non-null for
    // a glyph without pixels and differs from the failure above.
    copy.assign(bits, bits + std::max(info->bmp_size, 0));
    // Valid until this thread's next call.
    if (copy.empty()) copy.push_back(0);
    info->bits = copy.data();
}

} // extern "C"
