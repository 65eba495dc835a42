// The table list, loading and releasing the tables, and the lookup entry
// points over the current table.
#include "gui/ime/pinyin/ime_tables.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <cstring>
#include <vector>

#include "base/display_model.h"
#include "ov/etcfile.h"

namespace {

// Reads the list of code tables from the configuration, loads them into slots and passes lookups
// to the shared g_lookup. InitImeTableList has to run before LoadImeTables, which uses its path
// and names, and lookups return -1 until a table is current. Slot 0 holds the built-in g_internal;
// list entry i goes to slot i + 1. g_lookup keeps a plain pointer to the current table, so freeing
// that table detaches it first.
constexpr char kSection[] = "imeinfo";
constexpr int kPinyinLanguageId = 2;

char g_tablePath[kImePathSize];
char g_tableNames[kImeMaxTables][kImeNameSize];
int g_tableCount;
ime::CodeTable* g_slots[kImeTableSlots];
int g_loaded;
int g_current;
ime::CodeTable g_internal;
ime::Lookup g_lookup;
// -1 leaves the choice to the language setting; 0 and above override it.
int g_pinyinOverride = -1;

int ReadValue(const char* key, char* value, int len) {
    if (hOvEtc) return GetValueFromEtc(hOvEtc, kSection, key, value, len);
    return GetValueFromEtcFile(ETCFILEPATH, kSection, key, value, len);
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* bytes) {
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return false;
    bytes->clear();
    uint8_t chunk[1024];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, f)) > 0)
        bytes->insert(bytes->end(), chunk, chunk + n);
    // An empty file succeeds with no bytes; only a failed open or read gives false.
    const bool ok = !ferror(f);
    fclose(f);
    return ok;
}

bool IsPinyin() {
    if (g_pinyinOverride >= 0) return g_pinyinOverride != 0;
    return SettingsLanguageId(DisplaySettings) == kPinyinLanguageId;
}

void UseCurrentTable() {
    // A current slot at or past g_loaded leaves the lookup without a table, and translations then
    // return -1.
    g_lookup.SetTable(g_current >= 0 && g_current < g_loaded ? g_slots[g_current] : nullptr);
}

} // namespace

ImeMethod g_pinyinMethod = {
    100, "pinyin", ImeTranslateKeys, ImeContinueAfterChoice, LoadImeTables, 3,
};

// Takes effect at the next LoadImeTables, which is where IsPinyin is asked.
void SetImePinyinLanguageForTest(int pinyin) {
    g_pinyinOverride = pinyin;
}

int InitImeTableList(void) {
    g_tableCount = 0;
    if (ReadValue("imetabpath", g_tablePath, sizeof g_tablePath) != ETC_OK) {
        printf("IME: Get imetab file path error!\n");
        return 0;
    }
    char number[kImeNameSize];
    if (ReadValue("imenumber", number, sizeof number) != ETC_OK) {
        printf("IME: Get imetab imenumber error!\n");
        return 0;
    }
    g_tableCount = atoi(number);
    // atoi gives 0 for text that is no number, so that too counts as an empty list and succeeds.
    if (g_tableCount <= 0) return 1;
    for (int i = 0;; ++i) {
        if (i >= kImeMaxTables) {
            printf("IME: imenumber error, imenumber > %d!\n", kImeMaxTables);
            // The names read so far stay in the list, though the call reports failure.
            g_tableCount = kImeMaxTables;
            return 0;
        }
        char key[16];
        snprintf(key, sizeof key, "ime%d", i);
        if (ReadValue(key, g_tableNames[i], kImeNameSize) != ETC_OK) {
            printf("IME: Get imetab imeitem error!\n");
            return 0;
        }
        if (i + 1 >= g_tableCount) return 1;
    }
}

