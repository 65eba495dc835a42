// Accelerator tables: key combinations of one window mapped to command
// messages, kept in two block heaps (tables, entries).
#include "gui/kernel/accelerators.h"

#include <mutex>

#include "ov/blockheap.h"
#include "ov/input.h"
#include "ov/keyboard.h"

namespace {

constexpr uint32_t kTableTag = 3;
constexpr int kNotATable = -3;
constexpr int kNoRoom = -7;
constexpr int kDuplicate = -12;
constexpr int kNoMatch = -13;
constexpr int kOtherWindow = -14;
constexpr size_t kTablePool = 64;
constexpr size_t kEntryPool = 512;

struct AccelEntry {
    // Characters are 0 to 255 and key presses are the scancode plus 0x100, so the two cannot
    // collide; callers of AddAccelerators must pass keys in this form.
    int key;
    DWORD mask;
    WPARAM id;
    LPARAM lParam;
    AccelEntry* next;
};

struct AccelTable {
    // Equals kTableTag while the table is alive; TableOf refuses any other value.
    uint32_t tag;
    HWND window;
    AccelEntry* first;
};

BlockDataHeap g_tableHeap;
BlockDataHeap g_entryHeap;
// The heaps exist between InitAccelerators and DestroyAcceleratorHeaps.
std::mutex g_heapsLock;
bool g_heapsReady = false;

// Can be called repeatedly: the flag, read under the lock, lets only the first call make the
// heaps, and a call after DestroyAcceleratorHeaps makes them anew.
void EnsureHeaps() {
    std::lock_guard guard(g_heapsLock);
    if (g_heapsReady) return;
    InitBlockDataHeap(&g_tableHeap, sizeof(AccelTable), kTablePool);
    InitBlockDataHeap(&g_entryHeap, sizeof(AccelEntry), kEntryPool);
    g_heapsReady = true;
}

AccelTable* TableOf(HACCEL handle) {
    auto* table = reinterpret_cast<AccelTable*>(handle);
    return table && table->tag == kTableTag ? table : nullptr;
}

// Each pair of the mask: with both bits the status needs one of them,
// otherwise the pair's bits must be equal.
bool PairMatches(DWORD mask, DWORD status, DWORD pair) {
    // With a pair written as two bits, mask 11 accepts status 01, 10 or 11, mask 01 accepts only
    // 01, and mask 00 accepts only 00.
    if ((mask & pair) == pair) return (status & pair) != 0;
    return (mask & pair) == (status & pair);
}

// Status bits outside the three pairs play no part, so other key states do not prevent a match.
bool Matches(const AccelEntry* e, int key, DWORD status) {
    return e->key == key && PairMatches(e->mask, status, KS_SHIFT) &&
           PairMatches(e->mask, status, KS_ALT) && PairMatches(e->mask, status, KS_CTRL);
}

// Returns the first match in list order. before is written only on a match and is null when that
// entry heads the list, which DeleteAccelerators uses to unlink it.
AccelEntry* FindEntry(AccelTable* table, int key, DWORD status, AccelEntry** before) {
    AccelEntry* previous = nullptr;
    for (AccelEntry* e = table->first; e; previous = e, e = e->next) {
        if (Matches(e, key, status)) {
            if (before) *before = previous;
            return e;
        }
    }
    return nullptr;
}

void FreeEntries(AccelTable* table) {
    for (AccelEntry* e = table->first; e;) {
        // Read before the block is freed, as the entry may not be touched afterwards.
        AccelEntry* next = e->next;
        BlockDataFree(&g_entryHeap, e);
        e = next;
    }
    table->first = nullptr;
}

} // namespace

int InitAccelerators() {
    EnsureHeaps();
    return 1;
}

// Handles made before this call must not be used after it.
void DestroyAcceleratorHeaps() {
    std::lock_guard guard(g_heapsLock);
    if (!g_heapsReady) return;
    DestroyBlockDataHeap(&g_tableHeap);
    DestroyBlockDataHeap(&g_entryHeap);
    g_heapsReady = false;
}

