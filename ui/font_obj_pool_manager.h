#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/math/vector3.h"
#include "ui/internal/object_queue.h"

namespace orvane {

// The scene's pools of art-font glyph objects, one per glyph name, filled from a template container whose
// children are the glyph templates (each named after its glyph). Labels take glyphs from it and give them
// back; glyphs are made at set-up and reused, and a pool grows when it runs dry. A parked glyph is
// inactive, so it is never drawn while it waits.
class CFontObjPoolManager : public engine::Component {
  public:
    static constexpr int FOONTPOOLSIZE = 50;
    static constexpr int HPBARPOOLSIZE = 10;

    // The pool the scene made last, or null when there is none (or it was destroyed).
    static CFontObjPoolManager* Instance() { return instance_.get(); }

    // Sets the template container and pre-fills a pool for every child name: 10 glyphs for the bar and
    // element icons, 50 for the others. A null container leaves every pool empty.
    void Init(engine::SceneObject* pre);
    // A glyph object for `name`, new when its pool is empty; null for an empty name or one without a pool.
    engine::SceneObject* GetFontObj(std::string_view name);
    // Parks `obj` under the pool and queues it for reuse when its name has a pool.
    void Recycle(engine::SceneObject& obj);
    // A new copy of the template named `name`, at the world origin, named `name`; null without one.
    engine::SceneObject* CreateFontObj(std::string_view name);

    // Glyph names by digit for the five colour families: green, purple, yellow, red and white.
    const std::string& GlyphName(char family, char digit) const;
    // Glyphs waiting in the pool of `name` (0 without one).
    std::size_t PooledCount(std::string_view name) const;
    // Glyphs made because a pool was empty, and glyphs handed out from a pool, since set-up.
    std::size_t grownCount() const { return grown_; }
    std::size_t reusedCount() const { return reused_; }

  protected:
    void OnCreate() override;
    void OnDestroyed() override;

  private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    using Pool = internal::ObjectQueue<engine::Handle<engine::SceneObject>>;

    void InitFontNameDic();
    Pool* FindPool(std::string_view name);

    static inline engine::Handle<CFontObjPoolManager> instance_;

    engine::Handle<engine::SceneObject> _pre;
    engine::Vector3 _recyclePos = engine::Vector3::zero();
    std::unordered_map<std::string, Pool, NameHash, std::equal_to<>> _cache;
    std::map<char, std::string> gNameDic, pNameDic, yNameDic, rNameDic, wNameDic;
    std::size_t grown_ = 0;
    std::size_t reused_ = 0;
};

}  // namespace orvane
