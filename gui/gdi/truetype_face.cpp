// TrueType registry: the faces of the configured font files, opened through
// FreeType at start-up, and the engine's lifetime.
#include <ft2build.h>
#include FT_DRIVER_H
#include FT_MODULE_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "gui/gdi/devfont.h"
#include "base/startup_fault.h"
#include "gui/gdi/font_name.h"
#include "gui/gdi/fonts.h"
#include "gui/gdi/truetype_font.h"
#include "base/config.h"

namespace {

constexpr char kSection[] = "truetypefonts";
constexpr int kPathSize = 1024;

FT_Library g_library = nullptr;
std::mutex g_glyphLock;

// The fonts of the load: face infos and device fonts by configuration index,
// and the copies registered for further charsets.
TrueTypeFaceInfo* g_faces = nullptr;
DevFont* g_devfonts = nullptr;
int g_count = 0;
std::vector<DevFont*> g_copies;

// Table 0 of the face's "kern" table (see ParseKerningTable).
void LoadKerning(FT_Face face, TrueTypeFaceInfo* info) {
    info->kerning_usable = 0;
    FT_ULong length = 0;
    if (FT_Load_Sfnt_Table(face, TTAG_kern, 0, nullptr, &length) != 0 || length < 4) return;
    std::vector<FT_Byte> table(length);
    if (FT_Load_Sfnt_Table(face, TTAG_kern, 0, table.data(), &length) != 0) return;
    info->kerning_usable = ParseKerningTable(table.data(), length, &info->kerning) ? 1 : 0;
}

void FreeLoaded() {
    for (DevFont* copy : g_copies)
        delete copy;
    g_copies.clear();
    for (int i = 0; g_faces && i < g_count; ++i)
        CloseTrueTypeFace(&g_faces[i]);
    delete[] g_faces;
    delete[] g_devfonts;
    g_faces = nullptr;
    g_devfonts = nullptr;
    g_count = 0;
}

void EndEngine() {
    if (g_library) FT_Done_FreeType(g_library);
    g_library = nullptr;
}

// Reads and opens font i; false on any failure. A font that is not wanted
// stays empty.
bool LoadOne(int i) {
    char key[32];
    char name[LEN_DEVFONT_NAME + 1];
    char charset[LEN_FONT_NAME + 1];
    char family[LEN_FONT_NAME + 1];
    snprintf(key, sizeof key, "name%d", i);
    if (GetOvEtcValue(kSection, key, name, sizeof name) != ETC_OK) return false;
    const char* dash = strchr(name, '-');
    if (!dash || !dash[1] || ReadFontNameCharset(name, charset) != 0) return false;
    const CharsetOperations* ops = FindCharsetOperations(charset);
    if (!ops) return false;
    CopyFontNameField(dash, family);
    if (!IsTrueTypeFontWanted(family, charset)) return true;
    char path[kPathSize];
    snprintf(key, sizeof key, "fontfile%d", i);
    if (GetOvEtcValue(kSection, key, path, sizeof path) != ETC_OK ||
        !OpenTrueTypeFace(g_library, path, &g_faces[i]))
        return false;
    DevFont& devfont = g_devfonts[i];
    snprintf(devfont.name, sizeof devfont.name, "%s", name);
    devfont.font_ops = &kTrueTypeOps;
    devfont.charset_ops = ops;
    devfont.data = static_cast<TrueTypeData*>(&g_faces[i]);
    g_faces[i].loaded = 1;
    return true;
}

// Registers font i in the list of its charset, then a copy for each further
// charset of its name that is wanted and known.
bool Register(DevFont& devfont) {
    char family[LEN_FONT_NAME + 1];
    char list[kCharsetListSize];
    char charset[LEN_FONT_NAME + 1];
    CopyFontNameField(strchr(devfont.name, '-'), family);
    AddDevFontByCharset(&devfont);
    if (ReadFontNameCharsetList(devfont.name, list) != 0) return true;
    const int count = CountCharsetsInList(list);
    for (int k = 1; k < count; ++k) {
        if (ReadCharsetFromList(list, k, charset) != 0 || !IsTrueTypeFontWanted(family, charset))
            continue;
        const CharsetOperations* ops = FindCharsetOperations(charset);
        if (!ops) continue;
        auto* copy = new (std::nothrow) DevFont(devfont);
        if (!copy) return false;
        copy->charset_ops = ops;
        copy->sbc_next = copy->mbc_next = nullptr;
        g_copies.push_back(copy);
        AddDevFontByCharset(copy);
    }
    return true;
}

} // namespace

