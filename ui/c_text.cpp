/*
 * Calls RegisterUITypes whenever one of these texts is constructed.
 */
#include "ui/c_text.h"

#include "ui/ui_types.h"

namespace orvane {

CText::CText() {
    RegisterUITypes();
}

}  // namespace orvane
