/*
 * Draws the scene mirrored in the water plane into a texture that the surface owns. OnCreate finds
 * the renderer, OnEnabled makes the texture and the hidden camera, and OnWillDraw checks that all
 * are present before it calls RenderReflection. That method sets the mirrored view first, because
 * the clip plane is measured in it, and then derives the projection from the clip plane. Clear
 * undoes OnEnabled, and the shared mIsRendering flag keeps one reflection pass from starting
 * another.
 */
#include "posteffect/water.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/render/material.h"
#include "engine/render/shader_property.h"

namespace PostEffect {

bool Water::mIsRendering = false;

Water::Water() = default;

Water::~Water() = default;

// CalculateObliqueMatrix picks a corner of clip space from these signs; a 0 puts that coordinate
// midway between two corners.
float Water::SignExt(float a) {
    if (a > 0.0f) return 1.0f;
    if (a < 0.0f) return -1.0f;
    return 0.0f;
}

void Water::OnCreate() {
    mRen = engine::Handle<engine::Renderer>(sceneObject().GetComponent<engine::Renderer>());
}

// Texture and camera are tested separately, so enabling again without a Clear in between keeps
// what is already there.
void Water::OnEnabled() {
    if (!mTex) {
        mTex = std::make_shared<engine::RenderTexture>(reflectionTextureSize, reflectionTextureSize, 16,
                                                       engine::RenderTextureFormat::ARGB32,
                                                       "__MirrorReflection" + std::to_string(instanceId()));
    }
    if (!reflectionCamera_) {
        engine::SceneObject* object =
            engine::SceneObject::Create("Mirror Refl Camera id" + std::to_string(instanceId()) + " for " +
                                        std::to_string(sceneObject().instanceId()));
        engine::Camera* camera = object->AddComponent<engine::Camera>();
        // It renders only when asked, never with the frame's cameras.
        camera->setEnabled(false);
        object->transform().setPosition(transform().position());
        object->transform().setRotation(transform().rotation());
        reflectionCamera_ = engine::Handle<engine::Camera>(camera);
    }
}

void Water::OnDestroyed() {
    Clear();
}

void Water::Clear() {
    // RenderReflection binds the texture only while this is false, so a texture made after a Clear
    // gets bound again.
    setTex = false;
    if (mTex) {
        mTex->Release();
        engine::Object::DestroyNow(mTex.get());
        mTex.reset();
    }
    // The whole scene object goes, not just the camera component, since OnEnabled created it for
    // this camera alone.
    if (engine::Camera* camera = reflectionCamera_.get()) engine::Object::DestroyNow(&camera->sceneObject());
    reflectionCamera_ = {};
}

void Water::OnWillDraw(engine::Camera& camera) {
    (void)camera;
    // Comes before the enabled checks, so a draw during a reflection pass neither renders nor
    // frees a texture or camera.
    if (mIsRendering) return;
    engine::Renderer* renderer = mRen.get();
    if (!enabled() || !renderer || !renderer->enabled()) {
        Clear();
        return;
    }
    if (!renderer->sharedMaterial() || !MCamera || !reflectionCamera_ || !mTex) return;
    mIsRendering = true;
    // Lowers the flag on every way out, an exception included; left raised, it would stop
    // reflections for the rest of the process.
    struct Done {
        ~Done() { mIsRendering = false; }
    } done;
    RenderReflection();
}

void Water::RenderReflection() {
    static const int reflectionTex = engine::PropertyId("_ReflectionTex");
    engine::Camera& source = *MCamera;
    engine::Camera& mirror = *reflectionCamera_;
    const std::shared_ptr<engine::Material>& material = mRen->sharedMaterial();
    if (!setTex && material->HasProperty(reflectionTex)) {
        material->SetTexture(reflectionTex, mTex);
        setTex = true;
    }
    const engine::Vector3 pos = transform().position() + Offset;
    const engine::Vector3 normal = transform().up();
    CopyCamera(&source, &mirror);

    // A point r lies on the plane when dot(normal, r) + w is 0. With normal (0, 1, 0) and pos at
    // height 3 this gives (0, 1, 0, -3).
    const engine::Vector4 plane(normal.x, normal.y, normal.z, -engine::Vector3::Dot(normal, pos));
    engine::Matrix4x4 reflection = engine::Matrix4x4::zero();
    CalculateReflectionMatrix(reflection, plane);
    engine::Transform& sourceTransform = source.sceneObject().transform();
    engine::Transform& mirrorTransform = mirror.sceneObject().transform();
    const engine::Vector3 origin = sourceTransform.position();
    const engine::Vector3 mirrored = reflection.MultiplyPoint(origin);
    // Read from the right: a world point is mirrored, then seen through the source's view.
    // CameraSpacePlane reads this matrix back from the mirror camera, so it has to be set before
    // the clip plane is computed.
    mirror.setWorldToCameraMatrix(source.worldToCameraMatrix() * reflection);

    const engine::Vector4 clip = CameraSpacePlane(mirror, pos, normal, 1.0f);
    engine::Matrix4x4 projection = source.projectionMatrix();
    CalculateObliqueMatrix(projection, clip);
    mirror.setProjectionMatrix(projection);
    mirror.setCullingMask(reflectionMask.Without(kWaterLayer));
    mirror.setTargetTexture(mTex);

    // A mirrored view turns every triangle's winding around.
    mirror.setInvertCulling(true);
    mirrorTransform.setPosition(mirrored);
    const engine::Vector3 euler = sourceTransform.eulerAngles();
    mirrorTransform.setEulerAngles(engine::Vector3(0.0f, euler.y, euler.z));
    // CopyCamera took the orthographic flag from the source, so an orthographic source skips the
    // pass and the texture keeps what it held.
    if (!mirror.orthographic()) mirror.Render();
    mirrorTransform.setPosition(origin);
    mirror.setInvertCulling(false);
}

void Water::CopyCamera(const engine::Camera* src, engine::Camera* dest) {
    if (!dest) return;
    dest->setClearFlags(engine::CameraClearFlags::kColor);
    dest->setBackgroundColor(engine::Color::black());
    // Without a source, `dest` keeps its own projection settings and gets only the fixed ones.
    if (src) {
        dest->setFarClipPlane(src->farClipPlane());
        dest->setNearClipPlane(src->nearClipPlane());
        dest->setOrthographic(src->orthographic());
        dest->setFieldOfView(src->fieldOfView());
        dest->setAspect(src->aspect());
        dest->setOrthographicSize(src->orthographicSize());
    }
    dest->setDepthTextureMode(engine::DepthTextureMode::kNone);
    dest->setUseOcclusionCulling(false);
    dest->setAllowHDR(false);
    dest->setAllowMSAA(false);
    dest->setAllowDynamicResolution(false);
}

engine::Vector4 Water::CameraSpacePlane(const engine::Camera& cam, engine::Vector3 pos,
                                        engine::Vector3 normal, float sideSign) {
    const engine::Matrix4x4 m = cam.worldToCameraMatrix();
    const engine::Vector3 p = m.MultiplyPoint(pos);
    // The sign flips the whole plane. With an identity view, height 2 and an upward normal, 1
    // gives (0, 1, 0, -2) and -1 gives (0, -1, 0, 2).
    const engine::Vector3 n = m.MultiplyVector(normal).normalized() * sideSign;
    return {n.x, n.y, n.z, -engine::Vector3::Dot(p, n)};
}

void Water::CalculateReflectionMatrix(engine::Matrix4x4& m, engine::Vector4 p) {
    // Mirrors r as r - 2 * (dot(n, r) + w) * n. For the plane (0, 1, 0, -3) this row is the
    // identity's and the next is (0, -1, 0, 6), which takes height 5 to 1.
    m.SetRow(0, {1.0f - 2.0f * p.x * p.x, -2.0f * p.x * p.y, -2.0f * p.x * p.z, -2.0f * p.w * p.x});
    m.SetRow(1, {-2.0f * p.y * p.x, 1.0f - 2.0f * p.y * p.y, -2.0f * p.y * p.z, -2.0f * p.w * p.y});
    m.SetRow(2, {-2.0f * p.z * p.x, -2.0f * p.z * p.y, 1.0f - 2.0f * p.z * p.z, -2.0f * p.w * p.z});
    m.SetRow(3, {0.0f, 0.0f, 0.0f, 1.0f});
}

void Water::CalculateObliqueMatrix(engine::Matrix4x4& projection, engine::Vector4 c) {
    // q is the camera-space point behind the far corner that the clip plane faces. The scale makes
    // dot(scaled, q) equal 2, which puts the new far plane through q.
    const engine::Vector4 q = projection.inverse() * engine::Vector4(SignExt(c.x), SignExt(c.y), 1.0f, 1.0f);
    const engine::Vector4 scaled = c * (2.0f / engine::Vector4::Dot(c, q));
    // The near plane is the sum of rows 2 and 3, so this choice of row 2 makes that sum equal to
    // `scaled`.
    projection.SetRow(2, scaled - projection.GetRow(3));
}

}  // namespace PostEffect