extern "C" HACCEL CreateAcceleratorTable(HWND window) {
    // Makes the heaps if needed, so a table can be created without a prior InitAccelerators.
    EnsureHeaps();
    auto* table = static_cast<AccelTable*>(BlockDataAlloc(&g_tableHeap));
    if (!table) return 0;
    *table = AccelTable{kTableTag, window, nullptr};
    return reinterpret_cast<HACCEL>(table);
}

extern "C" int DestroyAcceleratorTable(HACCEL handle) {
    AccelTable* table = TableOf(handle);
    if (!table) return kNotATable;
    FreeEntries(table);
    // Cleared before the block is given back, so that no leftover tag marks it as a live table.
    table->tag = 0;
    BlockDataFree(&g_tableHeap, table);
    return 0;
}

extern "C" int AddAccelerators(HACCEL handle, int key, DWORD mask, WPARAM id, LPARAM lParam) {
    AccelTable* table = TableOf(handle);
    if (!table) return kNotATable;
    // The new mask is tested as if it were a key state, so an entry that accepts either Shift key
    // blocks a later one for the same key with just one of them.
    if (FindEntry(table, key, mask, nullptr)) return kDuplicate;
    auto* entry = static_cast<AccelEntry*>(BlockDataAlloc(&g_entryHeap));
    if (!entry) return kNoRoom;
    *entry = AccelEntry{key, mask, id, lParam, table->first};
    table->first = entry;
    return 0;
}

extern "C" int DeleteAccelerators(HACCEL handle, int key, DWORD mask) {
    AccelTable* table = TableOf(handle);
    if (!table) return kNotATable;
    AccelEntry* before = nullptr;
    // Uses the same matching as a key press, so the mask need not equal the stored one; only the
    // first match is removed.
    AccelEntry* entry = FindEntry(table, key, mask, &before);
    if (!entry) return kNoMatch;
    (before ? before->next : table->first) = entry->next;
    BlockDataFree(&g_entryHeap, entry);
    return 0;
}

extern "C" HACCEL CopyAcceleratorTable(HACCEL handle) {
    AccelTable* source = TableOf(handle);
    if (!source) return 0;
    const HACCEL copy = CreateAcceleratorTable(source->window);
    if (!copy) return 0;
    for (const AccelEntry* e = source->first; e; e = e->next) {
        if (AddAccelerators(copy, e->key, e->mask, e->id, e->lParam) != 0) {
            // A partly filled copy is destroyed, so the caller gets a complete table or 0.
            DestroyAcceleratorTable(copy);
            return 0;
        }
    }
    return copy;
}

extern "C" int TranslateAccelerator(HACCEL handle, const MessageRecord* msg) {
    AccelTable* table = TableOf(handle);
    if (!table) return kNotATable;
    // Only messages addressed to the table's own window count, not those of its children.
    if (!msg || msg->hwnd != table->window) return kOtherWindow;
    int key;
    switch (msg->message) {
        case WMSG_KEY_DOWN:
        case WMSG_SYS_KEY_DOWN:
            // Scancode 30 becomes 286, while the character code 97 below stays 97.
            key = int(msg->wParam) + 0x100;
            break;
        case WMSG_CHAR:
        case WMSG_SYS_CHAR:
            key = int(msg->wParam & 0xFF);
            break;
        default:
            return kNoMatch;
    }
    // lParam carries the Shift, Alt and Ctrl state that is compared with the entry's mask.
    const AccelEntry* entry = FindEntry(table, key, DWORD(msg->lParam), nullptr);
    if (!entry) return kNoMatch;
    const bool system = msg->message == WMSG_SYS_KEY_DOWN || msg->message == WMSG_SYS_CHAR;
    // The command goes to the window with the entry's id and lParam, and the caller gets the
    // result of SendNotifyMessage.
    return SendNotifyMessage(msg->hwnd, system ? WMSG_SYS_COMMAND : WMSG_COMMAND, entry->id,
                             entry->lParam);
}
