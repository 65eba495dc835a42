// TrueType device fonts through FreeType: the face of each configured font
// file and the per-logical-font instances made from it.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SIZES_H
#include FT_BITMAP_H
#include FT_TRUETYPE_TABLES_H

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "gui/gdi/glyph_cache.h"
#include "gui/gdi/truetype_kerning.h"
#include "ov/font.h"

// DevFont data is either a face (registered fonts) or an instance (fonts of a
// logical font), always stored as a TrueTypeData pointer; the tag tells them apart.
enum class TrueTypeDataKind : uint32_t { kFace, kInstance };

struct TrueTypeData {
    explicit TrueTypeData(TrueTypeDataKind k) : kind(k) {}
    TrueTypeDataKind kind;
};

struct TrueTypeFaceInfo : TrueTypeData {
    TrueTypeFaceInfo() : TrueTypeData(TrueTypeDataKind::kFace) {}
    FT_Face face = nullptr; // its glyph slot is the face's one glyph object
    uint16_t last_width_index = 0;
    FT_CharMap charmap = nullptr;
    int kerning_usable = 0;
    KerningDirectory kerning;
    int loaded = 0;
    // Glyph indexes of the characters 0 to 255 plus one, each looked up in the
    // character map when first asked for (0 until then): every glyph drawn
    // asks for its index, and most are among these. Read and written through
    // std::atomic_ref: threads measure and draw at once.
    alignas(std::atomic_ref<uint32_t>::required_alignment) uint32_t latin_index[256] = {};
};

inline constexpr uint16_t kWidthUnmeasured = 0xFFFF;

struct TrueTypeInstance : TrueTypeData {
    TrueTypeInstance() : TrueTypeData(TrueTypeDataKind::kInstance) {}
    TrueTypeFaceInfo* face_info = nullptr;
    FT_Size size = nullptr; // the engine instance at the logical font's size
    int rotation = 0;
    FT_Matrix matrix{}; // 16.16: xx, xy, yx, yy
    FT_Fixed x_scale = 0;
    int max_width = 0;
    int ave_width = 0;
    int height = 0;
    int ascent = 0;
    int descent = 0; // the engine's negative descender plus 1
    // Box widths of glyphs 0 to 255, each measured when first asked for
    // (kWidthUnmeasured until then): hinting all of them up front cost every
    // new font a quarter of a thousand glyph loads.
    std::atomic<uint16_t> widths[256];
    int pixels = 0; // the size the engine instance was set to
    GlyphStrike* strike = nullptr;
    // The glyph last boxed (kept alive here even when the cache drops it).
    GlyphRef glyph;
    uint16_t cur_glyph = 0;
    int prev_glyph = -1;
};

// The FreeType library of the loaded fonts, null when none are loaded.
FT_Library TrueTypeLibrary();
// Serialises every use of a face's glyph slot and active size.
std::mutex& TrueTypeGlyphLock();
// Opens a face for the registry; false when the file is no usable font.
bool OpenTrueTypeFace(FT_Library library, const char* path, TrueTypeFaceInfo* info);
void CloseTrueTypeFace(TrueTypeFaceInfo* info);

extern const DevFontOperations kTrueTypeOps;
