#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Orvane::Tools {

// Scene-object helpers for game code: activation, hierarchy walks, saving and restoring one transform,
// destroying safely, releasing cached memory, and a URL check. All static, main thread only.
class CoreUtility {
  public:
    CoreUtility() = delete;

    // Called by Quit instead of quitting, when set.
    static std::function<void()> quitImpl;
    static void Quit();

    // Changes the object's own active flag only when it differs; null targets are ignored.
    static void SetActive(engine::SceneObject* target, bool active);
    static void SetActive(engine::Transform* target, bool active);
    static void SetActive(engine::Component* target, bool active);

    // Whether the whole string is an http, https or ftp URL (lower-case scheme). Linear in the input's
    // length: no input can make it hang.
    static bool CheckIsUrl(std::string_view url);
    // Whether all of `input` matches `pattern` (case-sensitive); false for input that is empty or only
    // white space. A pattern that does not compile is an ArgumentError naming it.
    static bool RegexMatch(std::string_view input, std::string_view pattern);

    // Whether the object would stay inactive in its hierarchy even with its own flag on (a parent is off).
    static bool IsAsset(engine::SceneObject* target);
    static bool IsAsset(engine::Transform* target);

    // Depth-first, parent before children, in child order; stops and returns true as soon as `f` does.
    // False for a null transform.
    static bool ForEach(engine::Transform* transform, const std::function<bool(engine::Transform&)>& f);
    // The same with the walk's root passed along.
    static bool ForEach(engine::Transform* transform,
                        const std::function<bool(engine::Transform& root, engine::Transform& node)>& f);

    // Parents `child` under `parent` (keeping its world placement); with `inheritLayer`, a parent whose
    // layer differs from the child's gives its layer to everything under it.
    static void AttachChild(engine::Transform* parent, engine::Transform* child, bool inheritLayer = false);
    // One step of that walk: `node` takes `root`'s layer. Never stops the walk.
    static bool HanleModifyLayer(engine::Transform& root, engine::Transform& node);

    // One saved world placement and one saved local placement; a second save overwrites the first.
    // Reverting without a save logs a warning and applies the defaults (origin, identity, scale one).
    static void SaveTransform(const engine::Transform& t);
    static void RevertTransform(engine::Transform& t);
    static void SaveLocalTransform(const engine::Transform& t);
    static void RevertLocalTransform(engine::Transform& t);
    static void NormalizeTransform(engine::Transform& t);

    // Destroys at the end of the frame, after taking a scene object (or a transform's object) out of its
    // parent so that nothing finds it meanwhile; outside play, at once. Null is ignored.
    static void Destroy(engine::Object* object);
    // At once in the authoring environment, otherwise as Destroy.
    static void DestroyImmediate(engine::Object* object, bool allowAssets = false);

    // Releases what the engine caches: the free temporary render textures; `deepMode` also carries out
    // the destroys waiting for the end of the frame.
    static void GCCollect(bool deepMode);

    // Both null: equal; one null or different lengths: not; otherwise the same objects in the same order.
    static bool Equals(const std::vector<engine::Object*>* a, const std::vector<engine::Object*>* b);

  private:
    static bool Walk(engine::Transform& root, engine::Transform& node,
                     const std::function<bool(engine::Transform&, engine::Transform&)>& f);
};

}  // namespace Orvane::Tools
