// The two-display model.
#include <algorithm>
#include <cstring>
#include <mutex>

#include "gui/kernel/app_services.h"
#include "gui/kernel/display_state.h"
#include "gui/kernel/refresh.h"
#include "gui/kernel/window_manager_services.h"
#include "gui/kernel/window_record.h"
#include "ov/window.h"

extern "C" {
int CurrentDisplayIndex = 2;
int MainDisplayIndex = 2;
int AuxDisplayIndex = 1;
DisplaySettingsRecord DisplaySettings;
int PendingDisplaySettingsFlag = 0;
DisplaySettingsRecord PendingDisplaySettings;
uint32_t SelectableLanguageMask[2];
int OutputSwitchReady = 0;
int OutputSwitchAllowed = 1;
int CloseAllOnSwitch = 0;
MenuTransparency MenuTransparencyRecords[2];
}

std::atomic<int> DisplayReadyFlag{1};
std::atomic<int> OutputSwitchKeyPending{0};
std::atomic<int> OutputSwitchPending{0};
int HintShownFlags[2];

namespace {
std::mutex DisplaySwitchLock;
std::mutex OutputSwitchPendingLock;

int ReadI32(const uint8_t* p) {
    int32_t v;
    memcpy(&v, p, sizeof v);
    return v;
}
} // namespace

int SettingsLanguageId(const DisplaySettingsRecord& s) {
    return ReadI32(s.bytes + kSettingsLanguageOffset);
}

void SetSettingsLanguageId(DisplaySettingsRecord& s, int id) {
    int32_t v = id;
    memcpy(s.bytes + kSettingsLanguageOffset, &v, sizeof v);
}

int SettingsVideoStandard(const DisplaySettingsRecord& s, int display) {
    if (display < 0 || display > 7)
        return 0;
    return s.bytes[kSettingsDisplayEntry + display * 32 + kSettingsVideoStandard];
}

int SettingsMenuTimeoutCode(const DisplaySettingsRecord& s, int display) {
    if (display < 0 || display > 7)
        return 0;
    uint16_t v;
    memcpy(&v, s.bytes + kSettingsDisplayEntry + display * 32 + kSettingsMenuTimeout, sizeof v);
    return v;
}

int DisplaySlot(int display) {
    if (display == MainDisplayIndex)
        return 0;
    if (display == AuxDisplayIndex)
        return 1;
    return -1;
}

int IsAuxOutput(int display) { return display == 2 || display == 3 ? 0 : 1; }
int HasMainOutput() { return MainDisplayIndex == 2 || MainDisplayIndex == 3 ? 1 : IsAuxOutput(AuxDisplayIndex); }
int GetPlatformKind() { return 3; }
int GetBitsPerPixelForBytes(int bytes) { return bytes <= 2 ? 16 : bytes == 3 ? 24 : 32; }
extern "C" int orvl_get_galengin(void) { return 2; }

extern "C" int GetScreenExtentEx(int display, int* width, int* height) {
    int w = 1024, h = 768;
    if (IsAuxOutput(display)) {
        w = 704;
        h = SettingsVideoStandard(DisplaySettings, display) == 1 ? 480 : 576;
    }
    if (width)
        *width = w;
    if (height)
        *height = h;
    return 0;
}

namespace {
// value x factor in single precision, widened before adding one half.
int ScaleValue(int value, float factor) {
    return static_cast<int>(static_cast<double>(static_cast<float>(value) * factor) + 0.5);
}

float DesignFactor(int screen, int design) {
    return screen > 0 ? static_cast<float>(screen) / static_cast<float>(design) : 0.0f;
}
} // namespace

int ScaleDesignX(int* x, int* width, int display) {
    if (!x && !width)
        return -1;
    int w = 0;
    GetScreenExtentEx(display, &w, nullptr);
    const float f = DesignFactor(w, IsAuxOutput(display) ? 704 : 1024);
    if (x)
        *x = ScaleValue(*x, f);
    if (width)
        *width = ScaleValue(*width, f);
    return 0;
}

int ScaleDesignY(int* y, int* height, int display) {
    if (!y && !height)
        return -1;
    int h = 0;
    GetScreenExtentEx(display, nullptr, &h);
    const float f = DesignFactor(h, IsAuxOutput(display) ? 480 : 768);
    if (y)
        *y = ScaleValue(*y, f);
    if (height)
        *height = ScaleValue(*height, f);
    return 0;
}

