#pragma once

#include <memory>

#include "engine/core/object.h"
#include "engine/resources/resource_reader.h"

namespace engine {

// Base of data assets authored as "<path>.asset.json":
//   { "type": "<registered asset type>", "fields": { "<field>": <value>, ... } }
// The type is a class derived from SettingsAsset and registered in the type registry with its fields; fields
// left out keep the values the class starts with.
class SettingsAsset : public Object {
  public:
    SettingsAsset() = default;

    // Named after the last part of the resource path.
    static std::shared_ptr<SettingsAsset> Read(const ResourceBytes& resource,
                                               const ResourceResolver& resolver);
};

}  // namespace engine
