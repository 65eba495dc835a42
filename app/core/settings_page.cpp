#include "app/core/settings_page.h"

#include <algorithm>
#include <cstring>

#include "app/common/app_ids.h"
#include "app/common/channel_names.h"
#include "app/common/layout.h"
#include "app/common/message_box.h"
#include "app/common/page_background.h"
#include "app/common/property_sheet.h"
#include "app/common/record_write.h"
#include "app/common/window_tail.h"
#include "app/core/event_hooks.h"
#include "app/core/menu_frame.h"
#include "app/core/video_area.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/propsheet.h"
#include "ov/ctrl/trackbar.h"
#include "ov/dc.h"
#include "ov/dialog.h"
#include "ov/framedraw.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/paint.h"
#include "ov/resource.h"
#include "ov/sysres.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

constexpr DWORD kSheetStyle = WSTYLE_VISIBLE | SHEET_STYLE_SCROLL_TABS;
// The frame around a live-video hole: rounded at all four corners.
constexpr DWORD kViewFrameCorners = WEXSTYLE_CORNER_TOP_LEFT | WEXSTYLE_CORNER_BOTTOM_LEFT |
                                    WEXSTYLE_CORNER_TOP_RIGHT | WEXSTYLE_CORNER_BOTTOM_RIGHT;
// What a store answers when the channel has no slot to keep its edits.
constexpr int kNoSlot = -1;
constexpr window_tail kTabTail{window_kind::page};

channel_edit_cache::allocator g_allocate = std::calloc;
// The states of tabs that closed while a handler of theirs, or a frame
// whose handlers may hold them, still ran: freed once neither does.
std::vector<settings_page*> g_retired;
// The state the settings tab being added takes at its first message.
settings_page* g_adding = nullptr;

bool Valid(HWND w) {
    return w && w != HWND_INVALID && IsWindow(w);
}

hosted_page* HostedOf(HWND window) {
    return const_cast<hosted_page*>(hosted_page_of(window));
}

const char* Section(const settings_page& s) {
    return s.descriptor->section;
}

void EnableApply(settings_page& s, bool enable) {
    const HWND apply = s.item(kPageApplyId);
    if (apply != HWND_INVALID) SendMessage(apply, WMSG_ENABLE, enable ? 1 : 0, 0);
}

void MarkEdited(settings_page& s) {
    s.edited = true;
    EnableApply(s, true);
}

// controls -> record: the bound rows, then what the page collects itself.
void Collect(settings_page& s) {
    collect_rows(s.page, s.part->rows, s.record.data());
    if (s.part->collect) s.part->collect(s);
}

// Runs a routine that shows the record. Its controls' notifications are
// queued behind it and are no edits: the marker queued after them ends the
// show.
void Showing(settings_page& s, void (*routine)(settings_page&)) {
    ++s.shows_pending;
    routine(s);
    if (SendNotifyMessage(s.page, kMsgSettingsShown, 0, 0) != 0) --s.shows_pending;
}

// What depends on the channel, then the bound rows' values.
void ShowRecord(settings_page& s) {
    if (s.part->show) s.part->show(s);
    show_rows(s.page, s.part->rows, s.record.data());
}

void ShowDefaults(settings_page& s) {
    s.part->defaults(s);
    show_rows(s.page, s.part->rows, s.record.data());
}

void ShowChannel(settings_page& s) {
    Showing(s, ShowRecord);
    if (s.part->channel_combo) update_copy_button(s.page, s.channel);
}

// The record as shown, before any edit: what the controls give back of it.
// A save writes only what differs from it, so a value the page cannot show
// (or shows rounded) is written back as the recorder holds it.
void TakeAsRead(settings_page& s) {
    s.as_read_pending = false;
    Collect(s);
    s.as_read = s.record;
}

