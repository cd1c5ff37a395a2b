#pragma once

#include <vector>

#include "engine/base/callback_list.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/ui/toggle.h"

namespace orvane {

// Shows `actives` and hides `disactives` while a toggle is on, and the other way round while it is off.
class ToggleHelper : public engine::Component {
  public:
    ToggleHelper();

    engine::Handle<engine::Toggle> target;  // the toggle on the same object when unset
    std::vector<engine::Handle<engine::SceneObject>> actives;
    std::vector<engine::Handle<engine::SceneObject>> disactives;

  protected:
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    void Apply(bool isOn);

    engine::CallbackToken token_ = 0;
};

}  // namespace orvane
