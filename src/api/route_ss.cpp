// SS family of splines, routes and profiles: the length of a three-point element list.
#include "api/checks.hpp"

using namespace tarvik::api;
