// The export buttons of the face, plate and behaviour result pages: the
// options read from the page's boxes, export all, and the export of a page's
// selection with its per-channel backup right check. Main thread.
#pragma once

#include <cstdint>

#include "ov/types.h"

constexpr intptr_t kFaceExportAllId = 21770;
constexpr intptr_t kFaceExportId = 21771;
constexpr intptr_t kFaceExportPicturesId = 21780;
constexpr intptr_t kFaceExportRecordsId = 21781;
constexpr intptr_t kFaceExportPlateInfoId = 21782;
// The longest list of channel names the partial-right question carries.
constexpr int kNoRightNamesMax = 479;

extern "C" {
// Reads the three boxes of page into the export state (content type and
// plate-information flag).
void faceresult_read_export_options(HWND page);
// Export all results (kind 13), unless nothing is chosen.
void faceresult_export_all(HWND page);
// Export the selection of page t (0 graph, 1 list), unless nothing is chosen.
void faceresult_export(HWND page, int t);
void faceresult_export_selection(HWND page, int t);
}
