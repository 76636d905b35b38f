// NJ family of splines, routes and profiles: tangent-node splines, route stationing, point chains.
#include "api/checks.hpp"

using namespace tarvik::api;
