#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/frustum.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/ray.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"
#include "engine/render/camera_event.h"
#include "engine/render/device_handle.h"
#include "engine/render/layer_mask.h"
#include "engine/render/render_buffer.h"

namespace engine {

class CommandBuffer;
class RenderTexture;

// What a camera clears its target to before it draws.
enum class CameraClearFlags {
    kColor,      // colour and depth: the background colour
    kDepthOnly,  // depth only: the image of an earlier camera stays under this one
    kNothing,
    kSkybox,  // colour and depth, then the sky is drawn behind the opaque scene
};

// Which extra textures a camera is asked to produce while it renders (bits, combined with |).
enum class DepthTextureMode : std::uint32_t {
    kNone = 0,
    kDepth = 1,
    kDepthNormals = 2,
    kMotionVectors = 4,
};
constexpr DepthTextureMode operator|(DepthTextureMode a, DepthTextureMode b) {
    return DepthTextureMode(std::uint32_t(a) | std::uint32_t(b));
}
constexpr DepthTextureMode operator&(DepthTextureMode a, DepthTextureMode b) {
    return DepthTextureMode(std::uint32_t(a) & std::uint32_t(b));
}
constexpr DepthTextureMode operator~(DepthTextureMode a) {
    return DepthTextureMode(~std::uint32_t(a));
}
constexpr bool Any(DepthTextureMode mode) {
    return mode != DepthTextureMode::kNone;
}

// A view into the scene: where it looks from (its object's transform), how it projects (perspective by
// field of view, or orthographic by half-height), which layers it draws and how far, and the settings the
// render pipeline reads when it draws it.
//
// Spaces: the world is left-handed (Z forward); camera space looks down -Z, as GL expects, so the default
// world-to-camera matrix is the inverse of the object's placement with Z flipped. Viewport coordinates run
// 0..1 from the bottom-left corner; screen coordinates are pixels of the camera's target; the z of both is
// the distance in front of the camera along its view axis, in world units.
//
// Both matrices can be set (reflections, oblique clipping); a set matrix stays until it is reset, and
// while it is set the properties it would be made from no longer change it.
class Camera : public Component {
  public:
    Camera();
    ~Camera() override;

    // The first enabled camera marked as the main one, lowest depth first; null when there is none.
    static Camera* main();
    // Every enabled camera of the running scenes, in drawing order: lower depth first, then the order
    // they were added.
    static std::vector<Camera*> allCameras();
    // The same into `cameras`, emptied first (what each frame uses, so that it allocates nothing).
    static void FindAll(std::vector<Camera*>& cameras);

    bool isMainCamera() const { return isMain_; }
    void setMainCamera(bool isMain) { isMain_ = isMain; }

    // Drawing order among cameras: lower depths draw first, so higher ones draw over them.
    float depth() const { return depth_; }
    void setDepth(float depth) { depth_ = depth; }

    bool orthographic() const { return orthographic_; }
    void setOrthographic(bool orthographic) { orthographic_ = orthographic; }
    // Vertical field of view in degrees, for perspective cameras; kept within 1e-5 .. 179.
    float fieldOfView() const { return fieldOfView_; }
    void setFieldOfView(float degrees);
    // Half the height of the view in world units, for orthographic cameras.
    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float size) { orthographicSize_ = size; }
    float nearClipPlane() const { return near_; }
    void setNearClipPlane(float distance) { near_ = distance; }
    float farClipPlane() const { return far_; }
    void setFarClipPlane(float distance) { far_ = distance; }