// A record just shown is taken as read once the show has settled: its
// controls' notifications (a slider moving its spin box, a list its
// neighbour) run first, queued ahead of the show's marker.
void TakeAsReadShown(settings_page& s) {
    s.as_read_pending = true;
    ++s.shows_pending;
    if (SendNotifyMessage(s.page, kMsgSettingsShown, 0, 0) != 0) {
        --s.shows_pending;
        TakeAsRead(s);
    }
}

// Before anything changes the record: a record as read still to be taken
// is taken now (no edit can have come before it).
void SettleAsRead(settings_page& s) {
    if (s.as_read_pending) TakeAsRead(s);
}

// Where a record came from: its modified slot (with its record as read), or
// the recorder.
enum class loaded_from { recorder, slot };

// A record of channel into out: its modified slot (its record as read into
// as_read), else the recorder's (out zeroed first, and again when the read
// fails). read: where it came from. 0 or the recorder's code.
int LoadInto(settings_page& s, int channel, wiped_bytes& out, wiped_bytes& as_read, bool* read,
             loaded_from* from) {
    *from = loaded_from::slot;
    if (s.cache && s.cache->load(channel, out.data(), read, as_read.data())) return 0;
    *from = loaded_from::recorder;
    std::fill(out.begin(), out.end(), uint8_t{0});
    const int code = s.part->load ? s.part->load(s, channel, out.data()) : 0;
    if (code != 0) std::fill(out.begin(), out.end(), uint8_t{0});
    as_read = out;
    *read = code == 0;
    return code;
}

// The current channel's record into its slot: 0, or kNoSlot when there is no
// slot to keep edits that would be lost otherwise.
int StoreCurrent(settings_page& s) {
    if (s.channel <= 0) return 0;
    SettleAsRead(s);
    Collect(s);
    if (s.cache && s.cache->store(s.channel, s.record.data(), s.as_read.data(), s.read)) return 0;
    return s.edited ? kNoSlot : 0;
}

// Shows a record just loaded into s.record; one fresh from the recorder is
// then the record as read.
void ShowLoaded(settings_page& s, loaded_from from) {
    ShowChannel(s);
    if (from == loaded_from::recorder) TakeAsReadShown(s);
}

void SelectChannel(settings_page& s, int channel) {
    SendDlgItemMessage(s.page, s.part->channel_combo, COMBO_SET_CUR_INDEX,
                       static_cast<WPARAM>(channel), 0);
}

// The box of a record that could not be read.
void ReportUnread(settings_page& s) {
    const char* key = s.part->read_failed_key ? s.part->read_failed_key
                      : s.part->channel_combo ? "getcamerahint"
                                              : "getsettingshint";
    show_msg_box(s.page, "commons", key, MSGBOX_ICON_ERROR);
}

void KeepChannel(settings_page& s) {
    SelectChannel(s, s.channel);
    if (s.part->channel_kept) s.part->channel_kept(s);
}

void FirstLoad(settings_page& s) {
    int channel = 0;
    if (s.part->channel_combo) {
        channel = s.part->fill_channels
                      ? s.part->fill_channels(s)
                      : fill_channel_combo(s.page, s.part->channel_combo, s.part->channel_kind);
        if (channel <= 0) return;
        SelectChannel(s, channel);
    }
    s.channel = channel;
    // The first load fails silently: the page keeps its controls as made,
    // which its edits are told from; a save lays them over a fresh read.
    wiped_bytes loaded(s.record.size()), as_read(s.record.size());
    bool read = false;
    loaded_from from = loaded_from::recorder;
    if (LoadInto(s, channel, loaded, as_read, &read, &from) != 0) {
        if (s.part->channel_combo) update_copy_button(s.page, s.channel);
        if (s.part->first_load_failed) s.part->first_load_failed(s);
        TakeAsReadShown(s);
        return;
    }
    s.record.swap(loaded);
    s.as_read.swap(as_read);
    s.read = read;
    ShowLoaded(s, from);
}

