// Raw bitmap fonts: fixed-size 1-bit glyph arrays read whole from their files,
// registered as shared device fonts (no instances).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "gui/gdi/devfont.h"
#include "gui/gdi/font_name.h"
#include "gui/gdi/fonts.h"
#include "gui/gdi/rawbitmap_file.h"
#include "base/config.h"

namespace {

constexpr char kSection[] = "rawbitmapfonts";
constexpr int kNameSize = 80; // names keep at most 79 characters
constexpr int kPathSize = 1024;

// data is a malloc block owned by this record and holds glyph_count glyphs of equal size.
struct RawBitmapFontInfo {
    const CharsetOperations* charset;
    int glyph_count;
    int width;
    int height;
    unsigned char* data;
    size_t data_size;
};

// Fonts of the last load: the infos and the device fonts, index by index.
RawBitmapFontInfo* g_infos = nullptr;
// Each loaded font's data points into g_infos, so both arrays must live as long as the fonts are
// registered. An entry with null font_ops is a font that was skipped as not wanted.
DevFont* g_devfonts = nullptr;
int g_count = 0;

const RawBitmapFontInfo* Info(const DevFont* devfont) {
    return static_cast<const RawBitmapFontInfo*>(devfont->data);
}

// A scale of 0, as before any FitSize, counts as 1.
int Scale(LogFont* font, DevFont* devfont) {
    const int scale = *DevFontScale(font, devfont);
    return scale > 0 ? scale : 1;
}

int Width(LogFont* font, DevFont* devfont) {
    return Info(devfont)->width * Scale(font, devfont);
}
int WidthOfChar(LogFont* font, DevFont* devfont, const unsigned char*, int) {
    return Width(font, devfont);
}
int Height(LogFont* font, DevFont* devfont) {
    return Info(devfont)->height * Scale(font, devfont);
}

// Stores the scale that the metrics and MonoGlyph read back, so it has to run before them. With
// autoscaling, a 16-pixel font asked for 30 gets scale 2 and returns 32; without it the scale is 1
// whatever the size.
int FitSize(LogFont* font, DevFont* devfont, int size) {
    const int scale =
        (font->style & FS_OTHER_AUTOSCALE) ? PickBitmapFontScale(Info(devfont)->height, size) : 1;
    *DevFontScale(font, devfont) = static_cast<unsigned short>(scale);
    return Info(devfont)->height * scale;
}

// Raw fonts carry no baseline, so it is derived from the scaled height: 16 gives a descent of 2
// and an ascent of 14, while 32 gives 3 and 29.
int Descent(LogFont* font, DevFont* devfont) {
    const int h = Height(font, devfont);
    return h >= 40 ? 6 : h >= 20 ? 3 : h >= 15 ? 2 : h >= 10 ? 1 : 0;
}
int Ascent(LogFont* font, DevFont* devfont) {
    return Height(font, devfont) - Descent(font, devfont);
}

// The glyph index of the charset's default character.
unsigned int DefaultCharOffset(const CharsetOperations* charset) {
    // char_offset takes a character as text bytes, so a two-byte default is split high byte first:
    // 0x1234 becomes 0x12, 0x34.
    unsigned char bytes[4] = {};
    const unsigned int c = charset->default_char;
    if (charset->max_char_bytes == 1) {
        bytes[0] = static_cast<unsigned char>(c);
    } else {
        bytes[0] = static_cast<unsigned char>(c >> 8);
        bytes[1] = static_cast<unsigned char>(c);
    }
    return charset->char_offset(bytes);
}

const unsigned char* MonoGlyph(LogFont* font, DevFont* devfont, const unsigned char* mchar, int,
                               unsigned short* scale) {
    const RawBitmapFontInfo* info = Info(devfont);
    const auto count = static_cast<unsigned int>(info->glyph_count);
    unsigned int index = info->charset->char_offset(mchar);
    // A character outside the font falls back to the default character, then to glyph 0, so the
    // address below stays inside data. Being unsigned, a negative offset would also fail this
    // test.
    if (index >= count) index = DefaultCharOffset(info->charset);
    if (index >= count) index = 0;
    if (scale) *scale = static_cast<unsigned short>(Scale(font, devfont));
    // The glyph is returned unscaled. An 8 x 16 glyph takes 16 bytes, so index 65 starts at byte
    // 1040.
    return info->data + RawBitmapGlyphBytes(info->width, info->height) * index;
}

// The entries are positional and must follow the order of DevFontOperations.
const DevFontOperations kRawBitmapOps = {
    WidthOfChar, Width,   Width,   Height,  FitSize, Ascent,  Descent,
    MonoGlyph,   nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
};

// Accepts null arrays, as after a failed allocation, and entries without data. The glyph blocks
// come from malloc and the arrays from new[], hence the two ways of freeing.
void FreeLoaded(RawBitmapFontInfo* infos, DevFont* devfonts, int count) {
    for (int i = 0; infos && i < count; ++i)
        free(infos[i].data);
    delete[] infos;
    delete[] devfonts;
}

// Reads font i; false on any failure. A font that is not wanted is skipped.
bool LoadOne(int i, RawBitmapFontInfo* info, DevFont* devfont) {
    char key[32];
    char name[kNameSize];
    snprintf(key, sizeof key, "name%d", i);
    RawBitmapFontShape shape;
    if (GetOvEtcValue(kSection, key, name, sizeof name) != ETC_OK) return false;
    // A name without a charset fails whether or not the font is wanted.
    if (ReadFontNameCharset(name, shape.charset) != 0) return false;
    // Succeeds with both records untouched; callers recognise the skipped font by its null
    // font_ops.
    if (!IsRawBitmapFontWanted(shape.charset)) return true;
    const CharsetOperations* ops = FindCharsetOperations(shape.charset);
    if (!ops || !ReadRawBitmapFontShape(name, &shape)) return false;
    info->charset = ops;
    info->glyph_count = ops->char_count;
    info->width = shape.width;
    info->height = shape.height;
    info->data_size = RawBitmapFontDataSize(shape.width, shape.height, ops->char_count);
    if (info->data_size == 0) return false;
    char path[kPathSize];
    snprintf(key, sizeof key, "fontfile%d", i);
    if (GetOvEtcValue(kSection, key, path, sizeof path) != ETC_OK) return false;
    info->data = ReadRawBitmapFontData(path, info->data_size);
    if (!info->data) return false;
    snprintf(devfont->name, sizeof devfont->name, "%s", name);
    devfont->font_ops = &kRawBitmapOps;
    devfont->charset_ops = ops;
    // Points at the caller's record, so whoever copies the pair elsewhere must set this again.
    devfont->data = info;
    return true;
}

} // namespace

