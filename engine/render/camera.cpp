/*
 * Decides where a camera draws, how points map between world, viewport and screen, and which
 * bounds pass its culling. The target is a render texture, a pair of buffers or else the screen,
 * and choosing one of the first two drops the other. The target's size gives the default aspect,
 * which shapes the default projection; explicit matrices or an explicit aspect take precedence.
 * Point conversions and rays all go through the resulting view and projection matrices, with
 * viewport coordinates as the step between world and screen.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/base/errors.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/render/device.h"
#include "engine/render/layer_mask_field.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/render_texture.h"

namespace engine {

namespace {

// The camera-space point that the clip-space point (x, y, z) of `projection` comes from.
Vector3 Unproject(const Matrix4x4& inverseProjection, float x, float y, float z) {
    // The inverse of a perspective matrix generally yields a w other than 1, so the division is
    // needed to get a real position.
    Vector4 p = inverseProjection * Vector4(x, y, z, 1.0f);
    return p.xyz() / p.w;
}

// Zero stays zero, so a plane with no x or y tilt picks the middle of the far plane in that
// direction instead of a corner.
float SignOrZero(float a) {
    return a > 0.0f ? 1.0f : (a < 0.0f ? -1.0f : 0.0f);
}

}  // namespace

// The device target combining the two target buffers, and the device targets it was made from: when a
// texture remakes its own, this one is stale.
struct Camera::BuffersTarget {
    // Weak, so that a camera's cached target does not keep the device alive; once the device is
    // gone there is nothing left to destroy.
    std::weak_ptr<RenderDevice> device;
    RenderTargetHandle target;
    // The two sources are kept for comparison only; Destroy releases just the combined target.
    RenderTargetHandle colorSource;
    RenderTargetHandle depthSource;

    ~BuffersTarget() { Destroy(); }
    void Destroy() {
        std::shared_ptr<RenderDevice> owner = device.lock();
        if (owner && owner->IsRenderTargetAlive(target)) owner->DestroyRenderTarget(target);
        target = {};
    }
};

Camera::Camera() = default;
// Defaulted here because BuffersTarget is complete only in this file, and deleting one needs the
// complete type.
Camera::~Camera() = default;

// A null texture sends the camera back to the screen, since the buffer pair is cleared as well.
void Camera::setTargetTexture(std::shared_ptr<RenderTexture> texture) {
    targetTexture_ = std::move(texture);
    colorBuffer_ = {};
    depthBuffer_ = {};
    buffersTarget_.reset();
}

// Every check comes before the first assignment, so a throw leaves the previous target in place.
void Camera::SetTargetBuffers(RenderBuffer colorBuffer, RenderBuffer depthBuffer) {
    if (!colorBuffer) throw ArgumentNullError("colorBuffer");
    if (!depthBuffer) throw ArgumentNullError("depthBuffer");
    const RenderTexture& color = *colorBuffer.texture();
    const RenderTexture& depth = *depthBuffer.texture();
    if (colorBuffer.isDepth() || color.format() == RenderTextureFormat::Depth)
        throw ArgumentError("The colour buffer must be the colour of a texture that has one.", "colorBuffer");
    if (!depthBuffer.isDepth() || depth.depthBits() == 0)
        throw ArgumentError("The depth buffer must be the depth of a texture with depth bits.",
                            "depthBuffer");
    if (color.antiAliasing() > 1 || depth.antiAliasing() > 1)
        throw ArgumentError("Target buffers cannot be multisampled.",
                            color.antiAliasing() > 1 ? "colorBuffer" : "depthBuffer");
    // TargetSize reads only the colour buffer, so it relies on the two sizes matching.
    if (color.width() != depth.width() || color.height() != depth.height())
        throw ArgumentError("The colour buffer is " + std::to_string(color.width()) + "x" +
                                std::to_string(color.height()) + " but the depth buffer " +
                                std::to_string(depth.width()) + "x" + std::to_string(depth.height()) + ".",
                            "depthBuffer");
    targetTexture_.reset();
    colorBuffer_ = std::move(colorBuffer);
    depthBuffer_ = std::move(depthBuffer);
    buffersTarget_.reset();
}

// Returns an empty handle without a buffer pair. Otherwise the cached target is reused only while
// the device, both source handles and the target itself still hold; a change in one of them
// rebuilds it.
RenderTargetHandle Camera::TargetBuffersTarget() {
    if (!colorBuffer_) return {};
    const RenderTargetHandle colorSource = colorBuffer_.texture()->target();
    const RenderTargetHandle depthSource = depthBuffer_.texture()->target();
    std::shared_ptr<RenderDevice> device = RenderDevice::CurrentShared();
    if (buffersTarget_ && buffersTarget_->device.lock() == device &&
        buffersTarget_->colorSource == colorSource && buffersTarget_->depthSource == depthSource &&
        device->IsRenderTargetAlive(buffersTarget_->target))
        return buffersTarget_->target;
    // The assignment deletes the old BuffersTarget, whose destructor releases its device target
    // before the new one is created.
    buffersTarget_ = std::make_unique<BuffersTarget>();
    buffersTarget_->device = device;
    buffersTarget_->colorSource = colorSource;
    buffersTarget_->depthSource = depthSource;
    buffersTarget_->target = device->CreateRenderTarget(colorSource, depthSource);
    return buffersTarget_->target;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras;
    FindAll(cameras);
    return cameras;
}

// Fills the caller's vector in ascending depth, so its storage can be reused between calls. It is
// cleared first, so without an engine the result is empty, not left over from the last call.
void Camera::FindAll(std::vector<Camera*>& cameras) {
    cameras.clear();
    Engine* engine = Engine::currentOrNull();
    if (!engine) return;
    engine->FindComponents(cameras);
    // An insertion sort: stable like the order cameras were added, and, unlike std::stable_sort, without a
    // buffer to allocate. A scene has few cameras.
    for (std::size_t i = 1; i < cameras.size(); ++i) {
        Camera* moving = cameras[i];
        std::size_t j = i;
        // The strict comparison keeps cameras of equal depth in the order they were found. With
        // depths 0, 2, 1 the last camera shifts 2 to the right and stops behind 0, giving 0, 1, 2.
        for (; j > 0 && cameras[j - 1]->depth_ > moving->depth_; --j)
            cameras[j] = cameras[j - 1];
        cameras[j] = moving;
    }
}

// The list is sorted by depth, so among several cameras marked main the one with the lowest depth
// wins; null when none is marked.
Camera* Camera::main() {
    for (Camera* camera : allCameras()) {
        if (camera->isMain_) return camera;
    }
    return nullptr;
}

// Stays clear of 0 and 180 degrees, where the tangent of the half angle is zero or unbounded and a
// perspective matrix breaks down.
void Camera::setFieldOfView(float degrees) {
    fieldOfView_ = std::clamp(degrees, 1e-5f, 179.0f);
}

void Camera::OnEnabled() {
    // The first enabled camera brings the pipeline that draws every camera each frame.
    RenderPipeline::Current();
}

void Camera::Render() {
    RenderPipeline::Current().Render(*this);
}

// Gives 0 by 0 when there is neither a target nor an engine; aspect and ScreenToViewportPoint
// guard their divisions against that.
std::pair<int, int> Camera::TargetSize() const {
    if (targetTexture_) return {targetTexture_->width(), targetTexture_->height()};
    if (colorBuffer_) return {colorBuffer_.texture()->width(), colorBuffer_.texture()->height()};
    Engine* engine = Engine::currentOrNull();
    if (!engine) return {0, 0};
    return {engine->screenWidth(), engine->screenHeight()};
}

int Camera::pixelWidth() const {
    return TargetSize().first;
}
int Camera::pixelHeight() const {
    return TargetSize().second;
}

float Camera::aspect() const {
    if (aspect_) return *aspect_;
    auto [width, height] = TargetSize();
    return width > 0 && height > 0 ? float(width) / float(height) : 1.0f;
}

// Uses a scale of one, so scaling the camera's object does not distort the view.
Matrix4x4 Camera::DefaultWorldToCamera() const {
    const Transform& placement = transform();
    Matrix4x4 cameraToWorld = Matrix4x4::TRS(placement.position(), placement.rotation(), Vector3::one());
    // World forward is +Z but camera space looks down -Z, hence the flip after the inverse: a
    // point 5 units ahead ends up at z = -5.
    return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * cameraToWorld.inverse();
}

Matrix4x4 Camera::DefaultProjection() const {
    if (!orthographic_) return Matrix4x4::Perspective(fieldOfView_, aspect(), near_, far_);
    // orthographicSize_ is half the view's height: a size of 5 with aspect 2 shows 20 by 10 units.
    float halfWidth = orthographicSize_ * aspect();
    return Matrix4x4::Ortho(-halfWidth, halfWidth, -orthographicSize_, orthographicSize_, near_, far_);
}

// While an explicit matrix is set, moving the transform has no effect on the view.
Matrix4x4 Camera::worldToCameraMatrix() const {
    return worldToCamera_ ? *worldToCamera_ : DefaultWorldToCamera();
}

// An explicit projection likewise ignores the field of view, orthographic size, aspect and clip
// planes.
Matrix4x4 Camera::projectionMatrix() const {
    return projection_ ? *projection_ : DefaultProjection();
}

Matrix4x4 Camera::CalculateObliqueMatrix(Vector4 clipPlane) const {
    return CalculateObliqueMatrix(projectionMatrix(), clipPlane);
}

// Makes clipPlane, given in camera space, the near plane by rewriting only the depth row, so clip
// x, y and w stay the same.
Matrix4x4 Camera::CalculateObliqueMatrix(const Matrix4x4& projection, Vector4 clipPlane) {
    // The far corner of the view volume on the plane's side, in camera space: scaling the plane so that
    // this corner maps to clip depth 1 keeps the far plane as far out as the near plane allows.
    Vector4 corner =
        projection.inverse() * Vector4(SignOrZero(clipPlane.x), SignOrZero(clipPlane.y), 1.0f, 1.0f);
    float along = Vector4::Dot(clipPlane, corner);
    // A plane through that corner (or a singular projection) has no oblique form: keep the projection.
    if (!std::isfinite(along) || std::fabs(along) < 1e-12f) return projection;
    // New clip z is Dot(scaled, p) - w. On the plane the dot is 0, so z = -w, the near limit; at
    // the corner it is 2 and w is 1, so z = 1, the far limit.
    Vector4 scaled = clipPlane * (2.0f / along);
    Matrix4x4 oblique = projection;
    oblique.SetRow(2, scaled - projection.GetRow(3));
    return oblique;
}

Vector3 Camera::WorldToViewportPoint(Vector3 position) const {
    Vector3 inCamera = worldToCameraMatrix().MultiplyPoint3x4(position);
    Vector4 clip = projectionMatrix() * Vector4(inCamera.x, inCamera.y, inCamera.z, 1.0f);
    // A point in the camera's plane has no projection; report it at the centre rather than at infinity.
    float w = std::fabs(clip.w) > 1e-20f ? clip.w : 1.0f;
    // Clip x from -w to w becomes 0 to 1. The result's z is the distance in front of the camera;
    // it is negative behind it, where perspective also mirrors x and y, so check z before using
    // them.
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -inCamera.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    return {viewport.x * float(pixelWidth()), viewport.y * float(pixelHeight()), viewport.z};
}

// An axis of an empty target gives 0 instead of dividing by zero.
Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    int width = pixelWidth(), height = pixelHeight();
    return {width > 0 ? screen.x / float(width) : 0.0f, height > 0 ? screen.y / float(height) : 0.0f,
            screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 position) const {
    return ViewportToScreenPoint(WorldToViewportPoint(position));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    // Walk the line of sight through the point from the near to the far plane (a line through the eye in
    // perspective, a parallel one in orthographic) to the requested distance along the view axis.
    Matrix4x4 inverseProjection = projectionMatrix().inverse();
    float x = viewport.x * 2.0f - 1.0f, y = viewport.y * 2.0f - 1.0f;
    Vector3 nearPoint = Unproject(inverseProjection, x, y, -1.0f);
    Vector3 farPoint = Unproject(inverseProjection, x, y, 1.0f);
    float span = nearPoint.z - farPoint.z;
    // nearPoint.z and farPoint.z are negative distances. With near 1, far 11 and a requested
    // distance of 6, span is 10 and t is (6 - 1) / 10 = 0.5.
    float t = std::fabs(span) > 1e-20f ? (viewport.z + nearPoint.z) / span : 0.0f;
    // Unclamped, because the requested distance may lie before the near plane or past the far one.
    Vector3 inCamera = Vector3::LerpUnclamped(nearPoint, farPoint, t);
    return cameraToWorldMatrix().MultiplyPoint3x4(inCamera);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// The ray starts on the near plane, not at the eye, and the z passed in is ignored. Taking the
// direction from two points suits both perspective and orthographic views.
Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    Vector3 from = ViewportToWorldPoint({viewport.x, viewport.y, near_});
    Vector3 to = ViewportToWorldPoint({viewport.x, viewport.y, far_});
    return Ray(from, to - from);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

// Adding the same buffer twice lists it twice; at() throws for an event outside the table.
void Camera::AddCommandBuffer(CameraEvent event, std::shared_ptr<CommandBuffer> buffer) {
    if (!buffer) throw ArgumentNullError("buffer");
    commandBuffers_.at(static_cast<std::size_t>(event)).push_back(std::move(buffer));
}

// Removes every entry of this buffer for the event, and does nothing if it was not added.
void Camera::RemoveCommandBuffer(CameraEvent event, const std::shared_ptr<CommandBuffer>& buffer) {
    std::erase(commandBuffers_.at(static_cast<std::size_t>(event)), buffer);
}

void Camera::RemoveCommandBuffers(CameraEvent event) {
    commandBuffers_.at(static_cast<std::size_t>(event)).clear();
}

void Camera::RemoveAllCommandBuffers() {
    for (auto& buffers : commandBuffers_)
        buffers.clear();
}

// This is the live list, not a copy: adding or removing buffers for the event while iterating over
// it invalidates the iteration.
const std::vector<std::shared_ptr<CommandBuffer>>& Camera::GetCommandBuffers(CameraEvent event) const {
    return commandBuffers_.at(static_cast<std::size_t>(event));
}

int Camera::commandBufferCount() const {
    std::size_t count = 0;
    for (const auto& buffers : commandBuffers_)
        count += buffers.size();
    return static_cast<int>(count);
}

// Tests the layer mask, then the frustum, and only then the layer's own distance, which needs the
// camera matrix.
bool Camera::PassesCulling(const Frustum& frustum, const Bounds& worldBounds, int layer) const {
    if (!cullingMask_.Contains(layer)) return false;
    if (!frustum.Intersects(worldBounds)) return false;
    float limit = layerCullDistances_[static_cast<std::size_t>(layer)];
    // A limit of zero or less means the layer has none, and one at or beyond the far plane is not
    // tested separately.
    if (limit <= 0.0f || limit >= far_) return true;
    // The layer's own far plane, across the view axis at `limit` in front of the camera.
    Matrix4x4 cameraToWorld = cameraToWorldMatrix();
    Vector3 eye = cameraToWorld.GetPosition();
    // Normalised so that limit stays in world units even if the matrix carries a scale.
    Vector3 viewAxis = cameraToWorld.MultiplyVector({0.0f, 0.0f, -1.0f}).normalized();
    // The normal points back at the camera, so the plane's value at a point is limit minus its
    // depth. With the eye at z = 10 looking along +Z and a limit of 50, the distance is 60 and a
    // point at z = 70 gives -10, beyond the limit. Bounds straddling the plane still pass.
    Plane layerFar(-viewAxis, Vector3::Dot(viewAxis, eye) + limit);
    return layerFar.IntersectsOrAbove(worldBounds);
}

// Values go through the public setters, so a registered fieldOfView is clamped too. Targets,
// matrix overrides, command buffers and layer distances are not among the properties.
void RegisterCameraType() {
    TypeRegistry::Instance()
        .Register<Camera>("Camera")
        .Property("mainCamera", &Camera::isMainCamera, &Camera::setMainCamera)
        .Property("depth", &Camera::depth, &Camera::setDepth)
        .Property("orthographic", &Camera::orthographic, &Camera::setOrthographic)
        .Property("fieldOfView", &Camera::fieldOfView, &Camera::setFieldOfView)
        .Property("orthographicSize", &Camera::orthographicSize, &Camera::setOrthographicSize)
        .Property("nearClipPlane", &Camera::nearClipPlane, &Camera::setNearClipPlane)
        .Property("farClipPlane", &Camera::farClipPlane, &Camera::setFarClipPlane)
        .Property("clearFlags", &Camera::clearFlags, &Camera::setClearFlags)
        .Property("backgroundColor", &Camera::backgroundColor, &Camera::setBackgroundColor)
        .Property("allowHDR", &Camera::allowHDR, &Camera::setAllowHDR)
        .Property("allowMSAA", &Camera::allowMSAA, &Camera::setAllowMSAA)
        .Property("cullingMask", &Camera::cullingMask, &Camera::setCullingMask);
}

namespace {
// Registers the type during static initialisation; the comma expression only supplies a value for
// the constant, which nothing reads.
[[maybe_unused]] const bool kCameraRegistered = (RegisterCameraType(), true);
}  // namespace

}  // namespace engine
