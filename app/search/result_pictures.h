// The result windows' pictures: a result's first frame into a picture
// buffer, and the thumbnail geometry of the face results with its picture
// size code.
#pragma once

#include <cstdint>

#include "ov/bitmap.h"
#include "ov/types.h"

// Picture kinds: the result windows' own buffers, and a buffer wrapped as a
// bitmap of the screen's format.
constexpr int kPictureKindBuffer = -1;
constexpr int kPictureKindBitmap = 269;
// One picture: 240 x 176 pixels of 4 bytes.
constexpr int kPictureWidth = 240;
constexpr int kPictureHeight = 176;
constexpr int kPictureBytes = kPictureWidth * kPictureHeight * 4;
// The preview a result window shows it in: the picture's size on a main
// output, smaller on an auxiliary one (design sizes).
constexpr int kAuxPreviewWidth = 180;
constexpr int kAuxPreviewHeight = 132;

// Size codes of the face thumbnails' decode sizes.
constexpr int kFacePicture96x96 = 513;
constexpr int kFacePictureLarge = 519;
constexpr int kFaceLargeWidth = 448;
constexpr int kFaceLargeHeight = 288;

// The thumbnail cells of a face result box: a cols x rows grid.
struct face_box_geometry {
    int cell_w;
    int cell_h;
    int picture_w;
    int picture_h;
};
face_box_geometry face_box_cells(int box_w, int box_h, int cols, int rows);
// The size code of a main output's decode size, 0 for a size it lacks.
int face_picture_code(int w, int h);

extern "C" {
// The first frame of result index into buffer (kPictureBytes, 4-byte
// aligned): 0, or -1 with the buffer cleared. kPictureKindBitmap also wraps
// the buffer as bitmap; other kinds leave bitmap as it was.
int searchresult_get_picture(int kind, int index, void* buffer, Bitmap* bitmap);
// Mode 1: the face box's place, its cells and their decode size (each
// output only when given) and the size code; any other mode: the enlarged
// picture's size and kFacePictureLarge.
int draw_face_boxes(int display, int* x, int* y, int* cell_w, int* cell_h, int* picture_w,
                    int* picture_h, int mode);
}
