/*
 * Answers the live-view calls from one shared record, g_double, so a test can script what the page
 * reads and check what it writes. The free functions take the argument lists of preview_source's
 * slots, and kDouble lists them in slot order. Install resets g_double before it registers the
 * table, so a test sets its records after Install and looks at writes and written once the page
 * has acted.
 */
#include "tests/app_system/preview_double.h"

namespace previewset_test {
namespace {

PreviewDouble g_double;

int ReadConfig(int32_t, int output, preview_config_answer* out) {
    *out = preview_config_answer{};
    const auto it = g_double.outputs.find(output);
    if (it == g_double.outputs.end()) return -1;
    out->config = it->second;
    return 0;
}
// Logged before the answer is chosen, so a refused write still shows in writes and written.
// outputs stays as it was, and a later read gives the test's own record.
int WriteConfig(int32_t, int output, const preview_config_answer* record) {
    g_double.writes.push_back("output " + std::to_string(output));
    g_double.written.push_back(record->config);
    const auto it = g_double.output_answers.find(output);
    return it != g_double.output_answers.end() ? it->second : g_double.write_answer;
}
int Sync(int32_t) {
    g_double.writes.push_back("sync");
    return g_double.write_answer;
}
int ReadEvent(int32_t, event_output_config* out) {
    *out = g_double.event;
    return 0;
}
int WriteEvent(int32_t, const event_output_config* record) {
    g_double.writes.push_back("event");
    g_double.written_event = *record;
    return g_double.write_answer;
}
int ReadMerge(int32_t, merge_config* out) {
    *out = g_double.merge;
    return 0;
}
int WriteMerge(int32_t, const merge_config* record) {
    g_double.writes.push_back("merge");
    g_double.written_merge = *record;
    return g_double.write_answer;
}
int Restore(int32_t, int output) {
    g_double.writes.push_back("restore " + std::to_string(output));
    return g_double.write_answer;
}
int ReadVga(vga_output_record* out) {
    *out = g_double.vga;
    return 0;
}

const preview_source kDouble{ReadConfig, WriteConfig, Sync,    ReadEvent, WriteEvent,
                             ReadMerge,  WriteMerge,  Restore, ReadVga};

} // namespace

PreviewDouble& Double() {
    return g_double;
}

void Install() {
    g_double = PreviewDouble{};
    set_preview_source(&kDouble);
}

void Remove() {
    set_preview_source(nullptr);
}

} // namespace previewset_test
