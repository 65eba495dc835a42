// Smart-detection result messages.
#include "app/common/vca_errors.h"

#include <cstdio>
#include <cstring>

#include "app/common/captions.h"
#include "app/common/message_box.h"
#include "ov/msgbox.h"
#include "sim/device.h"

namespace {

constexpr char kSection[] = "vcadetectionset";
// The first line and the channel lists, in characters.
constexpr int kFirstLineMax = 64;
// D1 to D24 fill a list exactly: 9 x 2 + 15 x 3 = 63 characters.
constexpr int kListMax = 63;

int ReadUsage(vca_resource_usage* out) {
    return sim_get_vca_resource_usage(out);
}

// Ties the struct to the middleware's size for the record, so a change to one side alone stops the
// build.
static_assert(sizeof(vca_resource_usage) == SIM_VCA_RESOURCE_USAGE_SIZE);
// Never null, as the setter turns null into ReadUsage; show_vca_error calls it untested.
vca_resource_usage_source g_usage_source = ReadUsage;

struct VcaMessage {
    int32_t result;
    const char* section;
    const char* key;
    int style;
};

// Searched before anything else, so kVcaNoResources must stay out of this table: a row for it
// would replace the message built from the usage words.
constexpr VcaMessage kMessages[] = {
    {kVcaSaveFailed, "commons", "savefailed", kMsgBoxError},
    {kVcaVerticesHint, kSection, "vertices_num_hint", kMsgBoxInfo},
    {kVcaLineRuleHint, kSection, "line_rule_hint", kMsgBoxInfo},
    {kVcaRegionPolygonHint, kSection, "regionset_poly_hint", kMsgBoxInfo},
    {kVcaRegionStraightHint, kSection, "regionset_straight_hint", kMsgBoxInfo},
    {kVcaConfigParamError, "commons", "config_param_err", kMsgBoxError},
};

// Any kind other than the two face callers gets the general closing line.
const char* ClosingKey(int kind) {
    switch (kind) {
        case kVcaCallerFaceDetection:
            return "vca_nomemory_fd_close";
        case kVcaCallerFaceRecognition:
            return "vca_nomemory_fr_close";
        default:
            return "vca_nomemory_close";
    }
}

// Appends "D<channel>" to list while it stays within kListMax characters.
void AppendChannel(char (&list)[kListMax + 1], int channel) {
    // used is at most kListMax, so at least the terminator's byte is left and the size passed on
    // cannot wrap; a full list stays as it is.
    const size_t used = strlen(list);
    snprintf(list + used, sizeof list - used, "D%d", channel);
}

} // namespace

void set_vca_resource_usage_source(vca_resource_usage_source source) {
    g_usage_source = source ? source : ReadUsage;
}

void format_vca_resource_message(const uint32_t (&words)[kVcaUsageWords], int kind, char* out,
                                 size_t size) {
    if (!out || size == 0) return;
    // Emptied first, so the return on a missing closing text leaves an empty message.
    out[0] = '\0';
    char first[kFirstLineMax + 1] = "", second[kMsgTextLongMax + 1] = "",
                               third[kMsgTextLongMax + 1] = "";
    int n = 0;
    if (words[0] & kVcaUsesFaceRecognition) {
        n = 1;
        if (const char* fr = find_caption(kSection, "vca_nomemory_fr"))
            snprintf(first, sizeof first, "\n%d.%s", n, fr);
    }
    char faces[kListMax + 1] = "", mpr[kListMax + 1] = "";
    for (int i = 0; i < kVcaUsageWords; ++i) {
        if (words[i] & kVcaUsesFaceDetection) AppendChannel(faces, i + 1);
        if (words[i] & kVcaUsesMpr) AppendChannel(mpr, i + 1);
    }
    if (faces[0]) {
        ++n;
        if (const char* fd = find_caption(kSection, "vca_nomemory_fd"))
            snprintf(second, sizeof second, "\n%d.%s %s", n, faces, fd);
    }
    if (mpr[0])
        if (const char* text = find_caption(kSection, "vca_nomemory_mpr"))
            snprintf(third, sizeof third, "\n%d.%s %s", n + 1, mpr, text);
    const char* closing = find_caption(kSection, ClosingKey(kind));
    if (!closing) return;
    // Each numbered part brings its own leading line break or is empty, so an unused function
    // leaves no blank line.
    snprintf(out, size, "%s%s%s%s", closing, first, second, third);
}

extern "C" int show_vca_error(HWND window, int32_t result, int kind) {
    for (const VcaMessage& m : kMessages)
        if (m.result == result) {
            show_msg_box(window, m.section, m.key, m.style);
            return 0;
        }
    if (result != kVcaNoResources) {
        show_code_msg_box(window, "commons", "savefailed_code", result);
        return 0;
    }
    // Zeroed here too: a source that writes nothing gives the closing line alone.
    vca_resource_usage usage{};
    g_usage_source(&usage);
    char message[kVcaMessageMax + 1] = "";
    format_vca_resource_message(usage.word, kind, message, sizeof message);
    show_msg_box_text(window, message, kMsgBoxInfo);
    return 0;
}
