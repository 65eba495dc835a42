/* Key codes, keyboard layouts, key translation and accelerator tables. */
#ifndef OV_KEYBOARD_H
#define OV_KEYBOARD_H

#include "ov/message.h"
#include "ov/types.h"

OV_BEGIN_DECLS

/* Key codes (the scancode of key messages): Linux key codes. */
#define SCANCODE_ESCAPE 1
#define SCANCODE_1 2
#define SCANCODE_0 11
#define SCANCODE_BACKSPACE 14
#define SCANCODE_TAB 15
#define SCANCODE_Q 16
#define SCANCODE_ENTER 28
#define SCANCODE_LEFTCONTROL 29
#define SCANCODE_A 30
#define SCANCODE_X 45
#define SCANCODE_C 46
#define SCANCODE_V 47
#define SCANCODE_LEFTSHIFT 42
#define SCANCODE_RIGHTSHIFT 54
#define SCANCODE_LEFTALT 56
#define SCANCODE_SPACE 57
#define SCANCODE_CAPSLOCK 58
#define SCANCODE_F1 59
#define SCANCODE_F10 68
#define SCANCODE_NUMLOCK 69
#define SCANCODE_SCROLLLOCK 70
#define SCANCODE_KEYPAD7 71
#define SCANCODE_KEYPAD8 72
#define SCANCODE_KEYPAD9 73
#define SCANCODE_KEYPAD4 75
#define SCANCODE_KEYPAD5 76
#define SCANCODE_KEYPAD6 77
#define SCANCODE_KEYPAD1 79
#define SCANCODE_KEYPAD2 80
#define SCANCODE_KEYPAD3 81
#define SCANCODE_KEYPAD0 82
#define SCANCODE_F11 87
#define SCANCODE_F12 88
#define SCANCODE_KEYPADENTER 96
#define SCANCODE_RIGHTCONTROL 97
#define SCANCODE_RIGHTALT 100
#define SCANCODE_HOME 102
#define SCANCODE_CURSORBLOCKUP 103
#define SCANCODE_PAGEUP 104
#define SCANCODE_CURSORBLOCKLEFT 105
#define SCANCODE_CURSORBLOCKRIGHT 106
#define SCANCODE_END 107
#define SCANCODE_CURSORBLOCKDOWN 108
#define SCANCODE_PAGEDOWN 109
#define SCANCODE_INSERT 110
#define SCANCODE_REMOVE 111

/* The recorder's front-panel and remote keys (beyond a PC keyboard's). */
#define SCANCODE_NVR_POWER 120 /* never routed to a window; a window sent it asks for the right */
#define SCANCODE_NVR_MENU 127  /* also opens the soft keyboard over a text field */
#define SCANCODE_NVR_UNCOUNTED 128 /* a panel code no page counts as a use of it */
#define SCANCODE_NVR_PREVIOUS 129  /* the remote's previous and next keys */
#define SCANCODE_NVR_NEXT 130
#define SCANCODE_NVR_DIGIT_FIRST 131 /* digit keys 131 .. 146 */
#define SCANCODE_NVR_DIGIT_LAST 146
#define SCANCODE_NVR_EDIT 147 /* starts editing a field, toggles a check box */
#define SCANCODE_NVR_PLAYBACK 150
#define SCANCODE_NVR_RECORD 151
#define SCANCODE_NVR_PTZ 152
#define SCANCODE_NVR_SNAPSHOT 153 /* snapshot in playback; deletes the selected row of a list */
#define SCANCODE_NVR_SWITCH 154   /* input-method switch; also opens the soft keyboard */
#define SCANCODE_NVR_REVERSE 155  /* backward play */
#define SCANCODE_NVR_SOFT_KEYBOARD 156 /* hides a shown soft keyboard */
#define SCANCODE_NVR_OUTPUT 157
#define SCANCODE_NVR_STEP_NEXT 178 /* the remote's step keys */
#define SCANCODE_NVR_STEP_PREVIOUS 179
#define SCANCODE_NVR_OK 180 /* the Enter of some remotes */
#define SCANCODE_NVR_ALARM 184
#define SCANCODE_NVR_OUTPUT_HOLD 186     /* leaves a started output selection standing */
#define SCANCODE_NVR_PAD_DIGIT_FIRST 194 /* remote digit keys 194 .. 203 */
#define SCANCODE_NVR_PAD_DIGIT_LAST 203

/* Selects a keyboard layout: 1 for "default" (the only one), else 0. */
int SetKeyboardLayout(const char* name);
/* Sends the characters of a key down to the message's window (WMSG_CHAR for
   one byte, WMSG_KEY_SYMBOL for each byte of several); always 0. */
int TranslateMessage(const MessageRecord* msg);
/* 1 and the byte when a key down translates to exactly one byte, else 0. */
int TranslateKeyMsgToChar(int message, int scancode, DWORD status, char* out);

/* Accelerator tables: key codes are scancode + 0x100 for key downs, the
   character byte for characters; masks use the status-word bits. */
typedef GHANDLE HACCEL;
HACCEL CreateAcceleratorTable(HWND window);
int DestroyAcceleratorTable(HACCEL table);
int AddAccelerators(HACCEL table, int key, DWORD mask, WPARAM id, LPARAM lParam);
int DeleteAccelerators(HACCEL table, int key, DWORD mask);
HACCEL CopyAcceleratorTable(HACCEL table);
int TranslateAccelerator(HACCEL table, const MessageRecord* msg);

OV_END_DECLS

#endif
