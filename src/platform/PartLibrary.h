#pragma once

#include <QString>

// The parts of the program with large dependencies of their own (the server
// engine) are shared libraries of ours, linked to what they need, and loaded
// by the first use: a command that never needs one never maps it or its
// dependencies. Each is found beside the program in a build (for the tests
// and the benchmarks, one folder up), or in the program's library folder of
// an installation.
//
// Looks up `entry` in the library `fileName`, opening the library at the
// first call; null with the loader's message in error when either fails.
void* PartEntry(const char* fileName, const char* entry, QString* error);
