// The window-resource tables inside the kernel: start-up and shut-down, the
// language step, and what the tests and the caption tables plug in.
#pragma once

#include <cstddef>

#include "ov/resource.h"

// Start-up reader (InitGUI step 16); 1, or 0 with nothing left allocated.
int LoadWindowResources();
// Frees every table; the look-ups then find nothing.
void FreeWindowResources();
// Attaches the captions of SystemInfo's language; 1, or 0 on failure.
int ReloadLanguageResources();
// Reads the two language-box names (InitGUI step 26); 1.
int LoadLanguageBoxNames();
// Set by LoadWindowResources once the language tables exist.
int AreLanguageTablesLoaded();
// SystemInfo's language id (InitGUI copies the configured one in).
void SetSystemInfoLanguage(int id);
// Number of records of the main control table (0 while none is loaded).
int ControlResourceCount();

// The built-in caption tables: texts[language][record], `count` records each,
// for languages 0 and 1, and the window sections of the layout they were made
// from, in its order. Generated from the layout sources at build time.
struct BuiltinCaptionTables {
    const char* const* texts[BUILTIN_LANGUAGE_COUNT];
    size_t count;
    const char* const* windows = nullptr;
    size_t windowCount = 0;
};
const BuiltinCaptionTables& GeneratedCaptionTables();
// Replaces the tables the language step uses (tests); null restores the
// generated ones. The texts must outlive every use.
void SetBuiltinCaptionTables(const BuiltinCaptionTables* tables);
