#pragma once

#include <memory>

namespace engine {

class RenderTexture;

// Where a command buffer draws or reads: the camera's target at the point the buffer runs, the target
// active at that moment in the buffer, one of the buffer's temporary textures (by property id), or a
// render texture.
struct RenderTargetIdentifier {
    enum class Kind { CameraTarget, CurrentActive, Temporary, Texture };

    Kind kind = Kind::CameraTarget;
    int temporaryId = -1;
    std::shared_ptr<RenderTexture> texture;

    static RenderTargetIdentifier CameraTarget() { return {}; }
    static RenderTargetIdentifier CurrentActive() { return {Kind::CurrentActive, -1, nullptr}; }
    // A temporary the buffer got with GetTemporaryRT under this property id.
    RenderTargetIdentifier(int propertyId) : kind(Kind::Temporary), temporaryId(propertyId) {}
    RenderTargetIdentifier(std::shared_ptr<RenderTexture> renderTexture)
        : kind(Kind::Texture), texture(std::move(renderTexture)) {}

  private:
    RenderTargetIdentifier() = default;
    RenderTargetIdentifier(Kind k, int id, std::shared_ptr<RenderTexture> t)
        : kind(k), temporaryId(id), texture(std::move(t)) {}
};

}  // namespace engine
