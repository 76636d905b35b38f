// Export attribute of the entry points. The library is built with hidden
// visibility and a version script, so only QX_ names leave it.
#pragma once

#include "tarvik.h"

#define TARVIK_EXPORT extern "C" __attribute__((visibility("default")))
