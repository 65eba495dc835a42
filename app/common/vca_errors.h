// The one report of a smart-detection (VCA) settings write: the recorder's
// result mapped to its box. The detection page, the live view's face
// detection switch and the face searches report through it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ov/types.h"

// Results with a box of their own; any other shows "savefailed_code".
constexpr int32_t kVcaSaveFailed = -1;
constexpr int32_t kVcaVerticesHint = 1;
constexpr int32_t kVcaLineRuleHint = 2;
constexpr int32_t kVcaRegionPolygonHint = 3;
constexpr int32_t kVcaRegionStraightHint = 4;
constexpr int32_t kVcaNoResources = 0x100008;
constexpr int32_t kVcaConfigParamError = 0x200012;

// Who reports: the closing line of the no-resources message follows it.
constexpr int kVcaCallerGeneral = 0;
constexpr int kVcaCallerFaceDetection = 1;
constexpr int kVcaCallerFaceRecognition = 2;

// The recorder's analysis load, one word per channel (word i: channel i + 1).
constexpr int kVcaUsageWords = 64;
// Bits of a word: the channel detects faces; the function of
// "vca_nomemory_mpr"; in word 0 only, face recognition is in use.
constexpr uint32_t kVcaUsesFaceDetection = 0x1;
constexpr uint32_t kVcaUsesFaceRecognition = 0x2;
constexpr uint32_t kVcaUsesMpr = 0x4;
// Longest no-resources message, in characters.
constexpr int kVcaMessageMax = 256;

// The usage words as the recorder passes them.
struct vca_resource_usage {
    uint32_t word[kVcaUsageWords];
};
static_assert(sizeof(vca_resource_usage) == 256);

// Where the no-resources message gets the usage: the middleware, or a
// test's double (null: the middleware again). The get zeroes its answer
// first; its result is not examined.
using vca_resource_usage_source = int (*)(vca_resource_usage* out);
void set_vca_resource_usage_source(vca_resource_usage_source source);

// The no-resources message for the usage words: the closing text of the
// caller kind, then a numbered line per function that uses the resources up
// (with the channels that use it). Empty when the closing text is missing.
void format_vca_resource_message(const uint32_t (&words)[kVcaUsageWords], int kind, char* out,
                                 size_t size);

extern "C" {
// Shows the box of result over window; 0 always.
int show_vca_error(HWND window, int32_t result, int kind);
}
