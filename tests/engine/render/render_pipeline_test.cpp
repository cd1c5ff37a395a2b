/*
 * Runs whole frames and checks what the pipeline did from three sides: the order of callbacks, the
 * pixels left in the targets, and the counters for timings, textures and warnings. Recorder
 * components append to one journal owned by the fixture, so a single list shows the order across
 * cameras and objects. Image effects note the pixel they receive before filling their output,
 * which reveals how they are chained. Scenes are built first, and nothing is drawn until a frame
 * runs or a camera is told to render.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/frame_timings.h"
#include "engine/core/log_capture.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/command_buffer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/render_callbacks.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/render_texture.h"
#include "engine/render/temporary_texture_pool.h"
#include "tests/engine/render/render_test_support.h"
#include "tests/support/engine_test_support.h"

namespace engine::testing {
namespace {

using Journal = std::vector<std::string>;

// Writes the render callbacks it receives to a journal, as "<object>.<callback>".
class CallbackRecorder : public Component, public RenderCallbacks {
  public:
    // Not owned, and written through without a null check, so it has to be set before the first
    // callback arrives; Record does this right after adding the component.
    Journal* journal = nullptr;
    // Optional hook, run after the journal entry is written, so the entry is there even if the
    // hook starts another render.
    std::function<void()> beforeRender;

  protected:
    void OnLateFrame() override { Write("OnLateFrame"); }
    void OnBeforeCull() override { Write("OnBeforeCull"); }
    void OnBeforeRender() override {
        Write("OnBeforeRender");
        if (beforeRender) beforeRender();
    }
    void OnWillDraw(Camera& camera) override { Write("OnWillDraw(" + camera.name() + ")"); }

  private:
    void Write(const std::string& callback) { journal->push_back(name() + "." + callback); }
};

class RenderPipelineTest : public RenderTest {
  protected:
    // Cameras sit at z = -10 with no rotation and look along +z: a cube at the origin is 10 units
    // ahead, and one at z = -20 is behind them.
    Camera& MakeCamera(const std::string& name, float depth, Color background) {
        SceneObject* object = SceneObject::Create(name);
        object->transform().setPosition({0, 0, -10});
        auto* camera = object->AddComponent<Camera>();
        camera->setDepth(depth);
        camera->setBackgroundColor(background);
        return *camera;
    }
    CallbackRecorder* Record(SceneObject& object) {
        auto* recorder = object.AddComponent<CallbackRecorder>();
        recorder->journal = &journal_;
        return recorder;
    }
    MeshRenderer& MakeCube(const std::string& name, Vector3 position, int layer = 0) {
        SceneObject* object = SceneObject::Create(name);
        object->transform().setPosition(position);
        object->setLayer(layer);
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->setMesh(PrimitiveMeshes::Cube());
        return *renderer;
    }
    RenderTargetHandle screen() { return device().ScreenTarget(); }

    Journal journal_;
};

TEST_F(RenderPipelineTest, CamerasRenderInDepthOrderAfterTheLateFrameWithTheirCallbacks) {
    // Created first but with the higher depth, so creation order and render order differ and the
    // journal can tell them apart.
    Camera& front = MakeCamera("Front", 1, Color::red());
    Camera& back = MakeCamera("Back", 0, Color::green());
    // Front draws over what Back left on the screen; with a clear of its own, the corner pixel
    // checked at the end would be red.
    front.setClearFlags(CameraClearFlags::kNothing);
    Record(front.sceneObject());
    Record(back.sceneObject());
    Record(MakeCube("Seen", {0, 0, 0}).sceneObject());
    Record(MakeCube("Masked", {0, 0, 0}, 3).sceneObject());
    Record(MakeCube("Far", {0, 0, 80}, 14).sceneObject());
    Record(MakeCube("Behind", {0, 0, -20}).sceneObject());
    back.setCullingMask(LayerMask::Everything().Without(3));
    // The zeros leave the other layers without a limit of their own: Seen, on layer 0, is still
    // drawn by Back. Far lies 80 + 10 = 90 units from the camera, beyond the 50 set for its layer,
    // so only Front draws it.
    std::array<float, 32> distances{};
    distances[14] = 50.0f;
    back.setLayerCullDistances(distances);

    engine_->RunFrame();
    // Late-frame callbacks of all objects come before any camera starts. Each camera then finishes
    // its cull, render and draw callbacks before the next begins. Behind appears only in the late
    // frame, as neither camera sees it.
    EXPECT_EQ(journal_, (Journal{"Front.OnLateFrame", "Back.OnLateFrame", "Seen.OnLateFrame",
                                 "Masked.OnLateFrame", "Far.OnLateFrame", "Behind.OnLateFrame",  //
                                 "Back.OnBeforeCull", "Back.OnBeforeRender", "Seen.OnWillDraw(Back)",
                                 "Front.OnBeforeCull", "Front.OnBeforeRender", "Seen.OnWillDraw(Front)",
                                 "Masked.OnWillDraw(Front)", "Far.OnWillDraw(Front)"}));
    // The front camera clears nothing: the back camera's background stays.
    ExpectPixel(PixelAt(screen(), 5, 5), {0, 255, 0, 255});
}

TEST_F(RenderPipelineTest, TimedFramesListRenderingEachCommandBufferAndEachImageEffectByItsClass) {
    Camera& camera = MakeCamera("Camera", 0, Color(0, 0, 1, 1));
    camera.sceneObject().AddComponent<FillEffect>();
    camera.sceneObject().AddComponent<FillEffect>();
    // The buffer holds no commands, yet it still gets a stage of its own, named after it.
    camera.AddCommandBuffer(CameraEvent::kAfterOpaqueGeometry, std::make_shared<CommandBuffer>("shade"));
    FrameTimings& timings = FrameTimings::Of(*engine_);
    timings.setEnabled(true);
    engine_->RunFrames(3);

    std::vector<std::pair<std::string, int>> seen;  // name and depth
    for (const FrameTimings::Stage& stage : timings.stages()) {
        seen.emplace_back(stage.name, stage.depth);
        // The two effects share a class and therefore one row. The count is of frames, not runs:
        // 3, although the effects ran 6 times.
        EXPECT_EQ(stage.frames, 3u) << stage.name;
        EXPECT_GE(stage.maxMs, stage.meanMs()) << stage.name;
    }
    const std::string effect = "effect " + TypeRegistry::Instance().NameOf(typeid(FillEffect));
    EXPECT_EQ(seen,
              (std::vector<std::pair<std::string, int>>{
                  {"frame", 0}, {"simulation", 1}, {"rendering", 1}, {"commands shade", 2}, {effect, 2}}));
    EXPECT_NE(timings.Report().find(effect), std::string::npos);
}

TEST_F(RenderPipelineTest, ImageEffectsRunInComponentOrderEachReadingThePreviousOutput) {
    Camera& camera = MakeCamera("Camera", 0, Color(0, 0, 1, 1));
    auto* first = camera.sceneObject().AddComponent<FillEffect>();
    first->fill = Color::red();
    auto* second = camera.sceneObject().AddComponent<FillEffect>();
    second->fill = Color(1, 1, 0, 1);

    engine_->RunFrame();
    ASSERT_EQ(first->seen.size(), 1u);
    ExpectPixel(first->seen[0], {0, 0, 255, 255});   // the camera's image
    ExpectPixel(second->seen[0], {255, 0, 0, 255});  // the first effect's output
    ExpectPixel(PixelAt(screen(), 32, 32), {255, 255, 0, 255});
    // Textures borrowed to pass the image between effects are all returned by the end of the
    // frame.
    EXPECT_EQ(TemporaryTexturePool::Current().inUseCount(), 0u);

    // A steady scene takes its textures from the pool: none made on the device after the second frame.
    engine_->RunFrame();
    // Taken only after two frames, once the pool holds what this scene needs; an earlier count
    // would include the textures made to fill it.
    const auto created = device().statistics().textureCreations;
    engine_->RunFrames(100);
    EXPECT_EQ(device().statistics().textureCreations, created);
    // One frame, one more, then 100: each effect runs once per frame.
    EXPECT_EQ(first->seen.size(), 102u);
}

TEST_F(RenderPipelineTest, ADisabledCameraRendersOnlyWhenAskedAndNeverInsideItself) {
    Camera& camera = MakeCamera("OnDemand", 0, Color::red());
    auto target = std::make_shared<RenderTexture>(16, 16, 24);
    camera.setTargetTexture(target);
    EXPECT_EQ(camera.pixelWidth(), 16);
    camera.setEnabled(false);
    // Black differs from the camera's red background, so the pixel at the center tells whether a
    // render took place.
    device().SetRenderTarget(target->target());
    device().Clear(ClearFlags::ColorAndDepth, Color::black());

    engine_->RunFrame();
    ExpectPixel(PixelAt(target->target(), 8, 8), {0, 0, 0, 255});  // the frame skipped it

    // Asked to render again from inside its own render: skipped with a warning, not an endless loop.
    CallbackRecorder* recorder = Record(camera.sceneObject());
    recorder->beforeRender = [&camera] { camera.Render(); };
    // Has to exist before the render, as the warning is logged during it.
    LogCapture log;
    camera.Render();
    ExpectPixel(PixelAt(target->target(), 8, 8), {255, 0, 0, 255});
    // One pair of entries: the nested call was turned away before its cull callback, while the
    // outer render went on to paint the target red.
    EXPECT_EQ(journal_, (Journal{"OnDemand.OnBeforeCull", "OnDemand.OnBeforeRender"}));
    EXPECT_EQ(log.texts(LogLevel::Warning),
              (std::vector<std::string>{
                  "The camera 'OnDemand' was asked to render inside its own render; skipped."}));
}

}  // namespace
}  // namespace engine::testing
