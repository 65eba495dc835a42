/*
 * Serves the general settings, clock and switch calls from the public fields of the installed
 * object, which the plain functions in kCalls find through g_double between its construction and
 * destruction.
 */
#include "support/display_records_double.h"

#include <cstring>

namespace ov_test {
namespace {

DisplayRecordsDouble* g_double = nullptr;

int GetConfig(int32_t, output_config* out) {
    if (!out) return -1;
    *out = g_double->config;
    return 0;
}
int SetConfig(int32_t, const output_config* in) {
    if (!in) return -1;
    // Recorded before the answer is looked at, so a refused write shows in configs_written while
    // config stays as it was. SetTime and SetHomologous work alike.
    g_double->configs_written.push_back(*in);
    if (g_double->set_answer == 0) g_double->config = *in;
    return g_double->set_answer;
}
int GetTime(void* out) {
    if (!out) return -1;
    std::memcpy(out, &g_double->time, sizeof g_double->time);
    return 0;
}
int SetTime(const void* in) {
    if (!in) return -1;
    date_time_record t{};
    // The clock record comes untyped, so in must point at sizeof(date_time_record) readable bytes.
    std::memcpy(&t, in, sizeof t);
    g_double->times_written.push_back(t);
    if (g_double->time_answer == 0) g_double->time = t;
    return g_double->time_answer;
}
int GetWizard() {
    return g_double->wizard;
}
int GetHomologous(int32_t* on) {
    if (!on) return -1;
    *on = g_double->homologous;
    return 0;
}
int SetHomologous(int32_t on) {
    g_double->homologous_written.push_back(on);
    if (g_double->homologous_answer == 0) g_double->homologous = on;
    return g_double->homologous_answer;
}

constexpr display_records kCalls{GetConfig, SetConfig,     GetTime,      SetTime,
                                 GetWizard, GetHomologous, SetHomologous};

} // namespace

DisplayRecordsDouble::DisplayRecordsDouble() {
    // config begins with the language the simulated recorder has at this moment.
    config.language_id = sim_get_language_id();
    g_double = this;
    set_display_recorder(&kCalls);
}

DisplayRecordsDouble::~DisplayRecordsDouble() {
    set_display_recorder(nullptr);
    g_double = nullptr;
}

} // namespace ov_test
