#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object_remap.h"
#include "engine/core/scene_object.h"
#include "engine/math/vector2.h"
#include "engine/math/vector2_int.h"
#include "engine/math/vector3.h"

namespace Orvane::Tools::Model {

// A hidden building of a zone and the cells it covers.
struct HideenBuildInfo {
    engine::Handle<engine::SceneObject> gameObject;
    std::vector<engine::Vector2Int> gridList;
};

// A copy of a zone (a clone, an instance of a template) lists its own buildings, not the original's.
void CopyField(const std::vector<HideenBuildInfo>& source, std::vector<HideenBuildInfo>& target,
               const engine::ObjectRemap& remap);

// One square zone of the big world. Its object carries a BoxCollider that marks its extent; the zone
// divides that into size × size cells of 2 × 2 world units, hands out free cells at random as prop
// positions, and keeps its props under "NormalProp" and its hidden buildings under "HiddenProp".
//
// Cells are numbered row by row: cell id is row × size + column, rows run along x and columns along z,
// from the collider's minimum corner.
class BigWorldZoneInfo : public engine::Component {
  public:
    // The height every prop position has, whatever the collider's.
    static constexpr float kPropHeight = 3.45f;

    std::int32_t size = 0;    // cells per side
    bool isCreated = false;   // for the tools and the game code
    engine::Vector2 zonePos;  // the zone's authored grid position
    engine::Handle<engine::SceneObject> normalProp;
    engine::Handle<engine::SceneObject> hiddenProp;
    std::vector<engine::Handle<engine::SceneObject>> currentProp;
    std::vector<engine::Handle<engine::SceneObject>> effectList;
    std::vector<HideenBuildInfo> hideenBuildInfos;

    // Makes every cell free again, in ascending order, and reads the zone's corner from its BoxCollider.
    // InvalidOperationError, changing nothing, when the object has no BoxCollider;
    // ArgumentOutOfRangeError for a size below 0 or one whose cells do not fit a 32-bit count.
    void Init();
    // Takes one free cell at random (from the engine's shared generator) and returns its centre. With no
    // free cell left it logs the zone's name and raises ArgumentOutOfRangeError: call Init first and stop
    // after size × size draws.
    engine::Vector3 RandomPos();
    // The centre of cell `id`, at the prop height. InvalidOperationError when size is not positive.
    engine::Vector3 GetPos(std::int32_t id) const;

    // Rebuilds currentProp from the children of normalProp, in child order.
    void RefreshPorpList();
    void CheckChildNode() { RefreshPorpList(); }
    // Drops hidden-building entries whose object is missing or destroyed.
    void RefreshHiddenList();
    // Destroys every prop of currentProp at once, then empties the list.
    void Clear();
    // Destroys every hidden building at once, then empties the list.
    void ClearHiddenProp();

    // The cells still free, in the order they are drawn from.
    const std::vector<std::int32_t>& freeCells() const { return gridIndexList_; }
    // The collider's minimum corner as Init read it.
    engine::Vector3 startPos() const { return startPos_; }

  protected:
    // Finds or makes both containers.
    void OnCreate() override;

  private:
    engine::SceneObject& FindOrMakeContainer(const char* name);

    std::vector<std::int32_t> gridIndexList_;
    engine::Vector3 startPos_;
};

}  // namespace Orvane::Tools::Model
