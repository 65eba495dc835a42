// The PTZ serial settings dialog: how the recorder talks to a channel's PTZ
// head over its serial line (baud rate, data and stop bits, parity, flow
// control, protocol and address), copied to other channels if asked. OK
// writes the channel and every channel copied to; a channel whose protocol
// changed loses its PTZ data (ptzset_page.h) once its write succeeded.
#pragma once

#include <string>
#include <vector>

#include "base/big_bit.h"
#include "ov/types.h"

enum : intptr_t {
    kSerialBaudId = 16,
    kSerialDataBitsId = 17,
    kSerialStopBitsId = 18,
    kSerialParityId = 19,
    kSerialFlowId = 20,
    kSerialProtocolId = 21,
    kSerialAddressId = 22,
    kSerialRangeId = 23,
};

// Runs the dialog over parent for channel; its result.
int ptzset_serial_create(HWND parent, int channel);

// The PTZ line's rates as the baud combo lists them: the device's list for
// the capability mask, or every rate when the list cannot be read.
std::vector<std::string> ptzset_serial_rates();
// The address range text for the lowest and highest address, the numbers
// swapped in right-to-left languages.
std::string ptzset_serial_range_text(int lowest, int highest, bool right_to_left);
// Whether a copy reached every other channel: each analog channel but
// current, and each IP channel of ip_set but current, is in copied (bit
// channel - 1).
bool ptzset_serial_covers_all(const big_bit& copied, int current, int analog, int ip,
                              const big_bit& ip_set);
