#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader.h"
#include "posteffect/post_effect_component_base.h"
#include "posteffect/render_texture_factory.h"

namespace PostEffect {

// An effect over one kind of settings record: finds its shader, makes its material while it is on, and
// leaves the drawing to OnProcessImage. The record belongs to the profile asset; the shared pointer keeps
// that asset alive while the effect is bound to it.
template <class T>
class PostEffectComponent : public PostEffectComponentBase {
  public:
    const std::shared_ptr<T>& model() const { return model_; }
    void setModel(std::shared_ptr<T> model) { model_ = std::move(model); }

    // Binds the record, the camera and the driver's pool. It does not switch the effect on.
    virtual void Init(std::shared_ptr<T> pmodel, engine::Camera* camera, RenderTextureFactory* factory) {
        model_ = std::move(pmodel);
        postCamera = engine::Handle<engine::Camera>(camera);
        renderTexFactory = factory;
    }

    PostEffectModel* GetModel() const override { return model_.get(); }
    void SetParams(const std::vector<std::any>& args) override {
        if (model_) model_->SetParams(args);
    }

    // Looks the shader up; true when it exists and this device can run it.
    virtual bool Support() {
        enable_ = true;
        postShader_ = engine::Shader::Find(shader());
        return postShader_ && postShader_->isSupported();
    }

    void Enable(bool changemodel) override {
        if (changemodel && model_) model_->setEnabled(true);
        if (enable_) return;
        enable_ = true;
        if (!Support()) {
            // It stays switched on without a material, and so passes images through; warned once per
            // switch-on rather than every frame.
            engine::Log::Warning("The image effect " + std::string(className()) +
                                 " has been disabled as it's not supported on the current platform.");
            return;
        }
        if (!material && postShader_) {
            material = std::make_shared<engine::Material>(postShader_, std::string(ext()));
            material->setDontSave(true);
        }
        OnRefresh();
    }

    void Disable(bool changemodel) override {
        if (changemodel && model_) model_->setEnabled(false);
        if (!enable_) return;
        enable_ = false;
        CleanUp(false);
    }

    void LateTick() override { OnLateTick(); }
    void PreRender() override { OnBeforeRender(); }
    void DestroyEffect() override { CleanUp(true); }
    engine::RenderTexture* RenderImage(engine::RenderTexture& source,
                                       engine::RenderTexture& destination) override {
        return OnProcessImage(source, destination);
    }

    bool isEnabled() const { return enable_; }
    const std::shared_ptr<engine::Material>& effectMaterial() const { return material; }

    void CleanUp(bool dispose) {
        if (material) {
            engine::Object::DestroyNow(material.get());
            material.reset();
        }
        OnCleanUp(dispose);
    }

  protected:
    PostEffectComponent() = default;

    // The effect's class name, for messages.
    virtual std::string_view className() const = 0;

    virtual void OnCleanUp(bool dispose) { (void)dispose; }
    virtual void OnRefresh() {}
    virtual void OnLateTick() {}
    virtual void OnBeforeRender() {}
    virtual engine::RenderTexture* OnProcessImage(engine::RenderTexture& source,
                                                  engine::RenderTexture& destination) {
        return PassThrough(source, destination);
    }

    // Copies without a material (a plain copy, scaled when the sizes differ).
    static void Copy(engine::RenderTexture& source, engine::RenderTexture& destination) {
        engine::Graphics::Blit(source.target(), destination.target());
    }
    // Draws `source` as the material's main texture into `destination`, one pass or (-1) all.
    void Draw(engine::RenderTexture& source, engine::RenderTexture& destination, int pass) {
        engine::Graphics::Blit(source.target(), destination.target(), material.get(), pass);
    }
    // The common last step: every pass into a temporary of the source's size, copied into `destination`.
    engine::RenderTexture* DrawIntoResult(
        engine::RenderTexture& source, engine::RenderTexture& destination,
        engine::RenderTextureFormat format = engine::RenderTextureFormat::ARGB32, int pass = -1) {
        std::shared_ptr<engine::RenderTexture> result =
            renderTexFactory->Get(source.width(), source.height(), std::string(ext()), 0, format);
        Draw(source, *result, pass);
        Copy(*result, destination);
        return result.get();
    }
    // What an effect that cannot draw does: the image goes on unchanged.
    static engine::RenderTexture* PassThrough(engine::RenderTexture& source,
                                              engine::RenderTexture& destination) {
        Copy(source, destination);
        return &source;
    }

    std::shared_ptr<engine::Material> material;
    engine::Handle<engine::Camera> postCamera;
    RenderTextureFactory* renderTexFactory = nullptr;

  private:
    std::shared_ptr<T> model_;
    bool enable_ = false;
    std::shared_ptr<engine::Shader> postShader_;
};

}  // namespace PostEffect
