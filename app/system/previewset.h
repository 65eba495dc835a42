// The live-view settings page of the system frame (section "previewset"): a
// sheet of the base tab (per output: division, dwell time, live audio and
// its volume; where event pop-ups show and for how long), the view tab (per
// output: the division and which channel each pane shows) and, on a
// recorder that merges its extra HDMI outputs, the merge tab. Each tab has
// its own Apply and Exit, its own working record and its own cache of the
// outputs visited since the page opened; a tab writes only its own fields of
// an output's record over what the recorder holds at the time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/common/channel_cache.h"
#include "app/core/menu_page.h"
#include "app/core/settings_page.h"
#include "ov/bitmap.h"
#include "ov/types.h"
#include "sim/device.h"
#include "sim/preview.h"

constexpr const char* kPreviewsetSection = "previewset";

// The base tab.
constexpr intptr_t kPreviewOutputId = 20448;
constexpr intptr_t kPreviewModeId = 20449;
constexpr intptr_t kPreviewDwellId = 20450;
constexpr intptr_t kPreviewAudioId = 20451;
constexpr intptr_t kPreviewVolumeId = 20452;
constexpr intptr_t kPreviewEventOutputId = 20453;
constexpr intptr_t kPreviewDelayId = 20454;
// The view tab.
constexpr intptr_t kViewOutputId = 20459;
constexpr intptr_t kViewChannelListId = 20460;
constexpr intptr_t kViewOrderTextId = 20461;
constexpr intptr_t kViewLayoutFirstId = 20464; // + kind - 1
constexpr intptr_t kViewPlayId = 20480;
constexpr intptr_t kViewStopId = 20481;
constexpr intptr_t kViewPrevId = 20482;
constexpr intptr_t kViewNextId = 20483;
constexpr intptr_t kViewPaneFirstId = 20484; // + position
// The merge tab.
constexpr intptr_t kMergeChannelId = 20432;
constexpr intptr_t kMergeOnId = 20433;
constexpr intptr_t kMergeAudioId = 20434;
// The frame's entry the tabs lead back to with Left.
constexpr intptr_t kPreviewsetFrameFocusId = 20239;

// The recorder's answers the tabs report their own way.
constexpr int kResultMergeConflict = 0x200014;
constexpr int kResultParamError = 0x200012;
constexpr int kResultOrderSame = 0x200113;
constexpr int kResultTooManyIpCameras = 0x200114;

// Capability bits the page reads.
constexpr uint32_t kDisplayMorePanes = 0x1;  // word 52: more than 16 panes; the outputs' sync
constexpr uint32_t kDisplayAuxVgaHdmi = 0x8; // word 52: the auxiliary VGA and HDMI are one
constexpr uint32_t kFeatureMerge = 0x200;    // word 812: the extra HDMI outputs merge
constexpr uint32_t kMouseAuxAudio = 0x8;     // word 1168: live audio on the auxiliary output
constexpr uint32_t kSplitsOrder25 = 0x800;   // word 808: order areas of 25, 32, 36, 64 panes
constexpr uint32_t kSplitsOrder32 = 0x1000;
constexpr uint32_t kSplitsOrder36 = 0x2000;
constexpr uint32_t kSplitsOrder64 = 0x4000;

// Outputs whose live view a tab caches while the page is open (values 0..7);
// the others are read afresh at every visit.
constexpr int kPreviewCachedOutputs = 8;
// Outputs from this value on have no division, audio or layout of their own.
constexpr int kPreviewFirstPlainOutput = 4;
// The extra HDMI outputs start at this value (HDMI3 and up); the merged
// ones are these four.
constexpr int kPreviewFirstExtraHdmi = 5;
constexpr int kPreviewMergedOutputs = 4;

// The division values (mode and layout kind) and their pane counts.
constexpr int kPreviewKinds = 10;
int preview_kind_panes(int kind);

// What the tabs go through to the recorder: the middleware, or a test's
// double. Every call takes the main display's login handle.
struct preview_source {
    int (*read_config)(int32_t login, int output, preview_config_answer* out);
    int (*write_config)(int32_t login, int output, const preview_config_answer* record);
    int (*sync_outputs)(int32_t login);
    int (*read_event_output)(int32_t login, event_output_config* out);
    int (*write_event_output)(int32_t login, const event_output_config* record);
    int (*read_merge)(int32_t login, merge_config* out);
    int (*write_merge)(int32_t login, const merge_config* record);
    int (*restore_merge_output)(int32_t login, int output);
    int (*read_vga_output)(vga_output_record* out);
};
// The table to use from now on; its null members, and a null table, go to
// the middleware. The table is copied.
void set_preview_source(const preview_source* source);
const preview_source& preview_calls();
// The main display's login handle, its context refreshed first; false when
// the display has no context (a write then fails as the recorder's would).
bool preview_login(int32_t* login);

