// The toolkit's control classes in their fixed registration order.
#pragma once

#include <cstddef>

#include "gui/controls/common/control_class.h"

// One row per class. A class that is not part of this build has no
// descriptor yet, but its start-up work still runs, so a missing stock bitmap
// stops start-up at the same row.
struct ControlTableRow {
    const char* name;
    const ControlClassDescriptor* descriptor;
    int (*prepare)(); // work done first; null for none
    bool mustPrepare; // a failed prepare fails the start-up step
};

// The rows and their number.
const ControlTableRow* ControlTable(size_t* count);

// Registers one class from its descriptor; 0 on success, as AddNewControlClass.
int RegisterControlClass(const ControlClassDescriptor& d);
