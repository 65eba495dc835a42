// Drawing 100 Latin characters at 16 pixels with DejaVu Sans through a 32-bit
// memory DC, monochrome and grey, per character; beside it the reference:
// the same glyphs loaded and rendered by FreeType directly and their bitmaps
// copied plainly into a 32-bit buffer. Measuring the same text is shown too.
//
// GlyphWarm: drawing through the warm glyph cache against FreeType loading and
// rendering every glyph of the string with the toolkit's flags.
// GlyphCold: the same drawing with the cache emptied before every string
// against what any cold drawing must do: FreeType renders each distinct
// glyph of the string once, and all 100 are copied to the buffer.
// TextExtent: GetTextExtent of the string against adding up its characters'
// advances from a table made once.
#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

#include "gdi/dc_fixture.h"
#include "gui/gdi/fonts.h"
#include "gui/gdi/glyph.h"
#include "gui/gdi/glyph_cache.h"
#include "gui/gdi/logfont.h"
#include "ov/etcfile.h"
#include "ov/fixstr.h"
#include "ov/text.h"

namespace {

constexpr int kChars = 100;
constexpr int kWidth = 1200, kHeight = 24;

std::string Text() {
    std::string s;
    while (s.size() < kChars)
        s += "The quick brown fox jumps over the lazy dog. ";
    s.resize(kChars);
    return s;
}

// The font the build links into the resource tree beside bin/.
std::string FontPath() {
    char exe[PATH_MAX] = {};
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    std::string dir = n > 0 ? std::string(exe, static_cast<size_t>(n)) : std::string("./x");
    dir.erase(dir.rfind('/'));
    return dir + "/../guiRes/zaduvRes/font/DejaVuSans.ttf";
}

struct Fixture {
    std::string dir, config, text = Text();
    LogFont* mono = nullptr;
    LogFont* grey = nullptr;
    dc_test::MemoryDC* dc = nullptr;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::vector<uint32_t> frame = std::vector<uint32_t>(size_t(kWidth) * kHeight);
    std::vector<FT_UInt> indexes;
    bool ok = false;

