// Stock bitmaps of both displays, the system bitmaps and the system icons,
// all named in the "bitmapinfo" and "iconinfo" sections of the configuration.
#include <array>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/config.h"
#include "gui/kernel/display_state.h"
#include "gui/kernel/system_resources.h"
#include "ov/dc.h"
#include "ov/bitmap.h"
#include "ov/icon.h"

extern "C" {
Bitmap SystemBitmap[SYSTEM_BITMAP_COUNT];
Bitmap SystemAuxBitmap[SYSTEM_BITMAP_COUNT];
HICON LargeSystemIcon[SYSTEM_ICON_COUNT];
HICON SmallSystemIcon[SYSTEM_ICON_COUNT];
}

namespace {

constexpr const char* kStockNames[STOCK_BITMAP_COUNT] = {
    "caption",
    "corners",
    "calendar_alarm",
    "calendar_plan",
    "calendar_record",
    "calendar_bk_year",
    "calendar_bk_week",
    "calendar_bk_day",
    "calendar_year",
    "calendar_week",
    "calendar_day",
    "calendar_focus",
    "button",
    "pushbutton",
    "pushbutton_hilite",
    "checkbox",
    "radiobutton",
    "onoff",
    "onoffSel",
    "button_arrow",
    "onoff3state",
    "downarrow",
    "date",
    "updownarrow",
    "leftrightarrow",
    "checkmark",
    "trackbar_hslider",
    "trackbar_hslider_dis",
    "trackbar_vbg",
    "trackbar_vslider",
    "segrate_arrow",
    "spinbox_horz",
    "spinbox_vert",
    "lvfold",
    "lvunfold",
    "framebutton",
    "framebutton_hilite",
    "framebutton_disable",
    "new_flag",
    "zaduv_menu",
    "editcorner",
    "editcorner_dis",
    "edit_bk",
    "edit_bk_dis",
    "winextra_caption",
    "trackbar",
    "trackbarsel",
    "trackbarsel_dis",
    "timebar_bk",
    "timebar_hour",
    "timebar_min",
    "zoom_bk_normal",
    "zoom_bk_hover",
    "zoomin_fg_normal",
    "zoomin_fg_dis",
    "zoomout_fg_normal",
    "zoomout_fg_dis",
    "listv_head",
    "ed",
    "time",
    "spin_updown_arrow",
    "propsheet_h_light",
    "propsheet_h_dark",
    "slider_h",
    "slider_v",
    "slider_h_bk",
    "slider_v_bk",
};

constexpr char kSection[] = "bitmapinfo";
constexpr char kNone[] = "none";
constexpr int kPathMax = 4096;

// The stock bitmaps of the main (0) and the auxiliary (1) display. Entries
// stay where they are, so the pointers handed out remain good.
std::array<std::array<Bitmap, STOCK_BITMAP_COUNT>, 2> g_stock{};
// Controls of every thread fetch stock bitmaps on first use.
std::mutex g_stockLock;

bool IsLoaded(const Bitmap& b) {
    return b.width != 0 && b.height != 0;
}

bool OnAuxDisplay() {
    return DisplaySlot(CurrentDisplayIndex) == 1;
}

// ("bitmapinfo", key) of the current display's configuration.
int ReadDisplayValue(const char* key, char* value, int len) {
    if (!OnAuxDisplay()) return GetOvEtcValue(kSection, key, value, len);
    if (hAuxOvEtc) return GetValueFromEtc(hAuxOvEtc, kSection, key, value, len);
    return GetValueFromEtcFile(AUXSETCFILEPATH, kSection, key, value, len);
}

// Painters look stock bitmaps up by name at every draw: a hash table instead
// of comparing the name with each of the list's.
int StockIndex(const char* name) {
    static const std::unordered_map<std::string_view, int> index = [] {
        std::unordered_map<std::string_view, int> made;
        // The first of two equal names wins, as the walk along the list did.
        for (int i = 0; i < STOCK_BITMAP_COUNT; ++i)
            made.emplace(kStockNames[i], i);
        return made;
    }();
    const auto found = index.find(name);
    return found == index.end() ? -1 : found->second;
}

void Unload(Bitmap* b) {
    if (b->bits) UnloadBitmap(b);
    *b = Bitmap{};
}

uint32_t PixelAt(const Bitmap& b, int x, int y) {
    uint32_t v = 0;
    memcpy(&v, b.bits + size_t(y) * b.pitch + size_t(x) * b.bytes_per_pixel,
           b.bytes_per_pixel > 4 ? 4 : b.bytes_per_pixel);
    return v;
}

void DestroyIcons() {
    for (int i = 0; i < SYSTEM_ICON_COUNT; ++i) {
        if (LargeSystemIcon[i]) DestroyIcon(LargeSystemIcon[i]);
        if (SmallSystemIcon[i]) DestroyIcon(SmallSystemIcon[i]);
        LargeSystemIcon[i] = SmallSystemIcon[i] = 0;
    }
}

} // namespace

