#pragma once

#include <functional>

// A desktop session that ends, a kill from a shell or Ctrl+C in a terminal
// (SIGTERM, SIGHUP, SIGINT) runs `quit` on the event loop instead of ending
// the program on the spot, so the program closes as File > Exit does and
// keeps its settings. Call once, early, before the event loop starts.
void QuitOnSignals(std::function<void()> quit);
