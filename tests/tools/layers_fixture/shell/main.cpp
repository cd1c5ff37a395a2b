#include "boot/main.h"
#include "tests/support/temp_folder.h"
