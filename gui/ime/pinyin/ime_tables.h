// The input-method tables of the toolkit: the table list of the configuration,
// the loaded tables (slot 0 the built-in internal-code table) and the lookup
// of the current table, driven by the soft keyboard through an ImeMethod.
#pragma once

#include "gui/ime/pinyin/code_table.h"

constexpr int kImeMaxTables = 5;
constexpr int kImeTableSlots = 10;
constexpr int kImeNameSize = 256;
constexpr int kImePathSize = 1024;

// What the soft keyboard drives an input method through.
struct ImeMethod {
    int32_t id;
    char name[36];
    // Write the candidates of the typed letters (translate) or the follow-up
    // candidates of a chosen text (continue) from number start on into out as
    // texts each followed by one space; out holds size + 1 bytes. The number
    // of the first candidate that did not fit, or -1.
    int (*translate)(const char* typed, char* out, int size, int start);
    int (*continue_after)(const char* chosen, char* out, int size, int start);
    int (*initialise)(void);
    // The soft keyboard's caps state: 3 lower case, 1 upper case.
    int32_t caps;
};
extern ImeMethod g_pinyinMethod;

int InitImeTableList();
int LoadImeTables(void);
void FreeImeTable(int slot);
void FreeImeTables(void);
int ImeTranslateKeys(const char* typed, char* out, int size, int start);
int ImeContinueAfterChoice(const char* chosen, char* out, int size, int start);

// Opens one ".tab" file and its ".phr" and ".lx" companions; null when it
// cannot be read or fails the checks.
ime::CodeTable* LoadCodeTable(const char* path);
// The table in the given slot (null when empty) and the current slot.
const ime::CodeTable* ImeTableInSlot(int slot);
int CurrentImeTable();
// Forces the language test of LoadImeTables (tests and benchmarks): -1 asks
// the display settings again.
void SetImePinyinLanguageForTest(int pinyin);
