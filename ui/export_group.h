#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace orvane {

// One exported control of a screen, as the game's UI binding code describes it.
class ExportNode : public engine::Component {
  public:
    ExportNode();

    std::string Name;
    std::string type;
    std::string desc;
    std::string path;
};

// The exported controls of a screen, filled by the game's UI binding code; dropped with the component.
class ExportGroup : public engine::Component {
  public:
    ExportGroup();

    bool inited = false;
    std::unordered_map<std::string, engine::Handle<engine::Component>> Components;
    std::vector<engine::Handle<ExportNode>> children;

  protected:
    void OnDestroyed() override;
};

}  // namespace orvane
