// The tag tab of file management: the recorded tags 100 a page, each with
// its channel, name and time, a cell that edits it and one that deletes it.
#pragma once

#include <cstdint>

#include "app/search/tag_custom.h"
#include "ov/types.h"

constexpr intptr_t kTagListId = 17696;

// One tag as the list shows it.
struct tag_entry {
    int32_t channel; // 1-based, 0 none
    char name[kTagNameMax];
    int64_t time;
};

// Where the tags come from: the simulated recorder keeps none. remove
// answers 0 when the tag was deleted.
struct tag_source {
    int (*count)(void);
    int (*entry)(int index, tag_entry* out);
    int (*remove)(int index);
};
void set_tag_source(const tag_source* source);

// What the tab asks of the display's tag playback: the index of the tag it
// is playing (-1 none), and the note that tag index was deleted (the
// playback moves its own indexes). The playback area answers unless a test
// gives its own (null goes back to the playback area).
struct tag_playback_view {
    int (*playing_tag)(int display);
    void (*tag_deleted)(int display, int index);
};
void set_tag_playback_view(const tag_playback_view* view);