int ScaleDesignRectByStyle(uint32_t exStyle, int* x, int* y, int* width, int* height) {
    const int d = CurrentDisplayIndex;
    if (exStyle & WEXSTYLE_SCALE_X)
        ScaleDesignX(x, nullptr, d);
    if (exStyle & WEXSTYLE_SCALE_Y)
        ScaleDesignY(y, nullptr, d);
    if (exStyle & WEXSTYLE_SCALE_W)
        ScaleDesignX(nullptr, width, d);
    if (exStyle & WEXSTYLE_SCALE_H)
        ScaleDesignY(nullptr, height, d);
    return 0;
}

extern "C" void SwitchDispDev(void) {
    if (!OutputSwitchReady || !DisplayReadyFlag.load() || IsSpareServiceWindowVisible()) {
        OutputSwitchKeyPending = 0;
        return;
    }
    const int previous = CurrentDisplayIndex;
    {
        std::lock_guard guard(DisplaySwitchLock);
        if (OutputSwitchAllowed) {
            CloseTrackedPopupMenus();
            ClearControlEditModeFlags();
            HideVisibleSoftKeyboard();
            if (CurrentDisplayIndex == MainDisplayIndex)
                CurrentDisplayIndex = AuxDisplayIndex;
            else if (CurrentDisplayIndex == AuxDisplayIndex)
                CurrentDisplayIndex = MainDisplayIndex;
            if (CloseAllOnSwitch) {
                CloseAllOnSwitch = 0;
                PostCloseAllToDesktop();
                InvalidateRect(GetPreviewWindow(CurrentDisplayIndex), nullptr, 1);
            }
            int h = 0;
            GetScreenExtentEx(CurrentDisplayIndex, nullptr, &h);
            SetCursorPos(h / 2, h / 2);
            SelectSystemFontIntoScreenDC(IsAuxOutput(CurrentDisplayIndex) ? 6 : 1);
            ShowCurrentCursorAgain();
        }
        OutputSwitchKeyPending = 0;
    }
    int w = 0, h = 0;
    GetDisplayScreenSize(MainDisplayIndex, &w, &h);
    SetAllRefreshRects(RECT{0, 0, w, h});
    get_display_context(previous);
}

extern "C" int EnableSwitchDispDev(int flag) {
    DisplayReadyFlag = flag;
    return flag;
}

void SetOutputSwitchPending() {
    std::lock_guard guard(OutputSwitchPendingLock);
    OutputSwitchPending = 1;
}

extern "C" int RefreshMenuAlpha(int alpha) {
    for (MenuTransparency& m : MenuTransparencyRecords) {
        m.alpha = alpha & 0xFF;
        m.changed[0] = m.changed[1] = m.changed[2] = 1;
    }
    return alpha & 0xFF;
}

extern "C" int SetPixelAlign(int display, int* px, int* py, int* pw, int* ph, int alignment) {
    int width = 0, height = 0;
    if (PendingDisplaySettingsFlag) {
        int size[2] = {0, 0};
        get_design_screen_size(CurrentDisplayIndex, size, &PendingDisplaySettings);
        width = size[0];
        height = size[1];
    } else {
        GetScreenExtentEx(display, &width, &height);
    }
    if (alignment <= 0)
        alignment = 1;
    int x = std::max(*px, 0), y = std::max(*py, 0), w = *pw, h = *ph;
    const int ax = x / alignment * alignment;
    w = (w + (x - ax) + alignment - 1) / alignment * alignment;
    x = ax;
    const int ay = y / 2 * 2;
    h = (h + (y - ay) + 1) / 2 * 2;
    y = ay;
    x = std::clamp(x, 0, width);
    y = std::clamp(y, 0, height);
    w = std::max(std::min(std::max(w, 0), width - x), 0);
    h = std::max(std::min(std::max(h, 0), height - y), 0);
    *px = x;
    *py = y;
    *pw = w;
    *ph = h;
    return w != 0 && h != 0;
}

