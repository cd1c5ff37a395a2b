/*
 * Makes sure the UI types are registered before either component is used, and empties a group's
 * containers on destruction.
 */
#include "ui/export_group.h"

#include "ui/ui_types.h"

namespace orvane {

ExportNode::ExportNode() {
    RegisterUITypes();
}

ExportGroup::ExportGroup() {
    RegisterUITypes();
}

void ExportGroup::OnDestroyed() {
    Components.clear();
    children.clear();
}

}  // namespace orvane
