#pragma once

// The deterministic hash map, in three parts: the map itself, its enumerators and views, and its
// serialization. Include this header; it brings them all.
#include "framework/map_core.h"
#include "framework/map_enumerators.h"
#include "framework/map_serialization.h"
