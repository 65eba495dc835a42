// A recorder for the live-view settings page: it answers the reads of each
// output's live view from the records a test sets (an output it has none of
// cannot be read), the event output, the merge and the VGA output's kind,
// and records every write in order (a line naming it, and what it carried),
// answering each with what the test says.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/system/previewset.h"

namespace previewset_test {

struct PreviewDouble {
    std::map<int, preview_output_config> outputs;
    event_output_config event{};
    merge_config merge{};
    vga_output_record vga{};

    int write_answer = 0;
    std::map<int, int> output_answers; // per output, in place of write_answer
    std::vector<std::string> writes;   // "output 2", "sync", "event", "merge", "restore 5"
    std::vector<preview_output_config> written;
    event_output_config written_event{};
    merge_config written_merge{};
};

PreviewDouble& Double();
// The double answers from now on, with fresh values.
void Install();
// The middleware answers again.
void Remove();

} // namespace previewset_test
