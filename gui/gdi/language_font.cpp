// Language choice indexes and ids, and the language-box fonts that show each
// selectable language's own name.
#include <cstdio>
#include <cstring>

#include "gui/gdi/devfont.h"
#include "gui/gdi/font_name.h"
#include "gui/gdi/fonts.h"
#include "gui/gdi/logfont.h"
#include "base/config.h"

namespace {

// Language id of each choice index 0..30.
constexpr int kLanguageIds[NR_LANGUAGE_INDEXES] = {
    1,  2, 20, 21, 25, 32, 33, 34, 39, 59, 41, 42, 52, 53, 54, 50,
    28, 4, 16, 46, 38, 51, 5,  3,  10, 45, 8,  22, 40, 29, 31,
};

constexpr int kNameSize = 80;

// In kLanguageIds these ids sit at indexes 1, 17, 22 and 23, the same four that
// GetLangBoxFontNames gives the "fixed" family.
bool IsCjkLanguageId(int id) {
    return id >= 2 && id <= 5;
}

} // namespace

extern "C" {

// A null entry means no font has been made for that index; InitLangBoxFont relies on this to fill
// only the gaps.
LogFont* langbox_font[NR_LANGUAGE_INDEXES];

// An index out of range falls back to id 1, the entry at index 0.
int LanguageIndexToId(int index) {
    if (index < 0 || index >= NR_LANGUAGE_INDEXES) return 1;
    return kLanguageIds[index];
}

// An unknown id gives index 0, so converting it back yields 1 and not the id passed in.
int LanguageIdToIndex(int id) {
    for (int i = 0; i < NR_LANGUAGE_INDEXES; ++i)
        if (kLanguageIds[i] == id) return i;
    return 0;
}

// Both buffers need room for LEN_FONT_NAME + 1 bytes. A null charset is skipped, while a null
// family stops the call before either is written.
void GetLangBoxFontNames(int index, char* family, char* charset) {
    if (!family) return;
    const char* f = "arial";
    const char* c = "UTF-8";
    switch (index) {
        case 1:
            f = "fixed", c = "GB2312-0";
            break;
        case 17:
            f = "fixed", c = "JISX0208-1";
            break;
        case 22:
            f = "fixed", c = "EUC-KR";
            break;
        case 23:
            f = "fixed", c = "BIG5";
            break;
        case 24:
            f = "ANGSAB";
            break;
        case 26:
            f = "newcentn";
            break;
        default:
            break;
    }
    snprintf(family, LEN_FONT_NAME + 1, "%s", f);
    if (charset) snprintf(charset, LEN_FONT_NAME + 1, "%s", c);
}

} // extern "C"

int InitLangBoxFont() {
    char name[kNameSize];
    if (GetOvEtcValue("systemfont", "font0", name, sizeof name) != ETC_OK) {
        fputs("InitLangBoxFont:GetOvEtcValue failed\n", stderr);
        return 0;
    }
    // Every language font takes its height from the configured system font, so the names in the
    // box share one size.
    const int height = fontGetHeightFromName(name);
    if (height == -1) {
        fputs("InitLangBoxFont:fontGetHeightFromName failed\n", stderr);
        return 0;
    }
    for (int i = 0; i < NR_LANGUAGE_INDEXES; ++i) {
        // A language switch runs this again for a language offered since.
        if (!IsLanguageSelectable(i) || langbox_font[i]) continue;
        // Only two fonts are used here, chosen by id: index 17 has id 4 and so gets the GB2312-0
        // font.
        LogFont* font =
            IsCjkLanguageId(LanguageIndexToId(i))
                ? CreateLogFontCore("rbf", "fixed", "GB2312-0", ParseFontStyle("brncnn"), height, 0)
                : CreateLogFontCore("ttf", "arial", "UTF-8", ParseFontStyle("rrncnn"), height, 0);
        if (!font) {
            printf("CreateLogFont %d Failed!\n", i);
            fflush(stdout);
            fputs("GDI: Error in creating system logical fonts!\n", stderr);
            // One failure drops all the fonts, including those from earlier runs, so pointers
            // taken from the array before are no longer valid.
            FreeLangBoxFonts();
            return 0;
        }
        langbox_font[i] = font;
    }
    return 1;
}

void FreeLangBoxFonts() {
    for (LogFont*& font : langbox_font) {
        DestroyLogFont(font);
        // The loop variable is a reference, so the null reaches the array and a later
        // InitLangBoxFont builds the font again.
        font = nullptr;
    }
}
