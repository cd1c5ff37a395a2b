/*
 * Keeps one render device for each engine, made the first time it is needed and held in an
 * extension of that engine. Current, CurrentShared and CurrentOrNull go through the holder's Get,
 * which creates the device or remembers why it could not, then brings the screen target to the
 * engine's size. Exists looks at the stored pointer alone, so asking creates nothing. The fixed
 * shader names of the vertex attributes are also answered here.
 */
#include "engine/render/device.h"

#include <optional>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/platform_device.h"

namespace engine {

namespace {

// The engine's device, made on first use. A failure is kept so that every later request gives the same
// answer without trying the driver again.
struct EngineRenderDevice {
    explicit EngineRenderDevice(Engine& engine) : engine(engine) {}

    RenderDevice* Get() {
        if (!attempted) {
            // Set before the driver is tried, so that a throw during creation still counts as the
            // one attempt.
            attempted = true;
            try {
                device = CreatePlatformDevice(engine.settings());
                GraphicsCapabilities::ReportDevice(device->capabilities());
            } catch (const RenderingUnavailableError& error) {
                failure = error.what();
                Log::Warning(std::string("Rendering is off: ") + error.what());
            }
        }
        if (device) FollowScreenSize();
        return device.get();
    }

    // The screen target keeps the size of the engine's screen, which the host may change at any time.
    void FollowScreenSize() {
        const RenderTextureDesc& screen = device->renderTargetDesc(device->ScreenTarget());
        if (screen.width != engine.screenWidth() || screen.height != engine.screenHeight())
            device->ResizeScreen(engine.screenWidth(), engine.screenHeight());
    }

    Engine& engine;
    bool attempted = false;
    std::shared_ptr<RenderDevice> device;
    std::optional<std::string> failure;
};

}  // namespace

RenderDevice& RenderDevice::Current() {
    auto& holder = Engine::current().Extension<EngineRenderDevice>();
    if (RenderDevice* device = holder.Get()) return *device;
    throw RenderingUnavailableError(*holder.failure);
}

std::shared_ptr<RenderDevice> RenderDevice::CurrentShared() {
    // Creates the device or throws, so the pointer read from the holder afterwards is not null.
    Current();
    return Engine::current().Extension<EngineRenderDevice>().device;
}

RenderDevice* RenderDevice::CurrentOrNull() {
    return Engine::current().Extension<EngineRenderDevice>().Get();
}

bool RenderDevice::Exists() {
    Engine* engine = Engine::currentOrNull();
    return engine && engine->Extension<EngineRenderDevice>().device != nullptr;
}

const char* VertexAttributeName(VertexAttribute attribute) {
    switch (attribute) {
        case VertexAttribute::Position:
            return "a_Position";
        case VertexAttribute::Normal:
            return "a_Normal";
        case VertexAttribute::Tangent:
            return "a_Tangent";
        case VertexAttribute::Color:
            return "a_Color";
        case VertexAttribute::TexCoord0:
            return "a_TexCoord0";
        case VertexAttribute::TexCoord1:
            return "a_TexCoord1";
    }
    // Reached only by a value outside the enumeration; each of the six attributes returns above.
    return "";
}

}  // namespace engine
