#include "engine/resources/internal/reader.h"
#include "shell/options.h"
