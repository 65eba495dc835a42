// The window-resource tables' start-up reader of the layout file, the menu
// geometry of the outputs and the layout constants; the look-ups are in
// window_resource_lookup.cpp.
#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "base/config.h"
#include "base/etc_line.h"
#include "base/startup_fault.h"
#include "gui/kernel/display_state.h"
#include "gui/kernel/window_resource_internal.h"
#include "ov/font.h"
#include "ov/pixelformat.h"
#include "ov/sysres.h"
#include "ov/video.h"
#include "gui/kernel/app_services.h"

extern "C" {
// Load resets this record and then fills it step by step, so after a failed load it may hold the
// fields of the steps that did succeed. FreeWindowResources leaves it alone.
SystemInfoRecord SystemInfo;
// Given a menu rectangle only when there are two GUI outputs; the background colour is copied into
// it whenever the menu geometry is read.
SystemInfoRecord AUX_SysInfo;
int32_t LayoutConstants[LAYOUT_CONSTANT_COUNT];
}

namespace winres {
namespace {

// The position of a key is its index in LayoutConstants, so the order here must match the indices
// by which that array is read. A key added in the middle shifts every constant after it.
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

// AuxLayoutPath joins this to the directory without a separator, so the directory text has to end
// in one.
constexpr char kAuxLayoutFile[] = "720x576.cfg";
// Room for a number's text: it is read from this and quoted in a fault.
constexpr int kNumberTextLen = 64;

// Says which file and section of the layout could not be used, and why.
void NoteLayoutFault(const char* path, std::string_view section, const std::string& why) {
    NoteStartupFault("file", path, ("section " + std::string(section) + ": " + why).c_str());
}

// The constants are lengths and intervals of the screen: one that no screen
// can hold is refused.
bool ReadLayoutConstants() {
    // A key missing from the section leaves v at 0, and 0 is stored: an absent constant is no
    // fault. A refused one stops the loop, with the constants before it already replaced.
    for (int i = 0; i < LAYOUT_CONSTANT_COUNT; ++i) {
        const char* key = kLayoutConstantKeys[i];
        char text[kNumberTextLen] = "";
        int v = 0;
        if (GetOvEtcValue("global_defines", key, text, sizeof text) == 0) {
            const std::string refused = RefusedCoordinate(key, text, &v);
            if (!refused.empty()) {
                NoteLayoutFault(ETCFILEPATH, "global_defines", refused);
                return false;
            }
        }
        LayoutConstants[i] = v;
    }
    return true;
}

// The layout's colour has red in the low byte. Without a screen surface to give a format, the
// result is plain 0xRRGGBB: 0x102030 splits into r 0x30, g 0x20, b 0x10 and comes back as
// 0x302010.
uint32_t MenuPixel(unsigned long bgr) {
    const uint8_t r = bgr & 0xFF, g = (bgr >> 8) & 0xFF, b = (bgr >> 16) & 0xFF;
    if (ScreenSurface) return MapRGBColor(ScreenSurface->format, r, g, b);
    return (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
}

// A menu larger than the screen is refused before anything is written, so info keeps its old
// values. A 1280x720 menu on a 1920x1080 screen gets x (1920 - 1280) / 2 = 320 and y (1080 - 720)
// / 2 = 180.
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

// Runs after Load has reset SystemInfo and stored the window count. Any missing value or a menu
// that does not fit makes the whole load fail.
bool ReadMenuGeometry() {
    int w = 0, h = 0;
    if (GetOvEtcIntValue("menuinfo", "win_width", &w) != 0 ||
        GetOvEtcIntValue("menuinfo", "win_height", &h) != 0)
        return false;
    if (!CentreMenu(w, h, MainDisplayIndex, &SystemInfo)) return false;
    if (HasTwoGuiOutputs()) {
        // Two outputs of the same kind share one geometry, so the record is copied whole, as far
        // as it is filled by now; language and manufacturer are read later in Load. Outputs of
        // different kinds take the second size from the auxiliary configuration and centre it on
        // their own screen.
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
    // Base 0 takes the colour as decimal, as hexadecimal after 0x, or as octal after a leading 0.
    const unsigned long bgr = strtoul(text, nullptr, 0);
    // Three channels of eight bits are all MenuPixel looks at. A negative text wraps to a huge
    // unsigned value and is refused here too.
    if (bgr > 0xFFFFFF) return false;
    SystemInfo.menu_bkcolor = static_cast<int32_t>(MenuPixel(bgr));
    AUX_SysInfo.menu_bkcolor = SystemInfo.menu_bkcolor;
    return true;
}

// A non-negative count of a section, 0 when the key is missing. A count is
// no more than the section's lines, since each record takes one at least.
bool ReadCount(const char* path, const EtcSection* section, const char* key, int* out) {
    char value[kNumberTextLen] = "";
    const int rc = GetValueFromEtcSec(const_cast<EtcSection*>(section), key, value, sizeof value);
    int v = 0;
    // Only a missing key skips the checks and counts as 0; another error from the read is refused
    // as not being a number.
    if (rc != ETC_KEYNOTFOUND) {
        const etc::Whole read = etc::ReadWhole(value, &v);
        std::string refused;
        if (rc != 0 || read == etc::Whole::kNotANumber)
            refused = std::string(key) + " " + value + " is not a whole number";
        else if (read != etc::Whole::kNumber || v < 0 || v > KeyCount(section))
            refused = std::string(key) + " " + value + " is not a count of its " +
                      std::to_string(KeyCount(section)) + " lines";
        // On a refusal *out is not written, and the fault names the section as well as the key. In
        // a section of 12 lines a count of 12 still passes and 13 is refused.
        if (!refused.empty()) {
            NoteLayoutFault(path, section->name ? section->name : "", refused);
            return false;
        }
    }
    *out = v;
    return true;
}

// Fills t.windows in parallel with t.windowNames, so ReadWindowList must have run. The counts
// stored here are the ones CountRecords takes for the main table.
bool ReadWindowRecords(EtcFile* etc, int language) {
    Tables& t = State();
    t.windows.assign(t.windowNames.size(), WindowResource{});
    // Exactly enough: "caption_lang" has 12 characters, an int takes at most 11, and one is left
    // for the terminator.
    char key[24];
    snprintf(key, sizeof key, "caption_lang%d", language);
    for (size_t w = 0; w < t.windowNames.size(); ++w) {
        const EtcSection* s = FindSectionInEtc(etc, t.windowNames[w].c_str(), FALSE);
        WindowResource& r = t.windows[w];
        // Every listed window needs its section in the main layout. The auxiliary layout is
        // treated more gently: CountRecords gives a window that is absent there no records.
        if (!s) {
            NoteStartupFault("section", t.windowNames[w].c_str(), "no control or bitmap count");
            return false;
        }
        if (!ReadCount(ETCFILEPATH, s, "controlnumber", &r.control_count) ||
            !ReadCount(ETCFILEPATH, s, "bmpnumber", &r.bitmap_count))
            return false;
        // The caption is required in the chosen language; there is no fall-back to another one.
        if (GetValueFromEtcSec(const_cast<EtcSection*>(s), key, r.caption, sizeof r.caption) != 0) {
            NoteStartupFault("section", t.windowNames[w].c_str(), "no caption");
            return false;
        }
    }
    return true;
}

// Control and bitmap counts of the table's windows from their sections; the
// start of each window's records follows from the counts before it.
bool CountRecords(EtcFile* etc, const char* path, LayoutTable* table, bool fromWindows) {
    const Tables& t = State();
    long controls = 0, bitmaps = 0;
    for (int w : table->windowOf) {
        int nc = 0, nb = 0;
        // The main table reuses the counts ReadWindowRecords has checked. The auxiliary table may
        // come from another file, so its counts are read from that file's sections.
        if (fromWindows) {
            nc = t.windows[w].control_count;
            nb = t.windows[w].bitmap_count;
        } else if (const EtcSection* s = FindSectionInEtc(etc, t.windowNames[w].c_str(), FALSE)) {
            if (!ReadCount(path, s, "controlnumber", &nc) || !ReadCount(path, s, "bmpnumber", &nb))
                return false;
        }
        // The four vectors grow together, one entry per window of the table. Control counts of 3,
        // 0 and 5 give the starts 0, 3 and 3 and a total of 8.
        table->firstControl.push_back(static_cast<int>(controls));
        table->controlCount.push_back(nc);
        table->firstBitmap.push_back(static_cast<int>(bitmaps));
        table->bitmapCount.push_back(nb);
        controls += nc;
        bitmaps += nb;
        // Tested after each window, so every start stored by a later pass is within the limits and
        // survives the cast to int.
        if (controls > MAX_RES_CONTROLS || bitmaps > MAX_RES_BITMAPS) {
            NoteLayoutFault(path, t.windowNames[w],
                            "the windows so far hold more than " +
                                std::to_string(MAX_RES_CONTROLS) + " controls or " +
                                std::to_string(MAX_RES_BITMAPS) + " bitmaps");
            return false;
        }
    }
    return true;
}

// False, with the fault noted, when a section holds a coordinate no screen
// can hold.
bool ReadTable(EtcFile* etc, const char* path, int language, bool loadBitmaps, LayoutTable* table) {
    const Tables& t = State();
    // The last window's start plus its count is the total, which is why CountRecords has to come
    // first. The empty test is needed because back() on an empty vector is undefined.
    const size_t controls = table->windowOf.empty()
                                ? 0
                                : size_t(table->firstControl.back() + table->controlCount.back());
    const size_t bitmaps =
        table->windowOf.empty() ? 0 : size_t(table->firstBitmap.back() + table->bitmapCount.back());
    table->controls.assign(controls, ControlResource{});
    // Records that their section never fills keep this caption, so a reader finds an empty text
    // and not a null pointer.
    for (ControlResource& r : table->controls)
        r.caption = kNoCaption;
    table->ownedCaptions.clear();
    // One slot for each control, at the same index as its record.
    table->ownedCaptions.resize(controls);
    table->bitmaps.records.assign(bitmaps, BitmapResource{});
    table->bitmaps.files.assign(bitmaps, std::string());
    for (size_t p = 0; p < table->windowOf.size(); ++p) {
        const std::string& name = t.windowNames[table->windowOf[p]];
        // May be null for an auxiliary window absent from the file; both readers below accept that
        // and yield nothing.
        const EtcSection* s = FindSectionInEtc(etc, name.c_str(), FALSE);
        // ReadControls gets a pointer to the window's first record and stops at the window's
        // count, so it cannot spill into the next window's records.
        const std::string refused =
            ReadControls(s, table->controlCount[p], t.languageCount, language,
                         table->controls.data() + table->firstControl[p]);
        if (!refused.empty()) {
            NoteLayoutFault(path, name, refused);
            return false;
        }
        // A section with fewer bitmap lines than it announces leaves the remaining records
        // nameless, and FindBitmap passes over those.
        const auto lines = ReadBitmapLines(s, table->bitmapCount[p]);
        for (size_t i = 0; i < lines.size(); ++i)
            SetBitmapRecord(lines[i], loadBitmaps, &table->bitmaps, table->firstBitmap[p] + i);
    }
    return true;
}

void ReadSpecialList(EtcFile* etc, bool loadBitmaps, BitmapList* list) {
    UnloadBitmapRecords(list);
    // Both menus share one list, popupmenu first, so a name found in both sections resolves to the
    // popupmenu picture.
    const EtcSection* sections[] = {FindSectionInEtc(etc, "popupmenu", FALSE),
                                    FindSectionInEtc(etc, "startmenu", FALSE)};
    int total = 0;
    for (const EtcSection* s : sections)
        total += KeyCount(s);
    if (total == 0) return;
    // The total is an upper bound: it counts all lines, while ReadBitmapLines starts after
    // "bmpnumber". Sections of 5 and 4 lines that begin with that key give 9 records, of which 4 +
    // 3 = 7 are filled.
    list->records.assign(size_t(total), BitmapResource{});
    list->files.assign(size_t(total), std::string());
    size_t next = 0;
    for (const EtcSection* s : sections)
        for (const BitmapLine& line : ReadBitmapLines(s, KeyCount(s)))
            SetBitmapRecord(line, loadBitmaps, list, next++);
}

// Returns the main layout's path when the auxiliary display is not an auxiliary output;
// ReadAuxTables recognises it by its text and does not load the file twice.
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
    // Windows are added in rising index order, which the binary search in LayoutTable::PositionOf
    // depends on.
    for (size_t w = 0; w < t.windowNames.size(); ++w)
        if (IsAuxWindow(t.windowNames[w])) t.aux.windowOf.push_back(static_cast<int>(w));
    const bool ok = CountRecords(etc, path.c_str(), &t.aux, false) &&
                    ReadTable(etc, path.c_str(), language, loadBitmaps, &t.aux);
    // The look-ups for the second output test hasAux, so it is set only once the table has been
    // read completely.
    if (ok) {
        t.hasAux = true;
        t.auxSpecialOwn = DeviceServices().hardware_output_count() == MainDisplayIndex;
        // Without a list of its own, the second output is served from t.special by
        // GetAuxBitmapResource.
        if (t.auxSpecialOwn) ReadSpecialList(etc, loadBitmaps, &t.auxSpecial);
    }
    // Names and paths have been copied into the tables, so a file loaded here can go whether or
    // not the reading succeeded. The main file belongs to the caller.
    if (etc != mainEtc) UnloadEtcFile(etc);
    return ok;
}

bool ReadWindowList(int count) {
    Tables& t = State();
    // The scan of the file stops at count names, while a loaded configuration lists all its
    // sections. Surplus sections are therefore noticed only in the loaded case.
    int listed = 0;
    if (hOvEtc)
        listed = ListSectionsAfterDefines(hOvEtc, &t.windowNames);
    else
        listed = ListSectionsAfterDefinesInFile(ETCFILEPATH, count, &t.windowNames);
    if (listed != count) {
        // A layout cut short, or missing a window's section, lists fewer
        // windows than it announces: the first window of the layout the
        // program was made with that is not there is named when there is one.
        const std::string missing = FirstMissingWindow(t.windowNames);
        if (!missing.empty())
            NoteLayoutFault(ETCFILEPATH, missing, "missing");
        else
            NoteLayoutFault(ETCFILEPATH, "menuinfo",
                            "win_number " + std::to_string(count) + " does not match the " +
                                std::to_string(listed) + " window sections");
        return false;
    }
    // try_emplace keeps the first window when two names differ only in case; the later one stays
    // in t.windows but cannot be found by name.
    for (int w = 0; w < count; ++w)
        t.windowIndex.try_emplace(Lower(t.windowNames[w]), w);
    return true;
}

// The steps depend on each other: names before window records, records before counts, counts
// before tables, and the indexes last. A failure returns at once and leaves partly filled tables
// for LoadWindowResources to clear.
bool Load() {
    Tables& t = State();
    // Without a GUI output the constants and the menu geometry are skipped and no picture paths
    // are kept, but the window and control tables are still built.
    const bool gui = !HasNoGuiOutput();
    if (gui && !ReadLayoutConstants()) return false;

    SystemInfo = SystemInfoRecord{};
    int count = 0;
    if (GetOvEtcIntValue("menuinfo", "win_number", &count) != 0 || count < 0 ||
        count > MAX_RES_WINDOWS) {
        NoteStartupFault("section", "menuinfo", "no usable win_number");
        return false;
    }
    SystemInfo.window_count = count;

    // The loaded configuration, or the file itself read once for this.
    EtcFile* etc = hOvEtc ? hOvEtc : LoadEtcFile(ETCFILEPATH);
    if (!etc) return false;
    // Covers every return below: a file loaded just for this call is unloaded, while the shared
    // hOvEtc stays open.
    struct Release {
        EtcFile* file;
        ~Release() {
            if (file != hOvEtc) UnloadEtcFile(file);
        }
    } release{etc};

    if (!ReadWindowList(count)) return false;
    if (gui && !ReadMenuGeometry()) return false;

    // Ids below 1 are raised to 1.
    const int id = std::max(SettingsLanguageId(DisplaySettings), 1);
    SystemInfo.language = id;
    t.languageLoaded = true;
    int language = LanguageIdToIndex(id);
    // Only indices 0 and 1 are read from the layout; a higher one falls back to the index of
    // language id 1, while SystemInfo.language keeps the id that was set.
    if (language > 1) language = LanguageIdToIndex(1);
    int manufacturer = 0;
    if (GetOvEtcIntValue("menuinfo", "manufactor", &manufacturer) != 0) return false;
    SystemInfo.manufacturer = manufacturer;
    int languages = 0;
    if (GetOvEtcIntValue("menuinfo", "language_num", &languages) != 0 || languages < 1)
        return false;
    t.languageCount = std::min(languages, kMaxLanguages);

    if (!ReadWindowRecords(etc, language)) return false;
    // In the main table a window's position equals its index, which CopyWindowControlResources
    // relies on when it indexes firstControl directly.
    for (int w = 0; w < count; ++w)
        t.main.windowOf.push_back(w);
    if (!CountRecords(etc, ETCFILEPATH, &t.main, true) ||
        !ReadTable(etc, ETCFILEPATH, language, gui, &t.main))
        return false;
    if (HasTwoGuiOutputs() && !ReadAuxTables(etc, language, gui)) return false;
    ReadSpecialList(etc, gui, &t.special);

    // The flags must agree with the look-ups: GetControlResource searches with a lower-case
    // control name, GetAuxControlResource with the name as given.
    t.main.BuildIndex(t.windowNames, true);
    if (t.hasAux) t.aux.BuildIndex(t.windowNames, false);
    // Set last, since GetBitmapResource answers nothing until it is true.
    t.loaded = true;
    return true;
}

} // namespace

} // namespace winres

using namespace winres;

// ---- Start-up and shut-down.

int LoadWindowResources() {
    // Load appends to the window lists, so a second load has to start from empty tables.
    FreeWindowResources();
    if (Load()) return 1;
    // Drops whatever the failed load had filled, so later look-ups miss instead of finding half a
    // layout.
    FreeWindowResources();
    return 0;
}

// Pictures and record pointers handed out earlier are invalid after this. Calling it on empty
// tables does no harm, as LoadWindowResources does at the first start.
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

// Turns true in the middle of Load, once the language is known, and false again in
// FreeWindowResources, which also follows a failed load.
int AreLanguageTablesLoaded() {
    return State().languageLoaded ? 1 : 0;
}

// Changes the stored id alone; no table is read again for the new language.
void SetSystemInfoLanguage(int id) {
    SystemInfo.language = id;
}

// Counts the main table's records as announced by the sections, including those no line has
// filled.
int ControlResourceCount() {
    return static_cast<int>(State().main.controls.size());
}
