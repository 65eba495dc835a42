// Rendered TrueType glyphs with their metrics, kept across strings so a
// glyph is loaded, hinted and rendered once instead of at every measurement
// and every drawing.
//
// Glyphs are kept per strike: one face at one pixel size and rotation (the
// only things of a logical font that change the device font's bits; bold,
// italic, flips and colours are applied to the bits by the drawing). Logical
// fonts of the same strike share it; the last one destroyed frees its glyphs,
// and closing a face frees the glyphs of every strike on it. Fonts named
// with the no-cache letter ("N", "R") keep nothing.
//
// Entries are immutable once made and handed out as shared pointers, so a
// glyph evicted by another thread stays valid for whoever still draws it.
//
// Locking: the cache has a mutex of its own and it is the innermost lock of
// all (after a window's clip lock, TextLock and the screen lock; never
// together with the TrueType glyph lock): it is never held while taking
// another lock or calling out, so a glyph is made with the cache unlocked.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstddef>
#include <cstdint>
#include <memory>

enum class GlyphMode : uint8_t { kMono, kGrey };

struct CachedGlyph {
    bool loaded = false;   // false: the glyph did not load; box and advance are empty
    bool rendered = false; // false: the render failed, there are no bits
    GlyphMode mode = GlyphMode::kMono;
    FT_Pos advance = 0; // 26.6, unrotated
    int left = 0;       // box offset from the pen, whole pixels
    int top = 0;        // rows from the box top down to the baseline
    int width = 0;
    int height = 0;
    int pitch = 0;                         // bytes per row: (w + 7) / 8 mono, (w + 3) & ~3 grey
    std::unique_ptr<unsigned char[]> bits; // pitch * height bytes, at least one

    size_t Bytes() const { return sizeof(CachedGlyph) + size_t(pitch) * height; }
};
using GlyphRef = std::shared_ptr<const CachedGlyph>;

struct GlyphStrike; // opaque: the cache's record of one face, size and rotation

// The strike of a face at a size and rotation, shared with every other
// caller that asked for the same; each acquisition is released once.
GlyphStrike* AcquireGlyphStrike(FT_Face face, int pixels, int rotation);
void ReleaseGlyphStrike(GlyphStrike* strike);
// Drops the glyphs of every strike on the face (the face is being closed).
void DropFaceGlyphs(FT_Face face);

// The cached glyph, or null. Counts as a use for the eviction order.
GlyphRef FindCachedGlyph(GlyphStrike* strike, unsigned index, GlyphMode mode);
// Keeps a freshly made glyph unless the cache is off or another thread kept
// the same one first; answers the one to use.
GlyphRef KeepCachedGlyph(GlyphStrike* strike, unsigned index, GlyphMode mode, GlyphRef glyph);

// Byte budget of the kept glyphs; the least recently used go beyond it.
constexpr size_t kDefaultGlyphCacheBudget = size_t{2} << 20;
void SetGlyphCacheBudget(size_t bytes);
size_t GlyphCacheBudget();
// Turns keeping glyphs off (every glyph made anew; tests compare the two).
void SetGlyphCacheEnabled(bool enabled);
bool GlyphCacheEnabled();
// Forgets every kept glyph; strikes stay.
void ClearGlyphCache();

struct GlyphCacheStats {
    size_t bytes;
    size_t entries;
    size_t strikes;
    uint64_t hits;
    uint64_t misses;
};
GlyphCacheStats GetGlyphCacheStats();