    Fixture() {
        CreateFixStrPools();
        InitClipRectHeap();
        char pattern[] = "/tmp/ov_bench_text_XXXXXX";
        dir = mkdtemp(pattern) ? pattern : ".";
        config = dir + "/fonts.cfg";
        if (FILE* f = fopen(config.c_str(), "w")) {
            fprintf(f,
                    "[truetypefonts]\nfont_number=1\nname0=ttf-arial-rrncnn-16-16-ISO8859-1\n"
                    "fontfile0=%s\n",
                    FontPath().c_str());
            fclose(f);
        }
        hOvEtc = LoadEtcFile(config.c_str());
        if (!hOvEtc || !LoadTrueTypeDevFonts()) return;
        mono = CreateLogFontCore("ttf", "arial", "ISO8859-1", 0, 16, 0);
        grey = CreateLogFontCore("ttf", "arial", "ISO8859-1", FS_WEIGHT_GREY, 16, 0);
        dc = new dc_test::MemoryDC(32, kWidth, kHeight);
        SetDCAttr(dc->handle(), DC_ATTR_BK_MODE, BM_TRANSPARENT);
        ok = mono && grey && dc->surface() && FT_Init_FreeType(&library) == 0;
        if (!ok) return;
        // The hinting the toolkit's engine uses.
        FT_UInt interpreter = TT_INTERPRETER_VERSION_35;
        FT_Property_Set(library, "truetype", "interpreter-version", &interpreter);
        ok = FT_New_Face(library, FontPath().c_str(), 0, &face) == 0 &&
             FT_Set_Pixel_Sizes(face, 16, 16) == 0;
        for (const char ch : text)
            indexes.push_back(FT_Get_Char_Index(face, static_cast<unsigned char>(ch)));
    }
    ~Fixture() {
        delete dc;
        DestroyLogFont(mono);
        DestroyLogFont(grey);
        FreeGlyphBuffers();
        TerminateFonts();
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
        UnloadEtcFile(hOvEtc);
        hOvEtc = nullptr;
        DestroyClipRectHeap();
        DestroyFixStrPools();
        unlink(config.c_str());
        rmdir(dir.c_str());
    }
};

Fixture& Data() {
    static Fixture f;
    return f;
}

void DrawThroughDC(benchmark::State& state, bool grey) {
    Fixture& f = Data();
    if (!f.ok) {
        state.SkipWithError("DejaVu Sans did not load");
        return;
    }
    SelectFont(f.dc->handle(), grey ? f.grey : f.mono);
    SetDCAttr(f.dc->handle(), DC_ATTR_TEXT_COLOR, 0xFFFFFF);
    for (auto _ : state)
        benchmark::DoNotOptimize(TextOutLen(f.dc->handle(), 0, 0, f.text.c_str(), kChars));
    state.SetItemsProcessed(state.iterations() * kChars);
}

// The reference: FreeType renders each glyph and the bitmap is copied into a
// 32-bit buffer at the pen, set pixels (or grey levels) as colours.
void CopyThroughFreeType(benchmark::State& state, bool grey) {
    Fixture& f = Data();
    if (!f.ok) {
        state.SkipWithError("DejaVu Sans did not load");
        return;
    }
    const FT_Int32 flags = FT_LOAD_RENDER | (grey ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO);
    uint32_t levels[256];
    for (uint32_t v = 0; v < 256; ++v)
        levels[v] = v << 16 | v << 8 | v;
    const int ascent = 15;
    for (auto _ : state) {
        int pen = 0;
        for (const char ch : f.text) {
            if (FT_Load_Char(f.face, static_cast<unsigned char>(ch), flags) != 0) continue;
            const FT_GlyphSlot slot = f.face->glyph;
            const FT_Bitmap& b = slot->bitmap;
            const int left = pen + slot->bitmap_left, top = ascent - slot->bitmap_top;
            for (unsigned r = 0; r < b.rows; ++r) {
                const int y = top + int(r);
                if (y < 0 || y >= kHeight) continue;
                const unsigned char* src = b.buffer + ptrdiff_t(r) * b.pitch;
                uint32_t* dst = f.frame.data() + size_t(y) * kWidth;
                for (unsigned c = 0; c < b.width; ++c) {
                    const int x = left + int(c);
                    if (x < 0 || x >= kWidth) continue;
                    if (grey) {
                        if (src[c]) dst[x] = levels[src[c]];
                    } else if (src[c >> 3] & (0x80 >> (c & 7))) {
                        dst[x] = 0xFFFFFF;
                    }
                }
            }
            pen += int(slot->advance.x >> 6);
        }
        benchmark::DoNotOptimize(f.frame.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kChars);
}

void BM_TextOutMono(benchmark::State& state) {
    DrawThroughDC(state, false);
}
void BM_TextOutGrey(benchmark::State& state) {
    DrawThroughDC(state, true);
}
void BM_FreeTypeCopyMono(benchmark::State& state) {
    CopyThroughFreeType(state, false);
}
void BM_FreeTypeCopyGrey(benchmark::State& state) {
    CopyThroughFreeType(state, true);
}

// The string through TextOutLen (measured, then drawn), the cache kept warm
// or emptied before every string.
void DrawCached(benchmark::State& state, bool grey, bool cold) {
    Fixture& f = Data();
    if (!f.ok) {
        state.SkipWithError("DejaVu Sans did not load");
        return;
    }
    SelectFont(f.dc->handle(), grey ? f.grey : f.mono);
    SetDCAttr(f.dc->handle(), DC_ATTR_TEXT_COLOR, 0xFFFFFF);
    ClearGlyphCache();
    TextOutLen(f.dc->handle(), 0, 0, f.text.c_str(), kChars);
    for (auto _ : state) {
        if (cold) ClearGlyphCache();
        benchmark::DoNotOptimize(TextOutLen(f.dc->handle(), 0, 0, f.text.c_str(), kChars));
    }
    state.SetItemsProcessed(state.iterations() * kChars);
}

// FreeType's own load and render of each glyph of the string, with the load
// flags and hinting of the toolkit's engine.
void LoadAndRender(benchmark::State& state, bool grey) {
    Fixture& f = Data();
    if (!f.ok) {
        state.SkipWithError("DejaVu Sans did not load");
        return;
    }
    const FT_Render_Mode mode = grey ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO;
    for (auto _ : state) {
        for (const FT_UInt index : f.indexes) {
            if (FT_Load_Glyph(f.face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) == 0)
                FT_Render_Glyph(f.face->glyph, mode);
            benchmark::DoNotOptimize(f.face->glyph->bitmap.buffer);
        }
    }
    state.SetItemsProcessed(state.iterations() * kChars);
}

// Each distinct glyph of the string rendered once (into a store of its own),
// then every character's bitmap copied to the buffer at the pen.
void RenderOnceAndCopy(benchmark::State& state) {
    Fixture& f = Data();
    if (!f.ok) {
        state.SkipWithError("DejaVu Sans did not load");
        return;
    }
    struct Stored {
        std::vector<unsigned char> bits;
        int width = 0, rows = 0, pitch = 0, left = 0, top = 0, advance = 0;
        bool done = false;
    };
    const int ascent = 15;
    std::vector<Stored> store(256);
    for (auto _ : state) {
        for (Stored& g : store)
            g.done = false;
        int pen = 0;
        for (size_t i = 0; i < f.text.size(); ++i) {
            Stored& g = store[static_cast<unsigned char>(f.text[i])];
            if (!g.done) {
                g.done = true;
                g.width = 0;
                if (FT_Load_Glyph(f.face, f.indexes[i], FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0 ||
                    FT_Render_Glyph(f.face->glyph, FT_RENDER_MODE_MONO) != 0)
                    continue;
                const FT_GlyphSlot slot = f.face->glyph;
                const FT_Bitmap& b = slot->bitmap;
                g.width = int(b.width);
                g.rows = int(b.rows);
                g.pitch = b.pitch;
                g.left = slot->bitmap_left;
                g.top = slot->bitmap_top;
                g.advance = int(slot->advance.x >> 6);
                g.bits.assign(b.buffer, b.buffer + size_t(b.rows) * size_t(std::abs(b.pitch)));
            }
            const int left = pen + g.left, top = ascent - g.top;
            for (int r = 0; r < g.rows; ++r) {
                const int y = top + r;
                if (y < 0 || y >= kHeight) continue;
                const unsigned char* src = g.bits.data() + size_t(r) * size_t(g.pitch);
                uint32_t* dst = f.frame.data() + size_t(y) * kWidth;
                for (int c = 0; c < g.width; ++c) {
                    const int x = left + c;
                    if (x >= 0 && x < kWidth && (src[c >> 3] & (0x80 >> (c & 7))))
                        dst[x] = 0xFFFFFF;
                }
            }
            pen += g.advance;
        }
        benchmark::DoNotOptimize(f.frame.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kChars);
}

void BM_Goal_GlyphWarm_Toolkit(benchmark::State& state) {
    DrawCached(state, false, false);
}
void BM_Goal_GlyphWarm_Reference(benchmark::State& state) {
    LoadAndRender(state, false);
}
void BM_Goal_GlyphCold_Toolkit(benchmark::State& state) {
    DrawCached(state, false, true);
}
void BM_Goal_GlyphCold_Reference(benchmark::State& state) {
    RenderOnceAndCopy(state);
}

// Measuring the same characters (under the text lock).
void BM_Goal_TextExtent_Toolkit(benchmark::State& state) {
    Fixture& f = Data();
    if (!f.ok) {
        state.SkipWithError("DejaVu Sans did not load");
        return;
    }
    SelectFont(f.dc->handle(), f.mono);
    SIZE size;
    for (auto _ : state)
        benchmark::DoNotOptimize(GetTextExtent(f.dc->handle(), f.text.c_str(), kChars, &size));
    state.SetItemsProcessed(state.iterations() * kChars);
}

void BM_Goal_TextExtent_Reference(benchmark::State& state) {
    Fixture& f = Data();
    if (!f.ok) {
        state.SkipWithError("DejaVu Sans did not load");
        return;
    }
    SelectFont(f.dc->handle(), f.mono);
    int advance[256] = {};
    for (int c = 0x20; c < 0x7F; ++c) {
        const char ch = static_cast<char>(c);
        SIZE one{};
        GetTextExtent(f.dc->handle(), &ch, 1, &one);
        advance[c] = one.cx;
    }
    SIZE whole{};
    GetTextExtent(f.dc->handle(), f.text.c_str(), kChars, &whole);
    int width = 0;
    for (auto _ : state) {
        width = 0;
        for (const char c : f.text)
            width += advance[static_cast<unsigned char>(c)];
        benchmark::DoNotOptimize(width);
    }
    if (width != whole.cx) state.SkipWithError("the table does not add up to the text's extent");
}
void BM_GlyphWarmGrey(benchmark::State& state) {
    DrawCached(state, true, false);
}
void BM_GlyphColdGrey(benchmark::State& state) {
    DrawCached(state, true, true);
}
void BM_LoadAndRenderGrey(benchmark::State& state) {
    LoadAndRender(state, true);
}

BENCHMARK(BM_Goal_GlyphWarm_Toolkit);
BENCHMARK(BM_Goal_GlyphWarm_Reference);
BENCHMARK(BM_Goal_GlyphCold_Toolkit);
BENCHMARK(BM_Goal_GlyphCold_Reference);
BENCHMARK(BM_Goal_TextExtent_Toolkit);
BENCHMARK(BM_Goal_TextExtent_Reference);
BENCHMARK(BM_GlyphWarmGrey);
BENCHMARK(BM_GlyphColdGrey);
BENCHMARK(BM_LoadAndRenderGrey);
BENCHMARK(BM_TextOutMono);
BENCHMARK(BM_FreeTypeCopyMono);
BENCHMARK(BM_TextOutGrey);
BENCHMARK(BM_FreeTypeCopyGrey);

} // namespace
