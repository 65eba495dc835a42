// The window-resource look-ups the application makes everywhere, the keys
// they search by and the helpers the loader shares with them.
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

namespace winres {
namespace {

// Keeps the two parts of a key apart: without it window "ab" with control "c" and window "a" with
// control "bc" would give the same key.
constexpr char kKeySeparator = '\x1f';

// Returned on a miss while no table exists, so callers never read through null.
ControlResource g_emptyRecord{{0}, {0}, kNoCaption, 0, 0, 0, 0};

// Lower-case "window\x1fcontrol" in buf; false when it cannot name a record.
bool MakeKey(const char* window, const char* control, bool caselessControl, char* buf, size_t size,
             std::string_view* key) {
    const size_t wl = strlen(window), cl = strlen(control);
    // The limits keep the write inside buf. No terminator is written, because the view carries the
    // length.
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

} // namespace

// Decides both which windows ReadAuxTables puts into the auxiliary table and which ones its
// look-ups accept. Case is ignored.
bool IsAuxWindow(std::string_view name) {
    return std::any_of(std::begin(kAuxWindows), std::end(kAuxWindows),
                       [&](const char* w) { return EqualNoCase(name, w); });
}

// ---- Shared helpers.

const char kNoCaption[] = "";

// Always terminates the output, so size must be at least 1; with 0 the subtraction would wrap
// round. With size 4, "abcdef" becomes "abc".
void CopyCut(char* out, size_t size, std::string_view text) {
    const size_t n = std::min(text.size(), size - 1);
    memcpy(out, text.data(), n);
    out[n] = '\0';
}

// The cast to unsigned char matters: tolower is undefined for negative values, which bytes above
// 0x7F can be as plain char.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return out;
}

// Lengths are compared first, since a view need not be terminated and strncasecmp must not run
// past the shorter one.
bool EqualNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// Matches in exact case. ReadControls uses it to tell controls that have text but no coordinates,
// and so end at their captions.
bool IsHintValue(const char* value) {
    static constexpr const char* kHints[] = {"hint", "hint_e", "hint_w", "hint_i", "hint_q"};
    return std::any_of(std::begin(kHints), std::end(kHints),
                       [&](const char* h) { return strcmp(value, h) == 0; });
}

// The one set of tables that the loader fills and the look-ups read. Being a local static, it is
// built at the first call, whatever the order of the other static objects.
Tables& State() {
    static Tables tables;
    return tables;
}

int FindWindow(std::string_view name) {
    const Tables& t = State();
    // Protects the fixed buffer below. Listed names are cut to LEN_WINDOW_NAME - 1 characters, so
    // a longer one could not match anyway.
    if (name.size() >= LEN_WINDOW_NAME) return -1;
    char buf[LEN_WINDOW_NAME];
    for (size_t i = 0; i < name.size(); ++i)
        buf[i] = static_cast<char>(tolower(static_cast<unsigned char>(name[i])));
    // The map's keys were made by Lower, so the name is folded in the same way before the search.
    const auto it = t.windowIndex.find(std::string_view(buf, name.size()));
    return it == t.windowIndex.end() ? -1 : it->second;
}

// Needs windowOf in rising order. With windowOf {2, 5, 9}, window 5 gives position 1; window 4
// stops at the 5, which differs, and gives -1. The -1 of a failed FindWindow gives -1 as well.
int LayoutTable::PositionOf(int window) const {
    const auto it = std::lower_bound(windowOf.begin(), windowOf.end(), window);
    return it != windowOf.end() && *it == window ? static_cast<int>(it - windowOf.begin()) : -1;
}

// Calls FindWindow, so t.windowIndex must be filled first. The index holds positions in controls
// and has to be rebuilt if they move.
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
            // When a window has two controls of the same key, the first one stays.
            index.try_emplace(prefix + (caseless ? Lower(r.name) : std::string(r.name)),
                              firstControl[p] + i);
        }
    }
}

// Captions and pictures are released while the table still refers to them; after the assignment
// nothing would be left to find them by.
void LayoutTable::Clear() {
    ReleaseOwnedCaptions(this);
    UnloadBitmapRecords(&bitmaps);
    *this = LayoutTable{};
}

} // namespace winres

using namespace winres;

// ---- Look-ups.

