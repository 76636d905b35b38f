// The element evaluator: places an element on one clothoid in that
// clothoid's own frame and records the end points, the tangent-intersection
// point and the rigid maps between the local and the caller's frame.
//
// Every routine of this topic is called from other subsystems and is declared
// in alignment/kernel/kernel.hpp.
#pragma once

#include "alignment/kernel/kernel.hpp"
#include "base/constants.hpp"
#include "base/table_view.hpp"