FT_Library TrueTypeLibrary() {
    return g_library;
}
std::mutex& TrueTypeGlyphLock() {
    return g_glyphLock;
}

bool OpenTrueTypeFace(FT_Library library, const char* path, TrueTypeFaceInfo* info) {
    if (!library || FT_New_Face(library, path, 0, &info->face) != 0) {
        NoteStartupFault("file", path, "no usable font");
        info->face = nullptr;
        return false;
    }
    FT_Face face = info->face;
    LoadKerning(face, info);
    for (int i = 0; i < face->num_charmaps && !info->charmap; ++i) {
        const FT_CharMap cm = face->charmaps[i];
        if ((cm->platform_id == 3 && cm->encoding_id == 1) ||
            (cm->platform_id == 0 && cm->encoding_id == 0))
            info->charmap = cm;
    }
    if (!info->charmap || FT_Set_Charmap(face, info->charmap) != 0) {
        CloseTrueTypeFace(info);
        return false;
    }
    info->last_width_index =
        static_cast<uint16_t>(face->num_glyphs > 255 ? 255 : face->num_glyphs - 1);
    return true;
}

void CloseTrueTypeFace(TrueTypeFaceInfo* info) {
    if (info->face) {
        DropFaceGlyphs(info->face);
        FT_Done_Face(info->face);
    }
    *info = TrueTypeFaceInfo{};
}

bool IsTrueTypeFontWanted(const char* family, const char* charset) {
    const bool utf8 = strcmp(charset, "UTF-8") == 0;
    if (strcmp(family, "arial") == 0 && (utf8 || strcmp(charset, "ISO8859-1") == 0)) return true;
    if (strcmp(family, "ANGSAB") == 0 && utf8) return IsLanguageSelectable(24);
    if (strcmp(family, "newcentn") == 0 && utf8) return IsLanguageSelectable(26);
    return IsLanguageSelectable(0);
}

int LoadTrueTypeDevFonts() {
    int count = 0;
    if (GetOvEtcIntValue(kSection, "font_number", &count) != ETC_OK) return 0;
    if (count < 1) return 1;
    g_faces = new (std::nothrow) TrueTypeFaceInfo[count]();
    g_devfonts = new (std::nothrow) DevFont[count]();
    g_count = count;
    if (!g_faces || !g_devfonts || FT_Init_FreeType(&g_library) != 0) {
        g_library = nullptr;
        FreeLoaded();
        return 0;
    }
    // The classic bytecode hinter: whole-pixel hinting in both directions.
    FT_UInt interpreter = TT_INTERPRETER_VERSION_35;
    FT_Property_Set(g_library, "truetype", "interpreter-version", &interpreter);

    for (int i = 0; i < count; ++i) {
        if (!LoadOne(i)) {
            FreeLoaded();
            EndEngine();
            return 0;
        }
    }
    for (int i = 0; i < count; ++i) {
        if (g_devfonts[i].font_ops && !Register(g_devfonts[i])) {
            // Out of memory part-way: the lists may already hold these fonts.
            ResetDevFontLists();
            FreeLoaded();
            EndEngine();
            return 0;
        }
    }
    return 1;
}

int LoadWantedTrueTypeDevFonts() {
    for (int i = 0; g_library && i < g_count; ++i) {
        if (g_faces[i].loaded) continue;
        if (!LoadOne(i)) {
            CloseTrueTypeFace(&g_faces[i]);
            g_devfonts[i] = DevFont{};
            return 0;
        }
        // Registered with the lists as they stand: the fonts of start-up stay first.
        if (g_faces[i].loaded && !Register(g_devfonts[i])) return 0;
    }
    return 1;
}

void FreeTrueTypeDevFonts() {
    // The lists hold these fonts; shut-down empties them with the fonts.
    ResetDevFontLists();
    FreeLoaded();
    EndEngine();
}
