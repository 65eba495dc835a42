// TrueType fonts on DejaVu Sans: creating a logical font (its instance loads
// up to 257 glyphs for the width table), and per character at 16 pixels the
// glyph load with its box, the render and the advance, monochrome and grey.
// Each is set beside the same work done with FreeType directly.
#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>

#include "gui/gdi/fonts.h"
#include "gui/gdi/logfont.h"
#include "ov/etcfile.h"
#include "ov/fixstr.h"

namespace {

// Times font work through the toolkit's font layer and through bare FreeType, on one shared setup.
// Data() builds the Fixture on its first call, and Ready() makes that call before the timed loop
// starts, so the setup cost is not measured. The fixture holds the state of both sides: a LogFont
// for the toolkit and an FT_Face set to 16 pixels for the reference. The glyph benchmarks only
// choose mono or grey for two shared loops over kText, so both sides count the same characters.
constexpr char kText[] = "The quick brown fox jumps over the lazy dog 0123456789";
// Leaves out the terminating zero, which gives 54 characters.
constexpr int kTextLen = sizeof kText - 1;

// The font the build links into the resource tree beside bin/.
std::string FontPath() {
    char exe[PATH_MAX] = {};
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    // readlink writes no terminator, so the length comes from n. The fallback needs a slash for
    // the rfind below: /opt/b/bin/x is cut to /opt/b/bin, and ./x to a single dot.
    std::string dir = n > 0 ? std::string(exe, static_cast<size_t>(n)) : std::string("./x");
    dir.erase(dir.rfind('/'));
    return dir + "/../guiRes/zaduvRes/font/DejaVuSans.ttf";
}

// ok becomes true only once the logical font, the library, the face and its pixel size are all in
// place.
struct Fixture {
    std::string dir;
    std::string config;
    LogFont* font = nullptr;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    bool ok = false;

