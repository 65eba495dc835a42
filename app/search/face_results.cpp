/*
 * Turns a cell or list row into an absolute result index, fetches that result's record from the
 * current source and keeps the chosen ones in a fixed table per page. The export state is one
 * static object: the pages fill its selections, and faceresult_copy_selection hands out the one
 * its page number names. The remaining functions are small calculations for paging, buttons and
 * picture sizes that keep no state.
 */
#include "app/search/face_results.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "app/common/result_paging.h"
#include "app/common/selection_state.h"
#include "base/display_model.h"

namespace {

// The recorder's record call takes no index and fills nothing.
int RecorderItem(int, result_item* out) {
    return sim_get_result_item(out);
}
constexpr face_result_source kRecorder{RecorderItem};
std::atomic<const face_result_source*> g_source{&kRecorder};

constexpr int kDecodeStep = 16;
constexpr int kAuxDecode = 96;
constexpr struct {
    int w;
    int h;
} kAcceptedPairs[] = {{96, 96}, {144, 112}, {176, 112}, {176, 160}, {224, 192}, {272, 176}};

// Adding 15 before the division lifts a partial step but leaves exact multiples: 81 gives 96 / 16
// = 6, so 96, and 96 gives 111 / 16 = 6, also 96.
int RoundUpToStep(int v) {
    return (v + kDecodeStep - 1) / kDecodeStep * kDecodeStep;
}

} // namespace

// Only the pointer is stored, so the source must live as long as it is set. Null, or a source
// without item, brings the recorder back.
void set_face_result_source(const face_result_source* source) {
    g_source.store(source && source->item ? source : &kRecorder);
}

int face_result_item(int index, result_item* out) {
    *out = result_item{};
    return g_source.load()->item(index, out);
}

// The source is loaded once, so the null check and the call use the same one even if another is
// set meanwhile.
int face_result_picture(int index, uint32_t* pixels, int w, int h, const std::atomic<int>& cancel) {
    // The recorder's pictures cannot be read here.
    const face_result_source* source = g_source.load();
    if (!source->picture || !pixels || w <= 0 || h <= 0) return -1;
    return source->picture(index, pixels, w, h, cancel);
}

// Free entries have index 0 too; without the channel test an empty selection would seem to hold
// result 0.
bool selection_holds(const faceresult_selection& s, int index) {
    for (const faceresult_selection_entry& e : s.entries)
        if (e.channel != 0 && e.index == index) return true;
    return false;
}

void selection_add(faceresult_selection& s, int index, const result_item& item) {
    if (item.channel == 0 || selection_holds(s, index)) return;
    for (faceresult_selection_entry& e : s.entries)
        if (e.channel == 0) {
            e = faceresult_selection_entry{index, item.channel, item.start, item.end};
            ++s.count;
            return;
        }
    s.count = kSelectionMax;
}

void selection_remove(faceresult_selection& s, int index) {
    for (faceresult_selection_entry& e : s.entries)
        if (e.channel != 0 && e.index == index) {
            // Leaves a hole instead of moving later entries up. With three chosen, removing the
            // first gives count 2 with entries 1 and 2 taken, so readers must test channel and not
            // stop at count.
            e = faceresult_selection_entry{};
            if (s.count > 0) --s.count;
            return;
        }
}

// A missing box (-1) counts as not checked: pictures -1 with records 1 gives records, and pictures
// 0 with records -1 gives none.
int export_content_type(int pictures, int records) {
    if (pictures == 1 && records == 1) return kContentBoth;
    if (pictures == 1) return kContentPictures;
    if (pictures == 0 && records == 0) return kContentNone;
    return records == 1 ? kContentRecords : kContentNone;
}

// With 20 per page, item 3 of page 2 is 3 + 20 = 23. Page 0 would give -17, so i comes back
// instead.
int page_item_index(int i, int per, int page) {
    if (i < 0 || i >= per) return i;
    const int index = i + per * (page - 1);
    return index < 0 ? i : index;
}

prev_next_state prev_next_of(int count, int index) {
    if (count <= 1) return {false, false};
    return {index > 0, index < count - 1};
}

int scale_rounded(int value, double scale) {
    return static_cast<int>(value * scale + 0.5);
}

// A 170 x 100 cell becomes 176 x 112, which is accepted; 80 x 80 stays as it is and is not. The
// auxiliary size is always in the table.
decode_size thumbnail_decode_size(int w, int h, bool aux) {
    decode_size d{aux ? kAuxDecode : RoundUpToStep(w), aux ? kAuxDecode : RoundUpToStep(h), false};
    for (const auto& p : kAcceptedPairs)
        if (p.w == d.w && p.h == d.h) d.accepted = true;
    return d;
}

// Each selection takes 96008 bytes, so use the reference rather than a copy on the stack.
faceresult_export_state& faceresult_exports() {
    static faceresult_export_state state;
    return state;
}

extern "C" int faceresult_copy_selection(faceresult_selection* buffer) {
    const faceresult_export_state& s = faceresult_exports();
    if (s.page < 0 || s.page > 1) return -1;
    if (buffer) *buffer = s.selections[s.page];
    return 0;
}

int faceresult_cells(int display) {
    return display == 2 || display == 3 ? kFaceCellsMain : kFaceCellsAux;
}

int faceresult_count(int display) {
    return std::clamp(search_state_of(display).event_count, 0, kResultMax);
}

extern "C" int faceresult_item_index(int t, int i) {
    if (t == 0)
        return page_item_index(i, faceresult_cells(MainDisplayIndex),
                               searchresult_get_page(kFaceGraphResultKind));
    if (t == 1)
        return page_item_index(i, kListPageRows, searchresult_get_page(kFaceListResultKind));
    return i;
}

// Unchecking needs only the index, so it comes before the record is read and works even when the
// source fails.
extern "C" void faceresult_select_for_export(int t, int display, int i, int checked) {
    if (t < 0 || t > 1) return;
    const int index = faceresult_item_index(t, i);
    // Drops empty cells of the last page: with 45 results and 20 cells, cell 5 of page 3 is index
    // 45, and 46 > 45.
    if (index < 0 || index + 1 > faceresult_count(display)) return;
    faceresult_selection& s = faceresult_exports().selections[t];
    if (!checked) {
        selection_remove(s, index);
        return;
    }
    result_item item{};
    if (face_result_item(index, &item) != 0) return;
    // Only the smart searches' records carry a hit, and so a channel.
    const int kind = search_kind_of(display);
    // Clearing the channel makes selection_add skip the item, so other search kinds select
    // nothing.
    if (kind != kSearchKindBehaviour && kind != kSearchKindFaces && kind != kSearchKindPlates &&
        kind != kSearchKindFaces2)
        item.channel = 0;
    selection_add(s, index, item);
}
