// System fonts: built from the configuration sections "systemfont" and
// "extrafontsize" to fit the current UI language, and the metric queries on them.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ov/font.h"
#include "gui/gdi/devfont.h"
#include "gui/gdi/font_name.h"
#include "gui/gdi/fonts.h"
#include "gui/gdi/logfont.h"
#include "base/config.h"
#include "base/display_model.h"

namespace {

constexpr int kNameSize = 80;   // configured names keep at most 79 characters
constexpr int kNumberSize = 51; // extra sizes are read with at most 50 characters
// Also the number of leading slots that never hold an extra font; kMaxExtraFonts is what remains,
// which is 3 for slots 9 to 11.
constexpr int kFirstExtraSlot = 9;
constexpr int kMaxExtraFonts = NR_SYSLOGFONTS - kFirstExtraSlot;

// One configured request: the fields a font was created from.
struct Request {
    char type[LEN_FONT_NAME + 1];
    char family[LEN_FONT_NAME + 1];
    char charset[LEN_FONT_NAME + 1];
};

// Every font LoadSystemFonts created, in creation order (a skipped configured
// font leaves its slot empty), then the extra fonts.
LogFont* g_created[NR_SYSLOGFONTS + kMaxExtraFonts];
// Entries of g_created in use, empty ones included. LoadSystemFonts raises it as it goes, so a
// cleanup halfway covers exactly what exists so far.
int g_createdCount = 0;

// Frees by way of g_created and not the slots, because many slots point to the same font and would
// free it repeatedly. The slots are cleared as well, so none keeps a pointer to a freed font.
void DestroyCreated() {
    for (int i = 0; i < g_createdCount; ++i)
        DestroyLogFont(g_created[i]);
    memset(g_created, 0, sizeof g_created);
    g_createdCount = 0;
    for (LogFont*& slot : g_SysLogFont)
        slot = nullptr;
}

// Returns 0 so that LoadSystemFonts can end with it directly: a failed load leaves no fonts behind
// instead of a partial set.
int ErrorPath() {
    fputs("GDI: Error in creating system logical fonts!\n", stderr);
    DestroyCreated();
    return 0;
}

// The buffer must hold kNameSize bytes. Fonts are numbered from 0, so the first key is "font0".
bool ReadConfiguredName(int i, char* name) {
    char key[32];
    snprintf(key, sizeof key, "font%d", i);
    return GetOvEtcValue("systemfont", key, name, kNameSize) == ETC_OK;
}

// The fields of a configured name; false when any of them is missing.
bool ParseConfiguredName(const char* name, Request* request, char* letters, int* height) {
    // Evaluation stops at the first field that fails, leaving the later outputs unset; the caller
    // may use them only after true. A height of -1 marks a missing one.
    return ReadFontNameType(name, request->type) == 0 &&
           ReadFontNameFamily(name, request->family) == 0 &&
           ReadFontNameStyleLetters(name, letters) == 0 &&
           ReadFontNameCharset(name, request->charset) == 0 &&
           (*height = fontGetHeightFromName(name)) != -1;
}

// The type stays as configured; only family and charset are replaced.
void SetRequest(Request* request, const char* family, const char* charset) {
    snprintf(request->family, sizeof request->family, "%s", family);
    snprintf(request->charset, sizeof request->charset, "%s", charset);
}

// A charset without operations counts as multi-byte, so an unknown one is also refused for system
// font 0.
bool IsMultiByteName(const char* charset) {
    const CharsetOperations* ops = MatchCharsetOperations(charset);
    return !ops || IsMultiByteCharset(ops);
}

// Reads "extra_font%d" as a number in the base its prefix gives.
bool ReadExtraSize(int j, int* size) {
    char key[32];
    char text[kNumberSize];
    snprintf(key, sizeof key, "extra_font%d", j);
    if (GetOvEtcValue("extrafontsize", key, text, sizeof text) != ETC_OK) return false;
    // strtol sets errno on overflow but does not clear it, so an older ERANGE would otherwise
    // reject a good number.
    errno = 0;
    char* end = nullptr;
    // Base 0 reads "24" as 24, "0x18" also as 24 and "030" as octal, again 24.
    const long value = strtol(text, &end, 0);
    // The comparison with the int limits matters where long is wider than int; end == text means
    // that no digits were found.
    if (errno == ERANGE || end == text || value < INT_MIN || value > INT_MAX) return false;
    *size = static_cast<int>(value);
    return true;
}

// Null for a slot out of range, an empty slot or a font without a single-byte part; the width
// queries turn that into 0.
DevFont* SingleByteDevFontOf(int slot) {
    if (slot < 0 || slot >= NR_SYSLOGFONTS || !g_SysLogFont[slot]) return nullptr;
    return g_SysLogFont[slot]->sbc_devfont;
}

} // namespace

