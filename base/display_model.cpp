// The two-display model: what every layer reads of the displays.
#include "base/display_model.h"

#include <cstring>
#include <mutex>

#include "ov/window.h"

extern "C" {
// Keeps the state of two displays in shared globals and derives screen sizes, design scaling and
// hint boxes from it. A display index is judged in two ways: IsAuxOutput goes by the number alone,
// while DisplaySlot compares it with the current MainDisplayIndex and AuxDisplayIndex to pick a
// per-display entry. GetScreenExtentEx feeds both the scaling and the hint boxes, and for an
// auxiliary output its height depends on the video standard in DisplaySettings.
std::atomic<int> CurrentDisplayIndex{2};
DisplayIndex MainDisplayIndex{2};
DisplayIndex AuxDisplayIndex{1};
DisplaySettingsRecord DisplaySettings;
int PendingDisplaySettingsFlag = 0;
DisplaySettingsRecord PendingDisplaySettings;
uint32_t SelectableLanguageMask[2];
std::atomic<int> OutputSwitchReady{0};
std::atomic<int> OutputSwitchAllowed{1};
std::atomic<int> CloseAllOnSwitch{0};
MenuTransparency MenuTransparencyRecords[2];
}

std::atomic<int> DisplayReadyFlag{1};
std::atomic<int> OutputSwitchKeyPending{0};
std::atomic<int> OutputSwitchPending{0};
int HintShownFlags[2];

namespace {
std::mutex OutputSwitchPendingLock;

int ReadI32(const uint8_t* p) {
    int32_t v;
    // Copied bytewise because a position in the byte array need not be aligned for an int; the
    // value is taken in the machine's own byte order.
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
    // Index 7 reads byte 16 + 7 * 32 + 28 = 268 of the 284; index 8 would read byte 300, past the
    // end. The 0 given instead makes GetScreenExtentEx choose a height of 576.
    if (display < 0 || display > 7) return 0;
    return s.bytes[kSettingsDisplayEntry + display * 32 + kSettingsVideoStandard];
}

int SettingsMenuTimeoutCode(const DisplaySettingsRecord& s, int display) {
    if (display < 0 || display > 7) return 0;
    uint16_t v;
    memcpy(&v, s.bytes + kSettingsDisplayEntry + display * 32 + kSettingsMenuTimeout, sizeof v);
    return v;
}

namespace {
std::mutex g_settingsLock;
} // namespace

void StoreDisplaySettings(const void* record, size_t size) {
    std::lock_guard guard(g_settingsLock);
    // A shorter record replaces only the leading bytes and the rest keep their former values; a
    // longer one is cut to the record's size.
    memcpy(&DisplaySettings, record, size < sizeof DisplaySettings ? size : sizeof DisplaySettings);
}

int CurrentMenuTimeoutCode(int display) {
    std::lock_guard guard(g_settingsLock);
    return SettingsMenuTimeoutCode(DisplaySettings, display);
}

int DisplaySlot(int display) {
    // The main index is compared first, so slot 0 wins should both indexes be equal.
    if (display == MainDisplayIndex) return 0;
    if (display == AuxDisplayIndex) return 1;
    return -1;
}

namespace {
int OneGuiOutput() {
    return 1;
}
// Initialised at compile time, so a count asked for during another file's static initialisation
// already finds OneGuiOutput.
constinit DisplayDeviceServices g_device{OneGuiOutput};
} // namespace

void SetDisplayDeviceServices(const DisplayDeviceServices& services) {
    if (services.gui_output_count) g_device.gui_output_count = services.gui_output_count;
}

int HasTwoGuiOutputs() {
    return g_device.gui_output_count() >= 2 ? 1 : 0;
}
int HasNoGuiOutput() {
    return g_device.gui_output_count() == 0 ? 1 : 0;
}

int IsAuxOutput(int display) {
    return display == 2 || display == 3 ? 0 : 1;
}
int HasMainOutput() {
    return MainDisplayIndex == 2 || MainDisplayIndex == 3 ? 1 : IsAuxOutput(AuxDisplayIndex);
}
int GetPlatformKind() {
    return 3;
}
int GetBitsPerPixelForBytes(int bytes) {
    return bytes <= 2 ? 16 : bytes == 3 ? 24 : 32;
}
extern "C" int orvl_get_galengin(void) {
    return 2;
}

extern "C" int GetScreenExtentEx(int display, int* width, int* height) {
    int w = 1024, h = 768;
    if (IsAuxOutput(display)) {
        w = 704;
        h = SettingsVideoStandard(DisplaySettings, display) == 1 ? 480 : 576;
    }
    if (width) *width = w;
    if (height) *height = h;
    return 0;
}

namespace {
// value x factor in single precision, widened before adding one half.
int ScaleValue(int value, float factor) {
    // The cast drops the fraction, so the added half rounds values of zero or more to the nearest:
    // 39.6 becomes 40.1 and then 40.
    return static_cast<int>(static_cast<double>(static_cast<float>(value) * factor) + 0.5);
}

float DesignFactor(int screen, int design) {
    return screen > 0 ? static_cast<float>(screen) / static_cast<float>(design) : 0.0f;
}
} // namespace

int ScaleDesignX(int* x, int* width, int display) {
    if (!x && !width) return -1;
    int w = 0;
    GetScreenExtentEx(display, &w, nullptr);
    const float f = DesignFactor(w, IsAuxOutput(display) ? 704 : 1024);
    if (x) *x = ScaleValue(*x, f);
    if (width) *width = ScaleValue(*width, f);
    return 0;
}

int ScaleDesignY(int* y, int* height, int display) {
    if (!y && !height) return -1;
    int h = 0;
    GetScreenExtentEx(display, nullptr, &h);
    // Auxiliary layouts are designed for 480 lines, so on a 576-line screen the factor is 1.2 and
    // a y of 100 becomes 120; on a main output it is 768 / 768 = 1.
    const float f = DesignFactor(h, IsAuxOutput(display) ? 480 : 768);
    if (y) *y = ScaleValue(*y, f);
    if (height) *height = ScaleValue(*height, f);
    return 0;
}

int ScaleDesignRectByStyle(uint32_t exStyle, int* x, int* y, int* width, int* height) {
    // Read once, so that all four parts are scaled for the same display even if another thread
    // changes the index meanwhile.
    const int d = CurrentDisplayIndex;
    if (exStyle & WEXSTYLE_SCALE_X) ScaleDesignX(x, nullptr, d);
    if (exStyle & WEXSTYLE_SCALE_Y) ScaleDesignY(y, nullptr, d);
    if (exStyle & WEXSTYLE_SCALE_W) ScaleDesignX(nullptr, width, d);
    if (exStyle & WEXSTYLE_SCALE_H) ScaleDesignY(nullptr, height, d);
    return 0;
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
        // Only the low eight bits count, so 300 is stored as 44. Both records are marked changed
        // even when the value stays the same.
        m.alpha = alpha & 0xFF;
        m.changed[0] = m.changed[1] = m.changed[2] = 1;
    }
    return alpha & 0xFF;
}

