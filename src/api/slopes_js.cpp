// JS family of the side slopes: slope bodies, daylight lines, slope zones and hachures.
#include "api/checks.hpp"

using namespace tarvik::api;
