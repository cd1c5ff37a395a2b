#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

namespace orvane {

// Lets screen code reach the controls of a screen by the name of the scene object that carries each of them.
// The name map is built once, from `Childs` as it is at that moment: later renames and later additions to
// `Childs` do not change it, so a screen pays for the look-up table once.
class CUILink : public engine::Component {
  public:
    CUILink();

    // The controls the screen links, filled in the screen's template.
    std::vector<engine::Handle<engine::Component>> Childs;

    // Builds the name map once; later calls do nothing. A later entry whose object has the same name as an
    // earlier one replaces it. Unset entries are skipped.
    void Init();
    bool isInit() const { return isInit_; }

    // The component registered under `name`, as stored: the handle tests false when its object has been
    // destroyed since, so callers test it before use. Empty when no linked component has that name. Looking
    // up before `Init` builds the map first, so a screen that asks early still finds its controls.
    engine::Handle<engine::Component> GetChild(std::string_view name);

    // The scene object that carries the linked component, or null when there is none or it is gone.
    engine::SceneObject* Get(std::string_view name);

    // The linked component when it is a T, else the first T on its object; null when there is none or the
    // linked component is gone.
    template <class T>
    T* GetComponent(std::string_view name) {
        engine::Component* linked = GetChild(name).get();
        if (!linked) return nullptr;
        if (auto* same = dynamic_cast<T*>(linked)) return same;
        return linked->sceneObject().GetComponent<T>();
    }

  protected:
    void OnStart() override { Init(); }

  private:
    bool isInit_ = false;
    std::optional<std::unordered_map<std::string, engine::Handle<engine::Component>>> children_;
};

}  // namespace orvane
