#include "engine/resources/internal/reader.h"
