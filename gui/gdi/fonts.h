// Start-up and shut-down of the font subsystem.
#pragma once

#include "ov/font.h"

// Start-up steps, in this order; each returns 1 on success, 0 on failure.
int LoadRawBitmapDevFonts();
int LoadTrueTypeDevFonts();
int LoadSystemFonts();
// Creates the language-box font of every selectable language that has none.
int InitLangBoxFont();

// The whole font step of start-up: the four steps above; on a failure what the
// step loaded is released again. 1 on success, 0 on failure.
int InitFonts();
// Releases every font: system and language-box fonts, the device fonts of both
// kinds with the TrueType engine, and the registry lists.
void TerminateFonts();

// A language switch: the configured device fonts that the selectable
// languages want now and that start-up skipped are loaded and registered;
// those already loaded stay (logical fonts may use them). 1 on success, 0 on
// failure (what loaded before the failing font stays).
int LoadWantedRawBitmapDevFonts();
int LoadWantedTrueTypeDevFonts();
// The language switch's font step: both of them, the system fonts again for
// the language of the display settings, then the language-box fonts of newly
// selectable languages. 1 on success, 0 on failure.
int LoadWantedLanguageFonts();

void DestroySystemFonts();
void FreeSystemFontSlots();
void FreeLangBoxFonts();
void FreeRawBitmapDevFonts();
// Each empties the registry lists as well; logical fonts must be gone first.
// Closes the TrueType faces, ends the engine and frees the render buffer.
void FreeTrueTypeDevFonts();

// Which configured fonts are loaded for the selectable languages.
bool IsRawBitmapFontWanted(const char* charset);
bool IsTrueTypeFontWanted(const char* family, const char* charset);
bool IsSystemFontWanted(const char* family, const char* charset);
// Integer magnification of a bitmap font of the given height for a wanted size.
int PickBitmapFontScale(int height, int wanted);
