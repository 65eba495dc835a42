/*
 * Keeps one table of call counters and the means to look up, reset and raise them. A CountedCall
 * raises calls when it is built and returns when it goes out of scope; Error and Failure add to
 * their own counters in between. The table is shared by all threads, so every change made here is
 * atomic.
 */
#include <atomic>
#include <cstring>

#include "sim/stub_counting.h"

extern "C" {

// The order matters: Counted holds positions in this table, such as 33 for zaduv_get_dir_path and
// 39 for zaduv_get_netport_path. Only names are given, so all counters start at 0.
stub_counter stub_call_counters[STUB_COUNTER_NAMES + 1] = {
    {"zaduv_get_dev_ability"},
    {"zaduv_get_hard_devinfo"},
    {"zaduv_get_bsp_ability"},
    {"zaduv_beep"},
    {"zaduv_add_thread_info"},
    {"zaduv_del_thread_info"},
    {"zaduv_get_device_temperature"},
    {"zaduv_write_rtc"},
    {"zaduv_read_rtc"},
    {"zaduv_open_panel_port"},
    {"zaduv_close_panel_port"},
    {"zaduv_open_keyBoard_port"},
    {"zaduv_close_keyBoard_port"},
    {"zaduv_open_irkey_port"},
    {"zaduv_close_irkey_port"},
    {"zaduv_set_resetkey_mode"},
    {"zaduv_get_resetkey_status"},
    {"zaduv_rs485_init"},
    {"zaduv_rs485_open"},
    {"zaduv_rs485_close"},
    {"zaduv_rs485_send"},
    {"zaduv_rs485_recv"},
    {"zaduv_rs232_init"},
    {"zaduv_rs232_open"},
    {"zaduv_rs232_close"},
    {"zaduv_rs232_send"},
    {"zaduv_rs232_recv"},
    {"zaduv_set_alarmIn_mode"},
    {"zaduv_get_alarmIn_status"},
    {"zaduv_set_alarmOut_status"},
    {"zaduv_cache_writeback"},
    {"zaduv_cache_writeback_invalidate"},
    {"zaduv_cache_invalidate"},
    {"zaduv_get_dir_path"},
    {"zaduv_get_file_path"},
    {"zaduv_erase_fw_block"},
    {"zaduv_get_poe_status"},
    {"zaduv_get_poe_port_byMac"},
    {"zaduv_get_pse_link_status"},
    {"zaduv_get_netport_path"},
    {"zaduv_get_net_link_status"},
    {"zaduv_set_eth_mode"},
    {"zaduv_get_eth_mode"},
    {"zaduv_get_devpath"},
    {"zaduv_set_hd_idle"},
    {"zaduv_flush_hd_cache"},
    {"zaduv_get_hdexc"},
    {"zaduv_get_hd_identify"},
    {"zaduv_get_smart_info"},
    {"zaduv_smart_self_test"},
    {"zaduv_enable_smart"},
    {"zaduv_disable_smart"},
    {"zaduv_read_smart_log"},
    {"zaduv_write_smart_log"},
    {"zaduv_clear_nas_rpc"},
    {"zaduv_bsp_function_init"},
    {"zaduv_module_init"},
    {nullptr},
};

const stub_counter* sim_find_stub_counter(const char* name) {
    if (!name) return nullptr;
    // The loop also visits the closing entry, whose null name must not reach strcmp.
    for (const stub_counter& c : stub_call_counters)
        if (c.name && strcmp(c.name, name) == 0) return &c;
    return nullptr;
}

void sim_reset_stub_counters(void) {
    for (stub_counter& c : stub_call_counters) {
        // Each counter is reset on its own, not the table as a whole: a call still running across
        // a reset later leaves returns at 1 with calls at 0.
        std::atomic_ref<int32_t>(c.calls).store(0);
        std::atomic_ref<int32_t>(c.returns).store(0);
        std::atomic_ref<int32_t>(c.errors).store(0);
        std::atomic_ref<int32_t>(c.failures).store(0);
    }
}

} // extern "C"

namespace sim {

namespace {
// Pages call the middleware from worker threads too.
void Raise(int32_t& counter) {
    std::atomic_ref<int32_t>(counter).fetch_add(1);
}
} // namespace

CountedCall::CountedCall(Counted entry) : entry_(stub_call_counters[static_cast<int>(entry)]) {
    Raise(entry_.calls);
}

CountedCall::~CountedCall() {
    Raise(entry_.returns);
}

// Does not end the call: a refused call finishes with calls, errors and returns each raised by
// one.
void CountedCall::Error() {
    Raise(entry_.errors);
}

void CountedCall::Failure() {
    Raise(entry_.failures);
}

} // namespace sim