// Only the named family and charset pairs are decided here; any other pair, such as "ANGSAB" in a
// charset other than UTF-8, is judged by its charset alone.
bool IsSystemFontWanted(const char* family, const char* charset) {
    const bool utf8 = strcmp(charset, "UTF-8") == 0;
    if (strcmp(family, "arial") == 0 && (utf8 || strcmp(charset, "ISO8859-1") == 0)) return true;
    if (strcmp(family, "ANGSAB") == 0 && utf8) return IsLanguageSelectable(24);
    if (strcmp(family, "newcentn") == 0 && utf8) return IsLanguageSelectable(26);
    return IsRawBitmapFontWanted(charset);
}

// Returns 1 when the slots are filled and 0 on failure. Configured fonts are created in order
// until one matches the family and charset of the current language; that font fills all slots,
// then extra sizes replace those from slot 9 on.
int LoadSystemFonts() {
    const int language = LanguageIdToIndex(SettingsLanguageId(DisplaySettings));
    char langFamily[LEN_FONT_NAME + 1];
    char langCharset[LEN_FONT_NAME + 1];
    GetLangBoxFontNames(language, langFamily, langCharset);

    int count = 0;
    int extra = 0;
    if (GetOvEtcIntValue("systemfont", "font_number", &count) != ETC_OK) return 0;
    // Extra fonts are optional: a missing or negative number means none, while a missing
    // font_number ends the load.
    if (GetOvEtcIntValue("extrafontsize", "extra_number", &extra) != ETC_OK || extra < 0) extra = 0;
    if (count < 1) return 0;
    if (count + extra > NR_SYSLOGFONTS) {
        count = NR_SYSLOGFONTS - 1;
        extra = 0;
    }
    // Only slots 9..11 take extra fonts.
    if (extra > kMaxExtraFonts) extra = kMaxExtraFonts;

    // Up to here a failure leaves the previous fonts in place; from here on they are gone, and
    // failures go through ErrorPath.
    DestroyCreated();
    // Kept beyond the loop because the extra fonts are created from the request of the chosen
    // font.
    Request requests[NR_SYSLOGFONTS] = {};
    int chosen = -1;
    for (int i = 0; i < count && chosen < 0; ++i) {
        char name[kNameSize];
        char letters[7];
        int height = 0;
        // Raised before anything can fail or be skipped, so the index in g_created stays equal to
        // the configured font number.
        g_createdCount = i + 1;
        if (!ReadConfiguredName(i, name)) return ErrorPath();
        Request& request = requests[i];
        if (!ParseConfiguredName(name, &request, letters, &height)) {
            fprintf(stderr, "GDI: Invalid system logical font name: %s.\n", name);
            return ErrorPath();
        }
        if (!IsSystemFontWanted(request.family, request.charset)) continue;
        if (i == 0) {
            // System font 0 serves every other font's single-byte part.
            const int id = LanguageIndexToId(language);
            if (id >= 2 && id <= 5)
                SetRequest(&request, "arial", "ISO8859-1");
            else {
                // Font 0 then carries the language's own family and charset, so if that charset is
                // single-byte the match below succeeds at once and no further configured font is
                // created.
                SetRequest(&request, langFamily, langCharset);
                if (IsMultiByteName(request.charset)) SetRequest(&request, "arial", "ISO8859-1");
            }
            if (IsMultiByteName(request.charset)) {
                fprintf(stderr,
                        "GDI: First system font should be a single-byte charset. font_name: %s\n",
                        name);
                return ErrorPath();
            }
        }
        LogFont* font =
            CreateLogFont(request.type, request.family, request.charset, letters[0], letters[1],
                          letters[2], letters[3], letters[4], letters[5], height, 0);
        if (!font) {
            fputs("GDI: Error when creating system logical font.\n", stderr);
            return ErrorPath();
        }
        g_created[i] = font;
        // Set before the next font is created, since later fonts take their single-byte part from
        // this one.
        if (i == 0) g_SysLogFont[SYSFONT_DEFAULT] = font;
        // Compares the request after any replacement above, not the configured name.
        if (strcmp(request.family, langFamily) == 0 && strcmp(request.charset, langCharset) == 0)
            chosen = i;
    }
    if (chosen < 0) {
        fputs("Find font id failed,set font0 default!\n", stderr);
        chosen = 0;
    }
    // Without system font 0 nothing can be drawn.
    if (!g_created[chosen]) return ErrorPath();
    // The slots share one font and do not own it. Font 0 may drop out of the slots here, but
    // g_created still holds it for the fonts that depend on it.
    for (LogFont*& slot : g_SysLogFont)
        slot = g_created[chosen];

    if (extra == 0) {
        printf("Can't find extra seciton,use default extra logical font!\n");
        fflush(stdout);
        return 1;
    }
    char name[kNameSize];
    char letters[7];
    // The loop's name buffer is gone, so the name is read again, for its style letters only; type,
    // family and charset come from the stored request, which may differ from the name.
    if (!ReadConfiguredName(chosen, name) || ReadFontNameStyleLetters(name, letters) != 0)
        return ErrorPath();
    // Extra fonts follow the configured ones: with a match at font 2 the count is 3, so the first
    // extra font goes to g_created[3] and to slot 9.
    const int base = g_createdCount;
    for (int j = 0; j < extra; ++j) {
        int size = 0;
        if (!ReadExtraSize(j, &size)) return ErrorPath();
        const Request& request = requests[chosen];
        LogFont* font = CreateLogFontCore(request.type, request.family, request.charset,
                                          ParseFontStyle(letters), size, 0);
        if (!font) {
            fputs("GDI: Error when creating system extra logical font.\n", stderr);
            return ErrorPath();
        }
        g_created[base + j] = font;
        // Raised only after the font is stored, so a failure at the next size destroys the extra
        // fonts made before it.
        g_createdCount = base + j + 1;
        g_SysLogFont[kFirstExtraSlot + j] = font;
    }
    return 1;
}

