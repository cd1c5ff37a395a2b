#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/camera_event.h"
#include "engine/render/render_target_identifier.h"
#include "engine/render/render_texture_format.h"
#include "engine/render/texture_sampling.h"

namespace engine {

class Material;
class RenderTexture;

// A named list of rendering commands, recorded once and replayed wherever it is attached to a camera (see
// CameraEvent) or executed directly. Recording does nothing but record; `Execute` runs the commands in
// order. The temporaries a run gets go back to the engine's pool at the end of that run, released or not.
class CommandBuffer {
  public:
    explicit CommandBuffer(std::string name = {}) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // A temporary texture from the engine's pool under a property id. A negative width or height is the
    // camera's divided by its magnitude: -1 the camera's size, -2 half of it.
    void GetTemporaryRT(int id, int width, int height, int depthBits = 0,
                        FilterMode filter = FilterMode::Point,
                        RenderTextureFormat format = RenderTextureFormat::ARGB32);
    void ReleaseTemporaryRT(int id);
    void SetRenderTarget(RenderTargetIdentifier target);
    // Clears the active target.
    void ClearRenderTarget(bool clearDepth, bool clearColor, Color color, float depth = 1.0f);
    // Draws `source` into `destination` through a material pass (all passes with -1), or copies it
    // without a material; the destination becomes the active target.
    void Blit(RenderTargetIdentifier source, RenderTargetIdentifier destination,
              std::shared_ptr<Material> material = nullptr, int pass = -1);
    // Writes the depth of `source`'s depth buffer (0 near .. 1 far) into the red channel of `destination`,
    // a float target; the destination becomes the active target.
    void CopyDepth(RenderTargetIdentifier source, RenderTargetIdentifier destination);
    // Makes a target's colour the global shader texture of that property id.
    void SetGlobalTexture(int id, RenderTargetIdentifier texture);

    // Forgets every command.
    void Clear() { commands_.clear(); }
    std::size_t sizeInCommands() const { return commands_.size(); }

    // Runs the commands in the context of a camera's render.
    void Execute(const CameraRenderContext& context);

  private:
    struct GetTemporary {
        int id, width, height, depthBits;
        FilterMode filter;
        RenderTextureFormat format;
    };
    struct ReleaseTemporary {
        int id;
    };
    struct SetTarget {
        RenderTargetIdentifier target;
    };
    struct ClearTarget {
        bool depth, color;
        Color value;
        float depthValue;
    };
    struct BlitCommand {
        RenderTargetIdentifier source, destination;
        std::shared_ptr<Material> material;
        int pass;
    };
    struct CopyDepthCommand {
        RenderTargetIdentifier source, destination;
    };
    struct SetGlobal {
        int id;
        RenderTargetIdentifier texture;
    };
    using Command = std::variant<GetTemporary, ReleaseTemporary, SetTarget, ClearTarget, BlitCommand,
                                 CopyDepthCommand, SetGlobal>;

    class Run;

    std::string name_;
    std::vector<Command> commands_;
};

}  // namespace engine
