/* Keyboard and mouse input: the input-engine record, the status word of key
   and mouse messages, the key-state queries, the control edit mode, the
   desktop's input flags and the mouse calibration. */
#ifndef OV_INPUT_H
#define OV_INPUT_H

#include <sys/time.h>

#include "ov/types.h"

OV_BEGIN_DECLS

/* Wait sources of an input engine. */
#define INPUT_SOURCE_MOUSE 1
#define INPUT_SOURCE_KEYBOARD 2
#define INPUT_SOURCE_OTHER 4

/* Engine button bits. */
#define ENGINE_BUTTON_RIGHT 1
#define ENGINE_BUTTON_MIDDLE 2
#define ENGINE_BUTTON_LEFT 4
#define ENGINE_WHEEL_A 8
#define ENGINE_WHEEL_B 16

/* Entries of an engine's key-state array (one byte per key code). */
#define ENGINE_KEY_STATES 256

typedef struct InputEngine InputEngine;

/* An input engine's operations; the toolkit calls the required ones without
   checking them (see each slot). */
struct InputEngine {
    const char* engine_name;
    /* Required; fills the other slots; 1 on success, 0 on failure. */
    int (*init_input)(InputEngine* engine, const char* mouse_device, const char* mouse_type);
    void (*term_input)(void); /* required */
    /* Required; takes the current mouse state; 0 when there is nothing to read. */
    int (*update_mouse)(void);
    void (*get_mouse_xy)(int* x, int* y); /* required; screen coordinates */
    void (*set_mouse_xy)(int x, int y);   /* optional */
    int (*get_mouse_button)(void);        /* required; ENGINE_* bits */
    void (*set_mouse_range)(int min_x, int min_y, int max_x, int max_y); /* optional */
    /* Required; the number of key-state entries to scan, 0 when nothing was taken. */
    int (*update_keyboard)(void);
    const uint8_t* (*get_keyboard_state)(void); /* required; non-zero = down */
    void (*set_leds)(unsigned int leds);        /* optional */
    int (*update_other)(void); /* required when wait_event reports INPUT_SOURCE_OTHER */
    /* Required; blocks until a wanted source is ready: the OR of the ready
       sources, 0 after the time-out, negative on error. The three middle
       arguments are 0. */
    int (*wait_event)(int which, int reserved1, void* reserved2, void* reserved3,
                      struct timeval* timeout);
    char mouse_device[1025];
};

/* The status word of key and mouse messages (GetShiftKeyStatus). */
#define KS_RIGHTSHIFT 0x00000001u
#define KS_LEFTSHIFT 0x00000002u
#define KS_RIGHTALT 0x00000004u
#define KS_LEFTALT 0x00000008u
#define KS_RIGHTCTRL 0x00000010u
#define KS_LEFTCTRL 0x00000020u
#define KS_SCROLLLOCK 0x00000040u
#define KS_NUMLOCK 0x00000080u
#define KS_CAPSLOCK 0x00000100u
#define KS_REPEATED 0x00000800u
#define KS_LEFTBUTTON 0x00001000u
#define KS_RIGHTBUTTON 0x00002000u
#define KS_WHEEL 0x00004000u
#define KS_SHIFT (KS_LEFTSHIFT | KS_RIGHTSHIFT)
#define KS_ALT (KS_LEFTALT | KS_RIGHTALT)
#define KS_CTRL (KS_LEFTCTRL | KS_RIGHTCTRL)
/* Bit of a mouse message's wParam sent to the capture window. */
#define KS_CAPTURED 0x00000400u

/* Messages of the input path besides those of ov/message.h. */
#ifndef WMSG_NC_MOUSE_MOVE
#define WMSG_NC_MOUSE_MOVE 13
#endif
#ifndef WMSG_OUTPUT_SWITCH_REQUEST
#define WMSG_OUTPUT_SWITCH_REQUEST 54
#endif
#ifndef WMSG_MOUSE_HOVER
#define WMSG_MOUSE_HOVER 80
#endif
/* The desktop posts a main window the mouse message + this (225 .. 233). */
#define WMSG_DESKTOP_MOUSE_OFFSET 224

/* Key state: for a code with any of bits 0xF000, the engine button bits of the
   last mouse event ANDed with code >> 8; for codes up to 255 non-zero while
   that key is down; else 0. */
int GetKeyStatus(unsigned int code);
DWORD GetShiftKeyStatus(void);

/* Control edit mode: keys belong to the control being edited. Begin and End
   also hide a visible soft keyboard; all three clear the soft keyboard's
   target words. */
void BeginControlEditMode(void);
void EndControlEditMode(void);
void ClearControlEditMode(void);
int GetControlEditMode(void);
/* Sets the flag alone: an edit that has just opened the soft keyboard keeps it. */
void SetControlEditModeFlag(void);
/* The two target words the soft keyboard reads. */
void GetSoftKeyboardTarget(uintptr_t words[2]);
void SetSoftKeyboardTarget(uintptr_t first, uintptr_t second);

/* The power-key-held flag; returns the flag. */
int SetPowerKeyDownFlag(int flag);
int GetPowerKeyDownFlag(void);
/* The output-key latch, set by the output-switch key in single-output mode. */
int GetOutputKeyLatch(void);
void ClearOutputKeyLatch(void);
/* Set while a page or scroll-bar tracking owns the cursor shape; the next
   left button up restores system cursor 0. The getter tells a drag whose
   button went up outside its window that it has ended. */
void SetCursorOverrideFlag(int flag);
int GetCursorOverrideFlag(void);

/* Mouse acceleration: 1 for the accepted (scale, threshold) pairs (1, 0),
   (3, 5), (4, 7), (6, 10), else 0. SetMouseSpeed stores a valid pair as the
   live pair and marks it changed for the input layer (1); an invalid pair
   changes nothing (0). */
int IsValidMouseSpeed(int scale, int threshold);
int SetMouseSpeed(int scale, int threshold);
/* The live pair as it stands now (a page that lets the user try a speed
   compares it with the pair it set). */
void GetMouseSpeed(int* scale, int* threshold);

/* Five points each (four corners in order around the screen, then the
   centre): as the engine reports them, and where they must land. 1 when the
   pointer transform was installed; 0 (nothing changed) when one of the four
   transforms has no solution. */
int SetMouseCalibrationParameters(const POINT* device, const POINT* screen);

OV_END_DECLS

#endif