// Tries growing multiples until the error grows, then takes the one before. Ties go to the larger
// scale: height 16 for 24 is off by 8 at both 1 and 2, and gives 2. A height of zero or less
// returns early, since its error might never grow.
int PickBitmapFontScale(int height, int wanted) {
    int error = abs(height - wanted);
    if (error == 0 || height <= 0) return 1;
    for (int m = 2;; ++m) {
        const int next = abs(height * m - wanted);
        if (next == 0) return m;
        if (next > error) return m - 1;
        error = next;
    }
}

// Four charsets have a bit of their own; every other charset depends on bit 0.
bool IsRawBitmapFontWanted(const char* charset) {
    struct Entry {
        const char* charset;
        int bit;
    } const bits[] = {{"GB2312-0", 1}, {"JISX0208-1", 17}, {"EUC-KR", 22}, {"BIG5", 23}};
    for (const Entry& e : bits)
        if (strcmp(charset, e.charset) == 0) return IsLanguageSelectable(e.bit);
    return IsLanguageSelectable(0);
}

// Returns 1 on success, which includes a configured count of zero or less, and 0 when the count is
// missing or any wanted font fails.
int LoadRawBitmapDevFonts() {
    int count = 0;
    if (GetOvEtcIntValue(kSection, "font_number", &count) != ETC_OK) return 0;
    if (count <= 0) return 1;
    // The trailing parentheses zero the array, so FreeLoaded can run after a failure halfway
    // through.
    auto* infos = new (std::nothrow) RawBitmapFontInfo[count]();
    auto* devfonts = new (std::nothrow) DevFont[count]();
    if (!infos || !devfonts) {
        FreeLoaded(infos, devfonts, count);
        return 0;
    }
    for (int i = 0; i < count; ++i) {
        if (!LoadOne(i, &infos[i], &devfonts[i])) {
            FreeLoaded(infos, devfonts, count);
            return 0;
        }
    }
    // Registered only once every font has loaded, so a failure leaves none behind.
    for (int i = 0; i < count; ++i)
        if (devfonts[i].font_ops) AddDevFontByCharset(&devfonts[i]);
    g_infos = infos;
    g_devfonts = devfonts;
    g_count = count;
    return 1;
}

// Tries again the fonts skipped earlier, for when more charsets have become wanted. On failure it
// stops with 0, but the fonts added before that stay registered.
int LoadWantedRawBitmapDevFonts() {
    for (int i = 0; i < g_count; ++i) {
        if (g_devfonts[i].font_ops) continue;
        // Loaded into locals first, so a failure leaves the shared entry empty and open to another
        // try.
        RawBitmapFontInfo info{};
        DevFont devfont{};
        // LoadOne leaves a font that is still not wanted empty.
        if (!LoadOne(i, &info, &devfont)) {
            free(info.data);
            return 0;
        }
        if (!devfont.font_ops) continue;
        g_infos[i] = info;
        g_devfonts[i] = devfont;
        // LoadOne left this pointing at the local info, which dies with this iteration.
        g_devfonts[i].data = &g_infos[i];
        AddDevFontByCharset(&g_devfonts[i]);
    }
    return 1;
}

void FreeRawBitmapDevFonts() {
    // The lists are reset before the fonts are freed, so they are not left holding freed entries.
    ResetDevFontLists();
    FreeLoaded(g_infos, g_devfonts, g_count);
    g_infos = nullptr;
    g_devfonts = nullptr;
    // With the count at 0, a second call frees nothing and LoadWantedRawBitmapDevFonts has nothing
    // to visit.
    g_count = 0;
}
