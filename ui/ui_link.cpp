/*
 * Serves look-ups by object name from a map that `Init` fills on first use, whether the start or a
 * look-up comes first.
 */
#include "ui/ui_link.h"

#include "ui/ui_types.h"

namespace orvane {

CUILink::CUILink() {
    RegisterUITypes();
}

void CUILink::Init() {
    if (isInit_) return;
    isInit_ = true;
    children_.emplace();
    for (const auto& child : Childs) {
        if (!child) continue;
        (*children_)[child->name()] = child;
    }
}

engine::Handle<engine::Component> CUILink::GetChild(std::string_view name) {
    // Must come first: it gives `children_` the map that is dereferenced below.
    Init();
    const auto found = children_->find(std::string(name));
    if (found == children_->end()) return {};
    return found->second;
}

engine::SceneObject* CUILink::Get(std::string_view name) {
    engine::Component* linked = GetChild(name).get();
    return linked ? &linked->sceneObject() : nullptr;
}

}  // namespace orvane
