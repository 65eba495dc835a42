// The two-display model every layer reads: display indexes, display settings,
// screen extents, design scaling and the output-switch flags. Main outputs are
// indexes 2 and 3, every other index is auxiliary.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "ov/types.h"

// The 284-byte settings record of the middleware; the toolkit uses the
// language id and, per display index, the video standard and menu time-out code.
struct DisplaySettingsRecord {
    uint8_t bytes[284];
};
constexpr int kSettingsLanguageOffset = 4;
constexpr int kSettingsDisplayEntry = 16; // + index * 32
constexpr int kSettingsVideoStandard = 28;
constexpr int kSettingsMenuTimeout = 30;

int SettingsLanguageId(const DisplaySettingsRecord& s);
void SetSettingsLanguageId(DisplaySettingsRecord& s, int id);
int SettingsVideoStandard(const DisplaySettingsRecord& s, int display);
int SettingsMenuTimeoutCode(const DisplaySettingsRecord& s, int display);
// DisplaySettings written whole (at most its size) once the toolkit's threads
// run, and the menu time-out code the desktop thread reads of it for its idle
// bookkeeping: both under one lock, so that the desktop never reads a record
// half written.
void StoreDisplaySettings(const void* record, size_t size);
int CurrentMenuTimeoutCode(int display);

struct MenuTransparency {
    int changed[3];
    int alpha;
};

// The display indexes and the output-switch flags are written by the desktop,
// the pages and tests and read by the timer thread's refresh handling and the
// pages' workers: atomics, laid out as the ints they are exported as.
static_assert(sizeof(std::atomic<int>) == sizeof(int) && std::atomic<int>::is_always_lock_free);

// A display index one thread may set while another reads it: an atomic int,
// read and set as the int it is exported as.
class DisplayIndex {
  public:
    constexpr explicit DisplayIndex(int value) : value_(value) {}
    // A copy is the value read once.
    DisplayIndex(const DisplayIndex& other) : value_(other.load()) {}
    DisplayIndex& operator=(const DisplayIndex& other) { return *this = other.load(); }
    DisplayIndex& operator=(int value) {
        value_.store(value);
        return *this;
    }
    operator int() const { return load(); }
    int load() const { return value_.load(); }

  private:
    std::atomic<int> value_;
};
static_assert(sizeof(DisplayIndex) == sizeof(int));

extern "C" {
extern std::atomic<int> CurrentDisplayIndex;
extern DisplayIndex MainDisplayIndex;
extern DisplayIndex AuxDisplayIndex;
extern DisplaySettingsRecord DisplaySettings;
extern int PendingDisplaySettingsFlag;
extern DisplaySettingsRecord PendingDisplaySettings;
extern uint32_t SelectableLanguageMask[2];
extern std::atomic<int> OutputSwitchReady;
extern std::atomic<int> OutputSwitchAllowed;
extern std::atomic<int> CloseAllOnSwitch;
extern MenuTransparency MenuTransparencyRecords[2];

int GetScreenExtentEx(int display, int* width, int* height);
int EnableSwitchDispDev(int flag);
int RefreshMenuAlpha(int alpha);
void orvl_get_menu_hint_rect(int display, RECT* rc);
int GetEventHintRect(int display, RECT* rc);
int orvl_get_galengin(void);
}

extern std::atomic<int> DisplayReadyFlag;
extern std::atomic<int> OutputSwitchKeyPending;
// Set once the user confirmed an output switch; the timer thread's refresh
// handling performs the switch and clears it.
extern std::atomic<int> OutputSwitchPending;
// Per-display hint-shown flags of the menu and event hint boxes (main, auxiliary).
extern int HintShownFlags[2];

// The display indexes of the two main outputs.
constexpr int kHdmiDisplay = 2;
constexpr int kVgaDisplay = 3;

int IsAuxOutput(int display);
int HasTwoGuiOutputs();
int HasNoGuiOutput();
int HasMainOutput();
int GetPlatformKind();
int GetBitsPerPixelForBytes(int bytes);
int ScaleDesignX(int* x, int* width, int display);
int ScaleDesignY(int* y, int* height, int display);
int ScaleDesignRectByStyle(uint32_t exStyle, int* x, int* y, int* width, int* height);
void SetOutputSwitchPending();

// The slot (0 main, 1 auxiliary) of a display index, -1 for neither.
int DisplaySlot(int display);

// What the display model asks of the device: its GUI-output count (0 none,
// 1 one, 2 or more two). The simulated device fills it at start-up; until
// then one output is assumed.
struct DisplayDeviceServices {
    int (*gui_output_count)();
};
// Null entries keep their defaults.
void SetDisplayDeviceServices(const DisplayDeviceServices& services);