void DestroySystemFonts() {
    DestroyCreated();
}

// Every font in the slots is one that LoadSystemFonts created, so destroying
// its table frees the slots' fonts once each, and with them the configured
// fonts that no slot kept; a slot font from anywhere else is freed once too.
void FreeSystemFontSlots() {
    // At most one entry per slot, so NR_SYSLOGFONTS entries are enough.
    LogFont* foreign[NR_SYSLOGFONTS] = {};
    int foreignCount = 0;
    // Must run before DestroyCreated, which clears the slots. Empty slots count as known, and the
    // search through foreign keeps a font shared by several slots from being freed twice.
    for (LogFont* slot : g_SysLogFont) {
        bool known = !slot;
        for (int i = 0; i < g_createdCount && !known; ++i)
            known = g_created[i] == slot;
        for (int i = 0; i < foreignCount && !known; ++i)
            known = foreign[i] == slot;
        if (!known) foreign[foreignCount++] = slot;
    }
    DestroyCreated();
    for (int i = 0; i < foreignCount; ++i)
        DestroyLogFont(foreign[i]);
}

extern "C" {

LogFont* g_SysLogFont[NR_SYSLOGFONTS];

// The single-byte charset comes from slot 0, the multi-byte one from the window font; null when
// that font or its part is missing.
const char* GetSysCharset(BOOL multi_byte) {
    if (!multi_byte) {
        const DevFont* devfont = SingleByteDevFontOf(0);
        return devfont ? devfont->charset_ops->name : nullptr;
    }
    const DevFont* devfont =
        g_SysLogFont[SYSFONT_WINDOW] ? g_SysLogFont[SYSFONT_WINDOW]->mbc_devfont : nullptr;
    return devfont ? devfont->charset_ops->name : nullptr;
}

int GetSysCharWidth(void) {
    DevFont* devfont = SingleByteDevFontOf(0);
    return devfont ? devfont->font_ops->average_width(g_SysLogFont[SYSFONT_DEFAULT], devfont) : 0;
}

int GetSysCCharWidth(void) {
    DevFont* devfont =
        g_SysLogFont[SYSFONT_WINDOW] ? g_SysLogFont[SYSFONT_WINDOW]->mbc_devfont : nullptr;
    // Without a multi-byte part a wide character counts as two single-byte ones: 8 pixels give 16.
    if (!devfont) return 2 * GetSysCharWidth();
    return devfont->font_ops->average_width(g_SysLogFont[SYSFONT_WINDOW], devfont);
}

int GetSysCharHeight(void) {
    return g_SysLogFont[SYSFONT_DEFAULT] ? g_SysLogFont[SYSFONT_DEFAULT]->size : 0;
}

int GetSysFontMaxWidth(int slot) {
    DevFont* devfont = SingleByteDevFontOf(slot);
    return devfont ? devfont->font_ops->max_width(g_SysLogFont[slot], devfont) : 0;
}

int GetSysFontAveWidth(int slot) {
    DevFont* devfont = SingleByteDevFontOf(slot);
    return devfont ? devfont->font_ops->average_width(g_SysLogFont[slot], devfont) : 0;
}

// Needs no single-byte part, unlike the width queries, since the size is stored in the font
// itself.
int GetSysFontHeight(int slot) {
    if (slot < 0 || slot >= NR_SYSLOGFONTS || !g_SysLogFont[slot]) return 0;
    return g_SysLogFont[slot]->size;
}

} // extern "C"