void OnChannel(settings_page& s) {
    const int chosen = static_cast<int>(
        SendDlgItemMessage(s.page, s.part->channel_combo, COMBO_GET_CUR_INDEX, 0, 0));
    if (!check_channel_supported(s.page, s.part->channel_combo, chosen, s.channel,
                                 s.part->channel_kind)) {
        if (s.part->channel_kept) s.part->channel_kept(s);
        return;
    }
    if (chosen != s.channel) {
        if (const int code = StoreCurrent(s); code != 0) {
            settings_page_report(s, code);
            if (!s.closed) KeepChannel(s);
            return;
        }
        // Read into a scratch record: a channel that cannot be read leaves
        // the page on the old one, its record and controls as they were.
        wiped_bytes loaded(s.record.size()), as_read(s.record.size());
        bool read = false;
        loaded_from from = loaded_from::recorder;
        if (LoadInto(s, chosen, loaded, as_read, &read, &from) != 0) {
            ReportUnread(s);
            if (!s.closed) KeepChannel(s);
            return;
        }
        s.record.swap(loaded);
        s.as_read.swap(as_read);
        s.read = read;
        s.channel = chosen;
        s.edited = false;
        ShowLoaded(s, from);
    }
    EnableApply(s, true);
}

// The page's check before Apply or Copy: true to go on; a refusal is
// reported.
bool Checked(settings_page& s, bool apply) {
    if (!s.part->check) return true;
    const int code = s.part->check(s, apply);
    settings_page_report(s, code);
    return code == 0;
}

void Apply(settings_page& s) {
    SettleAsRead(s);
    Collect(s);
    if (!Checked(s, true)) return;
    // Whether the first failure was the fresh read of a record.
    bool firstUnread = false, anyFailed = false;
    const auto write = [&](int channel, const void* record, const void* as_read, bool read) {
        bool unread = false;
        const int code = settings_page_save(s, channel, record, as_read, read, &unread);
        if (code != 0 && !anyFailed) firstUnread = unread;
        anyFailed = anyFailed || code != 0;
        return code;
    };
    cache_write_result first;
    if (s.part->channel_combo && s.channel <= 0) {
        // A channel page without a channel has nothing to write.
    } else if (s.cache) {
        first = s.cache->write_modified(s.channel, s.record.data(), s.as_read.data(), s.read,
                                        settings_page_channels(), write);
    } else if (const int code = write(s.channel, s.record.data(), s.as_read.data(), s.read);
               code != 0) {
        first = cache_write_result{code, s.channel};
    }
    if (first.code != 0) {
        if (firstUnread)
            ReportUnread(s);
        else
            settings_page_report(s, first.code);
        return;
    }
    // What the recorder now holds of the fields the page shows.
    s.as_read = s.record;
    s.read = true;
    s.edited = false;
    EnableApply(s, false);
    if (s.part->saved) s.part->saved(s);
}

void Copy(settings_page& s) {
    SettleAsRead(s);
    const HWND frame = s.frame();
    big_bit chosen{};
    if (Valid(frame)) EnableWindow(frame, FALSE);
    area_event().copy_to_channels(s.page, s.channel, s.part->copy_mode, &chosen);
    if (s.closed) return;
    if (Valid(frame)) EnableWindow(frame, TRUE);
    if (!big_bit_empty(&chosen)) {
        Collect(s);
        if (!Checked(s, false)) return;
        if (const int code = StoreCurrent(s); code != 0) {
            settings_page_report(s, code);
            return;
        }
        wiped_bytes target(s.record.size()), as_read(s.record.size());
        const int channels = settings_page_channels();
        bool unreadable = false;
        for (int c = 1; c <= channels; ++c) {
            if (c == s.channel || !big_bit_check(&chosen, static_cast<uint32_t>(c - 1))) continue;
            if (!s.cache || !s.cache->has_slot(c)) continue;
            // A target keeps its own record: its edits, else a fresh read. A
            // target that cannot be read is left alone: its zeroed record
            // would wipe what the page does not show.
            if (!s.cache->modified(c)) {
                bool read = false;
                loaded_from from = loaded_from::recorder;
                if (LoadInto(s, c, target, as_read, &read, &from) != 0) {
                    unreadable = true;
                    continue;
                }
                s.cache->store(c, target.data(), as_read.data(), read);
            }
            s.cache->copy_fields(c, s.record.data(), s.part->copy_fields, s.part->copy_field_count);
            if (s.part->copy_onto) {
                bool read = false;
                s.cache->load(c, target.data(), &read, as_read.data());
                s.part->copy_onto(s.record.data(), target.data());
                s.cache->store(c, target.data(), as_read.data(), read);
            }
        }
        if (unreadable) ReportUnread(s);
        if (s.closed) return;
    }
    MarkEdited(s);
}

