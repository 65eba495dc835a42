/*
 * Holds the one table of function pointers through which event settings are read and written. At
 * start-up it points at the middleware's own requests; set_event_settings_source replaces it with
 * a copy of the caller's table and fills each null member from the middleware. Code that goes
 * through event_settings() can therefore call a member without testing it for null. The reference
 * handed out names the global itself, so a later change of table shows through references taken
 * earlier.
 */
#include "app/event/event_sources.h"

#include "app/core/display_state.h"

namespace {

void AlignRect(uint16_t* x1, uint16_t* y1, uint16_t* x2, uint16_t* y2) {
    sim_align_rect(x1, y1, x2, y2);
}

// The middleware's video loss and motion writes report nothing: taken.
template <typename T, void (*Write)(int, const T*)> int Taken(int channel, const T* record) {
    Write(channel, record);
    return 0;
}

// Filled by position, so the order here must follow the members of event_settings_source.
// Neighbours such as read_alarm_in and read_alarm_out share a signature, and swapping them would
// still compile. The last two members stay null here; Middleware() sets them.
constexpr event_settings_source kMiddleware{
    sim_get_videoloss_config,
    sim_get_videoloss_holiday,
    Taken<videoloss_record, sim_set_videoloss_config>,
    Taken<holiday_arming_day, sim_set_videoloss_holiday>,
    sim_get_motion_config,
    sim_get_motion_ability,
    sim_get_motion_holiday,
    sim_get_motion_trigger_channels,
    Taken<motion_record, sim_set_motion_config>,
    Taken<holiday_arming_day, sim_set_motion_holiday>,
    Taken<motion_record, sim_set_motion_capture>,
    AlignRect,
    sim_get_vca_config,
    sc_get_smd_event_abi,
    sim_get_vca_channel_ability,
    sim_set_vca_config,
    sim_set_face_recognition,
    sim_get_exception_config,
    sim_set_exception_config,
    sim_get_event_hint,
    sim_set_event_hint,
    sim_get_alarm_in_config,
    sim_get_alarm_out_config,
    sim_get_alarm_in_holiday,
    sim_get_alarm_out_holiday,
    sim_set_alarm_in_config,
    sim_set_alarm_in_holiday,
    sim_set_alarm_out_config,
};

// The passive infrared holiday row comes apart from the kind's record.
int ReadPirHoliday(int, holiday_arming_day* out) {
    // The request takes no channel, so the answer does not depend on the one passed.
    return sim_get_event_cfg_kind16(out);
}

// The display number becomes a login here, looked up afresh at each call.
int ReadPlateList(int display, void* list, int32_t* count) {
    return sim_get_plate_type_list(get_display_context(display), list, count);
}

event_settings_source Middleware() {
    event_settings_source m = kMiddleware;
    m.read_vca_pir_holiday = ReadPirHoliday;
    m.read_plate_list = ReadPlateList;
    return m;
}

event_settings_source g_source = Middleware();

template <typename F> void Fill(F& member, F fallback) {
    if (!member) member = fallback;
}

} // namespace

void set_event_settings_source(const event_settings_source* source) {
    // The struct is copied, so the caller's table may go away afterwards; the functions it points
    // at must stay.
    g_source = source ? *source : Middleware();
    event_settings_source& s = g_source;
    const event_settings_source& m = kMiddleware;
    // One line per member: a member added to the struct needs its own line, or a partial table
    // would leave it null.
    Fill(s.read_videoloss, m.read_videoloss);
    Fill(s.read_videoloss_holiday, m.read_videoloss_holiday);
    Fill(s.write_videoloss, m.write_videoloss);
    Fill(s.write_videoloss_holiday, m.write_videoloss_holiday);
    Fill(s.read_motion, m.read_motion);
    Fill(s.read_motion_ability, m.read_motion_ability);
    Fill(s.read_motion_holiday, m.read_motion_holiday);
    Fill(s.read_motion_triggers, m.read_motion_triggers);
    Fill(s.write_motion, m.write_motion);
    Fill(s.write_motion_holiday, m.write_motion_holiday);
    Fill(s.write_motion_capture, m.write_motion_capture);
    Fill(s.align_rect, m.align_rect);
    Fill(s.read_vca, m.read_vca);
    Fill(s.read_vca_event_ability, m.read_vca_event_ability);
    Fill(s.read_vca_channel_ability, m.read_vca_channel_ability);
    Fill(s.write_vca, m.write_vca);
    Fill(s.write_face_recognition, m.write_face_recognition);
    Fill(s.read_exceptions, m.read_exceptions);
    Fill(s.write_exceptions, m.write_exceptions);
    Fill(s.read_event_hint, m.read_event_hint);
    Fill(s.write_event_hint, m.write_event_hint);
    Fill(s.read_alarm_in, m.read_alarm_in);
    Fill(s.read_alarm_out, m.read_alarm_out);
    Fill(s.read_alarm_in_holiday, m.read_alarm_in_holiday);
    Fill(s.read_alarm_out_holiday, m.read_alarm_out_holiday);
    Fill(s.write_alarm_in, m.write_alarm_in);
    Fill(s.write_alarm_in_holiday, m.write_alarm_in_holiday);
    Fill(s.write_alarm_out, m.write_alarm_out);
    // These two come from the functions directly, because kMiddleware holds null for them.
    Fill(s.read_vca_pir_holiday, ReadPirHoliday);
    Fill(s.read_plate_list, ReadPlateList);
}

const event_settings_source& event_settings() {
    return g_source;
}
