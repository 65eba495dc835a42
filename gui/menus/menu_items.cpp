// Menu records: the three block heaps, building menus and their rows, and the
// queries. Handles are checked against the set of live records, so a freed or
// foreign handle is refused instead of read.
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_set>

#include "gui/menus/menu_records.h"
#include "gui/menus/menus.h"
#include "ov/blockheap.h"
#include "ov/message.h"
#include "ov/window.h"

namespace menus {
namespace {

constexpr size_t kBarBlocks = 64;
constexpr size_t kItemBlocks = 512;
constexpr size_t kTrackBlocks = 16;
// The part of the state that EnableMenuItem swaps out and returns; the bits above it pass through
// that call unchanged.
constexpr UINT kStateLowBits = 0xF;
constexpr int kMaxMenuDepth = 32; // sub-menus nested deeper are not followed

// Not recursive: LiveKind, Retire, NewItem and FreeItemBlock take it themselves, so none of them
// may be called while it is held.
std::mutex g_lock; // the heaps' lifetime and the live set
bool g_ready = false;
BlockDataHeap g_barHeap;
BlockDataHeap g_itemHeap;
BlockDataHeap g_trackHeap;
// Bars, headers and rows are kept here alike by address, so one lookup answers for a menu handle
// of each kind. It is null until the heaps exist, hence the g_ready test before each lookup.
std::unordered_set<const void*>* g_live = nullptr;
// Tracking records this code handed to the desktop; it reads no other.
std::unordered_set<const void*>* g_tracks = nullptr;

// The caller holds g_lock. NewItem, AllocTrackRecord and CreateMenu all come through here, so
// InitMenuHeaps need not be called first, and the first allocation after DestroyMenuHeaps sets
// everything up again.
void EnsureHeapsLocked() {
    if (g_ready) return;
    InitBlockDataHeap(&g_barHeap, sizeof(MenuBarRecord), kBarBlocks);
    InitBlockDataHeap(&g_itemHeap, sizeof(MenuItemRecord), kItemBlocks);
    InitBlockDataHeap(&g_trackHeap, sizeof(PopupTrackRecord), kTrackBlocks);
    g_live = new std::unordered_set<const void*>();
    g_tracks = new std::unordered_set<const void*>();
    g_ready = true;
}

MenuItemRecord* NewItem(uint16_t kind) {
    std::lock_guard guard(g_lock);
    EnsureHeapsLocked();
    void* block = BlockDataAlloc(&g_itemHeap);
    if (!block) return nullptr;
    auto* r = new (block) MenuItemRecord{};
    // The type and kind are written before the record joins the live set, under the same lock, so
    // LiveKind cannot find a live record that has no kind yet.
    r->objectType = kObjectMenu;
    r->kind = kind;
    g_live->insert(r);
    return r;
}

// Only a copy made by SetTypeData is freed; a pointer that came from the caller is just dropped.
// Clearing both fields makes a second call on the same record harmless.
void FreeCaption(MenuItemRecord* r) {
    if (r->ownsCaption) std::free(r->typeData);
    r->ownsCaption = false;
    r->typeData = nullptr;
}

// Takes the record out of the live set; false when it was not live (already
// freed, or reached twice through a shared sub-menu).
bool Retire(const void* record) {
    std::lock_guard guard(g_lock);
    // The test and the removal are one step under the lock, so of two calls for the same record
    // only one gets true and goes on to free it.
    return g_ready && g_live->erase(record) == 1;
}

// Expects a record already taken out by Retire. It frees the caption and this one block and does
// not follow children or subMenu, which is how RemoveMenu and StripPopupHead leave those standing.
void FreeItemBlock(MenuItemRecord* r) {
    FreeCaption(r);
    r->objectType = kObjectFreed;
    r->~MenuItemRecord();
    std::lock_guard guard(g_lock);
    if (g_ready) BlockDataFree(&g_itemHeap, r);
}

void FreeMenuTree(HMENU h, int depth);

// A row with its sub-menu and caption.
void FreeRow(MenuItemRecord* r, int depth) {
    // Retiring comes before the descent, so a sub-menu that leads back to this row finds it no
    // longer live and the recursion ends.
    if (!Retire(r)) return;
    if (r->kind == MENU_KIND_POPUP) {
        MenuItemRecord* child = r->children;
        while (child) {
            // The link is read first because FreeRow gives the child's block back to the heap.
            MenuItemRecord* next = child->next;
            FreeRow(child, depth);
            child = next;
        }
    } else if (r->subMenu) {
        FreeMenuTree(r->subMenu, depth + 1);
    }
    FreeItemBlock(r);
}

void FreeMenuTree(HMENU h, int depth) {
    // DestroyMenu and DeleteMenu start at 0 and only a step into a sub-menu adds one, so depths 0
    // to 32 are walked and a call at 33 returns at once.
    if (depth > kMaxMenuDepth) return;
    const int kind = LiveKind(h);
    if (kind == MENU_KIND_BAR) {
        auto* bar = reinterpret_cast<MenuBarRecord*>(h);
        if (!Retire(bar)) return;
        MenuItemRecord* r = bar->first;
        while (r) {
            MenuItemRecord* next = r->next;
            FreeRow(r, depth);
            r = next;
        }
        bar->objectType = kObjectFreed;
        std::lock_guard guard(g_lock);
        if (g_ready) BlockDataFree(&g_barHeap, bar);
        return;
    }
    // A header or a row: it and every row after it.
    MenuItemRecord* r = ItemOf(h);
    // The walk stops at a row that is already retired, before its next link is read. A handle that
    // was not live to begin with ends here too, with nothing freed.
    while (r && LiveKind(HandleOf(r))) {
        MenuItemRecord* next = r->next;
        FreeRow(r, depth);
        r = next;
    }
}

UINT BaseKind(UINT type) {
    // Text has no bit of its own: it is the absence of all of these. Radio and layout bits are
    // masked off, so a captioned row marked as radio still counts as text.
    return type & (MENU_TYPE_BITMAP | MENU_TYPE_SEPARATOR | MENU_TYPE_PICTURE_TEXT |
                   MENU_TYPE_PICTURE_HEADER | MENU_TYPE_EMPTY);
}
bool IsTextType(UINT type) {
    return BaseKind(type) == 0;
}
bool CopiesCaption(UINT type, bool header) {
    // Where this is true the record owns a private copy of the caption; otherwise typeData stays
    // the caller's pointer and must outlive its use in the row.
    return IsTextType(type) || (type & MENU_TYPE_PICTURE_TEXT) ||
           (header && (type & MENU_TYPE_PICTURE_HEADER));
}

// A text row needs its caption, a picture-and-text row its caption and picture.
bool ValidInfo(const MenuItemInfo* info) {
    if (!info) return false;
    if (IsTextType(info->type) && !info->typeData) return false;
    if ((info->type & MENU_TYPE_PICTURE_TEXT) && (!info->typeData || !info->picture)) return false;
    return true;
}

void ApplyPictureDefaults(MenuItemRecord* r) {
    const uint32_t type = r->type.load(std::memory_order_relaxed);
    // Runs after the type data and pictures are set, since it reads both. A bitmap row given only
    // typeData ends with that bitmap as picture and, unless it has its own, as second picture too.
    if ((type & MENU_TYPE_BITMAP) && !r->picture) r->picture = static_cast<Bitmap*>(r->typeData);
    if ((type & (MENU_TYPE_BITMAP | MENU_TYPE_PICTURE_TEXT)) && !r->secondPicture)
        r->secondPicture = r->picture;
}

// Sets the type and type data; false (nothing changed) without memory.
bool SetTypeData(MenuItemRecord* r, UINT type, void* data, bool header) {
    void* copy = data;
    bool owns = false;
    if (CopiesCaption(type, header) && data) {
        // The copy is made before the old caption is released, so a failed copy leaves the row as
        // it was, and data may even point at the row's present caption.
        copy = strdup(static_cast<const char*>(data));
        if (!copy) return false;
        owns = true;
    }
    FreeCaption(r);
    r->type.store(type, std::memory_order_relaxed);
    r->typeData = copy;
    r->ownsCaption = owns;
    return true;
}

// The info must have passed ValidInfo, as it is read without a check. The sub-menu is not taken
// over here; InsertMenuItem sets it.
MenuItemRecord* MakeRow(const MenuItemInfo* info, uint16_t kind) {
    MenuItemRecord* r = NewItem(kind);
    if (!r) return nullptr;
    r->state.store(info->state, std::memory_order_relaxed);
    r->id = info->id;
    r->picture = info->picture;
    r->secondPicture = info->secondPicture;
    r->overlay = info->overlay;
    r->secondOverlay = info->secondOverlay;
    r->extra = info->extra;
    if (!SetTypeData(r, info->type, info->typeData, kind == MENU_KIND_POPUP)) {
        // NewItem already made the record live, so it is retired first; otherwise its address
        // would stay in the set after the block went back.
        Retire(r);
        FreeItemBlock(r);
        return nullptr;
    }
    ApplyPictureDefaults(r);
    return r;
}

// The first-row link of a container: a bar's or a header's row list.
MenuItemRecord** RowListOf(HMENU menu, int kind) {
    if (kind == MENU_KIND_BAR) return &reinterpret_cast<MenuBarRecord*>(menu)->first;
    if (kind == MENU_KIND_POPUP) return &ItemOf(menu)->children;
    // A plain row has no list of its own, so callers deal with MENU_KIND_ITEM before they use the
    // result.
    return nullptr;
}

// The link that holds the row (by position or by the first row with the id).
MenuItemRecord** FindLink(MenuItemRecord** list, int item, bool byPosition) {
    int position = 0;
    // Returning the link instead of the row lets the first row be unlinked or preceded like any
    // other. With rows A, B, C, position 1 gives A's next field; position 3 gives null.
    for (MenuItemRecord** link = list; *link; link = &(*link)->next, ++position)
        if (byPosition ? position == item : (*link)->id == item) return link;
    return nullptr;
}

// The row of any menu: a bar's or a header's rows, or a plain row and those
// after it.
MenuItemRecord* FindRow(HMENU menu, int item, bool byPosition) {
    const int kind = LiveKind(menu);
    if (!kind) return nullptr;
    MenuItemRecord* start = nullptr;
    if (kind == MENU_KIND_ITEM)
        start = ItemOf(menu);
    else
        start = *RowListOf(menu, kind);
    // Positions count from start: 0 is the first child of a header, not the header, and for a
    // plain row it is that row itself. A negative position matches nothing.
    int position = 0;
    for (MenuItemRecord* r = start; r; r = r->next, ++position)
        if (byPosition ? position == item : r->id == item) return r;
    return nullptr;
}

MenuItemRecord* RowsOf(HMENU menu, int kind) {
    return kind == MENU_KIND_ITEM ? ItemOf(menu) : *RowListOf(menu, kind);
}

} // namespace

int LiveKind(HMENU h) {
    if (!h) return 0;
    std::lock_guard guard(g_lock);
    if (!g_ready || !g_live->count(reinterpret_cast<const void*>(h))) return 0;
    // Bars are read through the row type as well, so both record types must keep objectType and
    // kind at the same offsets.
    const auto* r = reinterpret_cast<const MenuItemRecord*>(h);
    return r->objectType == kObjectMenu ? r->kind : 0;
}

PopupTrackRecord* AllocTrackRecord() {
    std::lock_guard guard(g_lock);
    EnsureHeapsLocked();
    void* block = BlockDataAlloc(&g_trackHeap);
    if (!block) return nullptr;
    auto* record = new (block) PopupTrackRecord{};
    g_tracks->insert(record);
    return record;
}

bool IsTrackRecord(const PopupMenuRecord* record) {
    std::lock_guard guard(g_lock);
    // Only the address is compared and nothing is read through it. The set holds addresses of
    // whole tracking records, so head must stay the first member of PopupTrackRecord for the two
    // pointers to match.
    return record && g_ready && g_tracks->count(record) == 1;
}

void FreeTrackRecord(PopupTrackRecord* record) {
    if (!record) return;
    std::lock_guard guard(g_lock);
    // Erasing from the set decides whether the block is returned, so a second call with the same
    // pointer does nothing.
    if (g_ready && g_tracks->erase(record)) BlockDataFree(&g_trackHeap, record);
}

} // namespace menus

