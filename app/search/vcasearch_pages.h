// The VCA-search frame's search pages: behaviour, plates and faces. Each
// fills the program's event condition (app/common/search_conditions.h); the
// face page also the face record.
#pragma once

#include <cstdint>

#include "app/common/option_tables.h"
#include "ov/types.h"

// The behaviour page.
constexpr intptr_t kVcaBhSearchId = 18247;
constexpr intptr_t kVcaBhCloseId = 18248;
constexpr intptr_t kVcaBhRuleId = 18246;
constexpr int kVcaRuleTypeRows = 11;
extern const option_entry vca_rule_types[kVcaRuleTypeRows];

// The plate page.
constexpr intptr_t kVcaPlateSearchId = 18232;
constexpr intptr_t kVcaPlateCloseId = 2;
constexpr intptr_t kVcaPlateCountryId = 18230;
constexpr intptr_t kVcaPlateTextId = 18231;
constexpr int kPlateCountryRows = 33;
constexpr int kPlateAreaRows = 31;
constexpr int32_t kPlateCountryAll = 255;
constexpr int32_t kPlateCountryUnrecognised = 0;
// The recorder tells plate countries apart (feature word at byte 168).
constexpr uint32_t kFeaturePlateCountries = 0x10000;
// What the plate field holds at most.
constexpr int kPlateFieldChars = 32;
extern const option_entry plate_country_table[kPlateCountryRows];
extern const option_entry plate_area_table[kPlateAreaRows];

// The face page.
constexpr intptr_t kVcaFaceSearchId = 18220;
constexpr intptr_t kVcaFaceCloseId = 18221;
constexpr intptr_t kVcaFaceBigPictureId = 18214;
constexpr intptr_t kVcaFaceUploadId = 18215;
constexpr intptr_t kVcaFaceSimilarityId = 18216;
constexpr intptr_t kVcaFaceBlueLegendId = 18222;
constexpr intptr_t kVcaFaceRedLegendId = 18223;
constexpr intptr_t kVcaFaceGridId = 0x4A00;
constexpr intptr_t kVcaFaceSlotCheckId = 0x4800;
constexpr intptr_t kVcaFaceSlotPictureId = 0x4900;
constexpr int kFaceSlots = 30;

// A face slot: the first bytes name the picture for the search side; this
// recorder fills none.
struct face_slot {
    uint8_t key[16];
    uint8_t reserved[32];
};
static_assert(sizeof(face_slot) == 48);

// The face slot grid of a page width on a display: columns, the gap between
// them, the cell size and the grid's visible height.
struct face_grid {
    int columns = 0;
    int gap = 0;
    int cell_w = 0;
    int cell_h = 0;
    int height = 0;
    int content_h = 0;
};
// width: the grid's width; margin: the scroll bar's room; px, py, eh: the
// slot key's x, y and height.
face_grid face_grid_of(int width, int margin, int px, int py, int eh, bool aux);

// The chosen slot (-1 none) and the slot table.
int& vcasearch_face_chosen_slot();
face_slot* vcasearch_face_slots();
// The picture a slot stands for and the copy handed over with the
// condition; a test sets the picture and the copy's allocator.
struct face_picture {
    uint8_t* data = nullptr;
    int32_t length = 0;
};
face_picture& vcasearch_face_loaded_picture();
face_picture& vcasearch_face_picture_copy();
using face_copy_allocator = void* (*)(void* old, size_t size);
void set_face_copy_allocator(face_copy_allocator allocate);

extern "C" {
void vcasearch_bh_build_condition(HWND tab);
void vcasearch_bh_run(int display, HWND tab);

void vcasearch_plate_fill_countries(HWND tab);
// Empties the combo box id of window and adds the region prefixes.
void vcasearch_plate_fill_areas(HWND window, intptr_t id);
void vcasearch_plate_build_condition(HWND tab);
void vcasearch_plate_run(int display, HWND tab);

void vcasearch_face_reset(void);
// 0 when the condition was stored; -1 when the picture copy could not be
// made (nothing is stored, and the search must not run).
int vcasearch_face_build_condition(int display, HWND tab);
void vcasearch_face_run(int display, HWND tab);
void vcasearch_face_on_date_combo(HWND tab, WPARAM command);
void vcasearch_face_on_slot_check(HWND tab, WPARAM command);
void vcasearch_face_upload(int display, HWND tab);
// Frees the picture chosen for an upload (the export dialog's upload kind).
void vcasearch_face_release_upload(void);
}
