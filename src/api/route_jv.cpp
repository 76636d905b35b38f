// JV family of splines, routes and profiles: stations of points, ground profiles, draping and zoning.
#include "api/checks.hpp"

using namespace tarvik::api;
