// The two-display model: display indexes, display settings, screen and design
// sizes, the output switch and the small preview-state tests of the window
// manager. Main outputs are indexes 2 and 3, every other index is auxiliary.
#pragma once

#include <atomic>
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

struct MenuTransparency {
    int changed[3];
    int alpha;
};

extern "C" {
extern int CurrentDisplayIndex;
extern int MainDisplayIndex;
extern int AuxDisplayIndex;
extern DisplaySettingsRecord DisplaySettings;
extern int PendingDisplaySettingsFlag;
extern DisplaySettingsRecord PendingDisplaySettings;
extern uint32_t SelectableLanguageMask[2];
extern int OutputSwitchReady;
extern int OutputSwitchAllowed;
extern int CloseAllOnSwitch;
extern MenuTransparency MenuTransparencyRecords[2];

int GetScreenExtentEx(int display, int* width, int* height);
void SwitchDispDev(void);
int EnableSwitchDispDev(int flag);
int RefreshMenuAlpha(int alpha);
int SetPixelAlign(int display, int* x, int* y, int* w, int* h, int alignment);
int PrevInvalidateRect(HWND window, const RECT* rc, BOOL erase);
void ClosePrevScrShow(void);
void orvl_get_menu_hint_rect(int display, RECT* rc);
int GetEventHintRect(int display, RECT* rc);
int orvl_get_galengin(void);
int IsAuxOutput(int display);
}

extern std::atomic<int> DisplayReadyFlag;
extern std::atomic<int> OutputSwitchKeyPending;
// Set once the user confirmed an output switch; the timer thread's refresh
// handling performs the switch and clears it.
extern std::atomic<int> OutputSwitchPending;
// Per-display hint-shown flags of the menu and event hint boxes (main, auxiliary).
extern int HintShownFlags[2];

int HasTwoGuiOutputs();
int HasNoGuiOutput();
int HasMainOutput();
int GetPlatformKind();
int GetBitsPerPixelForBytes(int bytes);
int ScaleDesignX(int* x, int* width, int display);
int ScaleDesignY(int* y, int* height, int display);
int ScaleDesignRectByStyle(uint32_t exStyle, int* x, int* y, int* width, int* height);
void SetOutputSwitchPending();
int InitLanguageMasks();
int IsPinyinLanguage();
int IsPreviewModeBusy();
int IsPlaybackOrPanelPreview(HWND window);
int IsPlaybackWindow(HWND window);
int CheckInputPreviewMode();
int IsPreviewModeExclusive(int display);
// Preview mode of the current display (the main or auxiliary display's, else 0).
int CurrentPreviewMode();

// The slot (0 main, 1 auxiliary) of a display index, -1 for neither.
int DisplaySlot(int display);

// Window manager answers (desktop z-order).
int IsWindowOnCurrentDisplay(HWND window);
HWND FindPreviewWindowOfOtherDisplay(int display);
HWND GetPreviewWindow(int display);
void GetDisplayScreenSize(int display, int* width, int* height);
