// The recorder's front-panel and remote keys that a PC keyboard lacks, on
// Ctrl combinations nothing else uses: Ctrl+F1 .. Ctrl+F12 and Ctrl+Shift+F1
// .. F4 are the channel keys, Ctrl with a keypad digit the remote's digits,
// Ctrl with a letter the function keys. README.md lists the same table.
#include <SDL.h>

#include "host/host_input.h"

namespace ov_host {

namespace {

struct PanelKey {
    SDL_Scancode scancode;
    int modifiers; // exactly these of kModShift | kModCtrl
    int code;
};

constexpr int kCtrl = kModCtrl;
constexpr int kCtrlShift = kModCtrl | kModShift;

constexpr PanelKey kPanelKeys[] = {
    {SDL_SCANCODE_M, kCtrl, 127},  // menu
    {SDL_SCANCODE_F1, kCtrl, 131}, // channel keys 1 .. 16
    {SDL_SCANCODE_F2, kCtrl, 132},      {SDL_SCANCODE_F3, kCtrl, 133},
    {SDL_SCANCODE_F4, kCtrl, 134},      {SDL_SCANCODE_F5, kCtrl, 135},
    {SDL_SCANCODE_F6, kCtrl, 136},      {SDL_SCANCODE_F7, kCtrl, 137},
    {SDL_SCANCODE_F8, kCtrl, 138},      {SDL_SCANCODE_F9, kCtrl, 139},
    {SDL_SCANCODE_F10, kCtrl, 140},     {SDL_SCANCODE_F11, kCtrl, 141},
    {SDL_SCANCODE_F12, kCtrl, 142},     {SDL_SCANCODE_F1, kCtrlShift, 143},
    {SDL_SCANCODE_F2, kCtrlShift, 144}, {SDL_SCANCODE_F3, kCtrlShift, 145},
    {SDL_SCANCODE_F4, kCtrlShift, 146}, {SDL_SCANCODE_P, kCtrl, 150}, // playback
    {SDL_SCANCODE_R, kCtrl, 151},                                     // record
    {SDL_SCANCODE_Z, kCtrl, 152},                                     // PTZ
    {SDL_SCANCODE_O, kCtrl, 157},                                     // output
    {SDL_SCANCODE_L, kCtrl, 184},                                     // alarm
    {SDL_SCANCODE_KP_0, kCtrl, 194},                                  // remote digits 0 .. 9
    {SDL_SCANCODE_KP_1, kCtrl, 195},    {SDL_SCANCODE_KP_2, kCtrl, 196},
    {SDL_SCANCODE_KP_3, kCtrl, 197},    {SDL_SCANCODE_KP_4, kCtrl, 198},
    {SDL_SCANCODE_KP_5, kCtrl, 199},    {SDL_SCANCODE_KP_6, kCtrl, 200},
    {SDL_SCANCODE_KP_7, kCtrl, 201},    {SDL_SCANCODE_KP_8, kCtrl, 202},
    {SDL_SCANCODE_KP_9, kCtrl, 203},
};

} // namespace

int PanelKeyCode(int sdlScancode, int modifiers) {
    const int wanted = modifiers & (kModShift | kModCtrl);
    for (const PanelKey& k : kPanelKeys)
        if (k.scancode == sdlScancode && wanted == k.modifiers) return k.code;
    return 0;
}

bool IsPanelKeyOf(int sdlScancode, int code) {
    for (const PanelKey& k : kPanelKeys)
        if (k.scancode == sdlScancode && k.code == code) return true;
    return false;
}

} // namespace ov_host
