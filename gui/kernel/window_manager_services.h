// Window-manager, cursor, input and font calls that the display model and the
// message layer make.
#pragma once

#include "gui/kernel/default_proc.h"
#include "ov/cursor.h"
#include "ov/font.h"
#include "ov/paint.h"
#include "ov/types.h"

int CloseTrackedPopupMenus();
// Clears the control edit-mode flags and the soft-keyboard target words.
void ClearControlEditModeFlags();
// Hides a visible soft keyboard and posts it WMSG_IME_HIDE.
void HideVisibleSoftKeyboard();
int IsSpareServiceWindowVisible();
void PostCloseAllToDesktop();
void ShowCurrentCursorAgain();
