// Captions in the current language: the two built-in caption tables, the
// language files of the other languages, the language-box names and the
// language switch.
#include <strings.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "gui/gdi/device_context.h"
#include "gui/gdi/fonts.h"
#include "base/config.h"
#include "gui/kernel/display_state.h"
#include "base/etc_line.h"
#include "gui/kernel/language_file.h"
#include "gui/kernel/window_resource_internal.h"
#include "ov/cursor.h"
#include "ov/font.h"
#include "gui/kernel/window_resource.h"
#include "gui/kernel/window_fonts.h"
#include "base/display_model.h"
#include "gui/gdi/glyph.h"

namespace winres {
namespace {

constexpr char kDefaultBoxName[] = "Default String";
constexpr int kWaitCursor = 13;

const BuiltinCaptionTables* g_builtin = nullptr;
std::atomic<int> g_switchState{0};
char g_boxNames[BUILTIN_LANGUAGE_COUNT][LEN_RES_CAPTION];

const BuiltinCaptionTables& Builtin() {
    return g_builtin ? *g_builtin : GeneratedCaptionTables();
}

// A copy of text owned by record i; false when memory runs out.
bool SetOwnedCaption(LayoutTable* table, size_t i, std::string_view text) {
    std::unique_ptr<char[]> copy(new (std::nothrow) char[text.size() + 1]);
    if (!copy) {
        printf("Ctrl: %s Out of Memory!\n", table->controls[i].name);
        fflush(stdout);
        return false;
    }
    memcpy(copy.get(), text.data(), text.size());
    copy[text.size()] = '\0';
    table->controls[i].caption = copy.get();
    table->ownedCaptions[i] = std::move(copy);
    return true;
}

void SetBuiltinCaptions(int language) {
    LayoutTable& table = State().main;
    for (size_t i = 0; i < table.controls.size(); ++i) {
        table.controls[i].caption = BuiltinCaption(language, i);
        table.ownedCaptions[i].reset();
    }
}

// A count of the section as the start-up read it (0 when missing); false for
// a value that is not a decimal whole number.
bool CountOf(EtcSection* section, const char* key, int* out) {
    constexpr int kNumberTextLen = 64;
    char text[kNumberTextLen] = "";
    const int rc = GetValueFromEtcSec(section, key, text, sizeof text);
    if (rc == ETC_KEYNOTFOUND) {
        *out = 0;
        return true;
    }
    return rc == 0 && etc::ReadWhole(text, out) == etc::Whole::kNumber;
}

// Window captions and control counts again from the layout file.
bool RereadWindowRecords(int language) {
    Tables& t = State();
    EtcFile* etc = hOvEtc ? hOvEtc : LoadEtcFile(ETCFILEPATH);
    if (!etc) return false;
    char key[24];
    snprintf(key, sizeof key, "caption_lang%d", language);
    bool ok = true;
    for (size_t w = 0; ok && w < t.windows.size(); ++w) {
        EtcSection* s = FindSectionInEtc(etc, t.windowNames[w].c_str(), FALSE);
        int controls = 0, bitmaps = 0;
        if (!s || !CountOf(s, "controlnumber", &controls) || !CountOf(s, "bmpnumber", &bitmaps)) {
            ok = false;
            break;
        }
        // The tables were sized by these counts; a file changed since then
        // cannot be attached to them.
        WindowResource& r = t.windows[w];
        if (controls != r.control_count || bitmaps != r.bitmap_count)
            ok = false;
        else if (GetValueFromEtcSec(s, key, r.caption, sizeof r.caption) != 0)
            ok = false;
    }
    if (etc != hOvEtc) UnloadEtcFile(etc);
    return ok;
}

void ReadFileCaptions(int index) {
    Tables& t = State();
    LanguageFile file;
    if (!file.Load(index)) return;
    std::string_view caption;
    if (file.Seek("winsCaptions")) {
        for (WindowResource& w : t.windows) {
            if (!file.Next(&caption)) break;
            CopyCut(w.caption, sizeof w.caption, caption);
        }
    }
    LayoutTable& table = t.main;
    for (size_t w = 0; w < t.windows.size(); ++w) {
        if (!file.Seek(t.windowNames[w])) continue;
        const size_t first = size_t(table.firstControl[w]);
        for (int c = 0; c < table.controlCount[w]; ++c) {
            if (!file.Next(&caption)) break;
            if (!SetOwnedCaption(&table, first + c, caption)) break;
        }
    }
}

// Auxiliary record c of window w shows main record c of window w.
void ShareAuxCaptions() {
    Tables& t = State();
    if (!t.hasAux) return;
    LayoutTable& aux = t.aux;
    const LayoutTable& main = t.main;
    for (size_t p = 0; p < aux.windowOf.size(); ++p) {
        const int w = aux.windowOf[p];
        for (int c = 0; c < aux.controlCount[p]; ++c)
            aux.controls[aux.firstControl[p] + c].caption =
                c < main.controlCount[w] ? main.controls[main.firstControl[w] + c].caption
                                         : kNoCaption;
    }
}

} // namespace

std::string FirstMissingWindow(const std::vector<std::string>& names) {
    const BuiltinCaptionTables& tables = Builtin();
    for (size_t w = 0; w < tables.windowCount; ++w) {
        const char* window = tables.windows[w];
        if (std::find(names.begin(), names.end(), window) == names.end()) return window;
    }
    return {};
}

const char* BuiltinCaption(int language, size_t record) {
    const BuiltinCaptionTables& tables = Builtin();
    if (language < 0 || language >= BUILTIN_LANGUAGE_COUNT || record >= tables.count ||
        !tables.texts[language])
        return kNoCaption;
    const char* text = tables.texts[language][record];
    return text ? text : kNoCaption;
}

void ReleaseOwnedCaptions(LayoutTable* table) {
    for (size_t i = 0; i < table->ownedCaptions.size(); ++i) {
        if (!table->ownedCaptions[i]) continue;
        table->controls[i].caption = kNoCaption;
        table->ownedCaptions[i].reset();
    }
}

} // namespace winres