void Default(settings_page& s) {
    SettleAsRead(s);
    if (s.part->defaults) Showing(s, ShowDefaults);
    MarkEdited(s);
}

// The change notifications of a bound row's control: those the binding
// names, else those of what it holds.
bool IsChange(const row_binding& bind, int code) {
    if (bind.codes == kEveryRowCode) return true;
    if (bind.codes != 0) return code >= 0 && code < 32 && ((bind.codes >> code) & 1u) != 0;
    switch (bind.value) {
        case row_value::check:
            return code == BUTTON_NOTE_CLICKED;
        case row_value::choice:
            return code == COMBO_NOTE_CHANGED;
        case row_value::spin:
            return code == COMBO_NOTE_EDIT_CHANGED || code == COMBO_NOTE_CLICKED ||
                   code == COMBO_NOTE_SPIN_KEY;
        case row_value::position:
            return code == TRACKBAR_NOTE_RELEASED || code == TRACKBAR_NOTE_STEPPED;
        case row_value::number:
        case row_value::text:
            return code == EDIT_NOTE_CHANGED;
        default:
            return false;
    }
}

// A bound row's control changed: its field takes the value, an edit. What
// the controls report of a show is no edit and leaves the record alone.
void OnBoundRow(settings_page& s, const control_row& row, int code) {
    if (s.shows_pending > 0 || !IsChange(row.bind, code)) return;
    const row_table one{s.part->rows.section, &row, 1, s.part->rows.from};
    collect_rows(s.page, one, s.record.data());
    MarkEdited(s);
}

void OnCommand(settings_page& s, intptr_t id, int code) {
    if (id == kPageApplyId) {
        Apply(s);
    } else if (id == kPageCopyId && s.part->copy_fields) {
        Copy(s);
    } else if (id == kPageExitId) {
        // Queued: the close destroys this tab, which is still in its command.
        if (Valid(s.frame())) SendNotifyMessage(s.frame(), WMSG_CLOSE, 0, 0);
    } else if (s.part->default_id && id == s.part->default_id) {
        Default(s);
    } else if (s.part->channel_combo && id == s.part->channel_combo) {
        if (code == COMBO_NOTE_CHANGED) OnChannel(s);
    } else {
        if (const control_row* row = find_row(s.part->rows, id)) OnBoundRow(s, *row, code);
        if (s.part->on_command) s.part->on_command(s, id, code);
    }
}

void Init(settings_page& s, HWND tab) {
    s.page = tab;
    s.view = s.part->view_key ? page_video_view(Section(s), s.part->view_key, CurrentDisplayIndex)
                              : RECT{0, 0, 0, 0};
    if (s.cache) s.cache->clear_channels(settings_page_channels());
    row_creation how;
    how.groups = s.part->groups ? s.part->groups(s) : kAllRowGroups;
    how.add_data = s.part->row_data;
    how.extra_style = s.part->row_style;
    how.label_share = s.part->label_share;
    create_rows(tab, s.part->rows, how);
    EnableApply(s, false);
    if (s.part->create) s.part->create(s);
    FirstLoad(s);
}

