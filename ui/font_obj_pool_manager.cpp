/*
 * Lends out glyph objects by name and takes them back, so that labels seldom need a fresh copy.
 * Init walks the template container, opens a queue for each distinct child name and fills it by
 * cloning the template and recycling the clone at once. GetFontObj then draws from the queue and
 * clones again when it is empty, while Recycle returns an object to the queue that matches its
 * name. Init must run before glyphs are requested, because a name without a queue yields null.
 */
#include "ui/font_obj_pool_manager.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/render/mesh_renderer.h"

namespace orvane {

namespace {

// Bar and element icons are few on screen at once, so their pools start small.
constexpr std::array<std::string_view, 12> kSmallPools = {
    "blood_blink", "blood_floor", "blood_green", "blood_red", "camp_dark", "camp_fire",
    "camp_light",  "camp_soil",   "camp_water",  "camp_wind", "shield",    "blood_camp_bottom"};

// GlyphName returns a reference, so its answer for an unknown family or digit has to be an object
// that outlives the call.
const std::string kNoGlyph;

}  // namespace

void CFontObjPoolManager::OnCreate() {
    instance_ = this;
    InitFontNameDic();
}

// A newer pool may already have taken over instance_, and destroying the older one must not clear
// it.
void CFontObjPoolManager::OnDestroyed() {
    if (instance_.get() == this) instance_.reset();
}

// The names are built once, so GlyphName can hand out references without making strings; digit 7
// of family g becomes "g_7".
void CFontObjPoolManager::InitFontNameDic() {
    for (char d = '0'; d <= '9'; ++d) {
        gNameDic[d] = std::string("g_") + d;
        pNameDic[d] = std::string("p_") + d;
        yNameDic[d] = std::string("y_") + d;
        rNameDic[d] = std::string("r_") + d;
        wNameDic[d] = std::string("w_") + d;
    }
}

const std::string& CFontObjPoolManager::GlyphName(char family, char digit) const {
    const std::map<char, std::string>* names = nullptr;
    switch (family) {
        case 'g':
            names = &gNameDic;
            break;
        case 'p':
            names = &pNameDic;
            break;
        case 'y':
            names = &yNameDic;
            break;
        case 'r':
            names = &rNameDic;
            break;
        case 'w':
            names = &wNameDic;
            break;
        default:
            return kNoGlyph;
    }
    const auto found = names->find(digit);
    return found != names->end() ? found->second : kNoGlyph;
}

void CFontObjPoolManager::Init(engine::SceneObject* pre) {
    _pre = pre;
    _recyclePos = engine::Vector3::zero();
    _cache.clear();
    grown_ = 0;
    reused_ = 0;
    if (!pre) return;
    const engine::Transform& container = pre->transform();
    for (int i = 0; i < container.childCount(); ++i) {
        const std::string& name = container.GetChild(i).sceneObject().name();
        // Templates that share a name get one pool, filled from the first of them, which is the
        // one CreateFontObj finds.
        if (_cache.contains(name)) continue;
        // The entry must exist before glyphs are made, because Recycle queues an object only when
        // its name has a pool.
        _cache.try_emplace(name);
        const bool small = std::find(kSmallPools.begin(), kSmallPools.end(), name) != kSmallPools.end();
        const int count = small ? HPBARPOOLSIZE : FOONTPOOLSIZE;
        for (int k = 0; k < count; ++k) {
            if (engine::SceneObject* glyph = CreateFontObj(name)) Recycle(*glyph);
        }
    }
}

CFontObjPoolManager::Pool* CFontObjPoolManager::FindPool(std::string_view name) {
    const auto found = _cache.find(name);
    return found != _cache.end() ? &found->second : nullptr;
}

std::size_t CFontObjPoolManager::PooledCount(std::string_view name) const {
    const auto found = _cache.find(name);
    return found != _cache.end() ? found->second.size() : 0;
}

engine::SceneObject* CFontObjPoolManager::CreateFontObj(std::string_view name) {
    if (!_pre) return nullptr;
    const engine::Transform& container = _pre->transform();
    for (int i = 0; i < container.childCount(); ++i) {
        const engine::SceneObject& original = container.GetChild(i).sceneObject();
        if (original.name() != name) continue;
        engine::SceneObject* copy = engine::SceneObject::Clone(original);
        // Recycle chooses the pool by object name, so the copy has to carry the template's name
        // exactly, and nobody may rename a glyph while it is on loan.
        copy->setName(std::string(name));
        copy->transform().setPosition(engine::Vector3::zero());
        copy->transform().setRotation(engine::Quaternion::identity());
        return copy;
    }
    return nullptr;
}

engine::SceneObject* CFontObjPoolManager::GetFontObj(std::string_view name) {
    if (name.empty()) return nullptr;
    Pool* pool = FindPool(name);
    if (!pool) return nullptr;
    while (!pool->empty()) {
        // A glyph destroyed while parked is skipped, never handed out.
        if (engine::SceneObject* glyph = pool->Pop().get()) {
            ++reused_;
            glyph->SetActive(true);
            return glyph;
        }
    }
    // The new glyph enters the queue only when it is recycled, which is how a pool grows to its
    // peak demand.
    ++grown_;
    engine::SceneObject* glyph = CreateFontObj(name);
    if (glyph) glyph->SetActive(true);
    return glyph;
}

void CFontObjPoolManager::Recycle(engine::SceneObject& obj) {
    // A glyph comes back as its template made it, so a label that hid its glyphs hides no later label's.
    if (auto* renderer = obj.GetComponent<engine::MeshRenderer>()) renderer->setEnabled(true);
    obj.SetActive(false);
    obj.transform().SetParent(&transform(), false);
    obj.transform().setPosition(_recyclePos);
    // An object whose name has no pool is still hidden and parked here, but is not queued for
    // reuse.
    if (Pool* pool = FindPool(obj.name())) pool->Push(&obj);
}

}  // namespace orvane
