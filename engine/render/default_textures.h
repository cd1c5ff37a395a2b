#pragma once

#include <memory>
#include <string_view>

namespace engine {

class Engine;
class Texture2D;

// The 1x1 textures a shader samples where nothing is assigned: "white", "black", "gray" and "bump" (a
// flat normal), one set per engine.
class DefaultTextures {
  public:
    explicit DefaultTextures(Engine& engine);

    // The running engine's texture of that name; white for a name it does not know.
    static Texture2D& Get(std::string_view name);

  private:
    std::shared_ptr<Texture2D> white_, black_, gray_, bump_;
};

}  // namespace engine
