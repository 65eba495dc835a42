// The message-box routines every page reports and asks through: texts from
// the language tables by (section, key), titled ("commons", "attention").
// A missing key never fails the caller: the routine shows an empty title or
// text, or no box, as each one says.
#pragma once

#include <cstdint>

#include "ov/msgbox.h"
#include "ov/types.h"

struct option_entry;

extern "C" {
// The text of (section, key) with the caller's style; 0 without a box when the key is missing.
int show_msg_box(HWND owner, const char* section, const char* key, int style);
// The caller's text; 0 without a box when the title is missing.
int show_msg_box_text(HWND owner, const char* text, int style);
// The caption of value in an option table (section) in an information box;
// no box when the title is missing.
void show_option_msg_box(HWND owner, const char* section, const option_entry* table, int rows,
                         int32_t value);
// Yes/no question: 6 yes, 7 no; -1 without a box when the key is missing.
int ask_yes_no(HWND owner, const char* section, const char* key);
int ask_yes_no_text(HWND owner, const char* text);
// 1 when yes was pressed (the power-key flag stays raised), else 0 and the flag is cleared.
int confirm_msg_box(HWND owner, const char* section, const char* key);
// "<field> must lie between <minimum> and <maximum>": 0; no box when (section, key) is missing.
int show_range_hint_box(HWND owner, const char* section, const char* key, const char* minimum,
                        const char* maximum);
// The same with numbers; -1 without a box when minimum > maximum (unsigned).
int show_range_error_box(HWND owner, const char* section, const char* key, uint32_t minimum,
                         uint32_t maximum);
void show_name_hint_box(HWND owner, const char* section, const char* key);
void show_valid_wanted_box(HWND owner, const char* section, const char* key);
// The text of (section, key) with the device's code; 0 without a box when the title is missing.
// A failed save's box ("commons", "savefailed_code") with the plain failure -1
// shows ("commons", "savefailed"), the text of every save refused without a cause.
int show_code_msg_box(HWND owner, const char* section, const char* key, int32_t code);
// No channel for the function, or the hint to add IP cameras first: 0.
int show_no_channel_box(HWND owner);
// The user lacks the right; the power-key flag is cleared afterwards.
int show_no_permission_box(HWND owner);
// Shut the recorder down? 6 yes, 7 no; -1 without a box when the text is missing.
int ask_shutdown(HWND window);
}

// The styles of an information box and of an error box, each with an OK button.
constexpr int kMsgBoxInfo = static_cast<int>(MSGBOX_ICON_INFO | MSGBOX_OK);
constexpr int kMsgBoxError = static_cast<int>(MSGBOX_ICON_ERROR | MSGBOX_OK);

// Limits of the texts the routines build.
constexpr int kMsgTitleMax = 127;
constexpr int kMsgTextShortMax = 127;
constexpr int kMsgTextLongMax = 255;
constexpr int kMsgFieldMax = 63;
