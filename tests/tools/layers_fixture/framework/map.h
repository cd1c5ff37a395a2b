#pragma once
#include "engine/ui/text.h"
#include "fpmath/fp.h"
