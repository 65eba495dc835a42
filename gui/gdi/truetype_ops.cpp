// TrueType device-font operations. Each logical font gets an instance with its
// own FreeType size object; the face's single glyph slot is shared, so every
// glyph load activates the instance's size under the glyph lock and renders
// the glyph before the lock is released. Rendered glyphs go to the glyph
// cache, so boxing a glyph that was seen before loads nothing.
#include <ft2build.h>
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "gui/gdi/truetype_font.h"

namespace {

constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP; // scaled and hinted

TrueTypeData* DataOf(DevFont* devfont) {
    return static_cast<TrueTypeData*>(devfont->data);
}

TrueTypeInstance* Instance(DevFont* devfont) {
    return static_cast<TrueTypeInstance*>(DataOf(devfont));
}

// The face of a registered font or of an instance (a logical font falling
// back on system font 0 instantiates from that font's instance).
TrueTypeFaceInfo* FaceOf(DevFont* devfont) {
    TrueTypeData* data = DataOf(devfont);
    if (data->kind == TrueTypeDataKind::kInstance)
        return static_cast<TrueTypeInstance*>(data)->face_info;
    return static_cast<TrueTypeFaceInfo*>(data);
}

FT_UInt GlyphIndex(TrueTypeInstance* inst, DevFont* devfont, const unsigned char* mchar) {
    TrueTypeFaceInfo* info = inst->face_info;
    if (!info->charmap) return 0;
    const FT_ULong code = devfont->charset_ops->to_unicode(mchar);
    if (code >= 256) return FT_Get_Char_Index(info->face, code);
    // The same index whichever thread looks it up first.
    const std::atomic_ref<uint32_t> kept(info->latin_index[code]);
    if (const uint32_t known = kept.load(std::memory_order_relaxed)) return known - 1;
    const FT_UInt index = FT_Get_Char_Index(info->face, code);
    kept.store(uint32_t(index) + 1, std::memory_order_relaxed);
    return index;
}

// Loads a glyph at the instance's size; the glyph lock must be held.
bool LoadGlyph(TrueTypeInstance* inst, FT_UInt index) {
    FT_Face face = inst->face_info->face;
    return FT_Activate_Size(inst->size) == 0 && FT_Load_Glyph(face, index, kLoadFlags) == 0 &&
           face->glyph->format == FT_GLYPH_FORMAT_OUTLINE;
}

int BoxWidth(const FT_BBox& box) {
    return static_cast<int>(((box.xMax + 63) >> 6) - (box.xMin >> 6));
}

// Pixel width of a glyph's outline box; glyph 0 stands in for one that does
// not load. The glyph lock must be held.
int GlyphBoxWidth(TrueTypeInstance* inst, FT_UInt index) {
    if (!LoadGlyph(inst, index) && !LoadGlyph(inst, 0)) return 0;
    FT_BBox box;
    FT_Outline_Get_CBox(&inst->face_info->face->glyph->outline, &box);
    return BoxWidth(box);
}

// Glyph g's box width (0 past the face's last measured glyph), measured on
// first use.
int WidthOf(TrueTypeInstance* inst, FT_UInt g) {
    if (g > inst->face_info->last_width_index) return 0;
    const uint16_t known = inst->widths[g].load(std::memory_order_relaxed);
    if (known != kWidthUnmeasured) return known;
    std::lock_guard lock(TrueTypeGlyphLock());
    const auto width = static_cast<uint16_t>(GlyphBoxWidth(inst, g));
    inst->widths[g].store(width, std::memory_order_relaxed);
    return width;
}

// The kerning of (previous, current) glyph from table 0, scaled to the
// instance's size and rounded to whole pixels (26.6).
FT_Pos KerningValue(TrueTypeInstance* inst) {
    if (inst->prev_glyph < 0) return 0;
    const int value =
        KerningPairValue(inst->face_info->kerning, static_cast<uint16_t>(inst->prev_glyph),
                         static_cast<uint16_t>(inst->cur_glyph));
    if (value == 0) return 0;
    const FT_Pos scaled = FT_MulFix(value, inst->x_scale);
    return (scaled + 32) & ~static_cast<FT_Pos>(63);
}

bool Kerning(LogFont* font, TrueTypeInstance* inst) {
    return (font->style & FS_OTHER_KERNING) && inst->face_info->kerning_usable;
}

GlyphMode ModeOf(LogFont* font) {
    return font && (font->style & FS_WEIGHT_GREY) ? GlyphMode::kGrey : GlyphMode::kMono;
}

// Rows of the glyph in the mode: 1-bit, or the five grey levels 0, 32, 64,
// 128 and 255; top row first.
int PitchOf(GlyphMode mode, int width) {
    return mode == GlyphMode::kGrey ? (width + 3) & ~3 : (width + 7) / 8;
}

// Loads, hints and renders one glyph; null only when memory runs out.
GlyphRef MakeGlyph(TrueTypeInstance* inst, FT_UInt index, GlyphMode mode) {
    // The record and its reference count in one allocation.
    std::shared_ptr<CachedGlyph> made;
    try {
        made = std::make_shared<CachedGlyph>();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    GlyphRef answer = made;
    made->mode = mode;
    FT_Library library = TrueTypeLibrary();
    std::lock_guard lock(TrueTypeGlyphLock());
    if (!LoadGlyph(inst, index)) {
        // An empty box: nothing of an earlier glyph may be drawn for this one.
        made->bits.reset(new (std::nothrow) unsigned char[1]());
        made->rendered = library && made->bits;
        return answer;
    }
    made->loaded = true;
    const FT_GlyphSlot slot = inst->face_info->face->glyph;
    FT_Outline& outline = slot->outline;
    made->advance = slot->advance.x;
    // The slot's outline is the glyph's own until the next load.
    if (inst->rotation != 0) FT_Outline_Transform(&outline, &inst->matrix);
    FT_BBox box;
    FT_Outline_Get_CBox(&outline, &box);
    const FT_Pos originX = box.xMin & ~static_cast<FT_Pos>(63); // 26.6, whole pixels
    const FT_Pos originY = box.yMin & ~static_cast<FT_Pos>(63);
    made->width = BoxWidth(box);
    made->height = static_cast<int>(((box.yMax + 63) >> 6) - (box.yMin >> 6));
    made->left = static_cast<int>(box.xMin >> 6);
    made->top = static_cast<int>((box.yMax + 63) >> 6);
    made->pitch = PitchOf(mode, made->width);
    const size_t bytes = static_cast<size_t>(made->pitch) * made->height;
    made->bits.reset(new (std::nothrow) unsigned char[std::max<size_t>(bytes, 1)]());
    if (!library || !made->bits) return answer;
    if (bytes == 0) {
        made->rendered = true;
        return answer;
    }
    FT_Bitmap target;
    FT_Bitmap_Init(&target);
    target.rows = static_cast<unsigned>(made->height);
    target.width = static_cast<unsigned>(made->width);
    target.pitch = made->pitch;
    target.buffer = made->bits.get();
    target.pixel_mode = mode == GlyphMode::kGrey ? FT_PIXEL_MODE_GRAY : FT_PIXEL_MODE_MONO;
    target.num_grays = 256;
    FT_Outline_Translate(&outline, -originX, -originY);
    if (FT_Outline_Get_Bitmap(library, &outline, &target) != 0) return answer;
    made->rendered = true;
    if (mode == GlyphMode::kGrey) {
        // Coverage to the nearest of the five levels.
        static const unsigned char kLevels[5] = {0, 32, 64, 128, 255};
        unsigned char* p = made->bits.get();
        for (size_t i = 0; i < bytes; ++i)
            p[i] = kLevels[(p[i] * 4 + 127) / 255];
    }
    return answer;
}

// The glyph from the cache, made and kept there on a miss. The cache lock is
// never held while the glyph is made.
GlyphRef GlyphFor(TrueTypeInstance* inst, FT_UInt index, GlyphMode mode) {
    if (GlyphRef kept = FindCachedGlyph(inst->strike, index, mode)) return kept;
    return KeepCachedGlyph(inst->strike, index, mode, MakeGlyph(inst, index, mode));
}

// ---- Operations

int GlyphWidth(LogFont*, DevFont* devfont, const unsigned char* mchar, int) {
    TrueTypeInstance* inst = Instance(devfont);
    if (!inst->face_info->charmap) return WidthOf(inst, 0);
    const FT_UInt index = GlyphIndex(inst, devfont, mchar);
    return index < 256 ? WidthOf(inst, index) : inst->ave_width;
}

int AverageWidth(LogFont*, DevFont* devfont) {
    return Instance(devfont)->ave_width;
}
int MaxWidth(LogFont*, DevFont* devfont) {
    return Instance(devfont)->max_width;
}
int FontHeight(LogFont*, DevFont* devfont) {
    return Instance(devfont)->height;
}
int FitSize(LogFont*, DevFont*, int size) {
    return size;
}
int FontAscent(LogFont*, DevFont* devfont) {
    return Instance(devfont)->ascent;
}
int FontDescent(LogFont*, DevFont* devfont) {
    return -Instance(devfont)->descent;
}

void BeginText(LogFont*, DevFont* devfont) {
    Instance(devfont)->prev_glyph = -1;
}

int GlyphBox(LogFont* font, DevFont* devfont, const unsigned char* mchar, int, int* x, int* y,
             int* width, int* height) {
    TrueTypeInstance* inst = Instance(devfont);
    const FT_UInt index = GlyphIndex(inst, devfont, mchar);
    inst->cur_glyph = static_cast<uint16_t>(index);
    inst->glyph = GlyphFor(inst, index, ModeOf(font));
    const CachedGlyph* g = inst->glyph.get();
    if (!g || !g->loaded) return 0;

    if (Kerning(font, inst)) {
        const FT_Pos k = KerningValue(inst);
        if (inst->rotation != 0) {
            FT_Vector v{k, 0};
            FT_Vector_Transform(&v, &inst->matrix);
            *x += static_cast<int>(v.x / 64);
            *y -= static_cast<int>(v.y / 64);
        } else {
            *x += static_cast<int>(k / 64);
        }
    }
    *width = g->width;
    *height = g->height;
    *x += g->left;
    *y -= g->top;
    return g->width;
}

void GlyphAdvance(LogFont* font, DevFont* devfont, const unsigned char*, int, int* x, int* y) {
    TrueTypeInstance* inst = Instance(devfont);
    const FT_Pos advance = inst->glyph ? inst->glyph->advance : 0;
    if (inst->rotation != 0) {
        *x += static_cast<int>(FT_MulFix(advance, inst->matrix.xx) / 64);
        *y -= static_cast<int>(FT_MulFix(advance, inst->matrix.yx) / 64);
    } else {
        *x += static_cast<int>(advance / 64);
        if (Kerning(font, inst)) *x += static_cast<int>(KerningValue(inst) / 64);
    }
    inst->prev_glyph = inst->cur_glyph;
}

// The bits of the glyph last boxed in the mode asked for (a grey font asked
// for its 1-bit glyph gets the other mode's entry of the same glyph).
const unsigned char* BitsOf(DevFont* devfont, GlyphMode mode, int* pitch) {
    TrueTypeInstance* inst = Instance(devfont);
    if (!inst->glyph || inst->glyph->mode != mode) {
        GlyphRef other = GlyphFor(inst, inst->cur_glyph, mode);
        if (!other) return nullptr;
        inst->glyph = std::move(other);
    }
    const CachedGlyph& g = *inst->glyph;
    if (!g.rendered) return nullptr;
    if (pitch) *pitch = g.pitch;
    return g.bits.get();
}

const unsigned char* MonoGlyph(LogFont*, DevFont* devfont, const unsigned char*, int,
                               unsigned short* scale) {
    if (scale) *scale = 1;
    return BitsOf(devfont, GlyphMode::kMono, nullptr);
}

const unsigned char* GreyGlyph(LogFont*, DevFont* devfont, const unsigned char*, int, int* pitch,
                               unsigned short* scale) {
    if (scale) *scale = 1;
    return BitsOf(devfont, GlyphMode::kGrey, pitch);
}

void FreeInstance(DevFont* devfont) {
    TrueTypeInstance* inst = Instance(devfont);
    inst->glyph.reset();
    ReleaseGlyphStrike(inst->strike);
    if (inst->size) {
        std::lock_guard lock(TrueTypeGlyphLock());
        FT_Done_Size(inst->size);
    }
    delete inst;
    delete devfont;
}

// Sets up the instance's size object and its metrics and width table.
bool SetUpInstance(LogFont* font, TrueTypeInstance* inst) {
    FT_Face face = inst->face_info->face;
    std::lock_guard lock(TrueTypeGlyphLock());
    if (FT_New_Size(face, &inst->size) != 0) {
        inst->size = nullptr;
        return false;
    }
    const auto pixels = static_cast<FT_UInt>(font->size);
    if (FT_Activate_Size(inst->size) != 0 || FT_Set_Pixel_Sizes(face, pixels, pixels) != 0)
        return false;
    inst->pixels = font->size;
    const FT_Size_Metrics& m = inst->size->metrics;
    inst->x_scale = m.x_scale;
    const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    if (!hhea) return false;
    // 16.16 scales on font units give 26.6; the division truncates, the shift floors.
    auto toPixels = [](FT_Long units, FT_Fixed scale) {
        return static_cast<int>((static_cast<int64_t>(units) * scale / 65536) >> 6);
    };
    inst->max_width = toPixels(hhea->xMax_Extent, m.x_scale);
    inst->ascent = toPixels(hhea->Ascender, m.y_scale) + 1;
    inst->descent = toPixels(hhea->Descender, m.y_scale) + 1;
    inst->height = inst->ascent - inst->descent;

    for (auto& width : inst->widths)
        width.store(kWidthUnmeasured, std::memory_order_relaxed);
    if (face->num_glyphs > 255) {
        inst->ave_width = GlyphBoxWidth(inst, 256);
        return true;
    }
    // A face this small averages all its glyphs, so they are measured now.
    long sum = 0;
    for (int g = 0; g < face->num_glyphs; ++g) {
        const auto width = static_cast<uint16_t>(GlyphBoxWidth(inst, static_cast<FT_UInt>(g)));
        inst->widths[g].store(width, std::memory_order_relaxed);
        sum += width;
    }
    inst->ave_width = face->num_glyphs > 0 ? static_cast<int>(sum / face->num_glyphs) : 0;
    return true;
}

DevFont* MakeInstance(LogFont* font, DevFont* devfont, BOOL) {
    TrueTypeFaceInfo* face = FaceOf(devfont);
    auto* copy = new (std::nothrow) DevFont(*devfont);
    auto* inst = new (std::nothrow) TrueTypeInstance;
    if (!copy || !inst || !face || !face->face) {
        delete copy;
        delete inst;
        return nullptr;
    }
    inst->face_info = face;
    inst->rotation = font->rotation;
    const float a = static_cast<float>(font->rotation) * 3.14159265f / 1800.0f;
    inst->matrix.xx = inst->matrix.yy = static_cast<FT_Fixed>(std::cos(a) * 65536.0f);
    inst->matrix.yx = static_cast<FT_Fixed>(std::sin(a) * 65536.0f);
    inst->matrix.xy = -inst->matrix.yx;
    copy->data = static_cast<TrueTypeData*>(inst);
    copy->sbc_next = copy->mbc_next = nullptr;
    if (!SetUpInstance(font, inst)) {
        FreeInstance(copy);
        return nullptr;
    }
    // Taken outside SetUpInstance: the cache lock never nests in the glyph
    // lock. A font named with the no-cache letter makes its glyphs anew.
    if (!(font->style & FS_OTHER_NOCACHE))
        inst->strike = AcquireGlyphStrike(face->face, inst->pixels, inst->rotation);
    return copy;
}

} // namespace

const DevFontOperations kTrueTypeOps = {
    GlyphWidth, AverageWidth, MaxWidth,  FontHeight, FitSize,      FontAscent,   FontDescent,
    MonoGlyph,  GreyGlyph,    BeginText, GlyphBox,   GlyphAdvance, MakeInstance, FreeInstance,
};
