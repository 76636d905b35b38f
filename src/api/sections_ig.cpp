// IG family of the geological sections.
#include "api/checks.hpp"

using namespace tarvik::api;
