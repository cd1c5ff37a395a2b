/*
 * Adds only the RegisterUITypes() call at construction; the behaviour is inherited.
 */
#include "ui/toggle_ex.h"

#include "ui/ui_types.h"

namespace orvane {

ToggleEx::ToggleEx() {
    RegisterUITypes();
}

}  // namespace orvane