extern "C" void orvl_get_menu_hint_rect(int display, RECT* rc) {
    if (!rc) return;
    int h = 0;
    GetScreenExtentEx(display, nullptr, &h);
    // The slot is -1 for an index that is neither the main nor the auxiliary one; it has to be
    // tested before it indexes HintShownFlags, and such a display gets the empty box.
    const int slot = DisplaySlot(display);
    if (slot < 0 || !HintShownFlags[slot])
        *rc = RECT{0, 0, 0, 0};
    else if (IsAuxOutput(display))
        *rc = RECT{40, h - 52, 72, h - 20};
    else
        *rc = RECT{16, h - 84, 80, h - 20};
}

extern "C" int GetEventHintRect(int display, RECT* rc) {
    if (!rc) return 0;
    int h = 0;
    GetScreenExtentEx(display, nullptr, &h);
    // The event box starts where the menu box ends: on a 768-line main output the menu box is {16,
    // 684, 80, 748} and this one {80, 684, 144, 748}.
    const int slot = DisplaySlot(display);
    if (slot < 0 || !HintShownFlags[slot])
        *rc = RECT{0, 0, 0, 0};
    else if (IsAuxOutput(display))
        *rc = RECT{72, h - 52, 104, h - 20};
    else
        *rc = RECT{80, h - 84, 144, h - 20};
    // The result is 0 for a hidden hint, as for a null rc, so a caller can tell from it alone
    // whether there is a box.
    return rc->bottom;
}
