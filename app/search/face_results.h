// The results behind the face, plate and behaviour result window and the
// picture result window: where one result record comes from (the simulated
// recorder answers none, a test gives its own), the export selection of a
// page, the export options, item numbering and the cell and decode sizes.
// Main thread only, except the source (the result windows' workers too).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "sim/device.h"

// One face, plate or behaviour result as the recorder answers it: its times
// and its hit block, whose first 16-bit word is the channel.
struct result_item {
    int64_t start;
    int64_t end;
    uint16_t channel;
    uint8_t hit_rest[158];
};
static_assert(sizeof(struct result_item) == SIM_RESULT_ITEM_SIZE);
static_assert(sizeof(struct result_item) == 176);
static_assert(offsetof(struct result_item, channel) == 16);

// Where the windows get a result record: the recorder (which takes no index
// and fails with a zeroed record) unless a test gives its own. item fills
// out for absolute index and answers 0, else -1.
// picture (may be null: no pictures) decodes the thumbnail of index as w x h
// pixels on the graph page's worker, 0 or -1; it gives up once cancel is set.
struct face_result_source {
    int (*item)(int index, struct result_item* out);
    int (*picture)(int index, uint32_t* pixels, int w, int h,
                   const std::atomic<int>& cancel) = nullptr;
};
void set_face_result_source(const face_result_source* source);
int face_result_item(int index, struct result_item* out);
int face_result_picture(int index, uint32_t* pixels, int w, int h, const std::atomic<int>& cancel);

// One chosen item of a selection; channel 0 marks a free entry.
struct faceresult_selection_entry {
    int32_t index;
    uint16_t channel;
    int64_t start;
    int64_t end;
};
static_assert(sizeof(faceresult_selection_entry) == 24);
static_assert(offsetof(faceresult_selection_entry, start) == 8);

constexpr int kSelectionMax = 4000;
struct faceresult_selection {
    int32_t count;
    int32_t reserved;
    faceresult_selection_entry entries[kSelectionMax];
};
static_assert(offsetof(faceresult_selection, entries) == 8);
static_assert(sizeof(faceresult_selection) == 8 + 24 * kSelectionMax);

// Adds the result at absolute index with its record: skipped when an entry
// of that index is taken, else into the first free entry (the count stops at
// kSelectionMax when none is free). A record without a channel adds nothing.
void selection_add(faceresult_selection& s, int index, const struct result_item& item);
// Clears the first taken entry of index; the count drops only when one was
// cleared.
void selection_remove(faceresult_selection& s, int index);
bool selection_holds(const faceresult_selection& s, int index);

// Export content types and the box states they come from (1 checked, 0
// unchecked, -1 no such box).
constexpr int kContentBoth = 2;
constexpr int kContentPictures = 0;
constexpr int kContentRecords = 1;
constexpr int kContentNone = 255;
int export_content_type(int pictures, int records);

// The absolute index of item i of a page of per items on page (1-based):
// i itself when off the page or negative.
int page_item_index(int i, int per, int page);

// Which of the previous-item and next-item buttons a result at absolute
// index enables among count results: none with fewer than two.
struct prev_next_state {
    bool prev;
    bool next;
};
prev_next_state prev_next_of(int count, int index);

// Scaling of design values: product + 0.5, truncated.
int scale_rounded(int value, double scale);

// The decode size of a thumbnail cell of w x h on a main output: each
// dimension rounded up to a multiple of 16 (an exact multiple stays); on an
// auxiliary output 96 x 96. accepted tells whether the pair is one the
// decoder takes.
struct decode_size {
    int w;
    int h;
    bool accepted;
};
decode_size thumbnail_decode_size(int w, int h, bool aux);

// What the face, plate and behaviour result window hands its export: the
// chosen content, the plate-information flag, the page that started the
// export (0 graph, 1 list) and each page's selection. Main thread.
struct faceresult_export_state {
    int content = kContentNone;
    int plate_info = 0;
    int page = 0;
    faceresult_selection selections[2] = {};
};
faceresult_export_state& faceresult_exports();

// The result kinds of the two pages' paging, and their items per page.
constexpr int kFaceGraphResultKind = 15;
constexpr int kFaceListResultKind = 16;
constexpr int kFaceCellsMain = 20;
constexpr int kFaceCellsAux = 12;
// The cells of the graph page on display (20 on the main outputs 2 and 3).
int faceresult_cells(int display);
// The results of the display's last face, plate or behaviour search, 0..4000.
int faceresult_count(int display);

extern "C" {
// The absolute index of item i of page t (0 graph, 1 list) on its current
// page; i itself off the page or for another t.
int faceresult_item_index(int t, int i);
// Puts item i of page t into (checked) or out of page t's selection; the
// record comes from the result source, its channel only for the smart
// search kinds. Nothing for an item past the results.
void faceresult_select_for_export(int t, int display, int i, int checked);
// Copies the selection of the page that started the export into buffer (when
// not null): 0, or -1 for a page number above 1.
int faceresult_copy_selection(faceresult_selection* buffer);
}
