/*
 * Turns recorded commands into device calls. Recording methods append one small struct each to a
 * list of variants, and Execute visits that list in order with a Run, which has one call operator
 * per kind of command. The Run carries state from command to command: the active target, which
 * starts as the camera's, and the temporaries held by property id. Targets are looked up during
 * the replay, not while recording, so one list can serve cameras of different sizes, and a
 * temporary must be obtained earlier in the same replay than its first use.
 */
#include "engine/render/command_buffer.h"

#include "engine/base/errors.h"
#include "engine/render/device.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader.h"
#include "engine/render/temporary_texture_pool.h"

namespace engine {

void CommandBuffer::GetTemporaryRT(int id, int width, int height, int depthBits, FilterMode filter,
                                   RenderTextureFormat format) {
    // Zero is refused while recording because the replay divides the camera's size by any value
    // that is not positive.
    if (width == 0 || height == 0)
        throw ArgumentOutOfRangeError("A temporary texture cannot be 0 pixels.", "width");
    commands_.emplace_back(GetTemporary{id, width, height, depthBits, filter, format});
}

void CommandBuffer::ReleaseTemporaryRT(int id) {
    commands_.emplace_back(ReleaseTemporary{id});
}

void CommandBuffer::SetRenderTarget(RenderTargetIdentifier target) {
    commands_.emplace_back(SetTarget{std::move(target)});
}

void CommandBuffer::ClearRenderTarget(bool clearDepth, bool clearColor, Color color, float depth) {
    commands_.emplace_back(ClearTarget{clearDepth, clearColor, color, depth});
}

void CommandBuffer::Blit(RenderTargetIdentifier source, RenderTargetIdentifier destination,
                         std::shared_ptr<Material> material, int pass) {
    // The command shares ownership of the material, so it stays alive until the list is cleared or
    // destroyed.
    commands_.emplace_back(BlitCommand{std::move(source), std::move(destination), std::move(material), pass});
}

void CommandBuffer::CopyDepth(RenderTargetIdentifier source, RenderTargetIdentifier destination) {
    commands_.emplace_back(CopyDepthCommand{std::move(source), std::move(destination)});
}

void CommandBuffer::SetGlobalTexture(int id, RenderTargetIdentifier texture) {
    commands_.emplace_back(SetGlobal{id, std::move(texture)});
}

// One execution: the temporaries it holds and the target it draws into.
class CommandBuffer::Run {
  public:
    Run(const CommandBuffer& buffer, const CameraRenderContext& context)
        : buffer_(buffer), context_(context), active_(context.cameraTarget) {}

    // Returns what the commands did not release. This also runs when a command throws and the
    // stack unwinds.
    ~Run() {
        TemporaryTexturePool& pool = TemporaryTexturePool::Current();
        for (auto& [id, texture] : temporaries_)
            pool.Release(texture);
    }

    void operator()(const GetTemporary& command) {
        // Integer division rounds down: -2 with a camera 1081 wide gives 540. The floor of 1 keeps
        // small targets valid: -4 with a width of 3 would give 0.
        auto size = [](int requested, int camera) {
            return requested > 0 ? requested : std::max(1, camera / -requested);
        };
        RenderTextureDesc desc{size(command.width, context_.width), size(command.height, context_.height),
                               command.format, command.depthBits};
        desc.filter = command.filter;
        // Overwriting the map entry alone would lose the old texture without returning it to the
        // pool.
        Release(command.id);  // getting an id again replaces its texture
        temporaries_[command.id] = TemporaryTexturePool::Current().Get(desc);
    }

    void operator()(const ReleaseTemporary& command) { Release(command.id); }

    void operator()(const SetTarget& command) {
        active_ = Resolve(command.target);
        context_.device.SetRenderTarget(active_);
    }

    void operator()(const ClearTarget& command) {
        int flags = (command.color ? static_cast<int>(ClearFlags::Color) : 0) |
                    (command.depth ? static_cast<int>(ClearFlags::Depth) : 0);
        // Bound again because a blit or depth copy changes active_ without a bind here, and at the
        // start nothing in this run has bound the camera's target.
        context_.device.SetRenderTarget(active_);
        context_.device.Clear(static_cast<ClearFlags>(flags), command.value, command.depthValue);
    }

    void operator()(const BlitCommand& command) {
        RenderTargetHandle source = Resolve(command.source);
        RenderTargetHandle destination = Resolve(command.destination);
        Graphics::Blit(source, destination, command.material.get(), command.pass);
        // Updated only after both ends are resolved, so a current-active source means the target
        // from before this blit.
        active_ = destination;
    }

    void operator()(const CopyDepthCommand& command) {
        RenderTargetHandle destination = Resolve(command.destination);
        Graphics::BlitDepthToFloat(Resolve(command.source), destination);
        active_ = destination;
    }

    void operator()(const SetGlobal& command) {
        // These two kinds have a RenderTexture object to hand over; the camera and active targets
        // are known only by device handle, so their colour texture and size come from the device.
        if (command.texture.kind == RenderTargetIdentifier::Kind::Temporary ||
            command.texture.kind == RenderTargetIdentifier::Kind::Texture) {
            Shader::SetGlobalTexture(command.id, Texture(command.texture));
            return;
        }
        RenderTargetHandle target = Resolve(command.texture);
        const RenderTextureDesc& desc = context_.device.renderTargetDesc(target);
        Shader::SetGlobalDeviceTexture(command.id, context_.device.ColorTexture(target), desc.width,
                                       desc.height);
    }

  private:
    void Release(int id) {
        auto found = temporaries_.find(id);
        // Releasing an id that is not held does nothing; erasing it below keeps the destructor
        // from returning the texture twice.
        if (found == temporaries_.end()) return;
        TemporaryTexturePool::Current().Release(found->second);
        temporaries_.erase(found);
    }

    std::shared_ptr<RenderTexture> Texture(const RenderTargetIdentifier& identifier) {
        if (identifier.kind == RenderTargetIdentifier::Kind::Texture) {
            if (!identifier.texture) throw ArgumentNullError("texture");
            return identifier.texture;
        }
        // Any kind but Texture is treated as a temporary here, so callers must deal with the
        // camera and active targets first.
        auto found = temporaries_.find(identifier.temporaryId);
        if (found == temporaries_.end())
            throw InvalidOperationError("The command buffer '" + buffer_.name() + "' uses the temporary " +
                                        PropertyName(identifier.temporaryId) + " without getting it first.");
        return found->second;
    }

    RenderTargetHandle Resolve(const RenderTargetIdentifier& identifier) {
        switch (identifier.kind) {
            case RenderTargetIdentifier::Kind::CameraTarget:
                return context_.cameraTarget;
            case RenderTargetIdentifier::Kind::CurrentActive:
                return active_;
            default:
                return Texture(identifier)->target();
        }
    }

    const CommandBuffer& buffer_;
    // Held by reference: the context must outlive the run, as Execute's argument does.
    const CameraRenderContext& context_;
    RenderTargetHandle active_;
    std::map<int, std::shared_ptr<RenderTexture>> temporaries_;
};

void CommandBuffer::Execute(const CameraRenderContext& context) {
    Run run(*this, context);
    // The same Run is passed each time, so its state carries over; the commands are only read and
    // can be replayed.
    for (const Command& command : commands_)
        std::visit(run, command);
}

}  // namespace engine