using namespace winres;

void SetBuiltinCaptionTables(const BuiltinCaptionTables* tables) {
    g_builtin = tables;
}

int ReloadLanguageResources() {
    Tables& t = State();
    if (!t.loaded) return 0;
    const int id = std::max(SystemInfo.language, 1);
    const int index = LanguageIdToIndex(id);
    if (index < BUILTIN_LANGUAGE_COUNT) {
        if (!RereadWindowRecords(index)) return 0;
        SetBuiltinCaptions(index);
    } else {
        ReadFileCaptions(index);
    }
    if (t.main.controls.size() > size_t(MAX_RES_CONTROLS)) return 0;
    ShareAuxCaptions();
    return 1;
}

int LoadLanguageBoxNames() {
    static constexpr const char* kKeys[BUILTIN_LANGUAGE_COUNT] = {"lang_english", "lang_simp_cn"};
    for (int i = 0; i < BUILTIN_LANGUAGE_COUNT; ++i) {
        ControlResource* r = nullptr;
        const char* text =
            GetControlResource("displayset", kKeys[i], &r) ? r->caption : kDefaultBoxName;
        CopyCut(g_boxNames[i], sizeof g_boxNames[i], text);
    }
    return 1;
}

extern "C" const char* GetLanguageBoxName(int index) {
    if (index < 0 || index >= BUILTIN_LANGUAGE_COUNT) return kNoCaption;
    return g_boxNames[index][0] ? g_boxNames[index] : kDefaultBoxName;
}

extern "C" int SetLangSwitchState(int state) {
    g_switchState.store(state);
    return state;
}

extern "C" int GetLangSwitchState(void) {
    return g_switchState.load();
}

extern "C" int SetValueToOvEtc(const char* section, const char* key, const char* value) {
    if (!section || !key || strcasecmp(section, "menuinfo") != 0 ||
        strcasecmp(key, "language") != 0)
        return 0;
    SystemInfo.language = value ? atoi(value) : 0;
    SetLangSwitchState(1);
    SetCursorEx(GetSystemCursor(kWaitCursor), FALSE);

    // The system fonts are built for the language of the display settings,
    // and a language in use is one the language box offers: a program that
    // started in English loads its Chinese fonts here, on the first switch.
    const int id = std::max(SystemInfo.language, 1);
    SetSettingsLanguageId(DisplaySettings, id);
    OfferLanguage(LanguageIdToIndex(id));
    const std::vector<SystemFontUser> users = FindSystemFontUsers();
    const bool fonts = LoadWantedLanguageFonts();
    // Windows that stay open (the live view, the service windows) would
    // otherwise draw with the destroyed fonts.
    GiveNewSystemFonts(users);
    WarmUpFontCache();
    ScreenDC.font = g_SysLogFont[SYSFONT_DEFAULT];
    if (!fonts || !ReloadLanguageResources()) return -1;

    SetCursorEx(GetSystemCursor(IDC_ARROW), FALSE);
    ScreenDC.font = g_SysLogFont[SYSFONT_DEFAULT] ? g_SysLogFont[SYSFONT_DEFAULT]
                                                  : g_SysLogFont[SYSFONT_WINDOW];
    PrepareTextColorRamp(&ScreenDC);
    PrepareTextAlphaRamp(&ScreenDC);
    return 0;
}
