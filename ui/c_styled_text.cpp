/*
 * Calls RegisterUITypes from the constructor, so each new object triggers it.
 */
#include "ui/c_styled_text.h"

#include "ui/ui_types.h"

namespace orvane {

CStyledText::CStyledText() {
    RegisterUITypes();
}

}  // namespace orvane
