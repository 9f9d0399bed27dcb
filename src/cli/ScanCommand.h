#pragma once

// The companion command's "scan". It lives with the scan operations, so that
// the scan tests can run it without the command's own program.
#include "scan/ScanCommandLine.h"
