// The event area (app/event): whether the recorder has alarm inputs and
// outputs to configure or trigger (the system and manual frames ask). The
// stand-in counts the capability record's local ones: the simulated recorder
// has no IP camera whose alarm ports could add to them.
// Registered at start-up (the area's Wire... function); until then, and
// in a program without the area, the stand-ins answer.
#pragma once

#include <cstdint>

#include "app/common/linkage_parts.h"
#include "base/big_bit.h"
#include "ov/types.h"

struct event_hooks {
    int (*has_alarm_inputs)(void);
    int (*has_alarm_outputs)(void);
    // The exception settings over owner (the alarm window's Set), their list
    // filled afresh for the display; the stand-in opens its stand-in window.
    void (*open_exception_settings)(HWND owner, int display);
    // The copy-to-channels dialog over owner for the settings of channel
    // (copychan_create; mode 1 offers the analog channels only): the chosen
    // channels into *chosen (bit channel - 1), empty when cancelled. The
    // stand-in answers as Cancel.
    void (*copy_to_channels)(HWND owner, int channel, int mode, big_bit* chosen);
    // The linkage dialog of one event source over owner, modal
    // (handleset_create): the event kind (kLinkage...) chooses its tabs, and
    // it edits the parts in place (app/common/linkage_parts.h). The stand-in
    // answers as Cancel: nothing changes.
    void (*open_linkage)(HWND owner, int event_kind, const linkage_parts& parts);
};
extern const event_hooks kEventStandIn;
const event_hooks& area_event();
void set_event_hooks(const event_hooks* hooks);
