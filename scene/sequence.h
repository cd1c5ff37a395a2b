#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/cutscene_player.h"
#include "engine/core/component.h"
#include "engine/math/vector3.h"
#include "scene/asset_enums.h"
#include "scene/atlas_config.h"
#include "scene/mat_config.h"

namespace Orvane::Tools::Model {

// An object a cutscene creates for one of its tracks.
struct CreateObjectConfig {
    std::string TrackName;
    Model::BindingType BindingType = Model::BindingType::SceneObject;
    Model::ObjectType ObjectType = Model::ObjectType::Role;
    std::string AssetPath;
    engine::Vector3 Position;
};

// A cutscene's exported setup: the objects to create per track, the effect materials and atlases to bind,
// and the track bindings the game code collects for the cutscene player.
class Sequence : public engine::Component {
  public:
    using BindingMap = std::map<std::string, engine::TrackBinding, std::less<>>;

    bool IsStrip = true;
    std::vector<CreateObjectConfig> CreateObjectConfigs;
    std::vector<EffectMatConfig> matConfigs;
    std::vector<AtlasConfig> Atlas;

    // The bindings by track name, made empty on first use.
    BindingMap& SequenceBindTrack();
    // The binding stored under the track's name, or an empty binding; it never adds an entry.
    engine::TrackBinding GetSequenceBinding(std::string_view TrackName) const;
    // Whether the binding map was made yet.
    bool hasBindings() const { return m_SequenceBindTrack != nullptr; }

  private:
    std::unique_ptr<BindingMap> m_SequenceBindTrack;
};

}  // namespace Orvane::Tools::Model
