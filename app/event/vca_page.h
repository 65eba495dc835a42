// The camera menu's smart detection (VCA) page: for one channel and one
// detection kind at a time, whether the kind is enabled, its rules drawn
// over the channel's small live view and edited with the mouse, and the
// kind's linkage (the linkage dialog, kind kLinkageVca). A settings page
// (app/core/settings_page.h) without an edit cache: leaving a channel or a
// kind drops what Apply did not write.
#pragma once

#include <cstdint>

#include "app/core/menu_page.h"

constexpr const char* kVcaSection = "vcadetectionset";

enum : intptr_t {
    kVcaFaceRecognitionId = 19440,
    kVcaFaceSaveId = 19441,
    kVcaChannelId = 19442,
    kVcaSavePictureId = 19443,
    kVcaEnableId = 19444,
    kVcaLinkageId = 19446,
    kVcaBlackLinkageId = 19447, // the plate lists' linkage: black, white, other
    kVcaWhiteLinkageId = 19448,
    kVcaOtherLinkageId = 19449,
    kVcaRuleId = 19450,
    kVcaRuleSetId = 19451,
    kVcaDrawLineId = 19452,
    kVcaDrawLineTitleId = 19453,
    kVcaDrawRectId = 19454,
    kVcaDrawRectTitleId = 19455,
    kVcaDeleteAllId = 19456,
    kVcaDeleteAllTitleId = 19457,
    kVcaPlateListTitleId = 19458,
    kVcaPlateImportId = 19459,
    kVcaPlateListId = 19460,
    kVcaKindButtonBase = 19536, // kind k: 19536 + k
    kVcaSceneId = 19962,
};

extern const page_descriptor vcadetectionset_page;

// Where kind's button goes in the "mode" rectangle (x, y, w, h): two rows
// of eight slots; without plate recognition the kinds after it move up a
// slot. False when the kind has no button.
bool vca_kind_slot(int kind, bool plates, RECT mode, RECT* out);
// Where draw button index (0 line, 1 area, 2 delete) goes for its layout
// rectangle, beside or under the video frame.
POINT vca_draw_button_at(int index, bool main, RECT frame, RECT layout);
