// The UPnP tab's port mapping dialog: the external port of one port type.
#pragma once

#include "ov/types.h"

// Port types of the mapping list.
constexpr int kUpnpPortWeb = 1;
constexpr int kUpnpPortAdmin = 2;
constexpr int kUpnpPortRtsp = 3;
constexpr int kUpnpPortHttps = 4;

// Runs the dialog over page for port_type; 0.
int upnpportset_create(HWND page, int port_type);
// The caption of a port type ("commons").
void upnp_port_caption(int port_type, char* text, int size);
// The recorder's answer to a mapping change, as the dialog reports it.
void upnpportset_report_result(HWND page, int code);