extern "C" int PrevInvalidateRect(HWND window, const RECT* rc, BOOL erase) {
    if (!IsValidWindowHandle(window) || WindowFromHandle(window)->kind != kKindMainWindow ||
        !(WindowFromHandle(window)->exStyle & WEXSTYLE_OVER_PREVIEW))
        return 0;
    if (CurrentDisplayIndex == AuxDisplayIndex) {
        window = FindPreviewWindowOfOtherDisplay(MainDisplayIndex);
        if (!IsValidWindowHandle(window))
            return 0;
    }
    return InvalidateRect(window, rc, erase);
}

extern "C" void ClosePrevScrShow(void) {}

extern "C" void orvl_get_menu_hint_rect(int display, RECT* rc) {
    if (!rc)
        return;
    int h = 0;
    GetScreenExtentEx(display, nullptr, &h);
    const int slot = DisplaySlot(display);
    if (slot < 0 || !HintShownFlags[slot])
        *rc = RECT{0, 0, 0, 0};
    else if (IsAuxOutput(display))
        *rc = RECT{40, h - 52, 72, h - 20};
    else
        *rc = RECT{16, h - 84, 80, h - 20};
}

extern "C" int GetEventHintRect(int display, RECT* rc) {
    if (!rc)
        return 0;
    int h = 0;
    GetScreenExtentEx(display, nullptr, &h);
    const int slot = DisplaySlot(display);
    if (slot < 0 || !HintShownFlags[slot])
        *rc = RECT{0, 0, 0, 0};
    else if (IsAuxOutput(display))
        *rc = RECT{72, h - 52, 104, h - 20};
    else
        *rc = RECT{80, h - 84, 144, h - 20};
    return rc->bottom;
}

namespace {
void ReadDeviceSettings(DisplaySettingsRecord* record) {
    static_assert(sizeof(DisplaySettingsRecord) == sizeof(output_config));
    memset(record, 0, sizeof *record);
    sim_get_output_config(0, reinterpret_cast<output_config*>(record));
}
} // namespace

int InitLanguageMasks() {
    SelectableLanguageMask[0] = SelectableLanguageMask[1] = 0;
    DisplaySettingsRecord settings;
    for (int i = 0; i <= 30; ++i) {
        get_display_context(CurrentDisplayIndex);
        ReadDeviceSettings(&settings);
        const int id = SettingsLanguageId(settings);
        if ((i == 0 && id != 2) || (i == 1 && id == 2))
            SelectableLanguageMask[i / 32] |= 1u << (i % 32);
    }
    ReadDeviceSettings(&settings);
    const int index = LanguageIdToIndex(SettingsLanguageId(settings));
    if (!(SelectableLanguageMask[index / 32 % 2] & (1u << (index % 32)))) {
        SetSettingsLanguageId(DisplaySettings, 1);
        sim_set_language_id(1);
    }
    return index;
}

int IsPinyinLanguage() {
    DisplaySettingsRecord settings;
    ReadDeviceSettings(&settings);
    return SettingsLanguageId(settings) == 2 ? 1 : 0;
}

int CurrentPreviewMode() {
    if (CurrentDisplayIndex == MainDisplayIndex || CurrentDisplayIndex == AuxDisplayIndex)
        return get_preview_mode(CurrentDisplayIndex);
    return 0;
}

int IsPreviewModeBusy() {
    const int mode = CurrentPreviewMode();
    return mode != 0 && mode != 2 && mode != 9;
}

int IsPlaybackOrPanelPreview(HWND window) {
    const int mode = CurrentPreviewMode();
    if (mode == 9)
        return 1;
    return mode == 2 && window == get_ptz_panel_window() &&
           get_ptz_selection_handle(CurrentDisplayIndex) == -1;
}

int IsPlaybackWindow(HWND window) {
    return window == get_playback_window(MainDisplayIndex) ||
           window == get_playback_window(AuxDisplayIndex);
}

int CheckInputPreviewMode() {
    const int mode = CurrentPreviewMode();
    if (mode == 1 || mode == 11)
        return IsAutoRepeatMessageRegistered();
    return 1;
}

int IsPreviewModeExclusive(int display) {
    switch (get_preview_mode(display)) {
        case 2: case 4: case 6: case 7: case 8: case 9: case 10: case 13:
            return 1;
        default:
            return 0;
    }
}
