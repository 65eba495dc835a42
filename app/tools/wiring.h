// What the developer tools hand the application core at start-up: the
// string-check tool and the screenshot tour it starts when the live view is
// ready.
#pragma once

void WireToolServices();
