#pragma once

#include <any>
#include <array>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/camera.h"
#include "engine/render/render_callbacks.h"
#include "framework/map.h"
#include "posteffect/depth_capture.h"
#include "posteffect/post.h"
#include "posteffect/post_effect_component_base.h"
#include "posteffect/post_effect_profile.h"
#include "posteffect/render_texture_factory.h"

namespace PostEffect {

class AOComponent;
class BloomComponent;
class BlurComponent;
class DOFComponent;
class FXAAComponent;
class GrayScaleComponent;
class MotionComponent;

// The camera's effect stack: on the camera's object, it owns one instance of each effect, binds them to the
// records of a profile, forwards the camera's callbacks to the effects whose records are on, and runs them
// one after another in the camera's image hook, each reading the previous one's output:
// ambient occlusion (from its own command buffer, after the image effects), bloom, blur, motion, grayscale,
// depth of field, FXAA. Every temporary the chain takes goes back to the pool at the end of the hook.
//
// Set `profileArr` (and the other authored fields) before the object is first active: the stack is built
// when the component is created, and without a camera or a first profile it switches itself off.
class PostEffectBehaviour : public engine::Component,
                            public engine::RenderCallbacks,
                            public engine::ImageEffect {
  public:
    PostEffectBehaviour();
    ~PostEffectBehaviour() override;

    // Authored.
    bool depth = false;         // start the chain from the depth capture's colour when one runs
    float prop = 200.0f;        // cull distance of render layer 14
    float mainnbuild = 200.0f;  // cull distance of render layer 15
    std::vector<std::shared_ptr<PostEffectProfile>> profileArr;

    // Switches every effect to profileArr[index]. An index outside the array is ignored; a null entry
    // switches the driver off. The old profile's records are left as they are.
    void ChangeProfile(int index);
    // Hands the current screen size to the depth capture, when one exists.
    void RefreshDepth();
    // Passes parameters to the record of an effect; effects the stack does not hold are ignored.
    void SetPostParams(Post post, const std::vector<std::any>& args);
    // Switches an effect and its record on or off; effects the stack does not hold are ignored.
    // `checkpost` is accepted for callers that pass it and changes nothing.
    void ActivePost(Post post, bool active, bool checkpost = false);
    // The enabled records of a profile, by effect, in the order bloom, blur, grayscale, depth of field,
    // ambient occlusion, FXAA; motion is never listed. Null for a null profile.
    static std::shared_ptr<orvane::Map<Post, std::shared_ptr<PostEffectModel>>> GetActivePost(
        const std::shared_ptr<PostEffectProfile>& profile);
    void DisposeDepth();
    // Hands the per-layer cull distances (layers 14 and 15 from `prop` and `mainnbuild`) to the camera.
    void UpdateLayerCullDistances();
    // Stores an effect under `post`, replacing an earlier one, and returns it.
    std::shared_ptr<PostEffectComponentBase> AddComponent(Post post,
                                                          std::shared_ptr<PostEffectComponentBase> component);

    // The effect stored under `post`, or null.
    std::shared_ptr<PostEffectComponentBase> Find(Post post) const;
    DepthCapture* depthCapture() const { return mdepth.get(); }
    const std::array<float, 32>& layerCullDistances() const { return distances; }
    RenderTextureFactory* textureFactory() const { return renderTexFactory.get(); }

    bool rendersImage() const override { return true; }
    void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) override;

  protected:
    void OnCreate() override;
    void OnEnabled() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void OnBeforeCull() override;
    void OnBeforeRender() override;

  private:
    void InitPost();
    void InitEffects(const std::shared_ptr<PostEffectProfile>& profile);
    // Runs `step` on every effect in chain order, through the map's own cursor (never nested).
    template <class Step>
    void ForEachEffect(Step step);

    std::shared_ptr<AOComponent> ao;
    std::shared_ptr<BloomComponent> bloom;
    std::shared_ptr<BlurComponent> blur;
    std::shared_ptr<MotionComponent> motion;
    std::shared_ptr<GrayScaleComponent> grayscale;
    std::shared_ptr<DOFComponent> dof;
    std::shared_ptr<FXAAComponent> fxaa;
    std::unique_ptr<DepthCapture> mdepth;
    std::array<float, 32> distances{};
    engine::Handle<engine::Camera> postCamera;
    std::unique_ptr<RenderTextureFactory> renderTexFactory;
    std::unique_ptr<orvane::Map<Post, std::shared_ptr<PostEffectComponentBase>>> postEffects;
};

}  // namespace PostEffect