    // Width over height: that of the pixel size unless set; ResetAspect goes back to following it.
    float aspect() const;
    void setAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_.reset(); }

    // What the camera draws into: this texture, or the screen when null. The size follows it. Setting it
    // (to null too) lets go of target buffers.
    const std::shared_ptr<RenderTexture>& targetTexture() const { return targetTexture_; }
    void setTargetTexture(std::shared_ptr<RenderTexture> texture);

    // Draws the scene into the colour buffer of one render texture and the depth buffer of another, so that
    // both can be read after the opaque scene (a depth capture). Image effects then read that colour buffer
    // and write the screen; without effects the image stays in the buffer. The size follows the buffers.
    // Argument errors when a buffer is empty, of the wrong kind (a colour buffer of a texture without
    // colour, a depth buffer without depth bits), multisampled, or when the two sizes differ. Lets go of
    // the target texture.
    void SetTargetBuffers(RenderBuffer colorBuffer, RenderBuffer depthBuffer);
    bool hasTargetBuffers() const { return static_cast<bool>(colorBuffer_); }
    const RenderBuffer& targetColorBuffer() const { return colorBuffer_; }
    const RenderBuffer& targetDepthBuffer() const { return depthBuffer_; }
    // The device target drawing into both target buffers; made on first use and again whenever either
    // texture's own device target was remade. Null without target buffers.
    RenderTargetHandle TargetBuffersTarget();

    // Renders this camera now, whether it is enabled or not: views drawn on demand (reflections) keep
    // their camera disabled so that the frame does not draw them too. Nothing without a graphics device.
    void Render();

    // The size of what the camera draws into: its target texture, or the screen.
    int pixelWidth() const;
    int pixelHeight() const;

    Matrix4x4 worldToCameraMatrix() const;
    void setWorldToCameraMatrix(const Matrix4x4& matrix) { worldToCamera_ = matrix; }
    void ResetWorldToCameraMatrix() { worldToCamera_.reset(); }
    Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }
    Matrix4x4 projectionMatrix() const;
    void setProjectionMatrix(const Matrix4x4& matrix) { projection_ = matrix; }
    void ResetProjectionMatrix() { projection_.reset(); }
    // projection × world-to-camera: what culling and the vertex stage use.
    Matrix4x4 worldToClipMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    // `clipPlane` (a, b, c, d) in camera space: this camera's projection with its near plane moved onto
    // that plane, so that everything on the plane's negative side is clipped (a reflection drawing only
    // what lies above its mirror). The camera must be on the negative side (the plane faces away from it).
    // Depth precision and the far plane change with it.
    Matrix4x4 CalculateObliqueMatrix(Vector4 clipPlane) const;
    static Matrix4x4 CalculateObliqueMatrix(const Matrix4x4& projection, Vector4 clipPlane);

    Vector3 WorldToViewportPoint(Vector3 position) const;
    Vector3 WorldToScreenPoint(Vector3 position) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // A ray from the near plane through the point (x, y; z is ignored), into the scene.
    Ray ViewportPointToRay(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;

    // Layers drawn, and how far: a distance above 0 for a layer draws its objects only up to that distance
    // along the view axis (at most the far plane); 0 uses the far plane.
    LayerMask cullingMask() const { return cullingMask_; }
    void setCullingMask(LayerMask mask) { cullingMask_ = mask; }
    const std::array<float, 32>& layerCullDistances() const { return layerCullDistances_; }
    void setLayerCullDistances(const std::array<float, 32>& distances) { layerCullDistances_ = distances; }
    Frustum CalculateFrustum() const { return Frustum::FromMatrix(worldToClipMatrix()); }
    // Whether a world box on `layer` passes this camera's culling (the mask, the frustum, the layer's
    // distance). Culling uses `frustum` as given, so one frustum serves a whole scene.
    bool PassesCulling(const Frustum& frustum, const Bounds& worldBounds, int layer) const;

    CameraClearFlags clearFlags() const { return clearFlags_; }
    void setClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    Color backgroundColor() const { return background_; }
    void setBackgroundColor(Color color) { background_ = color; }

    DepthTextureMode depthTextureMode() const { return depthTextureMode_; }
    void setDepthTextureMode(DepthTextureMode mode) { depthTextureMode_ = mode; }
    // Draw into an intermediate texture even when no effect needs one, and copy that to the target at the
    // end: effects that read the camera's image while it is being drawn need it.
    bool alwaysUsesIntermediateTexture() const { return alwaysIntermediate_; }
    void setAlwaysUsesIntermediateTexture(bool always) { alwaysIntermediate_ = always; }
    // A half-float colour buffer where the device offers one.
    bool allowHDR() const { return allowHDR_; }
    void setAllowHDR(bool allow) { allowHDR_ = allow; }
    // Multisampled drawing, resolved before the image effects; the sample count is the render settings'.
    bool allowMSAA() const { return allowMSAA_; }
    void setAllowMSAA(bool allow) { allowMSAA_ = allow; }
    // Stored for game code and copies of cameras; this renderer culls by frustum only and never scales.
    bool useOcclusionCulling() const { return occlusionCulling_; }
    void setUseOcclusionCulling(bool use) { occlusionCulling_ = use; }
    bool allowDynamicResolution() const { return dynamicResolution_; }
    void setAllowDynamicResolution(bool allow) { dynamicResolution_ = allow; }
    // Swaps which triangle winding counts as front-facing: a mirrored view draws its triangles reversed.
    bool invertCulling() const { return invertCulling_; }
    void setInvertCulling(bool invert) { invertCulling_ = invert; }

    // Command buffers run at `event` of every render of this camera, in the order attached. Attaching one
    // twice runs it twice; removing takes every attachment of it at that event.
    void AddCommandBuffer(CameraEvent event, std::shared_ptr<CommandBuffer> buffer);
    void RemoveCommandBuffer(CameraEvent event, const std::shared_ptr<CommandBuffer>& buffer);
    void RemoveCommandBuffers(CameraEvent event);
    void RemoveAllCommandBuffers();
    const std::vector<std::shared_ptr<CommandBuffer>>& GetCommandBuffers(CameraEvent event) const;
    int commandBufferCount() const;

  protected:
    void OnEnabled() override;

  private:
    // The target's size when the camera draws into a texture; the screen's otherwise.
    std::pair<int, int> TargetSize() const;
    Matrix4x4 DefaultWorldToCamera() const;
    Matrix4x4 DefaultProjection() const;

    bool isMain_ = false;
    float depth_ = 0.0f;
    bool orthographic_ = false;
    float fieldOfView_ = 60.0f;
    float orthographicSize_ = 5.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    std::optional<float> aspect_;
    std::optional<Matrix4x4> worldToCamera_;
    std::optional<Matrix4x4> projection_;
    LayerMask cullingMask_ = LayerMask::Everything();
    std::array<float, 32> layerCullDistances_{};
    CameraClearFlags clearFlags_ = CameraClearFlags::kColor;
    Color background_ = Color::black();
    DepthTextureMode depthTextureMode_ = DepthTextureMode::kNone;
    bool alwaysIntermediate_ = false;
    bool allowHDR_ = false;
    bool allowMSAA_ = false;
    bool occlusionCulling_ = false;
    bool dynamicResolution_ = false;
    bool invertCulling_ = false;
    std::array<std::vector<std::shared_ptr<CommandBuffer>>, kCameraEventCount> commandBuffers_;
    std::shared_ptr<RenderTexture> targetTexture_;
    RenderBuffer colorBuffer_;
    RenderBuffer depthBuffer_;
    struct BuffersTarget;
    std::unique_ptr<BuffersTarget> buffersTarget_;
};

}  // namespace engine
