// What the network area hands the application core at start-up: the quick
// network set-up.
#pragma once

void WireNetworkServices();