// ---- What the base and view tabs share.

// The outputs offered: one item per output (value, caption of section
// "previewset"), the combo box emptied first.
void previewset_fill_outputs(HWND tab, intptr_t id);

// A tab's outputs: the working record of the current one (the page's
// record) and the records of the others visited since the page opened
// (outputs below kPreviewCachedOutputs), each with its record as read.
struct preview_config_cache {
    explicit preview_config_cache(channel_edit_cache::allocator allocate = std::calloc);
    // The visited output's record into out, its record as read into as_read
    // (when given): false when not visited.
    bool visited(int output, preview_output_config* out,
                 preview_output_config* as_read = nullptr) const;
    // The output's record kept, with its record as read; false for an output
    // without a slot.
    bool keep(int output, const preview_output_config& record,
              const preview_output_config& as_read);
    // Apply: each visited output but current, in ascending order, through
    // write (its edits and its record as read); a written output is
    // forgotten, a failed one kept. The first failure, 0 when none.
    using writer = std::function<int(int output, const preview_output_config& record,
                                     const preview_output_config& as_read)>;
    int write_others(int current, const writer& write);
    void clear();

  private:
    channel_edit_cache cache_;
};

// The output's record from the recorder into out (zeroed first): 0 or the
// recorder's code.
int preview_read_output(int output, preview_output_config* out);
// The output's record as the recorder holds it (zeroed and -1 without the
// main display's context).
int preview_write_output(int output, const preview_output_config& record);
// The tab's edits of an output (record against as_read) written over the
// output's record read afresh: 0, or the failed read's or write's code.
int preview_write_changes(const settings_page& page, int output,
                          const preview_output_config& record,
                          const preview_output_config& as_read);

// Leaving output from (its record as edited, and as read) for output to:
// next receives to's record, from the visited outputs (its record as read
// into next_as_read, *visited true), else from the recorder; the output left
// is kept among the visited. An output without a slot there may be left
// only without edits. Nothing is kept when the switch cannot be made.
enum class preview_switch { done, unread, unkept };
preview_switch preview_switch_output(preview_config_cache* outputs, int from,
                                     const preview_output_config& edited,
                                     const preview_output_config& as_read, int to,
                                     preview_output_config* next,
                                     preview_output_config* next_as_read, bool* visited);
// After a switch: the output's record as read, from its slot when visited,
// else as the tab shows it now.
void preview_take_as_read(settings_page& page, bool visited, const preview_output_config& as_read);
// What a refused switch shows: ("commons", "getsettingshint") for an output
// that could not be read, the settings model's refusal of edits with
// nowhere to keep them otherwise.
void preview_report_switch(settings_page& page, preview_switch result);

// The merged outputs take the event pop-ups: the recorder merges and the
// event output is one of the merged ones.
bool preview_merge_conflict(const merge_config& merge, int event_output);
bool preview_has_merge();

// ---- The page.
struct previewset_base_state : settings_page {
    int output = -1; // the current output
    event_output_config event{};
    event_output_config event_as_read{};
    std::unique_ptr<preview_config_cache> outputs;
};

struct preview_channel_row {
    char name[16];
    int value; // its row in the channel list; 255 for a channel not listed
};

struct previewset_view_state : settings_page {
    int output = -1;
    int kind = 0;          // the layout kind shown, 1..10
    int selected_pane = 0; // 0..panes - 1
    int page_number = 1;
    int panes = 0;         // the order area's panes
    RECT area{0, 0, 0, 0}; // the order area, tab client coordinates
    int channels = 0;      // analog + IP channels of the recorder
    std::vector<preview_channel_row> table;
    std::vector<int> list_rows; // the channel-table index of each list row
    std::unique_ptr<preview_config_cache> outputs;
};
// The channel list's selected channel into the selected pane (fromKey: the
// key asked, and a list without a selection says so).
void previewset_assign_selected_channel(settings_page& page, bool fromKey);

struct previewset_merge_state : settings_page {
    int stored_on = 0; // merge as the recorder last had it
    bool shown = false;
};

// The sheet: the base, view and merge tabs, each a settings part.
constexpr int kPreviewsetTabs = 3;
constexpr int kPreviewsetMergeTab = 2;
extern const sheet_tab previewset_tabs[kPreviewsetTabs];
extern const settings_part* const previewset_tab_parts[kPreviewsetTabs];

extern const page_descriptor previewset_page;
extern const settings_part previewset_base_part;
extern const settings_part previewset_view_part;
extern const settings_part previewset_merge_part;

// The order area of a display: 16 panes, more on a recorder that shows more
// on its main outputs; display 1 (the CVBS output) never does.
constexpr int kSmallOrderDisplay = 1;
int previewset_max_panes(int display);
