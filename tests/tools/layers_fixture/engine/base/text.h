#pragma once
#include <string>
#include "engine/core/object.h"
