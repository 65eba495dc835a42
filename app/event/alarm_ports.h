// The recorder's alarm ports: its own (local) inputs and outputs and those
// of the IP cameras on its IP channels. A port goes by its code: local port
// i is i, port j of the camera at IP channel position k is 256 x (k + 1) + j.
// The port combos of the alarm page key their items with code + 1.
#pragma once

#include <cstdint>

#include "base/big_bit.h"

constexpr int kAlarmPortsPerDevice = 256;

constexpr int alarm_port_code(int position, int port) {
    return kAlarmPortsPerDevice * (position + 1) + port;
}

// Where the ports of the IP cameras come from: the connected IP channel
// positions and each camera's input and output counts (the middleware, or
// a test's double). Null members, and a null table, go to the middleware.
struct alarm_port_source {
    int (*ip_channel_set)(big_bit* out);
    int (*port_count)(int position, uint8_t* inputs, uint8_t* outputs);
};
void set_alarm_port_source(const alarm_port_source* source);

// Whether any alarm input (output) exists: local ones, or an IP camera with
// one.
int has_alarm_inputs(void);
int has_alarm_outputs(void);

// One port of the recorder, in list order: the local ones, then each
// connected IP camera's (positions ascending).
struct alarm_port {
    int code;
    int position; // -1 for a local port
    int port;     // 0-based on its device
};

// The ports of one direction (inputs: true), in list order, at most max;
// their count.
int list_alarm_ports(bool inputs, alarm_port* out, int max);
// The port's label into text: "Local<-N" / "Local->N" for a local port,
// the IP channel's camera and its port for another.
void alarm_port_label(int code, bool input, char* text, int size);
