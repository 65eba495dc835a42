/*
 * Fetches first frames of record files as pictures of one fixed size, and works out the face
 * grid's cells and picture sizes. For the grid, draw_face_boxes scales the layout's box, divides
 * it through face_box_cells and turns the rounded size into a picture code.
 */
#include "app/search/result_pictures.h"

#include <atomic>
#include <cstring>
#include <iterator>

#include "app/common/layout.h"
#include "app/search/record_files.h"
#include "app/search/thumb_grid.h"
#include "base/display_model.h"
#include "ov/dc.h"
#include "ov/resource.h"

namespace {

constexpr int kAlign = 16;

int RoundUp(int v) {
    // Goes up to the next multiple of 16: 90 becomes 96, and 96 stays.
    return (v + kAlign - 1) / kAlign * kAlign;
}

void Put(int* out, int v) {
    if (out) *out = v;
}

} // namespace

face_box_geometry face_box_cells(int box_w, int box_h, int cols, int rows) {
    face_box_geometry g{};
    if (cols <= 0 || rows <= 0) return g;
    // There is a gap before each column and one after the last, so cols + 1 in all. In height, the
    // top row is taken off once and a caption row from each cell.
    g.cell_w = (box_w - kThumbCellGap * cols - kThumbCellGap) / cols;
    g.cell_h = (box_h - kThumbTopRow) / rows - kThumbCaptionRow;
    g.picture_w = RoundUp(g.cell_w);
    g.picture_h = RoundUp(g.cell_h);
    return g;
}

int face_picture_code(int w, int h) {
    struct Size {
        int w, h;
    } constexpr kSizes[] = {{96, 96}, {144, 112}, {176, 112}, {176, 160}, {224, 192}, {272, 176}};
    // The code is the table position added to the first code, so 176 x 112 gives kFacePicture96x96
    // + 2. The order must match the codes; an unlisted size gives 0.
    for (int i = 0; i < static_cast<int>(std::size(kSizes)); ++i)
        if (kSizes[i].w == w && kSizes[i].h == h) return kFacePicture96x96 + i;
    return 0;
}

extern "C" {

int searchresult_get_picture(int kind, int index, void* buffer, Bitmap* bitmap) {
    if (!buffer) return -1;
    // The caller's buffer must hold kPictureBytes, whatever the kind.
    std::memset(buffer, 0, kPictureBytes);
    // The window's thread waits for its own picture: nothing cancels it.
    const std::atomic<int> cancel{0};
    auto* pixels = static_cast<uint32_t*>(buffer);
    if (record_file_first_frame(index, pixels, kPictureWidth, kPictureHeight, cancel) != 0) {
        // A failed fetch may have written part of a picture, so the buffer is blanked again.
        std::memset(buffer, 0, kPictureBytes);
        return -1;
    }
    if (kind != kPictureKindBitmap) return 0;
    if (!bitmap) return -1;
    return InitBitmap(HDC_SCREEN, kPictureWidth, kPictureHeight, kPictureWidth * 4,
                      static_cast<uint8_t*>(buffer), bitmap) != 0
               ? 0
               : -1;
}

int draw_face_boxes(int display, int* x, int* y, int* cell_w, int* cell_h, int* picture_w,
                    int* picture_h, int mode) {
    // Outside mode 1 the position and cell outputs are left untouched.
    if (mode != 1) {
        Put(picture_w, kFaceLargeWidth);
        Put(picture_h, kFaceLargeHeight);
        return kFacePictureLarge;
    }
    const bool aux = IsAuxOutput(display);
    int bx = 0, by = 0, bw = 0, bh = 0;
    const ControlResource* r = layout_record("faceresult", "face_box");
    if (r) {
        bx = r->x;
        by = r->y;
        bw = r->w;
        bh = r->h;
        ScaleDesignX(&bx, &bw, display);
        ScaleDesignY(&by, &bh, display);
    }
    const face_box_geometry g =
        r ? face_box_cells(bw, bh, aux ? 4 : 5, aux ? 3 : 4) : face_box_geometry{};
    Put(x, bx);
    Put(y, by);
    Put(cell_w, g.cell_w);
    Put(cell_h, g.cell_h);
    Put(picture_w, g.picture_w);
    Put(picture_h, g.picture_h);
    // An auxiliary output has a fixed picture size, replacing the rounded one; its cell sizes stay
    // as computed.
    if (aux) {
        Put(picture_w, 96);
        Put(picture_h, 96);
        return kFacePicture96x96;
    }
    return face_picture_code(g.picture_w, g.picture_h);
}
}
