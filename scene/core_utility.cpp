/*
 * Gathers helpers for quitting, activity flags, text matching, hierarchy walks, saved placements
 * and destruction. Both ForEach forms run on Walk, a depth-first traversal that ends once the
 * callback returns true, and AttachChild uses it to spread a layer. Each save and revert pair
 * communicates through one shared slot, world and local apart, so a second save overwrites the
 * first and pairs of the same kind cannot nest.
 */
#include "scene/core_utility.h"

#include <re2/re2.h>

#include <string>

#include "engine/base/errors.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/temporary_texture_pool.h"

namespace Orvane::Tools {

namespace {

// Scheme, optional user and password, host (dotted IPv4, localhost or a domain with a known or two-letter
// top-level name), optional ports, then optional path segments.
constexpr std::string_view kUrlPattern =
    "(http|https|ftp)://"
    "([a-zA-Z0-9.\\-]+(:[a-zA-Z0-9.&;%$\\-]+)?@)*"
    "("
    "(25[0-5]|2[0-4][0-9]|[01][0-9]{2}|[1-9][0-9]|[1-9])"
    "\\.(25[0-5]|2[0-4][0-9]|[01][0-9]{2}|[1-9][0-9]|[1-9]|0)"
    "\\.(25[0-5]|2[0-4][0-9]|[01][0-9]{2}|[1-9][0-9]|[1-9]|0)"
    "\\.(25[0-5]|2[0-4][0-9]|[01][0-9]{2}|[1-9][0-9]|[0-9])"
    "|localhost"
    "|([a-zA-Z0-9\\-]+\\.)+(com|edu|gov|int|mil|net|org|biz|arpa|info|name|pro|aero|coop|museum|[a-zA-Z]{2})"
    ")"
    "(:[0-9]+)*"
    "(/($|[a-zA-Z0-9.,?'\\\\+&;%$#=~_\\-]+))*";

// The defaults describe an identity placement, which is what a revert applies when nothing was
// saved.
struct SavedPlacement {
    engine::Vector3 position = engine::Vector3::zero();
    engine::Quaternion rotation = engine::Quaternion::identity();
    engine::Vector3 scale = engine::Vector3::one();
    bool saved = false;
};

// The function-local static is created on first use and returned by reference, so a save stays
// visible to later reverts.
SavedPlacement& WorldSlot() {
    static SavedPlacement slot;
    return slot;
}

SavedPlacement& LocalSlot() {
    static SavedPlacement slot;
    return slot;
}

bool IsBlank(std::string_view text) {
    // Empty text also yields npos and therefore counts as blank.
    return text.find_first_not_of(" \t\n\v\f\r") == std::string_view::npos;
}

bool Matches(std::string_view input, const RE2& pattern) {
    // The pattern must cover the whole input, so a match inside longer text is not enough.
    return RE2::FullMatch(re2::StringPiece(input.data(), input.size()), pattern);
}

}  // namespace

std::function<void()> CoreUtility::quitImpl;

void CoreUtility::Quit() {
    // An installed hook takes precedence over both other branches, including the editor warning.
    if (quitImpl) {
        quitImpl();
    } else if (engine::Application::isAuthoringEnvironment()) {
        engine::Log::Warning("Can not quit in the editor.");
    } else {
        engine::Application::Quit();
    }
}

void CoreUtility::SetActive(engine::SceneObject* target, bool active) {
    // Compares the object's own flag, not its state in the hierarchy, and skips the call when
    // nothing would change.
    if (target && target->activeSelf() != active) target->SetActive(active);
}

void CoreUtility::SetActive(engine::Transform* target, bool active) {
    if (target) SetActive(&target->sceneObject(), active);
}

void CoreUtility::SetActive(engine::Component* target, bool active) {
    if (target) SetActive(&target->sceneObject(), active);
}

bool CoreUtility::CheckIsUrl(std::string_view url) {
    // Compiled once, on the first call, and reused. The scheme is required, so a bare host name
    // fails.
    static const RE2 pattern(std::string{kUrlPattern});
    return !IsBlank(url) && Matches(url, pattern);
}

bool CoreUtility::RegexMatch(std::string_view input, std::string_view pattern) {
    // Blank input returns before the pattern is compiled, so a bad pattern raises an error only
    // for non-blank input.
    if (IsBlank(input)) return false;
    RE2::Options options;
    // A bad pattern is reported by the exception below instead of RE2's own log.
    options.set_log_errors(false);
    const RE2 compiled(re2::StringPiece(pattern.data(), pattern.size()), options);
    if (!compiled.ok()) throw engine::ArgumentError("Bad pattern: " + compiled.error(), "pattern");
    return Matches(input, compiled);
}

bool CoreUtility::IsAsset(engine::SceneObject* target) {
    if (!target) return false;
    // The result is true when the object stays inactive in the hierarchy although its own flag is
    // on.
    if (target->activeSelf()) return !target->activeInHierarchy();
    // An object that is switched off has to be switched on for the probe; the flag is put back
    // before returning.
    target->SetActive(true);
    const bool active = target->activeInHierarchy();
    target->SetActive(false);
    return !active;
}

bool CoreUtility::IsAsset(engine::Transform* target) {
    return target && IsAsset(&target->sceneObject());
}

bool CoreUtility::ForEach(engine::Transform* transform, const std::function<bool(engine::Transform&)>& f) {
    if (!transform) return false;
    // The adapter drops the root argument so that both callback forms share one traversal.
    return Walk(*transform, *transform,
                [&f](engine::Transform&, engine::Transform& node) { return f(node); });
}

bool CoreUtility::ForEach(engine::Transform* transform,
                          const std::function<bool(engine::Transform&, engine::Transform&)>& f) {
    return transform && Walk(*transform, *transform, f);
}

bool CoreUtility::Walk(engine::Transform& root, engine::Transform& node,
                       const std::function<bool(engine::Transform&, engine::Transform&)>& f) {
    // A node is visited before its children, and the starting node receives itself as both
    // arguments. True travels up through the recursion and ends the whole walk.
    if (f(root, node)) return true;
    // The count is read again each time round, so children added by `f` are walked too.
    for (int i = 0; i < node.childCount(); ++i) {
        if (Walk(root, node.GetChild(i), f)) return true;
    }
    return false;
}

void CoreUtility::AttachChild(engine::Transform* parent, engine::Transform* child, bool inheritLayer) {
    if (!child) return;
    child->SetParent(parent);
    // The layer is applied to the parent's entire subtree, not just the new child. When the
    // child's layer already matches, nothing is walked and deeper nodes keep their own layers.
    if (inheritLayer && parent && parent->sceneObject().layer() != child->sceneObject().layer())
        ForEach(parent, &CoreUtility::HanleModifyLayer);
}

bool CoreUtility::HanleModifyLayer(engine::Transform& root, engine::Transform& node) {
    node.sceneObject().setLayer(root.sceneObject().layer());
    // False keeps the walk going, so every node is reached.
    return false;
}

void CoreUtility::SaveTransform(const engine::Transform& t) {
    SavedPlacement& slot = WorldSlot();
    slot.position = t.position();
    slot.rotation = t.rotation();
    slot.saved = true;
}

void CoreUtility::RevertTransform(engine::Transform& t) {
    const SavedPlacement& slot = WorldSlot();
    // The warning does not stop the revert: with nothing saved, the transform moves to the origin
    // with no rotation. The slot is not cleared, so one save can serve several reverts.
    if (!slot.saved) engine::Log::Warning("You must call BeginTransform first.");
    t.setPosition(slot.position);
    t.setRotation(slot.rotation);
}

void CoreUtility::SaveLocalTransform(const engine::Transform& t) {
    SavedPlacement& slot = LocalSlot();
    slot.position = t.localPosition();
    slot.rotation = t.localRotation();
    // Scale is kept only in the local slot; the world pair leaves it alone.
    slot.scale = t.localScale();
    slot.saved = true;
}

void CoreUtility::RevertLocalTransform(engine::Transform& t) {
    const SavedPlacement& slot = LocalSlot();
    if (!slot.saved) engine::Log::Warning("You must call BeginLocalTransform first.");
    t.setLocalPosition(slot.position);
    t.setLocalRotation(slot.rotation);
    t.setLocalScale(slot.scale);
}

void CoreUtility::NormalizeTransform(engine::Transform& t) {
    t.setLocalPosition(engine::Vector3::zero());
    t.setLocalRotation(engine::Quaternion::identity());
    t.setLocalScale(engine::Vector3::one());
}

void CoreUtility::Destroy(engine::Object* object) {
    if (!object) return;
    // Outside play mode the object passed in is destroyed at once, without detaching it first.
    if (!engine::Application::isPlaying()) {
        engine::Object::DestroyNow(object);
        return;
    }
    if (auto* transform = dynamic_cast<engine::Transform*>(object)) {
        // Detaching first takes the object out of its parent's children without waiting for
        // Destroy. A transform is then swapped for its scene object, so the whole object goes.
        transform->SetParent(nullptr);
        object = &transform->sceneObject();
    } else if (auto* sceneObject = dynamic_cast<engine::SceneObject*>(object)) {
        sceneObject->transform().SetParent(nullptr);
    }
    engine::Object::Destroy(object);
}

void CoreUtility::DestroyImmediate(engine::Object* object, bool allowAssets) {
    (void)allowAssets;  // every object of this engine may be destroyed at once
    if (!object) return;
    // Outside the authoring environment this falls back to Destroy, which still acts at once when
    // not playing.
    if (engine::Application::isAuthoringEnvironment()) {
        engine::Object::DestroyNow(object);
    } else {
        Destroy(object);
    }
}

void CoreUtility::GCCollect(bool deepMode) {
    engine::TemporaryTexturePool::Current().ReleaseFree();
    // Deep mode also carries out destructions that are still pending.
    if (deepMode) engine::Engine::current().DestroyPending();
}

bool CoreUtility::Equals(const std::vector<engine::Object*>* a, const std::vector<engine::Object*>* b) {
    // Two null lists are equal, but a null list differs from an empty one.
    if (!a || !b) return a == b;
    if (a->size() != b->size()) return false;
    // Compares pointers position by position, so the same objects in another order are unequal.
    return *a == *b;
}

}  // namespace Orvane::Tools
