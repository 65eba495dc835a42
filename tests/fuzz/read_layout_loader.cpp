/*
 * Loads the window tables twice from one text: first through the loaded configuration, then, with
 * the handle set to null, from the file named in the path. The globals hOvEtc and ETCFILEPATH
 * point at the text's memory-backed file for the run and are put back at the end. Each load that
 * succeeds is followed by look-ups of its windows and controls, but just the first one's window
 * count is returned.
 */
#include "fuzz/read_layout_loader.h"

#include <cstdio>
#include <string>
#include <vector>

#include "base/config.h"
#include "fuzz/read_config.h"
#include "gui/kernel/window_resource.h"
#include "gui/kernel/window_resource_internal.h"
#include "ov/etcfile.h"
#include "ov/resource.h"

namespace {

// Controls looked up by name per window at most.
constexpr int kMaxControls = 16;

// Looks up what the tables hold; answers the windows.
int LookUpAll() {
    const std::vector<std::string>& names = winres::State().windowNames;
    int windows = 0;
    for (int w = 0; const WindowResource* window = GetWindowResource(w); ++w) {
        ++windows;
        // A window whose index is past the end of the name list is looked up under an empty name
        // instead of reading beyond the list.
        const char* name = size_t(w) < names.size() ? names[size_t(w)].c_str() : "";
        ControlResource records[kMaxControls];
        // The count is held to the size of the array: a window with 40 controls has 16 copied.
        const int count =
            window->control_count < kMaxControls ? window->control_count : kMaxControls;
        CopyWindowControlResources(w, count, records);
        for (int c = 0; c < count; ++c) {
            ControlResource* found = nullptr;
            GetControlResource(name, records[c].name, &found);
            GetAuxControlResource(name, records[c].name, &found);
        }
    }
    ControlResource* found = nullptr;
    GetControlResource("commons", "zaduv_ctrl_scale", &found);
    return windows;
}

} // namespace

int ReadLayoutLoaderForFuzz(const uint8_t* data, size_t size) {
    EtcFile* etc = LoadEtcFromBytesForFuzz(data, size);
    if (!etc) return -1;
    // The text's memory-backed file is the main configuration meanwhile.
    char savedPath[kEtcPathMax];
    snprintf(savedPath, sizeof savedPath, "%s", ETCFILEPATH);
    EtcFile* const savedEtc = hOvEtc;
    snprintf(ETCFILEPATH, kEtcPathMax, "%s", MemoryFileNameForFuzz().c_str());
    hOvEtc = etc;
    const int windows = LoadWindowResources() ? LookUpAll() : -1;
    hOvEtc = nullptr;
    if (LoadWindowResources()) LookUpAll();
    FreeWindowResources();
    UnloadEtcFile(etc);
    hOvEtc = savedEtc;
    snprintf(ETCFILEPATH, kEtcPathMax, "%s", savedPath);
    return windows;
}
