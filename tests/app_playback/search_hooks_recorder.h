// The search area's windows as the playback screen opens them, recorded
// instead of run: which one opened, over which window, and what the screen
// had set at that moment. Registered for a test's lifetime.
#pragma once

#include "app/common/selection_state.h"
#include "app/core/search_hooks.h"
#include "app/playback/playback_state.h"
#include "app/playback/playback_window.h"
#include "base/display_model.h"
#include "ov/preview.h"

namespace playback_test {

struct SearchCall {
    int smart = 0;
    int tag = 0;
    int manage = 0;
    int filter = 0;
    int exportClip = 0;
    HWND owner = 0;
    int dialogOpen = -1;  // the screen's dialog_open while the window ran
    int previewMode = -1; // the display's preview mode then
};

inline SearchCall& Recorded() {
    static SearchCall calls;
    return calls;
}

// What the recorded search answers: 1 "found nothing".
inline int& FoundNothing() {
    static int value = 0;
    return value;
}

inline void Note(int SearchCall::*counter, HWND owner) {
    SearchCall& c = Recorded();
    ++(c.*counter);
    c.owner = owner;
    c.dialogOpen = playback_state_of(MainDisplayIndex).dialog_open;
    c.previewMode = get_preview_mode(MainDisplayIndex);
}

// The face search the filter runs changes the display's search kind.
constexpr int kFilterSearchKind = 16;

inline const search_hooks kRecordingSearch{
    [] {},
    [] {},
    [](int, HWND owner) {
        Note(&SearchCall::smart, owner);
        return FoundNothing();
    },
    [](HWND owner) { Note(&SearchCall::tag, owner); },
    [](HWND owner, int) { Note(&SearchCall::manage, owner); },
    [](HWND owner) {
        Note(&SearchCall::filter, owner);
        search_kind_of(MainDisplayIndex) = kFilterSearchKind;
        return FoundNothing();
    },
    [](HWND owner) { Note(&SearchCall::exportClip, owner); },
    kSearchStandIn.side_search,
    kSearchStandIn.create_page_bar,
    kSearchStandIn.paint_page_band,
    kSearchStandIn.page_bar_height,
    kSearchStandIn.fill_event_types,
    kSearchStandIn.fill_rule_types,
    kSearchStandIn.fill_ahead,
    kSearchStandIn.fill_delay,
    kSearchStandIn.reset_time_spans,
    kSearchStandIn.show_time_span,
};

// Registers the recording table and gives the one in use back at the end.
class RecordedSearch {
  public:
    RecordedSearch() : saved_(&area_search()) {
        Recorded() = {};
        FoundNothing() = 0;
        set_search_hooks(&kRecordingSearch);
    }
    ~RecordedSearch() { set_search_hooks(saved_); }
    RecordedSearch(const RecordedSearch&) = delete;
    RecordedSearch& operator=(const RecordedSearch&) = delete;

  private:
    const search_hooks* saved_;
};

} // namespace playback_test
