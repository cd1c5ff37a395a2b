/*
 * Empties zone records through shared list helpers, with nested records disposed by their owners.
 */
#include "scene/zone_cfg.h"

#include "scene/internal/record_lists.h"

namespace Orvane::Model {

using Orvane::Tools::Model::detail::DisposeEachAndRelease;
using Orvane::Tools::Model::detail::Release;

void GridInfo::Dispose() {
    Release(gridList);
}

void SceneBuildConfig::Dispose() {
    Release(matrices);
    // Dispose is not virtual; this hook is how a hidden building's gridInfos are released too.
    OnDispose();
}

void SceneHiddenBuildConfig::OnDispose() {
    DisposeEachAndRelease(gridInfos);
}

void ZoneCfg::Dispose() {
    DisposeEachAndRelease(buildCfgs);
    DisposeEachAndRelease(hiddenBuildCfgs);
}

}  // namespace Orvane::Model
