/*
 * Calls RegisterUITypes on construction, and measures the preferred width between two layout
 * invalidations.
 */
#include "ui/c_styled_text_ui.h"

#include "ui/ui_types.h"

namespace orvane {

CStyledTextUI::CStyledTextUI() {
    RegisterUITypes();
}

float CStyledTextUI::GetPreferredWidthOnly() {
    SetLayoutDirty();
    const float width = preferredWidth();
    SetLayoutDirty();
    return width;
}

}  // namespace orvane
