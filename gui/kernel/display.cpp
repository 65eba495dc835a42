// The window manager's share of the two-display model: the output switch,
// pixel alignment, language masks and the live view's preview-state tests.
#include <algorithm>
#include <cstring>
#include <mutex>

#include "gui/kernel/app_services.h"
#include "gui/kernel/display_state.h"
#include "gui/kernel/refresh.h"
#include "gui/kernel/window_manager_services.h"
#include "gui/kernel/window_record.h"
#include "ov/preview.h"
#include "ov/dc.h"
#include "ov/font.h"
#include "ov/window.h"

namespace {
// Held across the whole switch, so the index flip and the pop-up, font and cursor steps of two
// callers cannot interleave.
std::mutex DisplaySwitchLock;

// The screen DC's font follows the current display: system font slot 1 on
// the main display, slot 6 on the auxiliary one. A slot without a font leaves
// the screen DC's font as it is.
void SelectSystemFontIntoScreenDC(int slot) {
    if (slot >= 0 && slot < NR_SYSLOGFONTS && g_SysLogFont[slot])
        SelectFont(HDC_SCREEN, g_SysLogFont[slot]);
}
} // namespace

extern "C" void SwitchDispDev(void) {
    // A request that comes while one of these conditions stands in the way is dropped, not
    // postponed: the pending mark is cleared, so nothing retries it.
    if (!OutputSwitchReady || !DisplayReadyFlag.load() || IsSpareServiceWindowVisible()) {
        OutputSwitchKeyPending = 0;
        return;
    }
    // Kept from before the flip, because the last call of this function needs the index that was
    // current on entry.
    const int previous = CurrentDisplayIndex;
    {
        std::lock_guard guard(DisplaySwitchLock);
        if (OutputSwitchAllowed) {
            // These three run before the flip, while the old display is still the current one.
            CloseTrackedPopupMenus();
            ClearControlEditModeFlags();
            HideVisibleSoftKeyboard();
            // Swaps the two indexes: with main 2 and auxiliary 1, a current 2 becomes 1 and the
            // next switch brings it back. An index that is neither stays.
            if (CurrentDisplayIndex == MainDisplayIndex)
                CurrentDisplayIndex = AuxDisplayIndex;
            else if (CurrentDisplayIndex == AuxDisplayIndex)
                CurrentDisplayIndex = MainDisplayIndex;
            // One-shot: the flag is cleared as it is served. The index has already flipped, so the
            // preview window invalidated is the new display's.
            if (CloseAllOnSwitch) {
                CloseAllOnSwitch = 0;
                PostCloseAllToDesktop();
                InvalidateRect(GetPreviewWindow(CurrentDisplayIndex), nullptr, 1);
            }
            int h = 0;
            GetScreenExtentEx(CurrentDisplayIndex, nullptr, &h);
            // Half the new display's height serves for both coordinates, so a height of 1080 puts
            // the cursor at (540, 540).
            SetCursorPos(h / 2, h / 2);
            SelectSystemFontIntoScreenDC(IsAuxOutput(CurrentDisplayIndex) ? SYSFONT_AUX
                                                                          : SYSFONT_WINDOW);
            ShowCurrentCursorAgain();
        }
        OutputSwitchKeyPending = 0;
    }
    int w = 0, h = 0;
    // The refresh covers the main display's full extent whichever display is current, and also
    // runs when the switch was not allowed.
    GetDisplayScreenSize(MainDisplayIndex, &w, &h);
    SetAllRefreshRects(RECT{0, 0, w, h});
    AppServices().get_display_context(previous);
}

// Widens the rectangle to the grid, then cuts it to the screen. Columns follow the alignment, rows
// are always even. With alignment 16, x 21 and w 30 become 16 and 48, and y 5 and h 9 become 4 and
// 10, so the old area stays covered.
extern "C" int SetPixelAlign(int display, int* px, int* py, int* pw, int* ph, int alignment) {
    int width = 0, height = 0;
    if (PendingDisplaySettingsFlag) {
        int size[2] = {0, 0};
        AppServices().get_design_screen_size(CurrentDisplayIndex, size, &PendingDisplaySettings);
        width = size[0];
        height = size[1];
    } else {
        GetScreenExtentEx(display, &width, &height);
    }
    // Keeps the divisions below from dividing by zero; 1 leaves x and w unrounded.
    if (alignment <= 0) alignment = 1;
    int x = std::max(*px, 0), y = std::max(*py, 0), w = *pw, h = *ph;
    const int ax = x / alignment * alignment;
    // Adds what x lost by rounding down before rounding the width up; otherwise the right edge
    // could fall short of the requested one.
    w = (w + (x - ax) + alignment - 1) / alignment * alignment;
    x = ax;
    const int ay = y / 2 * 2;
    h = (h + (y - ay) + 1) / 2 * 2;
    y = ay;
    // Clamping comes after aligning, so a rectangle at the screen edge may end unaligned: on a
    // width of 1000, x 992 with w 16 keeps only 8. x must be clamped before w, which is limited by
    // what remains to its right.
    x = std::clamp(x, 0, width);
    y = std::clamp(y, 0, height);
    w = std::max(std::min(std::max(w, 0), width - x), 0);
    h = std::max(std::min(std::max(h, 0), height - y), 0);
    *px = x;
    *py = y;
    *pw = w;
    *ph = h;
    // 0 means nothing is left on the screen; the clamped values have been written back even then.
    return w != 0 && h != 0;
}

