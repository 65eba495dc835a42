// The window manager's share of the two-display model: the output switch,
// pixel alignment and the small preview-state tests of the window manager.
// The model itself (indexes, settings, extents, scaling) is in base/.
#pragma once

#include "base/display_model.h"
#include "gui/engine/display_buffer.h"
#include "ov/preview.h"
#include "ov/types.h"

extern "C" {
int SetPixelAlign(int display, int* x, int* y, int* w, int* h, int alignment);
void ClosePrevScrShow(void);
}

int InitLanguageMasks();
// Sets the mask bit of a language choice index (0..30; others are ignored).
void OfferLanguage(int index);
int IsPinyinLanguage();
int IsPreviewModeBusy();
int IsPlaybackOrPanelPreview(HWND window);
int IsPlaybackWindow(HWND window);
int CheckInputPreviewMode();
int IsPreviewModeExclusive(int display);
// Preview mode of the current display (the main or auxiliary display's, else 0).
int CurrentPreviewMode();

// Window manager answers (desktop z-order).
int IsWindowOnCurrentDisplay(HWND window);
HWND FindPreviewWindowOfOtherDisplay(int display);
