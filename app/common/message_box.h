// The message-box routines the pages share. Until message boxes exist these
// are seams (seams.cpp).
#pragma once

#include "ov/types.h"

extern "C" {
// Asks a yes/no question with the text of section and key: 6 yes, 7 no.
int ask_yes_no(HWND owner, const char* section, const char* key);
// Tells the user that the logged-in user lacks the right.
void show_no_permission_box(HWND owner);
}