// The caller owns the returned table; null means a file could not be read or was refused. Deleting
// a table does not close assoc, so each failure path closes it first.
ime::CodeTable* LoadCodeTable(const char* path) {
    std::vector<uint8_t> tab, phr;
    if (!path || !ReadWholeFile(path, &tab)) return nullptr;
    auto* table = new ime::CodeTable;
    // The phrase count decides whether the companions are needed.
    const bool phrases = tab.size() >= size_t(ime::kHeaderSize) &&
                         int32_t(tab[ime::kOffPhraseCount] | tab[ime::kOffPhraseCount + 1] << 8 |
                                 tab[ime::kOffPhraseCount + 2] << 16 |
                                 uint32_t(tab[ime::kOffPhraseCount + 3]) << 24) > 0;
    if (phrases) {
        const std::string base = path;
        // The suffixes go after the full name: a.tab is joined by a.tab.lx and a.tab.phr, and both
        // must open.
        FILE* assoc = fopen((base + ".lx").c_str(), "rb");
        if (!ReadWholeFile(base + ".phr", &phr) || !assoc) {
            if (assoc) fclose(assoc);
            printf("Load Phrase/Assoc File error!\n");
            delete table;
            return nullptr;
        }
        table->assoc = assoc;
    }
    if (ime::ParseCodeTable(tab.data(), tab.size(), phr.data(), phr.size(), table) !=
        ime::TableError::kOk) {
        if (table->assoc) fclose(table->assoc);
        delete table;
        return nullptr;
    }
    return table;
}

int LoadImeTables(void) {
    // Releases the tables of an earlier load, which would leak once their slots are overwritten.
    FreeImeTables();
    g_current = 1;
    ime::InitInternalCodeTable(&g_internal);
    g_slots[0] = &g_internal;
    g_loaded = 1;
    if (!IsPinyin()) {
        // Slot 1 is current but only slot 0 is filled, so the lookup gets no table here.
        UseCurrentTable();
        return 1;
    }
    int loaded = 0;
    for (int i = 0; i < std::min(g_tableCount, kImeTableSlots) && i < kImeMaxTables; ++i) {
        printf("IME: Loading Input Method %d: %s\n", i, g_tableNames[i]);
        const std::string path = std::string(g_tablePath) + g_tableNames[i] + ".tab";
        ime::CodeTable* t = LoadCodeTable(path.c_str());
        if (!t) {
            // One bad table undoes the whole load: those loaded before it are freed and only the
            // built-in one goes back into its slot.
            g_loaded = 1 + loaded;
            FreeImeTables();
            g_slots[0] = &g_internal;
            g_loaded = 1;
            UseCurrentTable();
            return 0;
        }
        g_slots[1 + i] = t;
        ++loaded;
        g_loaded = 1 + loaded;
    }
    g_loaded = 1 + loaded;
    g_current = 1;
    UseCurrentTable();
    return 1;
}

void FreeImeTable(int slot) {
    if (slot < 0 || slot >= kImeTableSlots || !g_slots[slot]) return;
    ime::CodeTable* t = g_slots[slot];
    g_slots[slot] = nullptr;
    if (slot == g_current) {
        g_current = 0;
        // Detached before the delete below, or g_lookup would be left pointing at freed memory.
        g_lookup.SetTable(nullptr);
    }
    // g_internal is a static object, so its slot is emptied but nothing is deleted.
    if (t->builtIn) return;
    if (t->assoc) fclose(t->assoc);
    delete t;
}

void FreeImeTables(void) {
    for (int i = 0; i < kImeTableSlots; ++i)
        FreeImeTable(i);
    g_loaded = 0;
}

int ImeTranslateKeys(const char* typed, char* out, int size, int start) {
    if (start < 0) return -1;
    return g_lookup.Translate(typed, out, size, start);
}

// Works on the keys and match state that the last ImeTranslateKeys call left in the shared lookup.
int ImeContinueAfterChoice(const char* chosen, char* out, int size, int start) {
    return g_lookup.Continue(chosen, out, size, start);
}

// Null for an empty slot or a number out of range. The table stays owned by its slot, so the
// pointer must not be used after FreeImeTable.
const ime::CodeTable* ImeTableInSlot(int slot) {
    return slot >= 0 && slot < kImeTableSlots ? g_slots[slot] : nullptr;
}

// Can be 1 while only slot 0 is filled; ImeTableInSlot gives null for it then.
int CurrentImeTable() {
    return g_current;
}
