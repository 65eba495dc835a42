// The font step of start-up and the fonts' part of shut-down.
#include "gui/gdi/devfont.h"
#include "gui/gdi/fonts.h"

int InitFonts() {
    if (LoadRawBitmapDevFonts() && LoadTrueTypeDevFonts() && LoadSystemFonts()) {
        if (InitLangBoxFont()) return 1;
        DestroySystemFonts();
    }
    // What the failed step left behind is gone already; release the earlier steps.
    TerminateFonts();
    return 0;
}

int LoadWantedLanguageFonts() {
    if (!LoadWantedRawBitmapDevFonts() || !LoadWantedTrueTypeDevFonts()) return 0;
    // The language-box fonts take their single-byte part from system font 0.
    DestroySystemFonts();
    return LoadSystemFonts() && InitLangBoxFont();
}

// Logical fonts go before the device fonts their instances were made from.
void TerminateFonts() {
    FreeLangBoxFonts();
    FreeSystemFontSlots();
    ResetDevFontLists();
    FreeTrueTypeDevFonts();
    FreeRawBitmapDevFonts();
}
