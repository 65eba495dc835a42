// The face detection view of the quick menu: over the main display, a
// transparent video area on the left through which the live video shows, a
// column of captured-face cells (a 90 x 90 picture over a caption) on the
// right and an exit button in the top-right corner. Nothing delivers faces
// in this recorder, so the cells stay empty; whatever supplies them fills
// face_view_layout's captures and cells and sends kMsgFaceViewInvalidate for
// the changed ones.
#pragma once

#include <array>
#include <cstdint>

#include "app/common/app_ids.h"
#include "ov/bitmap.h"
#include "ov/dialog.h"
#include "ov/types.h"

constexpr const char* kFaceViewSection = "facedetect";

constexpr intptr_t kFaceViewExitId = DIALOG_ID_CANCEL;
constexpr intptr_t kFaceViewCaptionFirstId = 22528;
constexpr int kFaceCells = 10;
constexpr int kFaceCellSize = 90;
constexpr int kFaceCaptionMax = 64;

struct face_capture {
    Bitmap bitmap;
    char caption[kFaceCaptionMax];
};

struct face_cell {
    int32_t capture = -1; // -1: none
    const Bitmap* bitmap = nullptr;
    RECT rect{0, 0, 0, 0}; // client coordinates
};

// The view's geometry and contents.
struct face_view_layout {
    RECT video{0, 0, 0, 0};  // screen coordinates
    RECT column{0, 0, 0, 0}; // client coordinates
    int step = 0;            // from one cell's top to the next
    int visible = 0;         // cells that fit the display (at most kFaceCells), painted
    std::array<face_cell, kFaceCells> cells{};
    std::array<face_capture, kFaceCells> captures{};
};

// The geometry of a view whose client area is client (at origin on the
// screen): the face column as wide as face_width (-1: no such record, no
// video area), cells stepping by the font height + 102, as many painted as
// fit a screen of screen_height lines (never more than the view has).
face_view_layout compute_face_view_layout(const RECT& client, POINT origin, int face_width,
                                          int font_height, int screen_height);

extern "C" {
// Runs the view over the live view on the main display; the dialog's result.
int facedetect_create(HWND live);
LRESULT facedetect_proc(HWND view, int message, WPARAM wParam, LPARAM lParam);
}

// The open view (HWND_INVALID: none) and its layout.
HWND facedetect_window();
const face_view_layout& facedetect_layout();
