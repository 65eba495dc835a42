/*
 * Holds the one table of request functions through which service settings are read and written. It
 * starts as the middleware's own, and set_netsvc_source swaps in another, filling its gaps. netsvc
 * returns a reference to the live table, so a later swap shows through it.
 */
#include "app/network/netsvc_source.h"

#include "app/core/display_state.h"
#include "base/display_model.h"
#include "sim/default_lists.h"

namespace {

// Filled by position, so the order must match the struct's members. ftp_default_port and
// set_work_mode share a type: exchanging them would still compile.
const netsvc_source kMiddleware{
    sim_get_email_config,     sim_set_email_config,     sim_send_test_email,
    sim_get_ftp_config,       sim_set_ftp_config,       sim_get_ftp_default_port,
    sim_get_snmp_config,      sim_set_snmp_config,      sim_get_sip_config,
    sim_set_sip_config,       sim_get_custom_protocol,  sim_set_custom_protocol,
    sim_set_custom_protocols, sim_get_stream_protocols, sim_get_hot_spare_mode,
    sim_set_work_mode,        sim_set_hot_spare,        sim_remove_hot_spare,
};

netsvc_source g_source = kMiddleware;

template <class F> void Fill(F& member, F fallback) {
    if (!member) member = fallback;
}

} // namespace

void set_netsvc_source(const netsvc_source* source) {
    g_source = source ? *source : kMiddleware;
    netsvc_source& s = g_source;
    const netsvc_source& m = kMiddleware;
    // Each member needs its line here, or a null in the given table would stay and be called.
    Fill(s.read_email, m.read_email);
    Fill(s.write_email, m.write_email);
    Fill(s.send_test_email, m.send_test_email);
    Fill(s.read_ftp, m.read_ftp);
    Fill(s.write_ftp, m.write_ftp);
    Fill(s.ftp_default_port, m.ftp_default_port);
    Fill(s.read_snmp, m.read_snmp);
    Fill(s.write_snmp, m.write_snmp);
    Fill(s.read_sip, m.read_sip);
    Fill(s.write_sip, m.write_sip);
    Fill(s.read_protocol, m.read_protocol);
    Fill(s.write_protocol, m.write_protocol);
    Fill(s.write_protocols, m.write_protocols);
    Fill(s.stream_protocols, m.stream_protocols);
    Fill(s.read_hot_spare, m.read_hot_spare);
    Fill(s.set_work_mode, m.set_work_mode);
    Fill(s.write_hot_spare, m.write_hot_spare);
    Fill(s.remove_hot_spare, m.remove_hot_spare);
}

const netsvc_source& netsvc() {
    return g_source;
}

bool netsvc_login() {
    return get_display_context(MainDisplayIndex) != nullptr;
}
