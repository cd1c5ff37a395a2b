/*
 * Checks the scene model's plain records and components: their default values, how they load from
 * JSON, which global shader values they set, and how they let go of what they hold. The fixture
 * starts an engine over a temporary resources folder. A test writes JSON there first, then loads
 * it by its path without the suffix, and runs frames where time or deferred work matters.
 * Releasing is the thread through much of it: a record may be released by hand, again, or by the
 * destruction of its object, and copies made from one template must not feel each other's release.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/property_sheet.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/shader_property.h"
#include "engine/resources/package.h"
#include "engine/resources/template.h"
#include "scene/action.h"
#include "scene/ani_state.h"
#include "scene/asset_map.h"
#include "scene/asset_scene.h"
#include "scene/build.h"
#include "scene/packaging_configs.h"
#include "scene/role.h"
#include "scene/role_ma.h"
#include "scene/scene_types.h"
#include "scene/sequence.h"
#include "tests/support/engine_test_support.h"
#include "tests/support/temp_folder.h"

namespace Orvane::Tools::Model {
namespace {

using engine::SceneObject;
using engine::Vector3;

// A global shader value as the pipeline would hand it to a shader; NaN when it was never set.
engine::Vector4 Global(const char* name) {
    // Find answers null for a name that was never set. NaN compares unequal to everything, so an
    // expectation on a missing value fails, where a zero fallback could pass for a real value.
    const engine::PropertyValue* value = engine::Shader::globals().Find(engine::PropertyId(name));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    return value ? value->asVector() : engine::Vector4(nan, nan, nan, nan);
}

// GoogleTest builds a new fixture for each test, so files written and objects created in one test
// are not there in the next.
class AssetRecordsTest : public ::testing::Test {
  protected:
    AssetRecordsTest() {
        // The JSON in these tests names its types by string ("Role", "Build",
        // "AnimatorController"), so the scene types are registered before the engine starts and
        // before anything is loaded.
        orvane::RegisterSceneTypes();
        // Ten fixed steps a second make a frame 0.1 s long. The exit times in the animator tests
        // are chosen against that step, so changing it changes which state they end in.
        engine::LaunchSettings settings = engine::testing::FixedStepSettings(10);
        settings.resourcesFolder = folder_.path().string();
        engine_ = std::make_unique<engine::Engine>(settings);
    }

    // Declared before the engine on purpose: members are destroyed in reverse order, so the engine
    // shuts down while its resources folder still exists.
    orvane::testing::TempFolder folder_;
    std::unique_ptr<engine::Engine> engine_;
};

// Uses no fixture, so these records must be constructible with no engine running. The defaults
// that differ from zero come first, then the rest; a field given a new default has to move between
// the two groups.
TEST(AssetRecordDefaultsTest, ANewActionEventIsZeroFalseOrNullExceptItsNamedDefaults) {
    const ActionEvent e;
    EXPECT_EQ(e.Duration, 1.0f);
    EXPECT_TRUE(e.LookAt);
    EXPECT_EQ(e.StartEffectScale, 1.0f);
    EXPECT_EQ(e.EndEffectScale, 1.0f);
    EXPECT_EQ(e.TrackRatio, 0.5f);
    EXPECT_EQ(e.FresnelColor, engine::Color(0.7f, 0.34f, 0.0f, 1.0f));
    EXPECT_EQ(e.CameraDuration, 1.0f);
    EXPECT_EQ(e.MotionIntensity, 0.12f);

    EXPECT_EQ(e.ID, 0);
    for (float zero : {e.StartTime, e.ScaleTime, e.ScaleDelay, e.TimeScale})
        EXPECT_EQ(zero, 0.0f);
    for (bool no : {e.Buff, e.Multi, e.EffectRoate, e.Bind, e.IsActOnTarget, e.IsWorldPos, e.Hide})
        EXPECT_FALSE(no);
    EXPECT_EQ(e.EventType, ActionEventType::ANIMATION);
    EXPECT_EQ(e.EventPart, EventPart::FIRE);
    EXPECT_EQ(e.Motion, MotionState::born);
    EXPECT_EQ(e.RoateAxisType, RoateAxisType::Axis_Y);
    EXPECT_EQ(e.Track, EffectTrack::None);
    // These are optionals, so the check is for no value at all. An empty string would count as a
    // value and fail here.
    EXPECT_FALSE(e.SourcePath.has_value());
    EXPECT_FALSE(e.Parent.has_value());
    EXPECT_FALSE(e.Video.has_value());
    for (Vector3 v : {e.Offset, e.TrackEndOffset, e.Angle})
        EXPECT_EQ(v, Vector3::zero());
    EXPECT_EQ(e.SoundEventID, 0u);
    EXPECT_EQ(e.CameraArgs, engine::Vector2(0, 0));
}

TEST(AssetRecordDefaultsTest, PlacementAndPackagingRecordsStartAsAuthoredToolsExpect) {
    const RoleConfig role;
    EXPECT_EQ(role.motionState, MotionState::ready);
    // The number is pinned besides the name because files store motionState as a number;
    // renumbering the enumeration would pass the line above and still change what saved data
    // means.
    EXPECT_EQ(static_cast<int>(role.motionState), 23);
    EXPECT_EQ(role.Scale, Vector3::one());
    EXPECT_EQ(role.Position, Vector3::zero());
    EXPECT_TRUE(role.RoleAssetPath.empty());
    const EffectConfig effect;
    EXPECT_EQ(effect.Scale, Vector3::one());
    EXPECT_TRUE(effect.EffectAssetPath.empty());

    const EffectPackageConfig limits;
    EXPECT_EQ(limits.NoneCheckFiled, "_pro");
    EXPECT_EQ(limits.MaxAtalTexSize, 1024);
    EXPECT_EQ(limits.ModelTris_h_ui, 10000);
    EXPECT_EQ(limits.NoneLayerEffect, "go_bigworld_pro");

    const ScenePackageConfig scene;
    // Length plus one entry catches an added, dropped or shifted name without spelling out the
    // whole list. The lists compared in full below are also checked for order.
    EXPECT_EQ(scene.NodePaths.size(), 9u);
    EXPECT_EQ(scene.NodePaths.back(), "water");
    EXPECT_EQ(scene.WaterScritp.size(), 10u);
    EXPECT_EQ(scene.WaterScritp[3], "Water");
    EXPECT_EQ(scene.SpecialNode,
              (std::vector<std::string>{"bigworld", "MainCamera", "xuhua", "LookAt", "Plane"}));
    EXPECT_EQ(scene.NoneDeleteTag.size(), 3u);
    EXPECT_EQ(scene.DllKeeoScript, (std::vector<std::string>{"Model", "PostEffect", "PlantRenderer"}));
    EXPECT_EQ(scene.cullingMask.value, 0u);

    // IsStrip does not have one default across the component types: it starts false on Role and
    // true on the other two, so it can't be assumed from one of them.
    EXPECT_TRUE(RoleMa().IsStrip);
    EXPECT_FALSE(Role().IsStrip);
    EXPECT_TRUE(Sequence().IsStrip);
}

// The casts pin the numbers directly; the JSON below then shows that a loaded number arrives as
// the right enumerator. A new enumerator must not shift the existing ones, or stored files change
// meaning.
TEST_F(AssetRecordsTest, EnumerationsKeepTheirStoredNumbers) {
    EXPECT_EQ(static_cast<int>(ActionEventType::VIDEO), 15);
    EXPECT_EQ(static_cast<int>(ActionEventType::CAMERA_FOLLOW), 13);
    EXPECT_EQ(static_cast<int>(Camp::dark), 5);
    EXPECT_EQ(static_cast<int>(BindingType::Audio), 5);
    EXPECT_EQ(static_cast<int>(EffectType::End_Ui_H), 3);
    EXPECT_EQ(static_cast<int>(HitAction::TrackFinsh), 1);

    // The values probe the edges of reading: a null Parent must stay without a value, a colour of
    // three numbers gets alpha 1, and 4000000000 is above 2147483647, so it survives only in an
    // unsigned 32-bit or wider field.
    folder_.Write("skills/slash_hit.asset.json", R"({"type": "ActionEvent", "fields": {
        "EventType": 14, "EventPart": 1, "Motion": 3, "SourcePath": "fx/slash", "Parent": null,
        "FresnelColor": [1, 0, 0], "SoundEventID": 4000000000}})");
    // The event is named by its path without the suffix, and loading the action brings the event
    // in with it. Fire is left out on purpose.
    folder_.Write("skills/slash.asset.json", R"({"type": "Action", "fields": {
        "Hit": {"ActionEvents": ["skills/slash_hit"]}, "Effects": ["fx/slash"]}})");
    auto action = engine::Package::Load<Action>("skills/slash");
    // Fire was not in the file and must still exist, holding an empty list, so code that walks
    // both parts needs no null check on a freshly loaded action.
    ASSERT_TRUE(action && action->Hit && action->Fire);
    ASSERT_EQ(action->Hit->ActionEvents.size(), 1u);
    const ActionEvent& hit = *action->Hit->ActionEvents[0];
    EXPECT_EQ(hit.EventType, ActionEventType::SEQUENCE);
    EXPECT_EQ(hit.EventPart, EventPart::HIT);
    EXPECT_EQ(hit.Motion, MotionState::attack);
    EXPECT_EQ(hit.SourcePath, "fx/slash");
    EXPECT_FALSE(hit.Parent.has_value());
    EXPECT_EQ(hit.FresnelColor, engine::Color(1, 0, 0, 1));
    EXPECT_EQ(hit.SoundEventID, 4000000000u);
    EXPECT_EQ(hit.Duration, 1.0f);  // left out: the default
    EXPECT_TRUE(action->Fire->ActionEvents.empty());

    // Dispose drops both parts, so `hit`, a reference reached through Hit, must not be read from
    // here on. The second call below meets null parts and an empty list and has to accept them.
    action->Dispose();
    EXPECT_FALSE(action->Hit);
    EXPECT_FALSE(action->Fire);
    EXPECT_TRUE(action->Effects.empty());
    action->Dispose();
}

// The first values are read right after AddComponent with no frame in between, so creating the
// component must push them by itself.
TEST_F(AssetRecordsTest, AssetScenePushesTheSpecularGlobalsOnCreateAndEnable) {
    auto* scene = SceneObject::Create("Scene")->AddComponent<AssetScene>();
    const engine::Vector4 specular = Global("_Global_SpecColor");
    // Colour bytes reach the shader as fractions of 255: 189 becomes about 0.741, and an alpha
    // byte of 255 becomes 1.
    EXPECT_FLOAT_EQ(specular.x, 189 / 255.0f);
    EXPECT_FLOAT_EQ(specular.y, 191 / 255.0f);
    EXPECT_FLOAT_EQ(specular.z, 90 / 255.0f);
    EXPECT_FLOAT_EQ(specular.w, 1.0f);
    EXPECT_FLOAT_EQ(Global("_GlobalGloss").x, 10.3f);
    EXPECT_FLOAT_EQ(Global("_GlobalShininess").x, 0.96f);
    EXPECT_EQ(Global("_GlobalSpecLightDir"), engine::Vector4(10.7f, 12.94f, 10.7f, 0));

    // In the game an edit shows only on the next enable.
    scene->Gloss = 2;
    // Bytes picked for easy fractions: 51 / 255 is 0.2 and 128 / 255 is about 0.502. Assigning a
    // field pushes nothing, and the frame run next shows that no per-frame update does so either.
    scene->SpecColor = engine::Color32(255, 0, 51, 128);
    engine_->RunFrames(1);
    EXPECT_FLOAT_EQ(Global("_GlobalGloss").x, 10.3f);
    // The component is already enabled, so it has to go off first for the next line to be a real
    // enable.
    scene->setEnabled(false);
    scene->setEnabled(true);
    EXPECT_FLOAT_EQ(Global("_GlobalGloss").x, 2.0f);
    const engine::Vector4 edited = Global("_Global_SpecColor");
    EXPECT_FLOAT_EQ(edited.z, 0.2f);
    EXPECT_FLOAT_EQ(edited.w, 128 / 255.0f);
}

// A failed look-up returns a binding that tests false, and names match exactly, so "hero" does not
// find "Hero".
TEST_F(AssetRecordsTest, SequenceBindingsAreLookedUpWithoutAddingAnything) {
    auto* sequence = SceneObject::Create("Cutscene")->AddComponent<Sequence>();
    EXPECT_FALSE(sequence->GetSequenceBinding("Hero"));
    EXPECT_FALSE(sequence->hasBindings());  // a look-up makes no map
    SceneObject* hero = SceneObject::Create("Hero");
    // Unlike a look-up, SequenceBindTrack gives access to a map that can be written to, even
    // though there were no bindings a moment ago.
    sequence->SequenceBindTrack().emplace("Hero", engine::TrackBinding{hero});
    EXPECT_EQ(sequence->GetSequenceBinding("Hero").target.get(), hero);
    EXPECT_FALSE(sequence->GetSequenceBinding("Villain"));
    EXPECT_FALSE(sequence->GetSequenceBinding("hero"));
    // Still one entry after two misses: a look-up that inserted on a miss, as operator[] of a
    // standard map does, would leave three.
    EXPECT_EQ(sequence->SequenceBindTrack().size(), 1u);
}

// A character with every kind of record filled, the way an exported one arrives.
void FillRole(Role& role) {
    // Needs a role whose ClipConfig is still there, since it is dereferenced below. ReleaseRecords
    // sets it to null, so a released role cannot be filled again with this.
    TakeMatConfig common;
    common.Configs = {{"tex/skin", "_MainTex"}};
    role.CommonAssets = {common, common};
    RendererConfig renderer;
    // Mat is used without being assigned: a new RendererConfig already owns one.
    renderer.Mat->Configs = {{"tex/face", "_MainTex"}};
    role.RenderConfigs = {renderer};
    role.ClipConfig->Clips = {"idle", "run"};
    // The bone has no transform, so releasing must cope with a null one.
    role.Bones = {{"hand", nullptr}};
    role.Effects = {EffectConfig{}};
}

// Covers the ways a release can repeat: by hand twice, by two destroy requests in one frame, and
// by destroying an object whose records were already released by hand.
TEST_F(AssetRecordsTest, DestroyingARoleReleasesItsRecordsAndTwiceIsHarmless) {
    SceneObject* object = SceneObject::Create("Hero");
    auto* role = object->AddComponent<Role>();
    FillRole(*role);
    role->ReleaseRecords();
    EXPECT_TRUE(role->CommonAssets.empty());
    EXPECT_TRUE(role->RenderConfigs.empty());
    EXPECT_TRUE(role->Bones.empty());
    EXPECT_TRUE(role->Effects.empty());
    EXPECT_FALSE(role->ClipConfig);
    role->ReleaseRecords();  // finds only what is already let go

    SceneObject* second = SceneObject::Create("Villain");
    FillRole(*second->AddComponent<Role>());
    engine::Object::Destroy(second);
    engine::Object::Destroy(second);  // asked twice in one frame
    // Destroy only queues the object; running a frame carries the destruction out, with both
    // requests pending.
    engine_->RunFrames(1);
    engine::Object::DestroyNow(object);  // its records were released before
    engine_->RunFrames(1);
}

TEST_F(AssetRecordsTest, BuildingsMapsAndUnitsReleaseEveryNestedRecord) {
    SceneObject* object = SceneObject::Create("Tower");
    auto* build = object->AddComponent<Build>();
    BuildRendererConfig renderers;
    // Null skins are legal entries, and there are two of them so that the release has to get past
    // the first.
    renderers.Skins = {nullptr, nullptr};
    build->RenderConfigs = {renderers};
    build->Roles = {RoleConfig{}};
    build->ReleaseRecords();
    EXPECT_TRUE(build->RenderConfigs.empty());
    EXPECT_TRUE(build->Roles.empty());

    BuildRendererConfig alone;
    alone.Skins = {nullptr};
    // The same record disposed on its own, outside any component. Mat becomes null, so the second
    // Dispose below runs on a null pointer and an empty list.
    alone.Dispose();
    EXPECT_FALSE(alone.Mat);
    EXPECT_TRUE(alone.Skins.empty());
    alone.Dispose();

    auto* map = object->AddComponent<AssetMap>();
    map->TexList = {"a", "b"};
    // The nested lists each hold an element, so releasing the map has inner records to let go of
    // as well as the outer lists.
    map->Mats = {EffectMatConfig{{MatProperty{}}, {TextureConfig{}}, "m", "s", 3000}};
    map->Atlas = {AtlasConfig{"ui/atlas", {AtlasNodeConfig{}}}};
    map->ReleaseRecords();
    EXPECT_TRUE(map->TexList.empty() && map->Mats.empty() && map->Atlas.empty());

    auto* unit = object->AddComponent<RoleMa>();
    unit->MatConfigs = {TakeMatConfig{}};
    // Build and map were released by hand above, the unit was not, so this one destruction meets
    // both cases. The components are gone afterwards, so nothing can be asserted on them; getting
    // through is the test.
    engine::Object::DestroyNow(object);  // every component releases on the way out
}

TEST_F(AssetRecordsTest, AniStateReportsEnteredAndLeftStatesToTheRole) {
    // Idle leaves only on its trigger and attack only by time. Once the trigger is used up,
    // running past the exit time ends in idle and cannot start another attack.
    folder_.Write("units/hero.asset.json", R"({"type": "AnimatorController", "fields": {
        "defaultState": "idle",
        "states": [
          {"name": "idle", "behaviours": ["AniState"], "transitions": [{"to": "attack", "trigger": "attack"}]},
          {"name": "attack", "behaviours": ["AniState"], "transitions": [{"to": "idle", "exitTime": 0.25}]}]}})");
    SceneObject* hero = SceneObject::Create("Hero");
    auto* role = hero->AddComponent<Role>();
    auto* animator = hero->AddComponent<engine::Animator>();
    animator->setController(engine::Package::Load<engine::AnimatorController>("units/hero"));
    const std::int32_t idle = engine::AnimatorController::NameHash("idle");
    const std::int32_t attack = engine::AnimatorController::NameHash("attack");
    // If the two names hashed alike, the checks below could not tell entering one state from
    // entering the other.
    ASSERT_NE(idle, attack);

    engine_->RunFrames(1);
    EXPECT_EQ(role->EnterAniHash, idle);
    // Zero means no state has been left yet; the default state is entered without leaving another.
    EXPECT_EQ(role->ExitAniHash, 0);
    animator->SetTrigger("attack");
    engine_->RunFrames(1);
    EXPECT_EQ(role->EnterAniHash, attack);
    EXPECT_EQ(role->ExitAniHash, idle);
    EXPECT_FALSE(animator->IsTriggerSet("attack"));  // used up
    engine_->RunFrames(3);                           // 0.3 s at 10 frames a second: past the exit time
    EXPECT_EQ(role->EnterAniHash, idle);
    EXPECT_EQ(role->ExitAniHash, attack);

    const auto& behaviours = animator->BehavioursOf("idle");
    ASSERT_EQ(behaviours.size(), 1u);
    // The cast is to a reference, so a behaviour of another type throws and fails the test instead
    // of giving a null pointer.
    EXPECT_EQ(dynamic_cast<AniState&>(*behaviours[0]).owner.get(), role);  // found once, kept
}

// The same reporting, but with the role and animator built from a template. No defaultState is
// given, so the first state listed is entered.
TEST_F(AssetRecordsTest, ACharacterTemplateWithAnAnimatorReportsItsStates) {
    folder_.Write("units/guard.asset.json", R"({"type": "AnimatorController", "fields": {"states": [
        {"name": "stand", "behaviours": ["AniState"], "transitions": [{"to": "walk", "exitTime": 0.15}]},
        {"name": "walk", "behaviours": ["AniState"]}]}})");
    folder_.Write("units/guard.template.json", R"({"name": "Guard", "components": [
        {"type": "Role"}, {"type": "Animator", "fields": {"controller": "units/guard"}}]})");
    SceneObject* guard = engine::Package::Load<engine::Template>("units/guard")->Instantiate();
    auto* role = guard->GetComponent<Role>();
    EXPECT_EQ(role->EnterAniHash, engine::AnimatorController::NameHash("stand"));  // entered when enabled
    // Two frames make 0.2 s, past the exit time of 0.15 that one frame of 0.1 s would not reach.
    // Walk has no transitions, so the role stays there.
    engine_->RunFrames(2);
    EXPECT_EQ(role->EnterAniHash, engine::AnimatorController::NameHash("walk"));
    EXPECT_EQ(role->ExitAniHash, engine::AnimatorController::NameHash("stand"));
}

// An object may use AniState without having a Role: the behaviour's owner stays null and the
// animator still enters its state.
TEST_F(AssetRecordsTest, AniStateWithoutARoleChangesNothing) {
    folder_.Write(
        "units/prop.asset.json",
        R"({"type": "AnimatorController", "fields": {"states": [{"name": "spin", "behaviours": ["AniState"]}]}})");
    SceneObject* prop = SceneObject::Create("Prop");
    auto* animator = prop->AddComponent<engine::Animator>();
    animator->setController(engine::Package::Load<engine::AnimatorController>("units/prop"));
    engine_->RunFrames(2);
    EXPECT_EQ(animator->currentState().shortNameHash, engine::AnimatorController::NameHash("spin"));
    EXPECT_FALSE(dynamic_cast<AniState&>(*animator->BehavioursOf("spin")[0]).owner);
}

TEST_F(AssetRecordsTest, ExportedComponentsReadFromATemplate) {
    // "Shadow" names a child of the template by path, while motionState is the stored number 2,
    // which must come out as idle. The children's order matters, because the check below takes the
    // shadow as child 0.
    folder_.Write("builds/tower.template.json", R"({"name": "Tower",
        "components": [{"type": "Build", "fields": {"IsStrip": false, "Shadow": "Shadow",
            "Roles": [{"RoleAssetPath": "units/guard", "motionState": 2, "BindBone": "Top", "Scale": [2, 2, 2]}],
            "RenderConfigs": [{"MatPath": "mats/stone", "Mat": {"Shader": "Orvane/Lit", "RenderQueue": 2000}}]}},
          {"type": "AssetScene", "fields": {"Gloss": 4, "SpecColor": [10, 20, 30]}}],
        "children": [{"name": "Shadow"}, {"name": "Top"}]})");
    auto tower = engine::Package::Load<engine::Template>("builds/tower");
    SceneObject* object = tower->Instantiate();
    auto* build = object->GetComponent<Build>();
    ASSERT_NE(build, nullptr);
    EXPECT_FALSE(build->IsStrip);
    EXPECT_EQ(build->Shadow.get(), &object->transform().GetChild(0).sceneObject());  // the copy's own child
    ASSERT_EQ(build->Roles.size(), 1u);
    EXPECT_EQ(build->Roles[0].motionState, MotionState::idle);
    EXPECT_EQ(build->Roles[0].Scale, Vector3(2, 2, 2));
    ASSERT_EQ(build->RenderConfigs.size(), 1u);
    EXPECT_EQ(build->RenderConfigs[0].Mat->RenderQueue, 2000);
    // The component's own default would give 10.3. Reading 4 with no frame run shows that the
    // template's fields are filled in before the component pushes its globals.
    EXPECT_FLOAT_EQ(Global("_GlobalGloss").x, 4.0f);
}

TEST_F(AssetRecordsTest, CopiesOfACharacterKeepTheirOwnRecordsAndBindTheirOwnParts) {
    // Three kinds of reference are written as paths from the root: a bone's transform, an effect's
    // BindBone, and a Skin, which resolves to the renderer on the named child, not to its
    // transform.
    folder_.Write("units/knight.template.json", R"({"name": "Knight",
        "components": [{"type": "Role", "fields": {
            "ClipConfig": {"Folder": "anims/knight", "Clips": ["idle", "run"]},
            "Bones": [{"name": "hand", "transform": "Body/Hand"}],
            "Effects": [{"EffectAssetPath": "fx/glow", "BindBone": "Body/Hand"}],
            "RenderConfigs": [{"Skin": "Body", "MatPath": "mats/knight",
                               "Mat": {"Shader": "Orvane/Lit", "Configs": [{"Texture": "tex/knight", "PropertyName": "_MainTex"}]}}]}}],
        "children": [{"name": "Body", "components": [{"type": "MeshRenderer"}], "children": [{"name": "Hand"}]}]})");
    auto knight = engine::Package::Load<engine::Template>("units/knight");
    // Both copies exist before either is destroyed, so any record they shared would be missing
    // from the second once the first is gone.
    SceneObject* first = knight->Instantiate();
    SceneObject* second = knight->Instantiate();
    auto* role = second->GetComponent<Role>();
    ASSERT_NE(role, nullptr);
    engine::Transform& body = second->transform().GetChild(0);
    EXPECT_EQ(role->Bones[0].transform.get(), &body.GetChild(0));  // the copy's own hand
    EXPECT_EQ(role->Effects[0].BindBone.get(), &body.GetChild(0));
    EXPECT_EQ(role->RenderConfigs[0].Skin.get(), body.sceneObject().GetComponent<engine::Renderer>());

    engine::Object::DestroyNow(first);  // releases the first copy's records only
    // Destroying a Role releases its ClipConfig and materials. If the copies pointed at the same
    // ones, this role would now have null or emptied records.
    ASSERT_TRUE(role->ClipConfig);
    EXPECT_EQ(role->ClipConfig->Clips, (std::vector<std::string>{"idle", "run"}));
    ASSERT_TRUE(role->RenderConfigs[0].Mat);
    EXPECT_EQ(role->RenderConfigs[0].Mat->Configs.size(), 1u);
    auto* third = knight->Instantiate()->GetComponent<Role>();  // and the template keeps everything
    EXPECT_EQ(third->ClipConfig->Clips.size(), 2u);
    // Compares the pointers, not the contents: equal clip lists are expected, one shared object is
    // not.
    EXPECT_NE(third->ClipConfig, role->ClipConfig);
}

}  // namespace
}  // namespace Orvane::Tools::Model
