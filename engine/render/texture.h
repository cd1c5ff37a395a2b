#pragma once

#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/math/vector2.h"
#include "engine/render/device_handle.h"
#include "engine/render/texture_sampling.h"

namespace engine {

class RenderDevice;

// Base of everything a shader samples: a size, sampling settings and the device texture behind it. Textures
// are shared assets; `Object::Destroy` releases the GPU memory at once (later use is an error), and the last
// reference releases it too.
class Texture : public Object {
  public:
    int width() const { return width_; }
    int height() const { return height_; }
    // One texel in texture coordinates: (1 / width, 1 / height).
    Vector2 texelSize() const {
        return {1.0f / static_cast<float>(width_), 1.0f / static_cast<float>(height_)};
    }

    FilterMode filterMode() const { return filter_; }
    void setFilterMode(FilterMode filter);
    TextureWrapMode wrapMode() const { return wrap_; }
    void setWrapMode(TextureWrapMode wrap);

    bool destroyed() const { return destroyed_; }
    // The device texture shaders sample, made on first use; an invalid-operation error once destroyed.
    virtual TextureHandle deviceTexture() = 0;

  protected:
    Texture(std::string name, int width, int height, FilterMode filter, TextureWrapMode wrap);

    void CheckCanDestroy() const override {}
    void DestroyImmediately() override;
    // Lets go of the device objects; nothing when the device is already gone.
    virtual void ReleaseDeviceObjects() = 0;
    // The device the texture was made on, when it still exists.
    RenderDevice* device() const { return device_.lock().get(); }
    // The running engine's device, remembered for the release.
    RenderDevice& BindDevice();
    void ThrowIfDestroyed() const;
    // Passes changed sampling settings on to the device texture, if one exists.
    virtual void ApplySampling() = 0;

    int width_;
    int height_;
    FilterMode filter_;
    TextureWrapMode wrap_;

  private:
    std::weak_ptr<RenderDevice> device_;
    bool destroyed_ = false;
};

}  // namespace engine
