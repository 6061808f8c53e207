// The one way the platform includes <windows.h>: lean, without min/max macros, and without the
// MessageBox macro, which would rename the Ui seam's method of the same name.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#undef MessageBox