// Whether the tab's paint fills its video view whenever it paints.
bool PaintFillsView(const settings_page& s) {
    return s.part->view_key && s.view.right > s.view.left && video_area_always_filled();
}

void Erase(settings_page& s, HDC given, const RECT* rc) {
    const HDC dc = given ? given : GetClientDC(s.page);
    if (dc == HDC_INVALID) return;
    if (rc) IncludeClipRect(dc, rc);
    // What the paint fills anyway is not filled here first; the view's frame
    // covers all of its box, so the background is left out beneath it.
    if (PaintFillsView(s)) ExcludeClipRect(dc, &s.view);
    RECT frame{};
    const bool framed = s.part->view_frame_key &&
                        settings_page_draw_view_frame(dc, Section(s), s.part->view_frame_key);
    if (framed) frame = settings_page_view_frame(Section(s), s.part->view_frame_key);
    paint_background_around(s.page, dc, nullptr, std::nullopt, erase_rect::client, &frame,
                            framed ? 1 : 0);
    if (s.part->erase) s.part->erase(s, dc);
    if (!given) ReleaseDC(dc);
}

void Paint(settings_page& s) {
    const HDC dc = BeginPaint(s.page);
    if (s.part->view_key && s.view.right > s.view.left) publish_video_area(s.page, dc, s.view);
    if (s.part->paint) s.part->paint(s, dc);
    EndPaint(s.page, dc);
}

// Takes s out of its window's chain of settings tabs.
void Unlink(settings_page& s) {
    hosted_page* hosted = HostedOf(s.window);
    if (!hosted) return;
    if (hosted->page_state == &s) {
        hosted->page_state = s.next_tab;
        return;
    }
    for (auto* p = static_cast<settings_page*>(hosted->page_state); p; p = p->next_tab) {
        if (p->next_tab == &s) {
            p->next_tab = s.next_tab;
            return;
        }
    }
}

// Frees a closed tab's state unless a handler still runs in it or a frame
// whose handlers may still hold it is open.
void FreeIfDone(settings_page& s) {
    if (!s.closed || s.handlers > 0 || menu_frames_open() > 0) return;
    g_retired.erase(std::remove(g_retired.begin(), g_retired.end(), &s), g_retired.end());
    delete &s;
}

// Leaving drops the unsaved edits after the page's leave hook. The state
// itself outlives the tab while a handler that began before the close (one
// waiting in a box or dialog) may still read it.
void Leave(settings_page& s) {
    if (s.part->leave) s.part->leave(s);
    if (s.part->view_key) reset_video_area();
    Unlink(s);
    s.closed = true;
    g_retired.push_back(&s);
}

// Held while the tab's procedure runs.
class HandlerHold {
  public:
    explicit HandlerHold(settings_page& s) : s_(s) { ++s_.handlers; }
    ~HandlerHold() {
        --s_.handlers;
        FreeIfDone(s_);
    }
    HandlerHold(const HandlerHold&) = delete;
    HandlerHold& operator=(const HandlerHold&) = delete;

  private:
    settings_page& s_;
};

LRESULT SettingsTabProc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    if (message == WMSG_INIT_PAGE) {
        if (g_adding && g_adding->page == HWND_INVALID) {
            settings_page* s = g_adding;
            g_adding = nullptr;
            Init(*s, tab);
        }
        return window_tail_proc(kTabTail, tab, message, wParam, lParam);
    }
    settings_page* s = settings_page_of(tab);
    if (!s || s->page != tab) return window_tail_proc(kTabTail, tab, message, wParam, lParam);
    const HandlerHold hold(*s);
    LRESULT result = 0;
    if (s->part->on_message && s->part->on_message(*s, message, wParam, lParam, &result))
        return result;
    switch (message) {
        case SHEET_PAGE_MAY_LEAVE:
            return 1;
        case kMsgSettingsShown:
            if (s->shows_pending > 0) --s->shows_pending;
            if (s->shows_pending == 0) SettleAsRead(*s);
            return 0;
        case WMSG_SHEET_CMD:
            return 0;
        case WMSG_ERASE_BACKGROUND:
            Erase(*s, reinterpret_cast<HDC>(wParam), reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WMSG_PAINT:
            Paint(*s);
            return 0;
        case WMSG_COMMAND:
            OnCommand(*s, LOWORD(wParam), HIWORD(wParam));
            break;
        case WMSG_DESTROY:
            Leave(*s);
            break;
        default:
            break;
    }
    return window_tail_proc(kTabTail, tab, message, wParam, lParam);
}

} // namespace

