/*
 * Keeps the state textures have in common: size, sampling, the device they were bound to and
 * whether they are destroyed. The sampling setters store the value first, because ApplySampling
 * takes no arguments and the derived class reads the fields. The device is held weakly, so a
 * texture does not keep it alive. Static initialisation registers the texture types and the PNG
 * reader.
 */
#include "engine/render/texture.h"

#include "engine/base/errors.h"
#include "engine/core/type_registry.h"
#include "engine/render/device.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture_2d.h"

namespace engine {

Texture::Texture(std::string name, int width, int height, FilterMode filter, TextureWrapMode wrap)
    : Object(std::move(name)), width_(width), height_(height), filter_(filter), wrap_(wrap) {}

void Texture::setFilterMode(FilterMode filter) {
    filter_ = filter;
    ApplySampling();
}

void Texture::setWrapMode(TextureWrapMode wrap) {
    wrap_ = wrap;
    ApplySampling();
}

void Texture::DestroyImmediately() {
    if (destroyed_) return;
    destroyed_ = true;
    ReleaseDeviceObjects();
    MarkGone();
}

RenderDevice& Texture::BindDevice() {
    // A texture stays with its first device while that lives; the current one is taken only when
    // none was bound or the bound one is gone.
    if (RenderDevice* existing = device()) return *existing;
    std::shared_ptr<RenderDevice> current = RenderDevice::CurrentShared();
    device_ = current;
    return *current;
}

void Texture::ThrowIfDestroyed() const {
    if (destroyed_) throw ObjectDisposedError("The texture '" + name() + "' has been destroyed.", "texture");
}

namespace {

// Packaged and bundled "<path>.png" files are textures; any use of a texture brings the reader in.
[[maybe_unused]] const bool kRegistered = [] {
    TypeRegistry::Instance().Register<Texture>("Texture");
    TypeRegistry::Instance().Register<Texture2D, Texture>("Texture2D");
    TypeRegistry::Instance().Register<RenderTexture, Texture>("RenderTexture");
    ResourceReader::SetReader(ResourceKind::Texture,
                              [](const ResourceBytes& resource, const ResourceResolver&) {
                                  return std::static_pointer_cast<Object>(Texture2D::Read(resource));
                              });
    return true;
}();

}  // namespace

}  // namespace engine
