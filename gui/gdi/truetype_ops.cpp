// TrueType device-font operations. Each logical font gets an instance with its
// own FreeType size object; the face's single glyph slot is shared, so every
// glyph load activates the instance's size under the glyph lock and copies the
// outline out before the lock is released.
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

// The buffer every glyph is rendered into; holds the last one, only grows.
unsigned char* g_renderBuffer = nullptr;
size_t g_renderCapacity = 0;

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
    if (!inst->face_info->charmap) return 0;
    return FT_Get_Char_Index(inst->face_info->face, devfont->charset_ops->to_unicode(mchar));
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

// The kerning of (previous, current) glyph from table 0, scaled to the
// instance's size and rounded to whole pixels (26.6).
FT_Pos KerningValue(TrueTypeInstance* inst) {
    if (inst->prev_glyph < 0) return 0;
    const auto& pairs = inst->face_info->kerning.table0;
    const uint32_t key = static_cast<uint32_t>(inst->prev_glyph) << 16 | inst->cur_glyph;
    const auto it =
        std::lower_bound(pairs.begin(), pairs.end(), key, [](const KerningPair& p, uint32_t k) {
            return (uint32_t{p.left} << 16 | p.right) < k;
        });
    if (it == pairs.end() || it->left != inst->prev_glyph || it->right != inst->cur_glyph) return 0;
    const FT_Pos scaled = FT_MulFix(it->value, inst->x_scale);
    return (scaled + 32) & ~static_cast<FT_Pos>(63);
}

bool Kerning(LogFont* font, TrueTypeInstance* inst) {
    return (font->style & FS_OTHER_KERNING) && inst->face_info->kerning_usable;
}

void ClearBox(TrueTypeInstance* inst) {
    inst->outline.n_points = 0;
    inst->outline.n_contours = 0;
    inst->bbox_x = inst->bbox_y = 0;
    inst->bbox_w = inst->bbox_h = 0;
    inst->advance = 0;
}

// Copies the glyph slot's outline into the instance.
void CopyOutline(TrueTypeInstance* inst, const FT_Outline& src) {
    inst->points.assign(src.points, src.points + src.n_points);
    inst->tags.assign(src.tags, src.tags + src.n_points);
    inst->contours.assign(src.contours, src.contours + src.n_contours);
    inst->outline.n_points = src.n_points;
    inst->outline.n_contours = src.n_contours;
    inst->outline.points = inst->points.data();
    inst->outline.tags = inst->tags.data();
    inst->outline.contours = inst->contours.data();
    inst->outline.flags = src.flags & ~FT_OUTLINE_OWNER;
}

// ---- Operations

int GlyphWidth(LogFont*, DevFont* devfont, const unsigned char* mchar, int) {
    TrueTypeInstance* inst = Instance(devfont);
    if (!inst->face_info->charmap) return inst->widths[0];
    const FT_UInt index = GlyphIndex(inst, devfont, mchar);
    return index < 256 ? inst->widths[index] : inst->ave_width;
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
    {
        std::lock_guard lock(TrueTypeGlyphLock());
        if (!LoadGlyph(inst, index)) {
            // Nothing of an earlier glyph may be drawn for this one.
            ClearBox(inst);
            return 0;
        }
        const FT_GlyphSlot slot = inst->face_info->face->glyph;
        inst->advance = slot->advance.x;
        CopyOutline(inst, slot->outline);
    }
    if (inst->rotation != 0) FT_Outline_Transform(&inst->outline, &inst->matrix);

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

    FT_BBox box;
    FT_Outline_Get_CBox(&inst->outline, &box);
    inst->bbox_x = box.xMin & ~static_cast<FT_Pos>(63);
    inst->bbox_y = box.yMin & ~static_cast<FT_Pos>(63);
    inst->bbox_w = BoxWidth(box);
    inst->bbox_h = static_cast<int>(((box.yMax + 63) >> 6) - (box.yMin >> 6));
    *width = inst->bbox_w;
    *height = inst->bbox_h;
    *x += static_cast<int>(box.xMin >> 6);
    *y -= static_cast<int>((box.yMax + 63) >> 6);
    return inst->bbox_w;
}