HWND settings_page::item(intptr_t id) const {
    const HWND h = GetDlgItem(page, id);
    return Valid(h) ? h : HWND_INVALID;
}

HWND settings_page::frame() const {
    return area && area->state ? area->state->frame : HWND_INVALID;
}

namespace {

settings_page* MakeState(const settings_part& part, const page_descriptor& descriptor,
                         const hosted_page& hosted, HWND window) {
    settings_page* s = part.make_state ? part.make_state() : new settings_page();
    s->part = &part;
    s->descriptor = &descriptor;
    s->area = hosted.area;
    s->window = window;
    s->record.assign(part.record_size, 0);
    s->as_read.assign(part.record_size, 0);
    if (part.cache_slots > 0)
        s->cache = std::make_unique<channel_edit_cache>(part.record_size, g_allocate);
    return s;
}

} // namespace

void settings_page_create(HWND window) {
    hosted_page* hosted = HostedOf(window);
    if (!hosted || !hosted->page || !hosted->page->settings) return;
    const page_descriptor& descriptor = *hosted->page;
    const settings_part& part = *descriptor.settings;
    if (!layout_record(descriptor.section, part.sheet_key)) return;
    if (part.view_key) reset_video_area();
    property_sheet sheet{descriptor.section, part.sheet_key, kSheetStyle};
    sheet.start = sheet_start::none;
    const HWND h = build_property_sheet(window, sheet, nullptr, 0);
    if (h == HWND_INVALID) return;
    // A page of one settings tab: the tab of this part.
    const sheet_tab settingsTab{part.tab_key, nullptr};
    const int count = part.tab_count > 0 ? part.tab_count : 1;
    // Each settings tab's state takes its tab at the tab's first message;
    // the tabs find their states through the window from then on, and each
    // frees its own when it goes.
    settings_page** link = reinterpret_cast<settings_page**>(&hosted->page_state);
    *link = nullptr;
    for (int i = 0; i < count; ++i) {
        const sheet_tab& tab = part.tab_count > 0 ? part.tabs[i] : settingsTab;
        if (tab.proc) {
            add_sheet_tab(h, window, sheet, tab);
            continue;
        }
        const settings_part* own = part.tab_parts && part.tab_parts[i] ? part.tab_parts[i] : &part;
        if (tab.offered && !tab.offered(window)) continue;
        settings_page* s = MakeState(*own, descriptor, *hosted, window);
        *link = s;
        g_adding = s;
        add_sheet_tab(h, window, sheet, sheet_tab{own->tab_key, SettingsTabProc});
        g_adding = nullptr;
        if (s->page == HWND_INVALID) {
            // No tab took the state.
            *link = nullptr;
            delete s;
            continue;
        }
        link = &s->next_tab;
    }
    if (!hosted->page_state && part.view_key) reset_video_area();
    SendMessage(h, SHEET_SET_ACTIVE_INDEX, 0, 0);
}

