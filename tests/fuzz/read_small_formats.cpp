/*
 * Feeds untrusted bytes to four independent readers: cursors, kerning tables, language files and
 * raw bitmap fonts. Each run parses first and returns -1 on refusal where its reader can refuse,
 * then reads through the accepted result so that a wrong size or offset shows up as a bad memory
 * access. The cursor and kerning runs also abort when an accepted result breaks a rule of its own.
 */
#include "fuzz/read_small_formats.h"

#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "base/etc_line.h"
#include "fuzz/read_config.h"
#include "gui/gdi/rawbitmap_file.h"
#include "gui/gdi/truetype_kerning.h"
#include "gui/kernel/cursor_parse.h"
#include "gui/kernel/language_file.h"

namespace {

// Sections of a language file read per run at most.
constexpr int kMaxSections = 48;
// Glyphs of a raw bitmap font of a single-byte charset, and of a two-byte
// one (94 x 94).
constexpr int kNarrowGlyphs = 256;
constexpr int kWideGlyphs = 94 * 94;

} // namespace

int ReadCursorForFuzz(const uint8_t* data, size_t size) {
    if (size == 0) return -1;
    // The stream is opened for reading only, so the const bytes behind the cast are not written.
    FILE* f = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (!f) return -1;
    CursorFileImage image;
    const bool accepted = ReadCursorFileImage(f, &image);
    fclose(f);
    if (!accepted) return -1;
    // The rows the expansion reads: the image's, then the 4-byte mask rows.
    const size_t rows = size_t(CursorStoredRowBytes(image.bitCount)) * CURSOR_SIZE;
    // An accepted image must hold both blocks in full, since the expansion reads them without
    // asking for the size again.
    if (image.data.size() < rows + 4 * CURSOR_SIZE) abort();
    // The volatile sum keeps the compiler from dropping the reads, which are the point of the
    // loop.
    volatile uint32_t sum = 0;
    for (uint8_t b : image.data)
        sum = sum + b;
    return 0;
}

int ReadKerningForFuzz(const uint8_t* data, size_t size) {
    KerningDirectory dir;
    if (!ParseKerningTable(data, size, &dir)) return -1;
    // Every kept pair is found again, and with the value of its first copy.
    for (size_t i = 0; i < dir.table0.size(); ++i) {
        const KerningPair& p = dir.table0[i];
        // Pairs are sorted by key and equal keys may follow each other. With keys 5, 5, 9 the
        // look-up is checked at indexes 0 and 2; index 1 is a later copy whose value may differ. A
        // key smaller than the one before it aborts below.
        const bool first = i == 0 || KerningKey(dir.table0[i - 1].left, dir.table0[i - 1].right) <
                                         KerningKey(p.left, p.right);
        if (first && KerningPairValue(dir, p.left, p.right) != p.value) abort();
        if (i > 0 && KerningKey(dir.table0[i - 1].left, dir.table0[i - 1].right) >
                         KerningKey(p.left, p.right))
            abort();
    }
    return static_cast<int>(dir.table0.size());
}

int ReadLanguageFileForFuzz(const uint8_t* data, size_t size) {
    winres::LanguageFile file;
    const std::string text(reinterpret_cast<const char*>(data), size);
    file.SetText(text);
    std::vector<std::string> sections = {"winsCaptions"};
    etc::TextLines lines(text);
    etc::Line line;
    // The list starts with one fixed name, so at most 47 names come from the text. A name that
    // occurs twice is read twice and its captions are counted twice.
    while (lines.Next(&line) && int(sections.size()) < kMaxSections) {
        const etc::ParsedLine parsed = etc::ParseLine(line.text);
        if (parsed.kind == etc::LineKind::Section) sections.emplace_back(parsed.name);
    }
    int captions = 0;
    volatile size_t length = 0;
    for (const std::string& section : sections) {
        if (!file.Seek(section)) continue;
        std::string_view caption;
        while (file.Next(&caption)) {
            ++captions;
            length = length + caption.size();
        }
    }
    return captions;
}

int ReadRawFontForFuzz(const uint8_t* data, size_t size) {
    const auto* end = static_cast<const uint8_t*>(memchr(data, '\n', size));
    if (!end) return -1;
    const std::string name(reinterpret_cast<const char*>(data), size_t(end - data));
    RawBitmapFontShape shape;
    if (!ReadRawBitmapFontShape(name.c_str(), &shape)) return -1;
    // A charset name without "8859" counts as two-byte, which asks for 8836 glyphs instead of 256.
    const bool wide = strstr(shape.charset, "8859") == nullptr;
    const int count = wide ? kWideGlyphs : kNarrowGlyphs;
    const size_t bytes = RawBitmapFontDataSize(shape.width, shape.height, count);
    const size_t glyph = RawBitmapGlyphBytes(shape.width, shape.height);
    if (bytes == 0 || glyph == 0) return -1;
    // The file, through a path as the loader reads it.
    const uint8_t* file = end + 1;
    // The font file starts right after the line end, so the size passed leaves out the name and
    // the line end itself.
    const std::string path = WriteMemoryFileForFuzz(file, size - size_t(file - data));
    unsigned char* glyphs = path.empty() ? nullptr : ReadRawBitmapFontData(path.c_str(), bytes);
    if (!glyphs) return -1;
    volatile unsigned sum = 0;
    int read = 0;
    // For 256 glyphs these are 0, 128 and 255. The last one ends where the data should end, so a
    // buffer that is too short is caught there.
    for (const int index : {0, count / 2, count - 1}) {
        const unsigned char* bits = glyphs + glyph * size_t(index);
        for (size_t i = 0; i < glyph; ++i)
            sum = sum + bits[i];
        ++read;
    }
    free(glyphs);
    return read;
}
