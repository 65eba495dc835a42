// The language change round trip: close, switch, reload, rebuild.
#include "app/core/language_change.h"

#include "app/core/live_view.h"
#include "app/core/live_view_popups.h"
#include "base/display_model.h"
#include "ov/font.h"
#include "ov/paint.h"
#include "ov/preview.h"
#include "ov/resource.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

// Ids the language tables know: each is the id of its own choice index.
bool IsKnownLanguageId(int id) {
    return id >= 1 && LanguageIndexToId(LanguageIdToIndex(id)) == id;
}

} // namespace

extern "C" {

int change_language(int language_id) {
    if (!IsKnownLanguageId(language_id)) return -1;
    if (language_id == SystemInfo.language) return 0;
    apply_language_change();
    // The display settings and the device keep the language in memory only.
    SetSettingsLanguageId(DisplaySettings, language_id);
    sim_set_language_id(language_id);
    SystemInfo.language = language_id;
    const int saved = save_language_setting();
    rebuild_live_view();
    return saved == 0 ? 1 : -1;
}

void rebuild_live_view(void) {
    build_live_view_menus();
    for (int display : {MainDisplayIndex, AuxDisplayIndex}) {
        const HWND live = GetPreviewWindow(display);
        if (IsMainWindow(live)) InvalidateRect(live, nullptr, TRUE);
    }
    SetLangSwitchState(0);
}

} // extern "C"
