/*
 * Forwards an activation change to the object, skipping null pointers.
 */
#include "ui/ui_utils.h"

namespace orvane {

void UIUtils::SetActive(engine::SceneObject* obj, bool isActive) {
    if (obj) obj->SetActive(isActive);
}

}  // namespace orvane
