/*
 * Deals out the cells of a square zone as prop positions and tracks the objects placed in it. Init
 * fills the free list and records the corner, RandomPos draws an id and removes it, and GetPos
 * turns an id into a world position. The free list belongs to the size Init saw, so a changed size
 * needs another Init before drawing. currentProp is a snapshot taken by RefreshPorpList, and Clear
 * destroys just what that snapshot lists.
 */
#include "scene/big_world_zone_info.h"

#include <vector>

#include "engine/base/errors.h"
#include "engine/core/box_collider.h"
#include "engine/core/field_codec.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"

namespace Orvane::Tools::Model {

namespace {
// The largest side whose cell count still fits a 32-bit signed count.
constexpr std::int32_t kMaxSize = 46340;
constexpr float kCellSize = 2.0f;
}  // namespace

void CopyField(const std::vector<HideenBuildInfo>& source, std::vector<HideenBuildInfo>& target,
               const engine::ObjectRemap& remap) {
    // The assignment sizes the target and copies the cell lists; the loop then redoes each object
    // handle through the remap.
    target = source;
    for (std::size_t i = 0; i < source.size(); ++i)
        engine::CopyField(source[i].gameObject, target[i].gameObject, remap);
}

void BigWorldZoneInfo::OnCreate() {
    normalProp = &FindOrMakeContainer("NormalProp");
    hiddenProp = &FindOrMakeContainer("HiddenProp");
}

engine::SceneObject& BigWorldZoneInfo::FindOrMakeContainer(const char* name) {
    // Searches direct children only and takes the first match, so a zone that already has its
    // containers reuses them.
    for (int i = 0; i < transform().childCount(); ++i) {
        engine::Transform& child = transform().GetChild(i);
        if (child.sceneObject().name() == name) return child.sceneObject();
    }
    engine::SceneObject* container = engine::SceneObject::Create(name);
    // The container sits exactly on the zone, so that props placed in world space land where they are put.
    container->transform().SetParent(&transform(), false);
    container->transform().setLocalPosition(engine::Vector3::zero());
    container->transform().setLocalScale(engine::Vector3::one());
    return *container;
}

void BigWorldZoneInfo::Init() {
    // Both checks run before any member changes, so a throw leaves the earlier free list and
    // corner intact.
    if (size < 0 || size > kMaxSize) throw engine::ArgumentOutOfRangeError("size");
    const auto* collider = sceneObject().GetComponent<engine::BoxCollider>();
    if (!collider)
        throw engine::InvalidOperationError("The zone '" + sceneObject().name() + "' has no BoxCollider.");
    // Cannot overflow after the check above: 46340 × 46340 is 2147395600, below the signed limit
    // of 2147483647.
    const std::int32_t cells = size * size;
    gridIndexList_.clear();
    gridIndexList_.reserve(static_cast<std::size_t>(cells));
    for (std::int32_t id = 0; id < cells; ++id)
        gridIndexList_.push_back(id);
    startPos_ = collider->bounds().min();
}

engine::Vector3 BigWorldZoneInfo::RandomPos() {
    const auto free = static_cast<std::int32_t>(gridIndexList_.size());
    const std::int32_t k = engine::Random::Shared().Range(0, free);
    // An empty list makes `free` 0, so a draw of 0 ends here before the list is indexed.
    if (k >= free) {
        engine::Log::Error(sceneObject().name(), &sceneObject());
        throw engine::ArgumentOutOfRangeError("index");
    }
    const std::int32_t id = gridIndexList_[static_cast<std::size_t>(k)];
    // Erasing shifts the later ids down, which keeps the free list ascending.
    gridIndexList_.erase(gridIndexList_.begin() + k);
    return GetPos(id);
}

engine::Vector3 BigWorldZoneInfo::GetPos(std::int32_t id) const {
    if (size <= 0) throw engine::InvalidOperationError("A zone needs at least one cell per side.");
    // With size 4, id 6 is row 1, column 2, so its centre lies 3 units along x and 5 along z from
    // the corner.
    const std::int32_t row = id / size;
    const std::int32_t col = id % size;
    return {(startPos_.x + 1.0f) + kCellSize * static_cast<float>(row), kPropHeight,
            (startPos_.z + 1.0f) + kCellSize * static_cast<float>(col)};
}

void BigWorldZoneInfo::RefreshPorpList() {
    currentProp.clear();
    engine::Transform& container = normalProp->transform();
    currentProp.reserve(static_cast<std::size_t>(container.childCount()));
    for (int i = 0; i < container.childCount(); ++i)
        currentProp.emplace_back(&container.GetChild(i).sceneObject());
    engine::Log::Info("refresh" + sceneObject().name(), &sceneObject());
}

void BigWorldZoneInfo::RefreshHiddenList() {
    std::erase_if(hideenBuildInfos, [](const HideenBuildInfo& info) { return !info.gameObject; });
}

void BigWorldZoneInfo::Clear() {
    for (const auto& prop : currentProp)
        engine::Object::DestroyNow(prop.get());
    currentProp.clear();
}

void BigWorldZoneInfo::ClearHiddenProp() {
    for (const auto& info : hideenBuildInfos)
        engine::Object::DestroyNow(info.gameObject.get());
    hideenBuildInfos.clear();
}

}  // namespace Orvane::Tools::Model
