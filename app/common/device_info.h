// The recorder's device information, one copy for the whole program: read
// when the live view starts and again whenever the system information page
// shows it; the live-view settings read its camera limit and the password
// recovery its serial number. The record's fields (name, model, serial,
// version and build date, the IP-camera limit) are those of device_info in
// sim/status.h. The copy is read and reloaded on the menu's thread only;
// a reader that needs the recorder's latest answer reloads first.
#pragma once

#include <cstdint>

#include "sim/status.h"

// The version text's room: "V255.255.65535, Build 991231" and its end.
constexpr int kDeviceVersionTextSize = 64;

// The program's copy (zeroed until the first read).
const device_info& app_device_info();
// The recorder's answer for the login handle into the program's copy; its
// result (0, or the recorder's code; the copy is zeroed then).
int reload_device_info(int32_t login);

// Where the reads go: the middleware, or a test's own (null: the
// middleware).
using device_info_source = int (*)(int32_t login, device_info_answer* out);
void set_device_info_source(device_info_source source);

// "V<major>.<minor>.<build>, Build <yy><mm><dd>" of the record's version and
// build date, cut to size.
void format_device_version(const device_info& info, char* text, int size);