settings_page* settings_page_of(HWND window) {
    if (!Valid(window)) return nullptr;
    const bool tab = IsControl(window);
    const HWND owner = tab ? sheet_tab_owner(window) : window;
    const hosted_page* hosted = hosted_page_of(owner);
    // Only a settings page's state is a settings_page.
    const bool settings = hosted && hosted->page && hosted->page->settings;
    auto* first = settings ? static_cast<settings_page*>(hosted->page_state) : nullptr;
    if (!tab || !first) return first;
    for (settings_page* s = first; s; s = s->next_tab)
        if (s->page == window) return s;
    // A control of a tab, or a tab of no settings part: the first tab's.
    return first;
}

RECT settings_page_view_frame(const char* section, const char* key) {
    const ControlResource* r = layout_record(section, key);
    if (!r) return RECT{0, 0, 0, 0};
    int x = r->x, w = r->w, y = 0, h = r->h;
    ScaleDesignX(&x, &w, CurrentDisplayIndex);
    ScaleDesignY(&y, &h, CurrentDisplayIndex);
    return RECT{x, r->y, x + w, r->y + h};
}

bool settings_page_draw_view_frame(HDC dc, const char* section, const char* key, int dy) {
    if (!layout_record(section, key)) return false;
    RECT frame = settings_page_view_frame(section, key);
    frame.top += dy;
    frame.bottom += dy;
    return DrawEditFrame(dc, kViewFrameCorners, 0, &frame, 0, TRUE,
                         WinElementColors[WEC_BKC_CONTROL_NORMAL]) == 0;
}

void settings_page_erase_window(HWND window, HDC dc, const RECT* rc) {
    // A tab's erase fills all of its client area in the page's colour, and
    // follows every erase of the page beneath it.
    std::vector<RECT> tabs;
    const hosted_page* hosted = hosted_page_of(window);
    for (auto* s = hosted ? static_cast<settings_page*>(hosted->page_state) : nullptr; s;
         s = s->next_tab) {
        if (Valid(s->page) && IsWindowVisible(s->page))
            tabs.push_back(client_box_within(s->page, window));
    }
    paint_page_background_around(window, dc, rc, tabs.data(), int(tabs.size()));
}

void settings_page_edited(settings_page& page) {
    if (page.shows_pending == 0) MarkEdited(page);
}

void settings_page_refresh(settings_page& page) {
    Showing(page, [](settings_page& s) { show_rows(s.page, s.part->rows, s.record.data()); });
}

void settings_page_report(settings_page& page, int code) {
    if (code == kSaveReported) return;
    if (page.part->report && code != 0) {
        page.part->report(page, code);
        return;
    }
    report_result(page.page, page.part->results, page.part->result_count, code);
}

int settings_page_save(settings_page& page, int channel, const void* record, const void* as_read,
                       bool read, bool* unread) {
    const settings_part& part = *page.part;
    if (unread) *unread = false;
    if (!part.save) return 0;
    const auto reread = part.reread ? part.reread : part.load;
    // A part that reads nothing writes what it holds.
    if (!reread) return part.save(page, channel, record, read);
    return write_changes(
        part.record_size, record, as_read, settings_page_layout(page),
        [&](void* out) { return reread(page, channel, out); },
        [&](const void* merged) { return part.save(page, channel, merged, true); }, unread);
}

void settings_page_take_as_read(settings_page& page) {
    TakeAsReadShown(page);
}

record_layout settings_page_layout(const settings_page& page) {
    const settings_part& part = *page.part;
    return record_layout{&part.rows,        1,
                         part.whole_fields, part.whole_field_count,
                         part.owned_fields, part.owned_field_count};
}

int settings_page_channels() {
    return g_dev_ability ? g_dev_ability->analog_channels + g_dev_ability->ip_channels : 0;
}

void settings_frame_closed() {
    // A copy: each state freed leaves the list.
    const std::vector<settings_page*> retired = g_retired;
    for (settings_page* s : retired)
        FreeIfDone(*s);
}

void set_settings_cache_allocator(channel_edit_cache::allocator allocate) {
    g_allocate = allocate ? allocate : std::calloc;
}
