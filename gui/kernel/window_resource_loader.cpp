// The window-resource tables: the start-up reader of the layout file, the
// look-ups the application makes everywhere, the menu geometry of the outputs
// and the layout constants.
#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/config.h"
#include "gui/kernel/display_state.h"
#include "gui/kernel/window_resource_internal.h"
#include "ov/font.h"
#include "ov/pixelformat.h"
#include "ov/sysres.h"
#include "ov/video.h"
#include "gui/kernel/app_services.h"

extern "C" {
SystemInfoRecord SystemInfo;
SystemInfoRecord AUX_SysInfo;
int32_t LayoutConstants[LAYOUT_CONSTANT_COUNT];
}

namespace winres {
namespace {

constexpr const char* kLayoutConstantKeys[LAYOUT_CONSTANT_COUNT] = {
    "cv_edit_len",
    "cv_checkbox_len",
    "cv_checkbox_height",
    "cv_allline_yinterval",
    "cv_manualrecord_xinterval",
    "cv_manualrecord_yinterval",
    "cv_manualrecord_allandfirst",
    "cv_recordset_timeyinterval",
    "cv_recordset_timelen",
    "cv_recordset_typelen",
    "cv_recordset_typepos",
    "cv_recordset_paramlen",
    "cv_recordset_parampos",
    "cv_recordset_typestatic",
    "cv_recordset_paramstatic",
    "cv_diskmanager_checkbox",
    "cv_diskmanager_checkboxy",
    "cv_diskmanager_checkboxnexty",
    "cv_backupset_year",
    "cv_backupset_month",
    "cv_backupset_day",
    "cv_backupset_interval",
    "cv_playback_controlbutton",
    "cv_playback_trackbarlen",
    "cv_playback_sound",
    "cv_select_width",
    "cv_ptzcontrol_interval",
    "cv_ptzcontrol_lightx",
    "cv_onoff_height",
    "cv_manualrecord_ytxinterval",
};

constexpr char kAuxLayoutFile[] = "720x576.cfg";
constexpr char kKeySeparator = '\x1f';

// Returned on a miss while no table exists, so callers never read through null.
ControlResource g_emptyRecord{{0}, {0}, kNoCaption, 0, 0, 0, 0};

bool IsAuxWindow(std::string_view name) {
    return std::any_of(std::begin(kAuxWindows), std::end(kAuxWindows),
                       [&](const char* w) { return EqualNoCase(name, w); });
}

// Lower-case "window\x1fcontrol" in buf; false when it cannot name a record.
bool MakeKey(const char* window, const char* control, bool caselessControl, char* buf, size_t size,
             std::string_view* key) {
    const size_t wl = strlen(window), cl = strlen(control);
    if (wl >= LEN_WINDOW_NAME || cl >= LEN_RES_NAME || wl + cl + 1 > size) return false;
    for (size_t i = 0; i < wl; ++i)
        buf[i] = static_cast<char>(tolower(static_cast<unsigned char>(window[i])));
    buf[wl] = kKeySeparator;
    for (size_t i = 0; i < cl; ++i)
        buf[wl + 1 + i] = caselessControl
                              ? static_cast<char>(tolower(static_cast<unsigned char>(control[i])))
                              : control[i];
    *key = std::string_view(buf, wl + 1 + cl);
    return true;
}

void ReadLayoutConstants() {
    for (int i = 0; i < LAYOUT_CONSTANT_COUNT; ++i) {
        int v = 0;
        LayoutConstants[i] =
            GetOvEtcIntValue("global_defines", kLayoutConstantKeys[i], &v) == 0 ? v : 0;
    }
}

uint32_t MenuPixel(unsigned long bgr) {
    const uint8_t r = bgr & 0xFF, g = (bgr >> 8) & 0xFF, b = (bgr >> 16) & 0xFF;
    if (ScreenSurface) return MapRGBColor(ScreenSurface->format, r, g, b);
    return (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
}

bool CentreMenu(int width, int height, int display, SystemInfoRecord* info) {
    int sw = 0, sh = 0;
    GetScreenExtentEx(display, &sw, &sh);
    if (width < 0 || height < 0 || width > sw || height > sh) return false;
    info->menu_width = width;
    info->menu_height = height;
    info->menu_x = (sw - width) / 2;
    info->menu_y = (sh - height) / 2;
    return true;
}

bool ReadMenuGeometry() {
    int w = 0, h = 0;
    if (GetOvEtcIntValue("menuinfo", "win_width", &w) != 0 ||
        GetOvEtcIntValue("menuinfo", "win_height", &h) != 0)
        return false;
    if (!CentreMenu(w, h, MainDisplayIndex, &SystemInfo)) return false;
    if (HasTwoGuiOutputs()) {
        if (IsAuxOutput(MainDisplayIndex) == IsAuxOutput(AuxDisplayIndex)) {
            AUX_SysInfo = SystemInfo;
        } else {
            int aw = 0, ah = 0;
            if (GetAuxOvEtcIntValue("win_width", &aw) != 0 ||
                GetAuxOvEtcIntValue("win_height", &ah) != 0 ||
                !CentreMenu(aw, ah, AuxDisplayIndex, &AUX_SysInfo))
                return false;
        }
    }
    char text[12];
    if (GetOvEtcValue("menuinfo", "win_bkcolor", text, sizeof text) != 0) return false;
    const unsigned long bgr = strtoul(text, nullptr, 0);
    if (bgr > 0xFFFFFF) return false;
    SystemInfo.menu_bkcolor = static_cast<int32_t>(MenuPixel(bgr));
    AUX_SysInfo.menu_bkcolor = SystemInfo.menu_bkcolor;
    return true;
}

// A non-negative count of a section, 0 when the key is missing.
bool ReadCount(const EtcSection* section, const char* key, int* out) {
    int v = 0;
    const int rc = GetIntValueFromEtcSec(const_cast<EtcSection*>(section), key, &v);
    if (rc == ETC_KEYNOTFOUND)
        v = 0;
    else if (rc != 0 || v < 0)
        return false;
    *out = v;
    return true;
}

bool ReadWindowRecords(EtcFile* etc, int language) {
    Tables& t = State();
    t.windows.assign(t.windowNames.size(), WindowResource{});
    char key[24];
    snprintf(key, sizeof key, "caption_lang%d", language);
    for (size_t w = 0; w < t.windowNames.size(); ++w) {
        const EtcSection* s = FindSectionInEtc(etc, t.windowNames[w].c_str(), FALSE);
        WindowResource& r = t.windows[w];
        if (!s || !ReadCount(s, "controlnumber", &r.control_count) ||
            !ReadCount(s, "bmpnumber", &r.bitmap_count))
            return false;
        if (GetValueFromEtcSec(const_cast<EtcSection*>(s), key, r.caption, sizeof r.caption) != 0)
            return false;
    }
    return true;
}

// Control and bitmap counts of the table's windows from their sections; the
// start of each window's records follows from the counts before it.
bool CountRecords(EtcFile* etc, LayoutTable* table, bool fromWindows) {
    const Tables& t = State();
    long controls = 0, bitmaps = 0;
    for (int w : table->windowOf) {
        int nc = 0, nb = 0;
        if (fromWindows) {
            nc = t.windows[w].control_count;
            nb = t.windows[w].bitmap_count;
        } else if (const EtcSection* s = FindSectionInEtc(etc, t.windowNames[w].c_str(), FALSE)) {
            if (!ReadCount(s, "controlnumber", &nc) || !ReadCount(s, "bmpnumber", &nb))
                return false;
        }
        table->firstControl.push_back(static_cast<int>(controls));
        table->controlCount.push_back(nc);
        table->firstBitmap.push_back(static_cast<int>(bitmaps));
        table->bitmapCount.push_back(nb);
        controls += nc;
        bitmaps += nb;
        if (controls > MAX_RES_CONTROLS || bitmaps > MAX_RES_BITMAPS) return false;
    }
    return true;
}

void ReadTable(EtcFile* etc, int language, bool loadBitmaps, LayoutTable* table) {
    const Tables& t = State();
    const size_t controls = table->windowOf.empty()
                                ? 0
                                : size_t(table->firstControl.back() + table->controlCount.back());
    const size_t bitmaps =
        table->windowOf.empty() ? 0 : size_t(table->firstBitmap.back() + table->bitmapCount.back());
    table->controls.assign(controls, ControlResource{});
    for (ControlResource& r : table->controls)
        r.caption = kNoCaption;
    table->ownedCaptions.clear();
    table->ownedCaptions.resize(controls);
    table->bitmaps.assign(bitmaps, BitmapResource{});
    for (size_t p = 0; p < table->windowOf.size(); ++p) {
        const EtcSection* s =
            FindSectionInEtc(etc, t.windowNames[table->windowOf[p]].c_str(), FALSE);
        ReadControls(s, table->controlCount[p], t.languageCount, language,
                     table->controls.data() + table->firstControl[p]);
        const auto lines = ReadBitmapLines(s, table->bitmapCount[p]);
        for (size_t i = 0; i < lines.size(); ++i)
            LoadBitmapRecord(lines[i], loadBitmaps, &table->bitmaps[table->firstBitmap[p] + i]);
    }
}

void ReadSpecialList(EtcFile* etc, bool loadBitmaps, std::vector<BitmapResource>* list) {
    list->clear();
    const EtcSection* sections[] = {FindSectionInEtc(etc, "popupmenu", FALSE),
                                    FindSectionInEtc(etc, "startmenu", FALSE)};
    int total = 0;
    for (const EtcSection* s : sections)
        total += KeyCount(s);
    if (total == 0) return;
    list->assign(size_t(total), BitmapResource{});
    size_t next = 0;
    for (const EtcSection* s : sections)
        for (const BitmapLine& line : ReadBitmapLines(s, KeyCount(s)))
            LoadBitmapRecord(line, loadBitmaps, &(*list)[next++]);
}

std::string AuxLayoutPath() {
    if (!IsAuxOutput(AuxDisplayIndex)) return ETCFILEPATH;
    char dir[4096] = {0};
    DeviceServices().get_dir_path(dir);
    return std::string(dir) + kAuxLayoutFile;
}

bool ReadAuxTables(EtcFile* mainEtc, int language, bool loadBitmaps) {
    Tables& t = State();
    const std::string path = AuxLayoutPath();
    EtcFile* etc = path == ETCFILEPATH ? mainEtc : LoadEtcFile(path.c_str());
    if (!etc) return false;
    for (size_t w = 0; w < t.windowNames.size(); ++w)
        if (IsAuxWindow(t.windowNames[w])) t.aux.windowOf.push_back(static_cast<int>(w));
    const bool ok = CountRecords(etc, &t.aux, false);
    if (ok) {
        ReadTable(etc, language, loadBitmaps, &t.aux);
        t.hasAux = true;
        t.auxSpecialOwn = DeviceServices().hardware_output_count() == MainDisplayIndex;
        if (t.auxSpecialOwn) ReadSpecialList(etc, loadBitmaps, &t.auxSpecial);
    }
    if (etc != mainEtc) UnloadEtcFile(etc);
    return ok;
}

bool ReadWindowList(int count) {
    Tables& t = State();
    int listed = 0;
    if (hOvEtc)
        listed = ListSectionsAfterDefines(hOvEtc, &t.windowNames);
    else
        listed = ListSectionsAfterDefinesInFile(ETCFILEPATH, count, &t.windowNames);
    if (listed != count) return false;
    for (int w = 0; w < count; ++w)
        t.windowIndex.try_emplace(Lower(t.windowNames[w]), w);
    return true;
}

bool Load() {
    Tables& t = State();
    const bool gui = !HasNoGuiOutput();
    if (gui) ReadLayoutConstants();

    SystemInfo = SystemInfoRecord{};
    int count = 0;
    if (GetOvEtcIntValue("menuinfo", "win_number", &count) != 0 || count < 0 ||
        count > MAX_RES_WINDOWS)
        return false;
    SystemInfo.window_count = count;

    // The loaded configuration, or the file itself read once for this.
    EtcFile* etc = hOvEtc ? hOvEtc : LoadEtcFile(ETCFILEPATH);
    if (!etc) return false;
    struct Release {
        EtcFile* file;
        ~Release() {
            if (file != hOvEtc) UnloadEtcFile(file);
        }
    } release{etc};

    if (!ReadWindowList(count)) return false;
    if (gui && !ReadMenuGeometry()) return false;

    const int id = std::max(SettingsLanguageId(DisplaySettings), 1);
    SystemInfo.language = id;
    t.languageLoaded = true;
    int language = LanguageIdToIndex(id);
    if (language > 1) language = LanguageIdToIndex(1);
    int manufacturer = 0;
    if (GetOvEtcIntValue("menuinfo", "manufactor", &manufacturer) != 0) return false;
    SystemInfo.manufacturer = manufacturer;
    int languages = 0;
    if (GetOvEtcIntValue("menuinfo", "language_num", &languages) != 0 || languages < 1)
        return false;
    t.languageCount = std::min(languages, kMaxLanguages);

    if (!ReadWindowRecords(etc, language)) return false;
    for (int w = 0; w < count; ++w)
        t.main.windowOf.push_back(w);
    if (!CountRecords(etc, &t.main, true)) return false;
    ReadTable(etc, language, gui, &t.main);
    if (HasTwoGuiOutputs() && !ReadAuxTables(etc, language, gui)) return false;
    ReadSpecialList(etc, gui, &t.special);

    t.main.BuildIndex(t.windowNames, true);
    if (t.hasAux) t.aux.BuildIndex(t.windowNames, false);
    t.loaded = true;
    return true;
}

} // namespace

// ---- Shared helpers.

const char kNoCaption[] = "";

void CopyCut(char* out, size_t size, std::string_view text) {
    const size_t n = std::min(text.size(), size - 1);
    memcpy(out, text.data(), n);
    out[n] = '\0';
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return out;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

bool IsHintValue(const char* value) {
    static constexpr const char* kHints[] = {"hint", "hint_e", "hint_w", "hint_i", "hint_q"};
    return std::any_of(std::begin(kHints), std::end(kHints),
                       [&](const char* h) { return strcmp(value, h) == 0; });
}

Tables& State() {
    static Tables tables;
    return tables;
}

int FindWindow(std::string_view name) {
    const Tables& t = State();
    if (name.size() >= LEN_WINDOW_NAME) return -1;
    char buf[LEN_WINDOW_NAME];
    for (size_t i = 0; i < name.size(); ++i)
        buf[i] = static_cast<char>(tolower(static_cast<unsigned char>(name[i])));
    const auto it = t.windowIndex.find(std::string_view(buf, name.size()));
    return it == t.windowIndex.end() ? -1 : it->second;
}

int LayoutTable::PositionOf(int window) const {
    const auto it = std::lower_bound(windowOf.begin(), windowOf.end(), window);
    return it != windowOf.end() && *it == window ? static_cast<int>(it - windowOf.begin()) : -1;
}

void LayoutTable::BuildIndex(const std::vector<std::string>& windowNames, bool caseless) {
    index.clear();
    index.reserve(controls.size());
    for (size_t p = 0; p < windowOf.size(); ++p) {
        const std::string& window = windowNames[windowOf[p]];
        // Only the first window of a name is ever looked at.
        if (FindWindow(window) != windowOf[p]) continue;
        const std::string prefix = Lower(window) + kKeySeparator;
        for (int i = 0; i < controlCount[p]; ++i) {
            const ControlResource& r = controls[firstControl[p] + i];
            index.try_emplace(prefix + (caseless ? Lower(r.name) : std::string(r.name)),
                              firstControl[p] + i);
        }
    }
}

void LayoutTable::Clear() {
    ReleaseOwnedCaptions(this);
    UnloadBitmapRecords(&bitmaps);
    *this = LayoutTable{};
}

} // namespace winres

using namespace winres;

// ---- Start-up and shut-down.

int LoadWindowResources() {
    FreeWindowResources();
    if (Load()) return 1;
    FreeWindowResources();
    return 0;
}

void FreeWindowResources() {
    Tables& t = State();
    t.main.Clear();
    t.aux.Clear();
    UnloadBitmapRecords(&t.special);
    UnloadBitmapRecords(&t.auxSpecial);
    t.windowNames.clear();
    t.windowIndex.clear();
    t.windows.clear();
    t.hasAux = t.auxSpecialOwn = false;
    t.loaded = t.languageLoaded = false;
    t.languageCount = 1;
}

int AreLanguageTablesLoaded() {
    return State().languageLoaded ? 1 : 0;
}

void SetSystemInfoLanguage(int id) {
    SystemInfo.language = id;
}

int ControlResourceCount() {
    return static_cast<int>(State().main.controls.size());
}

// ---- Look-ups.

extern "C" int GetControlResource(const char* window, const char* control, ControlResource** out) {
    LayoutTable& table = State().main;
    if (window && control) {
        char buf[LEN_WINDOW_NAME + LEN_RES_NAME + 1];
        std::string_view key;
        if (MakeKey(window, control, true, buf, sizeof buf, &key)) {
            const auto it = table.index.find(key);
            if (it != table.index.end()) {
                if (out) *out = &table.controls[it->second];
                return 1;
            }
        }
    }
    if (out) *out = table.controls.empty() ? &g_emptyRecord : &table.controls[0];
    return 0;
}

extern "C" int GetAuxControlResource(const char* window, const char* control,
                                     ControlResource** out) {
    Tables& t = State();
    if (!HasTwoGuiOutputs() || !t.hasAux || !window || !control || !IsAuxWindow(window)) return 0;
    char buf[LEN_WINDOW_NAME + LEN_RES_NAME + 1];
    std::string_view key;
    if (!MakeKey(window, control, false, buf, sizeof buf, &key)) return 0;
    const auto it = t.aux.index.find(key);
    if (it == t.aux.index.end()) return 0;
    if (out) *out = &t.aux.controls[it->second];
    return 1;
}

namespace {

int FindBitmap(const BitmapResource* first, size_t count, const char* name, Bitmap* out) {
    for (size_t i = 0; i < count; ++i) {
        if (first[i].name[0] && strcmp(first[i].name, name) == 0) {
            if (out) *out = first[i].bitmap;
            return 1;
        }
    }
    return 0;
}

bool IsSpecialSection(const char* window) {
    return EqualNoCase(window, "popupmenu") || EqualNoCase(window, "startmenu");
}

int FindTableBitmap(const LayoutTable& table, const char* window, const char* name, Bitmap* out) {
    const int p = table.PositionOf(FindWindow(window));
    if (p < 0) return 0;
    return FindBitmap(table.bitmaps.data() + table.firstBitmap[p], size_t(table.bitmapCount[p]),
                      name, out);
}

} // namespace

extern "C" int GetBitmapResource(const char* window, const char* name, Bitmap* out) {
    const Tables& t = State();
    if (!window || !name || !t.loaded) return 0;
    if (IsSpecialSection(window)) return FindBitmap(t.special.data(), t.special.size(), name, out);
    return FindTableBitmap(t.main, window, name, out);
}

extern "C" int GetAuxBitmapResource(const char* window, const char* name, Bitmap* out) {
    const Tables& t = State();
    if (!HasTwoGuiOutputs() || !t.hasAux || !window || !name) return 0;
    if (IsSpecialSection(window)) {
        const auto& list = t.auxSpecialOwn ? t.auxSpecial : t.special;
        return FindBitmap(list.data(), list.size(), name, out);
    }
    if (!IsAuxWindow(window)) return 0;
    return FindTableBitmap(t.aux, window, name, out);
}

extern "C" int CopyWindowControlResources(int window, int count, ControlResource* buffer) {
    const Tables& t = State();
    const int windows = static_cast<int>(t.windows.size());
    if (window < 0 || count < 0 || !buffer || window > windows) return 0;
    // The index just past the last window starts at the end of the table.
    const size_t first =
        window == windows ? t.main.controls.size() : size_t(t.main.firstControl[window]);
    const size_t n = std::min(size_t(count), t.main.controls.size() - first);
    if (n) memcpy(buffer, t.main.controls.data() + first, n * sizeof *buffer);
    return 1;
}

extern "C" const WindowResource* GetWindowResource(int window) {
    const Tables& t = State();
    if (window < 0 || window >= static_cast<int>(t.windows.size())) return nullptr;
    return &t.windows[window];
}

namespace {

int CopyNames(const std::vector<std::string>& found, int count, char (*names)[LEN_WINDOW_NAME]) {
    if (static_cast<int>(found.size()) < count) return -3;
    for (int i = 0; i < count; ++i)
        CopyCut(names[i], LEN_WINDOW_NAME, found[i]);
    return 0;
}

} // namespace

extern "C" int ListWindowSectionsFromFile(int count, char (*names)[LEN_WINDOW_NAME]) {
    if (count < 0 || !names) return -1;
    std::vector<std::string> found;
    const int rc = ListSectionsAfterDefinesInFile(ETCFILEPATH, count, &found);
    if (rc == -1) return -1;
    return CopyNames(found, count, names);
}

extern "C" int ListWindowSectionsFromEtc(int count, char (*names)[LEN_WINDOW_NAME], int display) {
    if (count < 0 || !names) return -1;
    const EtcFile* etc = DisplaySlot(display) == 1 ? hAuxOvEtc : hOvEtc;
    if (!etc) return -1;
    std::vector<std::string> found;
    ListSectionsAfterDefines(etc, &found);
    return CopyNames(found, count, names);
}

extern "C" int GetSystemElementMetric(int index) {
    if (index < 0 || index >= WINDOW_METRIC_COUNT) return 0;
    if (IsAuxOutput(CurrentDisplayIndex)) {
        if (index == 22) return 14;
        if (index == 23 || (index >= 25 && index <= 28)) return 16;
    }
    return WinMainMetrics[index];
}