    Fixture() {
        CreateFixStrPools();
        char pattern[] = "/tmp/ov_bench_font_XXXXXX";
        // mkdtemp writes the chosen name into pattern itself; if it fails, the config goes to the
        // current directory.
        dir = mkdtemp(pattern) ? pattern : ".";
        config = dir + "/fonts.cfg";
        if (FILE* f = fopen(config.c_str(), "w")) {
            fprintf(f,
                    "[truetypefonts]\nfont_number=1\nname0=ttf-arial-rrncnn-16-16-ISO8859-1\n"
                    "fontfile0=%s\n",
                    FontPath().c_str());
            fclose(f);
        }
        // LoadTrueTypeDevFonts takes no argument, so the config is put into the global hOvEtc
        // first.
        hOvEtc = LoadEtcFile(config.c_str());
        if (!hOvEtc || !LoadTrueTypeDevFonts()) return;
        font = CreateLogFontCore("ttf", "arial", "ISO8859-1", 0, 16, 0);
        // The chain stops at the first failure, and the destructor therefore tests face and
        // library before it releases them.
        ok = font && FT_Init_FreeType(&library) == 0 &&
             FT_New_Face(library, FontPath().c_str(), 0, &face) == 0 &&
             FT_Set_Pixel_Sizes(face, 16, 16) == 0;
    }
    ~Fixture() {
        DestroyLogFont(font);
        TerminateFonts();
        // The face goes before its library, because FT_Done_FreeType also frees the faces still
        // open. Likewise the config file is removed before its directory, since rmdir needs it
        // empty.
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
        UnloadEtcFile(hOvEtc);
        hOvEtc = nullptr;
        DestroyFixStrPools();
        unlink(config.c_str());
        rmdir(dir.c_str());
    }
};

Fixture& Data() {
    static Fixture f;
    return f;
}

bool Ready(benchmark::State& state) {
    if (Data().ok) return true;
    state.SkipWithError("DejaVuSans.ttf not found beside the program");
    return false;
}

void BM_CreateLogFont(benchmark::State& state) {
    if (!Ready(state)) return;
    for (auto _ : state) {
        LogFont* font = CreateLogFontCore("ttf", "arial", "ISO8859-1", 0, 16, 0);
        benchmark::DoNotOptimize(font);
        DestroyLogFont(font);
    }
}
BENCHMARK(BM_CreateLogFont);

// Reference: a size object and the 256 + 1 glyph loads, straight on FreeType.
void BM_CreateLogFont_FreeTypeReference(benchmark::State& state) {
    if (!Ready(state)) return;
    FT_Face face = Data().face;
    for (auto _ : state) {
        FT_Size size;
        // A new size is neither active nor scaled, so it must be activated and then given its
        // pixel size before glyphs are loaded. FT_Done_Size makes the face's first size current
        // again, which keeps the 16 pixel setting for the other benchmarks.
        FT_New_Size(face, &size);
        FT_Activate_Size(size);
        FT_Set_Pixel_Sizes(face, 16, 16);
        long sum = 0;
        for (FT_UInt g = 0; g <= 256; ++g)
            if (FT_Load_Glyph(face, g, FT_LOAD_NO_BITMAP) == 0) sum += face->glyph->metrics.width;
        benchmark::DoNotOptimize(sum);
        FT_Done_Size(size);
    }
}
BENCHMARK(BM_CreateLogFont_FreeTypeReference);

void GlyphsThroughDevFont(benchmark::State& state, bool grey) {
    if (!Ready(state)) return;
    LogFont* font = Data().font;
    DevFont* d = font->sbc_devfont;
    const DevFontOperations* ops = d->font_ops;
    const auto* text = reinterpret_cast<const unsigned char*>(kText);
    for (auto _ : state) {
        ops->begin_text(font, d);
        int x = 0, y = 16;
        for (int i = 0; i < kTextLen; ++i) {
            // The box call gets copies of the pen position, so only glyph_advance moves x and y.
            int bx = x, by = y, w, h, pitch;
            ops->glyph_box(font, d, text + i, 1, &bx, &by, &w, &h);
            const unsigned char* bits = grey
                                            ? ops->grey_glyph(font, d, text + i, 1, &pitch, nullptr)
                                            : ops->mono_glyph(font, d, text + i, 1, nullptr);
            benchmark::DoNotOptimize(bits);
            ops->glyph_advance(font, d, text + i, 1, &x, &y);
        }
    }
    state.SetItemsProcessed(state.iterations() * kTextLen);
}

void GlyphsThroughFreeType(benchmark::State& state, bool grey) {
    if (!Ready(state)) return;
    FT_Face face = Data().face;
    const FT_Int32 flags = FT_LOAD_RENDER | (grey ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO);
    for (auto _ : state) {
        for (int i = 0; i < kTextLen; ++i) {
            // Loads and renders in one call into the face's single glyph slot, so the buffer holds
            // only until the next load.
            FT_Load_Char(face, static_cast<unsigned char>(kText[i]), flags);
            benchmark::DoNotOptimize(face->glyph->bitmap.buffer);
        }
    }
    state.SetItemsProcessed(state.iterations() * kTextLen);
}

void BM_Glyph16Mono(benchmark::State& state) {
    GlyphsThroughDevFont(state, false);
}
void BM_Glyph16Mono_FreeTypeReference(benchmark::State& state) {
    GlyphsThroughFreeType(state, false);
}
void BM_Glyph16Grey(benchmark::State& state) {
    GlyphsThroughDevFont(state, true);
}
void BM_Glyph16Grey_FreeTypeReference(benchmark::State& state) {
    GlyphsThroughFreeType(state, true);
}
BENCHMARK(BM_Glyph16Mono);
BENCHMARK(BM_Glyph16Mono_FreeTypeReference);
BENCHMARK(BM_Glyph16Grey);
BENCHMARK(BM_Glyph16Grey_FreeTypeReference);

} // namespace
