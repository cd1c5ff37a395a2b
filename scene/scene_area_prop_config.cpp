/*
 * Releases an area's decoration records: the asset hands its list to a shared helper, and a record
 * releases its two placement lists.
 */
#include "scene/scene_area_prop_config.h"

#include "scene/internal/record_lists.h"

namespace Orvane::Model {

void SceneDecorConfig::Dispose() {
    Orvane::Tools::Model::detail::Release(posAndScale);
    Orvane::Tools::Model::detail::Release(quaterion);
}

void SceneAreaPropConfig::Dispose() {
    Orvane::Tools::Model::detail::DisposeEachAndRelease(configs);
}

}  // namespace Orvane::Model
