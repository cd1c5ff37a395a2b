#include "engine/base/text.h"
#include "engine/resources/internal/reader.h"
/* An include in a comment is no include:
#include "boot/main.h"
*/
const char* kOpener = "/*";
#include <GLES3/gl3.h>
