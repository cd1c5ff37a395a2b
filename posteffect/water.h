#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"
#include "engine/render/camera.h"
#include "engine/render/layer_mask.h"
#include "engine/render/render_callbacks.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"

namespace PostEffect {

// A planar mirror on a water surface: each time the surface is about to be drawn for a camera, the scene is
// drawn mirrored in the surface's plane by a hidden camera into a square texture, which the surface's
// material reads as "_ReflectionTex". The hidden camera's near plane lies on the water, so nothing below the
// surface shows in the mirror. One reflection renders at a time in the whole process: a surface seen in
// another's reflection does not render its own.
class Water : public engine::Component, public engine::RenderCallbacks {
  public:
    // The layer never drawn into reflections (the water itself).
    static constexpr int kWaterLayer = 4;

    Water();
    ~Water() override;

    engine::Handle<engine::Camera> MCamera;  // the camera whose view is mirrored
    engine::Vector3 Offset;                  // added to the surface's position to place the mirror plane
    engine::LayerMask reflectionMask = engine::LayerMask::Everything();
    int reflectionTextureSize = 512;

    // Frees the reflection texture and camera; the next enable makes new ones.
    void Clear();

    const std::shared_ptr<engine::RenderTexture>& reflectionTexture() const { return mTex; }
    engine::Camera* reflectionCamera() const { return reflectionCamera_.get(); }
    // True while any surface renders its reflection.
    static bool isRendering() { return mIsRendering; }

    // Gives `dest` the projection of `src`, and the plain settings a mirror view needs.
    static void CopyCamera(const engine::Camera* src, engine::Camera* dest);
    // The plane through `pos` with `normal` (world space) in `cam`'s camera space, facing `sideSign`.
    static engine::Vector4 CameraSpacePlane(const engine::Camera& cam, engine::Vector3 pos,
                                            engine::Vector3 normal, float sideSign);
    // The matrix that mirrors points in `plane` (a, b, c, d with a unit normal).
    static void CalculateReflectionMatrix(engine::Matrix4x4& reflectionMat, engine::Vector4 plane);
    // `projection` with its near plane moved onto `clipPlane` (camera space).
    static void CalculateObliqueMatrix(engine::Matrix4x4& projection, engine::Vector4 clipPlane);
    // 1 above 0, −1 below, 0 for 0.
    static float SignExt(float a);

  protected:
    void OnCreate() override;
    void OnEnabled() override;
    void OnDestroyed() override;
    void OnWillDraw(engine::Camera& camera) override;

  private:
    void RenderReflection();

    static bool mIsRendering;
    bool setTex = false;
    engine::Handle<engine::Renderer> mRen;
    std::shared_ptr<engine::RenderTexture> mTex;
    engine::Handle<engine::Camera> reflectionCamera_;
};

}  // namespace PostEffect