const char* StockBitmapName(int index) {
    return index >= 0 && index < STOCK_BITMAP_COUNT ? kStockNames[index] : nullptr;
}

extern "C" int LoadSystemBitmapEx(Bitmap* bitmap, const char* key, int x, int y) {
    if (!bitmap || !key) return 0;
    char value[kPathMax];
    char path[kPathMax];
    if (ReadDisplayValue(key, value, sizeof value) != 0 ||
        ReadDisplayValue("bitmappath", path, sizeof path) != 0)
        return 0;
    if (strcmp(value, kNone) == 0) {
        *bitmap = Bitmap{};
        return 1;
    }
    const std::string file = std::string(path) + value;
    if (LoadBitmapFromFile(HDC_SCREEN, bitmap, file.c_str()) != 0) {
        // What a failed decode allocated goes with it.
        if (bitmap->bits) UnloadBitmap(bitmap);
        *bitmap = Bitmap{};
        return 0;
    }
    if (x >= 0 && y >= 0 && uint32_t(x) < bitmap->width && uint32_t(y) < bitmap->height &&
        bitmap->bits) {
        bitmap->type |= BITMAP_COLOR_KEY;
        bitmap->color_key = PixelAt(*bitmap, x, y);
    }
    return 1;
}

// Decoded at the first call that asks for it (most pages use a few), outside
// the lock: decoding takes the screen lock, which comes before it.
extern "C" Bitmap* GetStockBitmap(const char* name, int x, int y) {
    if (!name || !*name) return nullptr;
    const int i = StockIndex(name);
    if (i < 0) return nullptr;
    Bitmap& entry = g_stock[OnAuxDisplay() ? 1 : 0][i];
    {
        std::lock_guard guard(g_stockLock);
        if (IsLoaded(entry)) return &entry;
    }
    Bitmap made{};
    if (!LoadSystemBitmapEx(&made, name, x, y)) {
        Unload(&made);
        return nullptr;
    }
    {
        std::lock_guard guard(g_stockLock);
        if (!IsLoaded(entry)) {
            entry = made;
            return &entry;
        }
    }
    // Another thread was first.
    Unload(&made);
    return &entry;
}

extern "C" HICON LoadSystemIcon(const char* key, int which) {
    if (!key) return 0;
    char value[kPathMax];
    char path[kPathMax];
    if (GetOvEtcValue("iconinfo", key, value, sizeof value) != 0 ||
        GetOvEtcValue("iconinfo", "iconpath", path, sizeof path) != 0)
        return 0;
    const std::string file = std::string(path) + value;
    return LoadIconFromFile(HDC_SCREEN, file.c_str(), which);
}

int LoadSystemBitmapsAndIcons() {
    int count = 0;
    if (GetOvEtcIntValue(kSection, "bitmapnumber", &count) != 0 || count <= 0) return 0;
    if (count > SYSTEM_BITMAP_COUNT) count = SYSTEM_BITMAP_COUNT;
    Bitmap* table = OnAuxDisplay() ? SystemAuxBitmap : SystemBitmap;
    for (int i = 0; i < count; ++i) {
        char key[24];
        snprintf(key, sizeof key, "bitmap%d", i);
        // A second start-up (or the second display) must not leak the first.
        Unload(&table[i]);
        // Colour-keyed pictures: the key is their top-left pixel.
        if (!LoadSystemBitmapEx(&table[i], key, 0, 0)) {
            Unload(&table[i]);
            return 0;
        }
    }

    int icons = 0;
    if (GetOvEtcIntValue("iconinfo", "iconnumber", &icons) != 0 || icons < 0) return 0;
    if (icons > SYSTEM_ICON_COUNT) icons = SYSTEM_ICON_COUNT;
    DestroyIcons();
    for (int i = 0; i < icons; ++i) {
        char key[24];
        snprintf(key, sizeof key, "icon%d", i);
        LargeSystemIcon[i] = LoadSystemIcon(key, 0);
        SmallSystemIcon[i] = LoadSystemIcon(key, 1);
        if (!LargeSystemIcon[i] || !SmallSystemIcon[i]) return 0;
    }
    return 1;
}

void FreeSystemBitmapsAndIcons() {
    for (int i = 0; i < SYSTEM_BITMAP_COUNT; ++i) {
        Unload(&SystemBitmap[i]);
        Unload(&SystemAuxBitmap[i]);
    }
    DestroyIcons();
    std::lock_guard guard(g_stockLock);
    for (auto& table : g_stock)
        for (Bitmap& b : table)
            Unload(&b);
}
