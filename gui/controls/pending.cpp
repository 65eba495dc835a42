// Seams of the controls folder: calls the kernel makes into control code that
// is not built yet. Each has its final name and its simplest success answer;
// the work that builds the real one removes it from here.
#include "gui/controls/class_registry.h"

// ---- Start-up registration of the toolkit's control classes: the classes
// themselves come later, so the registry starts empty.
int InitControlClasses() {
    FreeControlClasses();
    return 1;
}
