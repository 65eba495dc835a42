// The wizard's chain: which page follows which on a recorder, the pages'
// creators, the shared Next and the finish.
#include <array>

#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/start_guide.h"
#include "app/wizard/wizard.h"
#include "base/display_model.h"
#include "ov/paint.h"
#include "ov/preview.h"
#include "ov/window.h"

namespace {

// The pages' creators. A page its layout lacks passes itself over.
constexpr std::array<wizard_creator, kWizardPages> kBuilt = [] {
    // Value-initialised, so a page left out below keeps a null creator and open_wizard_page_after
    // steps over it.
    std::array<wizard_creator, kWizardPages> built{};
    built[static_cast<int>(wizard_page::password)] = startpasswd_create;
    built[static_cast<int>(wizard_page::time)] = starttime_create;
    built[static_cast<int>(wizard_page::wan)] = startwan_create;
    built[static_cast<int>(wizard_page::wifi)] = startwifi_create;
    built[static_cast<int>(wizard_page::network)] = startnetset_create;
    built[static_cast<int>(wizard_page::platform)] = startplatformset_create;
    built[static_cast<int>(wizard_page::diskmode)] = startdiskmode_create;
    built[static_cast<int>(wizard_page::disk)] = startdisk_create;
    built[static_cast<int>(wizard_page::camera)] = startcamera_create;
    built[static_cast<int>(wizard_page::record)] = startrecord_create;
    return built;
}();

// The creators in use (the main display's thread alone opens pages).
std::array<wizard_creator, kWizardPages> g_creators = kBuilt;

} // namespace

// With none of the flags set and no IP channels the way is password, time, network, disk, record,
// end; record has no case of its own and ends by the default. The order must stay free of loops,
// because open_wizard_page_after follows it until end.
wizard_page wizard_next_page(wizard_page from, const dev_ability& a) {
    const bool diskMode = (a.features1 & kWizardDiskModeFlag) != 0;
    switch (from) {
        case wizard_page::password:
            return wizard_page::time;
        case wizard_page::time:
            // One flag brings in two pages, since wan leads to wifi unconditionally.
            return (a.net_features & kWizardWanFlag) ? wizard_page::wan : wizard_page::network;
        case wizard_page::wan:
            return wizard_page::wifi;
        case wizard_page::wifi:
            return wizard_page::network;
        case wizard_page::network:
            if (a.net_features & kWizardPlatformFlag) return wizard_page::platform;
            return diskMode ? wizard_page::diskmode : wizard_page::disk;
        case wizard_page::platform:
            return diskMode ? wizard_page::diskmode : wizard_page::disk;
        case wizard_page::diskmode:
            return wizard_page::disk;
        case wizard_page::disk:
            return a.ip_channels != 0 ? wizard_page::camera : wizard_page::record;
        case wizard_page::camera:
            return wizard_page::record;
        default:
            return wizard_page::end;
    }
}

wizard_creator wizard_page_creator(wizard_page page) {
    const int i = static_cast<int>(page);
    // Null for an index outside the table, so the result must be tested before it is called.
    return i >= 0 && i < kWizardPages ? g_creators[i] : nullptr;
}

void set_wizard_page_creator(wizard_page page, wizard_creator creator) {
    const int i = static_cast<int>(page);
    if (i < 0 || i >= kWizardPages) return;
    // Null puts the built-in creator back, so it cannot be used to take a page out.
    g_creators[i] = creator ? creator : kBuilt[i];
}

int open_wizard_page_after(wizard_page from, HWND host) {
    // Stands in while g_dev_ability is null; with its flags clear the optional pages are left out.
    static const dev_ability none{};
    const dev_ability& a = g_dev_ability ? *g_dev_ability : none;
    for (wizard_page p = wizard_next_page(from, a); p != wizard_page::end;
         p = wizard_next_page(p, a)) {
        // A creator built on run_wizard_page returns when its page closes, so the pages after it
        // run nested inside this call.
        if (const wizard_creator create = wizard_page_creator(p)) return create(host);
    }
    finish_start_wizard(MainDisplayIndex);
    return CLOSE_ALL_CODE;
}

int wizard_next(HWND page, wizard_page from) {
    // Both are set before the next page opens, because wizard_open_next returns only once that
    // page is done.
    set_preview_mode(MainDisplayIndex, PREVIEW_MODE_START_UP);
    set_idle_close_allowed(MainDisplayIndex, 0);
    return wizard_open_next(page, from);
}

int wizard_open_next(HWND page, wizard_page from) {
    // Hidden, and the place it covered given back to what lies beneath: a
    // smaller next page leaves part of it uncovered, which would otherwise
    // keep the hidden page's picture.
    ExcludeWindowStyle(page, WSTYLE_VISIBLE);
    ShowWindow(page, SW_HIDE);
    const int end = open_wizard_page_after(from, page);
    // The wizard is over: the code travels up through the waiting pages, which stay hidden.
    if (end == CLOSE_ALL_CODE) return end;
    // Another code means the later page was closed, so this one comes back, unless its window was
    // destroyed meanwhile.
    if (IsWindow(page)) ShowWindow(page, SW_SHOWNORMAL);
    return end;
}

void finish_start_wizard(int) {
    end_start_guide_road();
}