void GlyphAdvance(LogFont* font, DevFont* devfont, const unsigned char*, int, int* x, int* y) {
    TrueTypeInstance* inst = Instance(devfont);
    if (inst->rotation != 0) {
        *x += static_cast<int>(FT_MulFix(inst->advance, inst->matrix.xx) / 64);
        *y -= static_cast<int>(FT_MulFix(inst->advance, inst->matrix.yx) / 64);
    } else {
        *x += static_cast<int>(inst->advance / 64);
        if (Kerning(font, inst)) *x += static_cast<int>(KerningValue(inst) / 64);
    }
    inst->prev_glyph = inst->cur_glyph;
}

// Renders the glyph last boxed, 1-bit or with the five grey levels 0, 32, 64,
// 128 and 255; rows of pitch bytes, top row first.
const unsigned char* Render(DevFont* devfont, bool grey, int* pitchOut) {
    TrueTypeInstance* inst = Instance(devfont);
    FT_Library library = TrueTypeLibrary();
    if (!library) return nullptr;
    const int pitch = grey ? (inst->bbox_w + 3) & ~3 : (inst->bbox_w + 7) / 8;
    const size_t bytes = static_cast<size_t>(pitch) * inst->bbox_h;
    if (!g_renderBuffer || g_renderCapacity < bytes) {
        const size_t capacity = std::max<size_t>((bytes + 31) & ~size_t{31}, 1);
        auto* grown = static_cast<unsigned char*>(realloc(g_renderBuffer, capacity));
        if (!grown) return nullptr;
        g_renderBuffer = grown;
        g_renderCapacity = capacity;
    }
    memset(g_renderBuffer, 0, bytes);
    if (pitchOut) *pitchOut = pitch;
    if (bytes == 0) return g_renderBuffer;

    FT_Bitmap target;
    FT_Bitmap_Init(&target);
    target.rows = static_cast<unsigned>(inst->bbox_h);
    target.width = static_cast<unsigned>(inst->bbox_w);
    target.pitch = pitch;
    target.buffer = g_renderBuffer;
    target.pixel_mode = grey ? FT_PIXEL_MODE_GRAY : FT_PIXEL_MODE_MONO;
    target.num_grays = 256;
    FT_Error error;
    {
        std::lock_guard lock(TrueTypeGlyphLock());
        FT_Outline_Translate(&inst->outline, -inst->bbox_x, -inst->bbox_y);
        error = FT_Outline_Get_Bitmap(library, &inst->outline, &target);
        FT_Outline_Translate(&inst->outline, inst->bbox_x, inst->bbox_y);
    }
    if (error) return nullptr;
    if (grey) {
        // Coverage to the nearest of the five levels.
        static const unsigned char kLevels[5] = {0, 32, 64, 128, 255};
        for (size_t i = 0; i < bytes; ++i)
            g_renderBuffer[i] = kLevels[(g_renderBuffer[i] * 4 + 127) / 255];
    }
    return g_renderBuffer;
}

const unsigned char* MonoGlyph(LogFont*, DevFont* devfont, const unsigned char*, int,
                               unsigned short* scale) {
    if (scale) *scale = 1;
    return Render(devfont, false, nullptr);
}

const unsigned char* GreyGlyph(LogFont*, DevFont* devfont, const unsigned char*, int, int* pitch,
                               unsigned short* scale) {
    if (scale) *scale = 1;
    return Render(devfont, true, pitch);
}

void FreeInstance(DevFont* devfont) {
    TrueTypeInstance* inst = Instance(devfont);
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

    const int last = inst->face_info->last_width_index;
    long sum = 0;
    for (int g = 0; g <= last; ++g) {
        inst->widths[g] = static_cast<uint16_t>(GlyphBoxWidth(inst, static_cast<FT_UInt>(g)));
        sum += inst->widths[g];
    }
    if (face->num_glyphs <= 255)
        inst->ave_width = face->num_glyphs > 0 ? static_cast<int>(sum / face->num_glyphs) : 0;
    else
        inst->ave_width = GlyphBoxWidth(inst, 256);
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
    return copy;
}

} // namespace

const DevFontOperations kTrueTypeOps = {
    GlyphWidth, AverageWidth, MaxWidth,  FontHeight, FitSize,      FontAscent,   FontDescent,
    MonoGlyph,  GreyGlyph,    BeginText, GlyphBox,   GlyphAdvance, MakeInstance, FreeInstance,
};

void FreeTrueTypeRenderBuffer() {
    free(g_renderBuffer);
    g_renderBuffer = nullptr;
    g_renderCapacity = 0;
}
