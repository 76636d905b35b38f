// Geological cross-sections: what the entry points call.
//
// Conventions: a section is drawn with the station along the section line as
// x and the elevation as y; boreholes are vertical lines of the section.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"

namespace tarvik {

}  // namespace tarvik