extern "C" int GetControlResource(const char* window, const char* control, ControlResource** out) {
    // On a miss the caller still gets a record through out: the table's first one, or the empty
    // one when there is no table. Only the return value tells a hit from a miss.
    LayoutTable& table = State().main;
    if (window && control) {
        char buf[LEN_WINDOW_NAME + LEN_RES_NAME + 1];
        std::string_view key;
        if (MakeKey(window, control, true, buf, sizeof buf, &key)) {
            const auto it = table.index.find(key);
            if (it != table.index.end()) {
                // Points into the table itself, so a change made through it is seen by later
                // look-ups, and it is valid only until the resources are freed.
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
    // Unlike GetControlResource, a miss leaves *out untouched, and the control name must match in
    // case.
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

// These two sections are kept in lists of their own and are searched before the window tables are
// considered.
bool IsSpecialSection(const char* window) {
    return EqualNoCase(window, "popupmenu") || EqualNoCase(window, "startmenu");
}

int FindTableBitmap(LayoutTable& table, const char* window, const char* name, Bitmap* out) {
    // An unknown window and one that is not in this table both end up as position -1, so a single
    // test covers them.
    const int p = table.PositionOf(FindWindow(window));
    if (p < 0) return 0;
    return FindBitmap(&table.bitmaps, size_t(table.firstBitmap[p]), size_t(table.bitmapCount[p]),
                      name, out);
}

} // namespace

extern "C" int GetBitmapResource(const char* window, const char* name, Bitmap* out) {
    Tables& t = State();
    if (!window || !name || !t.loaded) return 0;
    // The whole list is searched whichever of the two menus was named, because their records are
    // not kept apart.
    if (IsSpecialSection(window))
        return FindBitmap(&t.special, 0, t.special.records.size(), name, out);
    return FindTableBitmap(t.main, window, name, out);
}

extern "C" int GetAuxBitmapResource(const char* window, const char* name, Bitmap* out) {
    Tables& t = State();
    if (!HasTwoGuiOutputs() || !t.hasAux || !window || !name) return 0;
    if (IsSpecialSection(window)) {
        // Which list serves the second output was settled at load time by ReadAuxTables.
        BitmapList& list = t.auxSpecialOwn ? t.auxSpecial : t.special;
        return FindBitmap(&list, 0, list.records.size(), name, out);
    }
    if (!IsAuxWindow(window)) return 0;
    return FindTableBitmap(t.aux, window, name, out);
}

extern "C" int CopyWindowControlResources(int window, int count, ControlResource* buffer) {
    const Tables& t = State();
    const int windows = static_cast<int>(t.windows.size());
    // window may equal the number of windows: that names the end of the table and copies nothing.
    if (window < 0 || count < 0 || !buffer || window > windows) return 0;
    // The index just past the last window starts at the end of the table.
    const size_t first =
        window == windows ? t.main.controls.size() : size_t(t.main.firstControl[window]);
    // The count is limited by the end of the table, not by the window, so a large count runs on
    // into the next windows' records. With 10 records, a start at 7 and a count of 5, 3 are
    // copied; the rest of the buffer is not touched and the result is still 1.
    const size_t n = std::min(size_t(count), t.main.controls.size() - first);
    if (n) memcpy(buffer, t.main.controls.data() + first, n * sizeof *buffer);
    return 1;
}

extern "C" const WindowResource* GetWindowResource(int window) {
    const Tables& t = State();
    // Before a load, or after the tables are freed, there are no windows and each index gives
    // null.
    if (window < 0 || window >= static_cast<int>(t.windows.size())) return nullptr;
    return &t.windows[window];
}

namespace {

// Too few names give -3 and copy nothing; surplus names are ignored.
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
    // Only a file that cannot be read ends here. One without the defines section has left found
    // empty, so CopyNames returns -3 for any count above 0.
    if (rc == -1) return -1;
    return CopyNames(found, count, names);
}

extern "C" int ListWindowSectionsFromEtc(int count, char (*names)[LEN_WINDOW_NAME], int display) {
    if (count < 0 || !names) return -1;
    // Slot 1 reads the auxiliary configuration, any other slot the main one. Both must be loaded
    // already, as no file is opened here.
    const EtcFile* etc = DisplaySlot(display) == 1 ? hAuxOvEtc : hOvEtc;
    if (!etc) return -1;
    std::vector<std::string> found;
    ListSectionsAfterDefines(etc, &found);
    return CopyNames(found, count, names);
}

extern "C" int GetSystemElementMetric(int index) {
    if (index < 0 || index >= WINDOW_METRIC_COUNT) return 0;
    // An auxiliary output replaces a few entries of the table: index 22 becomes 14, and 23 and 25
    // to 28 become 16. Index 24 lies between them but keeps its table value.
    if (IsAuxOutput(CurrentDisplayIndex)) {
        if (index == 22) return 14;
        if (index == 23 || (index >= 25 && index <= 28)) return 16;
    }
    return WinMainMetrics[index];
}