extern "C" int PrevInvalidateRect(HWND window, const RECT* rc, BOOL erase) {
    if (!IsValidWindowHandle(window) || WindowFromHandle(window)->kind != kKindMainWindow ||
        !(WindowFromHandle(window)->exStyle & WEXSTYLE_OVER_PREVIEW))
        return 0;
    // On the auxiliary display the window passed in only qualifies the call; the window looked up
    // here is invalidated instead, and its handle needs its own check.
    if (CurrentDisplayIndex == AuxDisplayIndex) {
        window = FindPreviewWindowOfOtherDisplay(MainDisplayIndex);
        if (!IsValidWindowHandle(window)) return 0;
    }
    return InvalidateRect(window, rc, erase);
}

extern "C" void ClosePrevScrShow(void) {}

namespace {
void ReadDeviceSettings(DisplaySettingsRecord* record) {
    // Cleared first, so whatever the call leaves unwritten reads as zero and not as stack
    // contents.
    memset(record, 0, sizeof *record);
    DeviceServices().get_output_config(0, record);
}
} // namespace

// Resets the selectable languages to choice 0 or 1: id 2 selects bit 1, another id bit 0. Further
// choices are added through OfferLanguage, which must run after this because both mask words are
// cleared here.
int InitLanguageMasks() {
    SelectableLanguageMask[0] = SelectableLanguageMask[1] = 0;
    DisplaySettingsRecord settings;
    for (int i = 0; i <= 30; ++i) {
        AppServices().get_display_context(CurrentDisplayIndex);
        ReadDeviceSettings(&settings);
        const int id = SettingsLanguageId(settings);
        if ((i == 0 && id != 2) || (i == 1 && id == 2))
            SelectableLanguageMask[i / 32] |= 1u << (i % 32);
    }
    ReadDeviceSettings(&settings);
    const int index = LanguageIdToIndex(SettingsLanguageId(settings));
    // The remainder by 2 keeps the word number inside the two-word mask: index 40 tests bit 8 of
    // word 1. A configured language that is not selectable is replaced by id 1, both in the
    // settings in memory and on the device.
    if (!(SelectableLanguageMask[index / 32 % 2] & (1u << (index % 32)))) {
        SetSettingsLanguageId(DisplaySettings, 1);
        DeviceServices().set_language_id(1);
    }
    return index;
}

void OfferLanguage(int index) {
    if (index < 0 || index >= NR_LANGUAGE_INDEXES) return;
    SelectableLanguageMask[index / 32] |= 1u << (index % 32);
}

int IsPinyinLanguage() {
    DisplaySettingsRecord settings;
    ReadDeviceSettings(&settings);
    return SettingsLanguageId(settings) == 2 ? 1 : 0;
}

int CurrentPreviewMode() {
    if (CurrentDisplayIndex == MainDisplayIndex || CurrentDisplayIndex == AuxDisplayIndex)
        return AppServices().get_preview_mode(CurrentDisplayIndex);
    return 0;
}

int IsPreviewModeBusy() {
    const int mode = CurrentPreviewMode();
    return mode != PREVIEW_MODE_LIVE && mode != PREVIEW_MODE_SELECTING &&
           mode != PREVIEW_MODE_PLAYBACK;
}

// In playback the answer is 1 whatever the window; in selecting mode it takes the panel window
// itself and a selection handle of -1.
int IsPlaybackOrPanelPreview(HWND window) {
    const int mode = CurrentPreviewMode();
    if (mode == PREVIEW_MODE_PLAYBACK) return 1;
    return mode == PREVIEW_MODE_SELECTING && window == AppServices().get_ptz_panel_window() &&
           AppServices().get_ptz_selection_handle(CurrentDisplayIndex) == -1;
}

int IsPlaybackWindow(HWND window) {
    return window == AppServices().get_playback_window(MainDisplayIndex) ||
           window == AppServices().get_playback_window(AuxDisplayIndex);
}

// PostLowLevelEvent asks this before it posts an idle tick: in the start-up and idle-closed modes
// ticks pass only while an auto-repeat message is registered.
int CheckInputPreviewMode() {
    const int mode = CurrentPreviewMode();
    if (mode == PREVIEW_MODE_START_UP || mode == PREVIEW_MODE_IDLE_CLOSED)
        return IsAutoRepeatMessageRegistered();
    return 1;
}

// Asks about the display given, not the current one, so it bypasses CurrentPreviewMode and its
// index check.
int IsPreviewModeExclusive(int display) {
    switch (AppServices().get_preview_mode(display)) {
        case PREVIEW_MODE_SELECTING:
        case 4: // 4, 6, 7 and 8: modes the application keeps for its own tools
        case 6:
        case 7:
        case 8:
        case PREVIEW_MODE_PLAYBACK:
        case PREVIEW_MODE_ZOOM:
        case PREVIEW_MODE_AREA_DRAWING:
            return 1;
        default:
            return 0;
    }
}