using namespace menus;

extern "C" int InitMenuHeaps(void) {
    std::lock_guard guard(g_lock);
    EnsureHeapsLocked();
    return 1;
}

void DestroyMenuHeaps() {
    std::lock_guard guard(g_lock);
    if (!g_ready) return;
    DestroyBlockDataHeap(&g_barHeap);
    DestroyBlockDataHeap(&g_itemHeap);
    DestroyBlockDataHeap(&g_trackHeap);
    delete g_live;
    g_live = nullptr;
    delete g_tracks;
    g_tracks = nullptr;
    // From here LiveKind answers 0 for every old handle, until a new allocation builds the heaps
    // and empty sets again.
    g_ready = false;
}

extern "C" {

HMENU CreateMenu(void) {
    std::lock_guard guard(g_lock);
    EnsureHeapsLocked();
    void* block = BlockDataAlloc(&g_barHeap);
    if (!block) return 0;
    auto* bar = new (block) MenuBarRecord{};
    bar->objectType = kObjectMenu;
    bar->kind = MENU_KIND_BAR;
    g_live->insert(bar);
    return HandleOf(bar);
}

HMENU CreatePopupMenu(const MenuItemInfo* info) {
    if (!ValidInfo(info)) return 0;
    return HandleOf(MakeRow(info, MENU_KIND_POPUP));
}

int InsertMenuItem(HMENU menu, int item, int byPosition, const MenuItemInfo* info) {
    const int kind = LiveKind(menu);
    if (!kind) return MENU_ERR_NOT_MENU;
    if (kind == MENU_KIND_ITEM) return MENU_ERR_NO_ITEM;
    if (!ValidInfo(info)) return MENU_ERR_BAD_INFO;
    // Comes after the argument checks, so a refused call leaves a shown pop-up alone, and before
    // the list changes.
    EndTrackingOf(ItemOf(menu));
    MenuItemRecord* r = MakeRow(info, MENU_KIND_ITEM);
    if (!r) return MENU_ERR_NO_BLOCK;
    // A separator drops the sub-menu it was given; SetMenuItemInfo keeps to the same rule.
    if (!(info->type & MENU_TYPE_SEPARATOR)) r->subMenu = info->subMenu;
    MenuItemRecord** list = RowListOf(menu, kind);
    MenuItemRecord** at = FindLink(list, item, byPosition != 0);
    if (!at) { // beyond the end, or no row has the id: appended
        at = list;
        while (*at)
            at = &(*at)->next;
    }
    // The new row goes in front of the one found: position 1 in A, B puts it between them, while
    // position 7 leaves at on the last null link and the row ends the list.
    r->next = *at;
    *at = r;
    return MENU_OK;
}

int RemoveMenu(HMENU menu, int item, UINT flags) {
    const int kind = LiveKind(menu);
    if (!kind) return MENU_ERR_NOT_MENU;
    if (kind == MENU_KIND_ITEM) return MENU_ERR_NO_ITEM;
    MenuItemRecord** at = FindLink(RowListOf(menu, kind), item, flags & MENU_BY_POSITION);
    if (!at) return MENU_ERR_NO_ITEM;
    EndTrackingOf(ItemOf(menu));
    MenuItemRecord* r = *at;
    *at = r->next;
    r->next = nullptr;
    // The row goes; its sub-menu stays the caller's (nothing else holds the
    // row, so keeping it would only lose it).
    if (Retire(r)) FreeItemBlock(r);
    return MENU_OK;
}

int DeleteMenu(HMENU menu, int item, UINT flags) {
    const int kind = LiveKind(menu);
    if (!kind) return MENU_ERR_NOT_MENU;
    if (kind == MENU_KIND_ITEM) return MENU_ERR_NO_ITEM;
    MenuItemRecord** at = FindLink(RowListOf(menu, kind), item, flags & MENU_BY_POSITION);
    if (!at) return MENU_ERR_NO_ITEM;
    EndTrackingOf(ItemOf(menu));
    MenuItemRecord* r = *at;
    *at = r->next;
    r->next = nullptr;
    // Unlike RemoveMenu, this frees the row's sub-menu tree along with it, so handles into that
    // tree are refused afterwards.
    FreeRow(r, 0);
    // The bar's rows move up: the whole screen is repainted, bars included.
    if (kind == MENU_KIND_BAR) SendNotifyMessage(__ov_hwnd_desktop, WMSG_PAINT, 0, 0);
    return MENU_OK;
}

int DestroyMenu(HMENU menu) {
    if (!menu) return MENU_OK;
    // Null counts as done, but destroying the same menu twice gives this error the second time.
    if (!LiveKind(menu)) return MENU_ERR_NOT_MENU;
    // The desktop thread may be drawing this menu: take it off the screen
    // before a single record goes.
    EndTrackingOf(ItemOf(menu));
    FreeMenuTree(menu, 0);
    return MENU_OK;
}

int IsMenu(HMENU menu) {
    // The result is the kind, not a plain 1, so it also tells a bar, a pop-up header and a row
    // apart.
    return LiveKind(menu);
}

int GetMenuItemCount(HMENU menu) {
    const int kind = LiveKind(menu);
    if (!kind) return MENU_ERR_NOT_MENU;
    int n = 0;
    for (const MenuItemRecord* r = RowsOf(menu, kind); r; r = r->next)
        ++n;
    return n;
}

int GetMenuItemID(HMENU menu, int position) {
    // FindRow would return null for a dead menu as well; testing first keeps that error apart from
    // a position beyond the end.
    if (!LiveKind(menu)) return MENU_ERR_NOT_MENU;
    const MenuItemRecord* r = FindRow(menu, position, true);
    return r ? r->id : MENU_ERR_POSITION;
}

HMENU GetPopupSubMenu(HMENU popup) {
    return LiveKind(popup) == MENU_KIND_POPUP ? HandleOf(ItemOf(popup)->children) : 0;
}

HMENU StripPopupHead(HMENU popup) {
    if (LiveKind(popup) != MENU_KIND_POPUP) return 0;
    EndTrackingOf(ItemOf(popup));
    MenuItemRecord* head = ItemOf(popup);
    MenuItemRecord* rows = head->children;
    head->children = nullptr;
    // Only the header's block goes. Its rows live on as a headless chain owned by the caller: the
    // first row's handle works in the queries and DestroyMenu frees the chain, but InsertMenuItem
    // refuses it.
    if (Retire(head)) FreeItemBlock(head);
    return HandleOf(rows);
}

HMENU GetSubMenu(HMENU menu, int position) {
    const MenuItemRecord* r = FindRow(menu, position, true);
    return r && r->kind == MENU_KIND_ITEM ? r->subMenu : 0;
}

int GetMenuItemInfo(HMENU menu, int item, int byPosition, MenuItemInfo* info) {
    if (!info) return MENU_ERR_BAD_INFO;
    const MenuItemRecord* r = FindRow(menu, item, byPosition != 0);
    if (!r) return MENU_ERR_NO_ITEM;
    // The mask picks which fields are written; the others in the caller's structure keep their
    // values.
    if (info->mask & MENU_INFO_STATE) info->state = r->state.load(std::memory_order_relaxed);
    if (info->mask & MENU_INFO_ID) info->id = r->id;
    if (info->mask & MENU_INFO_SUBMENU)
        info->subMenu = r->kind == MENU_KIND_POPUP ? HandleOf(r->children) : r->subMenu;
    if (info->mask & MENU_INFO_PICTURES) {
        info->picture = r->picture;
        info->secondPicture = r->secondPicture;
        info->overlay = r->overlay;
        info->secondOverlay = r->secondOverlay;
    }
    if (info->mask & MENU_INFO_EXTRA) info->extra = r->extra;
    if (info->mask & MENU_INFO_TYPE) {
        const uint32_t type = r->type.load(std::memory_order_relaxed);
        info->type = type;
        if (IsTextType(type)) {
            // The caller's buffer always ends terminated, even when the caption
            // is cut to fit.
            auto* out = static_cast<char*>(info->typeData);
            if (out && info->textLength > 0) {
                const char* caption = r->typeData ? static_cast<const char*>(r->typeData) : "";
                // textLength counts the terminator: with 5, "Settings" comes back as "Sett" plus
                // the zero byte. With no buffer or a length of 0 only the type is reported.
                const size_t room = info->textLength - 1;
                const size_t n = strnlen(caption, room);
                std::memcpy(out, caption, n);
                out[n] = '\0';
            }
        } else {
            // For a picture-and-text row this is the record's own copy, good only until the
            // caption is replaced or the row is freed.
            info->typeData = r->typeData;
        }
    }
    return MENU_OK;
}

int SetMenuItemInfo(HMENU menu, int item, int byPosition, const MenuItemInfo* info) {
    if (!info) return MENU_ERR_BAD_INFO;
    MenuItemRecord* r = FindRow(menu, item, byPosition != 0);
    if (!r) return MENU_ERR_NO_ITEM;
    // The type the row will have after the call, so the picture check below judges new pictures
    // against the new type when both are set together.
    const uint32_t type = (info->mask & MENU_INFO_TYPE) ? info->type : r->type.load();
    if ((info->mask & MENU_INFO_TYPE) && IsTextType(info->type) && !info->typeData)
        return MENU_ERR_BAD_INFO;
    if ((info->mask & MENU_INFO_PICTURES) && (type & MENU_TYPE_PICTURE_TEXT) && !info->picture)
        return MENU_ERR_BAD_INFO;
    // A row is changed only once no pop-up shows it any more.
    EndTrackingOf(ItemOf(menu));
    if (info->mask & MENU_INFO_TYPE) {
        // The one change that can fail goes first, so running out of memory leaves every field of
        // the row as it was.
        if (!SetTypeData(r, info->type, info->typeData, r->kind == MENU_KIND_POPUP))
            return MENU_ERR_NO_BLOCK;
    }
    if (info->mask & MENU_INFO_PICTURES) {
        r->picture = info->picture;
        r->secondPicture = info->secondPicture;
        r->overlay = info->overlay;
        r->secondOverlay = info->secondOverlay;
    }
    if (info->mask & MENU_INFO_EXTRA) r->extra = info->extra;
    if (info->mask & MENU_INFO_ID) r->id = info->id;
    if (info->mask & MENU_INFO_STATE) r->state.store(info->state);
    // IsSeparator sees the type stored above, so a row turned into a separator by this same call
    // does not take the sub-menu.
    if ((info->mask & MENU_INFO_SUBMENU) && r->kind == MENU_KIND_ITEM && !IsSeparator(r))
        r->subMenu = info->subMenu;
    ApplyPictureDefaults(r);
    return MENU_OK;
}

int EnableMenuItem(HMENU menu, int item, UINT flags) {
    MenuItemRecord* r = FindRow(menu, item, flags & MENU_BY_POSITION);
    if (!r) return -1;
    EndTrackingOf(ItemOf(menu));
    const uint32_t before = r->state.load();
    // With a state of 0x13 and low flag bits of 1, the row ends at 0x11 and the call returns 3.
    r->state.store((before & ~kStateLowBits) | (flags & kStateLowBits));
    return static_cast<int>(before & kStateLowBits);
}

int CheckMenuRadioItem(HMENU menu, int first, int last, int check, UINT flags) {
    const bool byPosition = flags & MENU_BY_POSITION;
    MenuItemRecord* r = FindRow(menu, first, byPosition);
    if (!r) return MENU_ERR_NO_ITEM;
    EndTrackingOf(ItemOf(menu));
    for (int position = first; r; r = r->next, ++position) {
        const bool isCheck = byPosition ? position == check : r->id == check;
        r->type.fetch_or(MENU_TYPE_RADIO);
        const uint32_t state = r->state.load();
        // The chosen row keeps bit 3 and everything above it and gains the check mark; the others
        // in the range lose all four low bits.
        r->state.store(isCheck ? ((state & ~0x7u) | MENU_STATE_CHECKED) : (state & ~kStateLowBits));
        // The last row is handled before the test, so the range includes both ends. If no row
        // matches last, the loop runs to the end of the list.
        if (byPosition ? position >= last : r->id == last) break;
    }
    return MENU_OK;
}

int SetMenuItemBitmaps(HMENU menu, int item, UINT flags, Bitmap* picture, Bitmap* secondPicture,
                       Bitmap* overlay, Bitmap* secondOverlay) {
    MenuItemRecord* r = FindRow(menu, item, flags & MENU_BY_POSITION);
    if (!r) return MENU_ERR_NO_ITEM;
    if ((r->type.load() & MENU_TYPE_PICTURE_TEXT) && !picture) return MENU_ERR_BAD_INFO;
    EndTrackingOf(ItemOf(menu));
    r->picture = picture;
    r->secondPicture = secondPicture;
    r->overlay = overlay;
    r->secondOverlay = secondOverlay;
    // A bitmap row given a null picture falls back to its type data here, and a missing second
    // picture becomes the first.
    ApplyPictureDefaults(r);
    return MENU_OK;
}

} // extern "C"
