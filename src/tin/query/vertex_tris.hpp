// The vertex-to-triangle index: VertexTris is declared in tin/tin.hpp (the
// route walk reaches it there).
#pragma once

#include "tin/tin.hpp"
