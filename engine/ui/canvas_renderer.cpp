/*
 * Draws UI canvases by gathering each one's graphics into a cached list, merging them into batches
 * on the CPU and handing those to the render device. Components announce themselves through Track,
 * so the tree walk finds them with one lookup per object. The first draw request of a frame runs
 * Update, which collects, rebatches what changed and sorts the lists; later requests in that frame
 * reuse the result. Draw then uploads a list's geometry when its version moved on and issues one
 * call per batch. Prepare must run before the device resources are used, as both render entry
 * points ensure.
 */
#include "engine/ui/canvas_renderer.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/core/engine.h"
#include "engine/core/frame_timings.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/device.h"
#include "engine/render/material.h"
#include "engine/render/material_property_block.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/shader.h"
#include "engine/render/shader_property.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/internal/ui_shader.h"
#include "engine/ui/mask.h"
#include "engine/ui/ui_rect.h"

namespace engine {

namespace {

// The vertex as it lies in the device buffer. Positions are in canvas space, so moving the canvas
// itself leaves these bytes valid.
struct PackedVertex {
    float x, y, z;
    uint8_t r, g, b, a;
    float u, v;
    float u1, v1;
};
// 12 bytes of position, 4 of colour and twice 8 of texture coordinates make 32 with no padding.
// The vertices are uploaded as raw memory and the attribute offsets in Prepare (0, 12, 16, 24)
// count on this layout, so change both together.
static_assert(sizeof(PackedVertex) == 32);

// Mixes every attribute, so that a cut edge keeps the colour and texture position it had at that
// point. The bytes are promoted to int before subtracting, so a falling channel works: 200 to 100
// at t = 0.25 gives 175.
PackedVertex Lerp(const PackedVertex& a, const PackedVertex& b, float t) {
    const auto mix = [t](float x, float y) { return x + (y - x) * t; };
    const auto mixByte = [t](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(std::clamp(std::lround(x + (y - x) * t), 0L, 255L));
    };
    return {mix(a.x, b.x),     mix(a.y, b.y),     mix(a.z, b.z),     mixByte(a.r, b.r),
            mixByte(a.g, b.g), mixByte(a.b, b.b), mixByte(a.a, b.a), mix(a.u, b.u),
            mix(a.v, b.v),     mix(a.u1, b.u1),   mix(a.v1, b.v1)};
}

// The part of a triangle inside an axis-aligned rectangle, as a convex polygon of at most 7 corners.
int ClipTriangle(const PackedVertex (&triangle)[3], const Rect& clip, std::array<PackedVertex, 9>& out) {
    // Corners are read from `out` while the next polygon is written here; writing in place would
    // overwrite corners still to be read.
    std::array<PackedVertex, 9> buffer;
    int count = 3;
    std::copy(std::begin(triangle), std::end(triangle), out.begin());
    // Each edge of the rectangle: which coordinate, the limit, and which side is inside.
    const struct {
        bool x;
        float limit;
        bool keepAbove;
    } edges[] = {{true, clip.xMin(), true},
                 {true, clip.xMax(), false},
                 {false, clip.yMin(), true},
                 {false, clip.yMax(), false}};
    // Cuts by one edge at a time, each pass taking the polygon the last one left. A straight cut
    // adds at most one corner to a convex polygon, so 3 corners and 4 edges give at most 7, within
    // the 9 slots.
    for (const auto& edge : edges) {
        int kept = 0;
        for (int i = 0; i < count; ++i) {
            const PackedVertex& a = out[static_cast<std::size_t>(i)];
            const PackedVertex& b = out[static_cast<std::size_t>((i + 1) % count)];
            const float da = (edge.x ? a.x : a.y) - edge.limit, db = (edge.x ? b.x : b.y) - edge.limit;
            // The limit itself counts as inside, so a triangle that just touches the edge is not
            // cut there.
            const bool aIn = edge.keepAbove ? da >= 0 : da <= 0, bIn = edge.keepAbove ? db >= 0 : db <= 0;
            if (aIn) buffer[static_cast<std::size_t>(kept++)] = a;
            // The signs differ here, so da - db cannot be zero. For a limit of 0 and corners at x
            // = -2 and 6, t is -2 / -8 = 0.25, which lands on x = 0. A corner exactly on the limit
            // with its neighbour outside gives t = 0 and so appears twice, which only adds an
            // empty triangle to the fan.
            if (aIn != bIn) buffer[static_cast<std::size_t>(kept++)] = Lerp(a, b, da / (da - db));
        }
        count = kept;
        std::copy(buffer.begin(), buffer.begin() + count, out.begin());
        // Nothing is left inside this edge, so the others cannot bring anything back.
        if (count == 0) break;
    }
    return count;
}

// The stencil test and change of one draw of a canvas: see DrawList::Entry.
template <class Role>
StencilState StencilOf(Role role, int depth) {
    StencilState stencil;
    // A draw under no mask keeps the default state, so unmasked UI needs no stencil.
    if (role == Role::kDraw && depth == 0) return stencil;
    stencil.enabled = true;
    stencil.compare = CompareFunction::Equal;
    // The pop must match the value its own push left. A mask at depth 0 tests for 0 and raises to
    // 1, its children test for 1, and the pop tests for 1 and lowers to 0. A nested mask at depth
    // 1 tests for 1 and raises to 2, so it can only cover where its parent mask does.
    stencil.reference = role == Role::kPop ? depth + 1 : depth;
    stencil.pass = role == Role::kPush  ? StencilOp::IncrementSaturate
                   : role == Role::kPop ? StencilOp::DecrementSaturate
                                        : StencilOp::Keep;
    return stencil;
}

// Rounds and then clamps, so a factor above 1 saturates instead of wrapping: 200 times 2 gives
// 255, not 144.
uint8_t Scale(uint8_t channel, float factor) {
    return static_cast<uint8_t>(std::clamp(std::lround(static_cast<float>(channel) * factor), 0L, 255L));
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that do not meet give one of zero size rather than a negative one: x ranges 0 to
    // 10 and 20 to 30 become 20 to 20.
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

}  // namespace

// Everything kept for one canvas that draws on its own: what the walk found this time and last
// time, the meshes by graphic, and the merged geometry. Its address identifies its device buffers,
// so a list must stay where it is for as long as it lives.
struct CanvasRenderer::DrawList {
    enum class StencilRole : uint8_t { kDraw, kPush, kPop };
    struct Entry {
        Handle<Graphic> graphic;
        int id = 0;
        // Relative to the canvas that owns the list, not to the world.
        Matrix4x4 toCanvas;
        Rect clip;
        // While this is false, `clip` has no meaning and the triangles go through uncut.
        bool clipped = false;
        float alpha = 1.0f;
        unsigned changeCount = 0;
        // Masks nest in the stencil buffer: a mask's graphic raises the stencil by one where it covers
        // (kPush, drawn in colour only when the mask shows it), its children draw where the stencil
        // equals their depth, and the same graphic lowers it again after them (kPop, no colour).
        StencilRole role = StencilRole::kDraw;
        int stencilDepth = 0;  // the masks above this draw
        bool colorWrite = true;

        // Decides whether last frame's batches can be used again. Any new field of Entry that
        // affects the batched geometry or state must be compared here, or changes to it will not
        // show.
        bool SameAs(const Entry& o) const {
            return id == o.id && changeCount == o.changeCount && toCanvas.m == o.toCanvas.m &&
                   clipped == o.clipped && clip == o.clip && alpha == o.alpha && role == o.role &&
                   stencilDepth == o.stencilDepth && colorWrite == o.colorWrite;
        }
    };
    // A graphic's own geometry before placement, tint and clipping. It outlives the frame, so a
    // graphic that only moves or fades is batched again without rebuilding its mesh. `rect` is the
    // rectangle it was built for.
    struct Mesh {
        VertexStream stream;
        Rect rect;
        bool filled = false;
    };
    // A run of indices drawn with one state. Only neighbours in drawing order are merged, because
    // joining graphics across others would change what covers what.
    struct Batch {
        int firstIndex = 0;
        int indexCount = 0;
        const Texture* texture = nullptr;
        const GlyphAtlas* atlas = nullptr;
        const Material* material = nullptr;
        StencilRole role = StencilRole::kDraw;
        int stencilDepth = 0;
        bool colorWrite = true;

        bool SameStateAs(const Entry& entry, const Texture* t, const GlyphAtlas* a, const Material* m) const {
            return texture == t && atlas == a && material == m && role == entry.role &&
                   stencilDepth == entry.stencilDepth && colorWrite == entry.colorWrite;
        }
    };

    Handle<Canvas> canvas;
    std::vector<Entry> entries;
    std::vector<Entry> previous;
    std::unordered_map<int, Mesh> meshes;
    std::vector<PackedVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Batch> batches;
    bool masked = false;  // some batch reads or writes the stencil
    // False until the first Batch, which makes Collect build the batches even when the canvas has
    // no entries to compare.
    bool batched = false;
    unsigned batchVersion = 0;  // bumped when the batches change, so the device copy follows
};

// What drawing needs on the device: the program, a white texture, the glyph atlases' textures and each
// list's buffers. An engine extension of its own, made only once a device exists, so that it goes before
// the device does.
struct CanvasRenderer::DeviceResources {
    // The byte sizes are the capacity allocated, not the amount in use; `version` is the
    // batchVersion last uploaded.
    struct Buffers {
        BufferHandle vertices, indices;
        std::size_t vertexBytes = 0, indexBytes = 0;
        unsigned version = 0;
    };
    struct AtlasTexture {
        TextureHandle texture;
        int size = 0;
        unsigned version = 0;
    };

    explicit DeviceResources(Engine&) {}
    ~DeviceResources() {
        // Without a device Prepare never ran, so there is nothing to release.
        if (!device) return;
        for (auto& [list, buffers] : buffers) {
            device->DestroyBuffer(buffers.vertices);
            device->DestroyBuffer(buffers.indices);
        }
        for (auto& [atlas, texture] : atlases)
            device->DestroyTexture(texture.texture);
        if (white) device->DestroyTexture(white);
        if (program) device->DestroyProgram(program);
    }

    void Prepare(RenderDevice& d) {
        // The first call does the work and the later ones return at once, so callers can simply
        // call this before every draw.
        if (device) return;
        device = &d;
        program =
            d.CreateProgram({"Orvane/UI", ui_internal::kUIVertexShader, ui_internal::kUIFragmentShader});
        // The locations start at -1 and are looked up by name, so a uniform the program does not
        // report keeps -1.
        for (const ProgramUniform& uniform : d.programUniforms(program)) {
            if (uniform.name == "u_MVP") mvp = uniform.location;
            if (uniform.name == "u_MainTex") mainTex = uniform.location;
            if (uniform.name == "u_Coverage") coverage = uniform.location;
            if (uniform.name == "u_AlphaClip") alphaClip = uniform.location;
        }
        const uint8_t pixel[4] = {255, 255, 255, 255};
        TextureDesc desc;
        desc.width = desc.height = 1;
        white = d.CreateTexture(desc, pixel);
        layout.elements = {{VertexAttribute::Position, 3, VertexComponentType::Float, 0},
                           {VertexAttribute::Color, 4, VertexComponentType::UnsignedByteNormalized, 12},
                           {VertexAttribute::TexCoord0, 2, VertexComponentType::Float, 16},
                           {VertexAttribute::TexCoord1, 2, VertexComponentType::Float, 24}};
        layout.stride = sizeof(PackedVertex);
    }

    // Brings the device copy up to date with the atlas at draw time, so new glyph pixels arrive
    // even when the batches themselves have not changed. Requires Prepare to have run.
    TextureHandle AtlasTextureOf(const GlyphAtlas& atlas) {
        AtlasTexture& entry = atlases[&atlas];
        // A texture cannot change size in place, so an atlas that grew gets a new one. The width
        // stands for both sides, as the atlas is treated as square.
        if (entry.texture && entry.size != atlas.width()) {
            device->DestroyTexture(entry.texture);
            entry.texture = {};
        }
        if (!entry.texture) {
            TextureDesc desc;
            desc.width = desc.height = atlas.width();
            desc.format = TextureFormat::R8;
            desc.wrap = TextureWrapMode::Clamp;
            entry.texture = device->CreateTexture(desc, atlas.pixels().data());
            entry.size = atlas.width();
            entry.version = atlas.version();
        } else if (entry.version != atlas.version()) {
            // Same size, new pixels: the whole atlas is sent again, not just the new glyphs.
            device->UpdateTexture(entry.texture, atlas.pixels().data());
            entry.version = atlas.version();
        }
        return entry.texture;
    }

    void Upload(const DrawList& list) {
        Buffers& b = buffers[&list];
        // A list drawn by several cameras in one frame is uploaded for the first of them only.
        if (b.vertices && b.version == list.batchVersion) return;
        const std::size_t vertexBytes = list.vertices.size() * sizeof(PackedVertex);
        const std::size_t indexBytes = list.indices.size() * sizeof(uint32_t);
        // Grown by half again, so a list that grows a little at a time does not reallocate each time.
        if (vertexBytes > b.vertexBytes) {
            if (b.vertices) device->DestroyBuffer(b.vertices);
            // For example, 100 vertices need 3200 bytes and get 4800, so the list can reach 150
            // vertices before the next allocation. The buffer never shrinks while the list lives.
            b.vertexBytes = vertexBytes + vertexBytes / 2;
            b.vertices = device->CreateBuffer(BufferKind::Vertex, BufferUsage::Dynamic, b.vertexBytes);
        }
        if (indexBytes > b.indexBytes) {
            if (b.indices) device->DestroyBuffer(b.indices);
            b.indexBytes = indexBytes + indexBytes / 2;
            b.indices = device->CreateBuffer(BufferKind::Index, BufferUsage::Dynamic, b.indexBytes);
        }
        if (vertexBytes) device->UpdateBuffer(b.vertices, 0, list.vertices.data(), vertexBytes);
        if (indexBytes) device->UpdateBuffer(b.indices, 0, list.indices.data(), indexBytes);
        b.version = list.batchVersion;
    }

    // Must run before the list is freed. The buffers are found by the list's address, so a new
    // list placed at the same address would otherwise take over the old buffers, perhaps with a
    // matching version that skips its upload.
    void Forget(const DrawList& list) {
        auto found = buffers.find(&list);
        if (found == buffers.end()) return;
        device->DestroyBuffer(found->second.vertices);
        device->DestroyBuffer(found->second.indices);
        buffers.erase(found);
    }

    RenderDevice* device = nullptr;
    ProgramHandle program;
    int mvp = -1, mainTex = -1, coverage = -1, alphaClip = -1;
    TextureHandle white;
    VertexLayout layout;
    std::unordered_map<const DrawList*, Buffers> buffers;
    std::unordered_map<const GlyphAtlas*, AtlasTexture> atlases;
};

CanvasRenderer::CanvasRenderer(Engine& engine) : engine_(engine) {}
CanvasRenderer& CanvasRenderer::Of(Engine& engine) {
    return engine.Extension<CanvasRenderer>();
}

// Safe to repeat for the same canvas: it is added once, and the pipeline is only told when its
// overlay is not already this renderer. Registration order matters, since it settles ties in
// sorting order.
void CanvasRenderer::Register(Canvas& canvas) {
    if (std::none_of(canvases_.begin(), canvases_.end(), [&](const auto& c) { return c.get() == &canvas; }))
        canvases_.emplace_back(&canvas);
    RenderPipeline& pipeline = RenderPipeline::Current();
    if (pipeline.screenOverlay() != this) pipeline.SetScreenOverlay(this);
}

// Defined here because destroying the lists needs the full DrawList type, which only this source
// file has.
CanvasRenderer::~CanvasRenderer() = default;

void CanvasRenderer::RenderOverlay(RenderDevice& device, RenderTargetHandle screen, bool camerasDrew) {
    // With no camera to clear the screen, old contents would show through around the UI.
    if (!camerasDrew) {
        device.SetRenderTarget(screen);
        device.Clear(ClearFlags::ColorAndDepth, Color::black());
    }
    // Runs before the timer below starts, so the time spent updating is not counted as drawing.
    UpdateOncePerFrame();
    const StageTimer timer(FrameTimings::Of(engine_), "ui draw");
    // Kept by the engine and made after the device, so that it is released before the device goes.
    resources_ = &engine_.Extension<DeviceResources>();
    resources_->Prepare(device);
    device.SetRenderTarget(screen);
    const RenderTextureDesc& desc = device.renderTargetDesc(screen);
    for (DrawList* list : order_) {
        // No camera means the canvas goes straight onto the screen in pixels; the others were left
        // to RenderInCamera.
        if (!CameraOf(*list->canvas)) Draw(device, *list, desc.width, desc.height, nullptr);
    }
}

void CanvasRenderer::RenderInCamera(RenderDevice& device, Camera& camera, RenderTargetHandle target) {
    if (order_.empty() && canvases_.empty()) return;
    UpdateOncePerFrame();
    const StageTimer timer(FrameTimings::Of(engine_), "ui draw");
    resources_ = &engine_.Extension<DeviceResources>();
    resources_->Prepare(device);
    device.SetRenderTarget(target);
    const RenderTextureDesc& desc = device.renderTargetDesc(target);
    for (DrawList* list : order_) {
        Canvas& canvas = *list->canvas;
        // A canvas tied to another camera is still drawn if it stands in the world and its layer
        // is in this camera's culling mask. The render mode comes from the root canvas, the layer
        // from the canvas that owns the list.
        if (CameraOf(canvas) != &camera) {
            const bool seenWorld = canvas.rootCanvas().renderMode() == Canvas::RenderMode::WorldSpace &&
                                   camera.cullingMask().Contains(canvas.sceneObject().layer());
            if (!seenWorld) continue;
        }
        Draw(device, *list, desc.width, desc.height, &camera);
    }
}

void CanvasRenderer::UpdateOncePerFrame() {
    const int frame = engine_.clock().frameCount();
    if (updatedFrame_ == frame) return;
    const StageTimer timer(FrameTimings::Of(engine_), "ui update");
    Update();
    // Recorded after Update, so an update that throws is not taken for done and the next request
    // tries again.
    updatedFrame_ = frame;
}

const Camera* CanvasRenderer::CameraOf(Canvas& canvas) {
    // A world canvas draws in every camera that sees it: the one that events use stands for them here.
    Canvas& root = canvas.rootCanvas();
    return root.renderMode() == Canvas::RenderMode::ScreenSpaceOverlay ? nullptr : root.eventCamera();
}

// Keeps one node per object that has at least one enabled UI component. It must hear of every
// enable and disable, because the walk trusts the node's raw pointers without checking them.
void CanvasRenderer::Track(Component& component, bool enabled) {
    const SceneObject* object = &component.sceneObject();
    auto found = nodes_.find(object);
    if (found == nodes_.end()) {
        // Disabling a component on an object without a node has nothing to undo.
        if (!enabled) return;
        if (spareNodes_.empty()) {
            found = nodes_.emplace(object, UINode{}).first;
        } else {
            // Reuses the map node of an object that left, changing its key, so that cells switched
            // on and off do not allocate each time.
            auto spare = std::move(spareNodes_.back());
            spareNodes_.pop_back();
            spare.key() = object;
            spare.mapped() = UINode{};
            found = nodes_.insert(std::move(spare)).position;
        }
    }
    UINode& node = found->second;
    // A component fills each slot whose type it has. Disabling clears the slot only if it still
    // holds that very component, so when two of a kind sit on one object, turning off the earlier
    // one leaves the later one in place.
    const auto set = [&](auto*& slot, auto* typed) {
        if (!typed) return;
        if (enabled)
            slot = typed;
        else if (slot == typed)
            slot = nullptr;
    };
    set(node.graphic, dynamic_cast<Graphic*>(&component));
    set(node.canvas, dynamic_cast<Canvas*>(&component));
    set(node.group, dynamic_cast<CanvasGroup*>(&component));
    set(node.mask, dynamic_cast<Mask*>(&component));
    set(node.rectMask, dynamic_cast<RectMask2D*>(&component));
    // A node without components is dropped, so a null result from NodeOf tells the walk to pass
    // straight on to the children.
    if (node.graphic || node.canvas || node.group || node.mask || node.rectMask) return;
    constexpr std::size_t kMostSpares = 256;  // enough for a screenful of cells, without hoarding memory
    if (spareNodes_.size() < kMostSpares)
        spareNodes_.push_back(nodes_.extract(found));
    else
        nodes_.erase(found);
}

const CanvasRenderer::UINode* CanvasRenderer::NodeOf(const SceneObject& object) const {
    const auto found = nodes_.find(&object);
    return found == nodes_.end() ? nullptr : &found->second;
}

void CanvasRenderer::Unregister(Canvas& canvas) {
    // Sweeps out dead handles on the way. The canvas's draw list stays until Update finds its
    // handle empty, so a canvas that comes back finds its meshes again.
    std::erase_if(canvases_, [&](const auto& c) { return !c || c.get() == &canvas; });
}

void CanvasRenderer::FitScreens(int width, int height) {
    for (const Handle<Canvas>& canvas : canvases_) {
        if (Canvas* c = canvas.get()) c->FitScreen(width, height);
    }
}

CanvasRenderer::DrawList& CanvasRenderer::ListFor(Canvas& canvas) {
    for (auto& list : lists_) {
        if (list->canvas.get() == &canvas) return *list;
    }
    // Allocated one by one so that a list keeps its address when `lists_` grows: `order_` and the
    // device buffers both refer to lists by pointer.
    lists_.push_back(std::make_unique<DrawList>());
    lists_.back()->canvas = &canvas;
    return *lists_.back();
}

namespace {

// Walks one canvas's tree in drawing order, listing its graphics with their placement in canvas space.
template <class Entry, class Nodes>
void Walk(const Nodes& nodes, SceneObject& object, const Matrix4x4& parentToCanvas, bool root, Rect clip,
          bool clipped, float alpha, int stencilDepth, std::vector<Entry>& entries) {
    using Role = decltype(Entry::role);
    // An inactive object hides its whole branch, so the children are not visited either.
    if (!object.activeSelf()) return;
    const Transform& t = object.transform();
    // The root starts from identity, and its own transform is applied in Draw. A canvas that moves
    // as a whole therefore needs no new batches.
    const Matrix4x4 toCanvas =
        root ? Matrix4x4::identity()
             : parentToCanvas * Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    const auto* node = nodes.NodeOf(object);
    bool pushed = false;
    std::size_t pushIndex = 0;
    if (node) {
        // A nested canvas that sorts itself draws in a list of its own.
        if (!root && node->canvas && node->canvas->overrideSorting()) return;
        // The group is applied before the graphic is listed, so it also affects a graphic on its
        // own object. Groups of 0.5 and then 0.4 give 0.2, or 0.4 if the inner one ignores its
        // parents.
        if (const CanvasGroup* group = node->group)
            alpha = group->ignoreParentGroups() ? group->alpha() : alpha * group->alpha();
        // Listed before its children, so a parent is drawn beneath them, and before this object's
        // own mask narrows the clip, so a mask does not cut its own graphic.
        if (Graphic* graphic = node->graphic) {
            Entry entry;
            entry.graphic = graphic;
            entry.id = graphic->instanceId();
            entry.toCanvas = toCanvas;
            entry.clip = clip;
            entry.clipped = clipped;
            entry.alpha = alpha;
            entry.changeCount = graphic->changeCount();
            entry.stencilDepth = stencilDepth;
            if (node->mask) {
                entry.role = Role::kPush;
                entry.colorWrite = node->mask->showMaskGraphic();
                pushed = true;
                // An index and not a reference, since listing the children may move the vector's
                // storage.
                pushIndex = entries.size();
            }
            entries.push_back(entry);
        }
        // Both kinds of mask clip to their rectangle. A Mask without a graphic has nothing to
        // raise the stencil with, so this clip is all it does.
        const auto* rect = (node->mask || node->rectMask) ? dynamic_cast<const UIRect*>(&t) : nullptr;
        if (rect) {
            // The clip is the upright box around the corners in canvas space. A 100 by 100
            // rectangle turned by 45 degrees clips to a box about 141 wide; for a Mask with a
            // graphic, the stencil then gives the exact shape.
            Vector2 low(INFINITY, INFINITY), high(-INFINITY, -INFINITY);
            for (const Vector3& corner : rect->GetLocalCorners()) {
                const Vector3 p = toCanvas.MultiplyPoint3x4(corner);
                low = Vector2::Min(low, {p.x, p.y});
                high = Vector2::Max(high, {p.x, p.y});
            }
            const Rect own = Rect::MinMaxRect(low.x, low.y, high.x, high.y);
            clip = clipped ? Intersect(clip, own) : own;
            clipped = true;
        }
    }
    for (int i = 0; i < t.childCount(); ++i)
        Walk(nodes, t.GetChild(i).sceneObject(), toCanvas, false, clip, clipped, alpha,
             stencilDepth + (pushed ? 1 : 0), entries);
    if (pushed) {
        // A copy of the push with the same id, so it draws the same mesh under the same clip and
        // lowers exactly the pixels that were raised. It has to follow all the children, which
        // test for the raised value.
        Entry pop = entries[pushIndex];
        pop.role = Role::kPop;
        pop.colorWrite = false;
        entries.push_back(pop);
    }
}

}  // namespace

void CanvasRenderer::Collect(DrawList& list) {
    // Swapping keeps the storage of both vectors, so a steady canvas does not allocate each frame.
    std::swap(list.entries, list.previous);
    list.entries.clear();
    Canvas& canvas = *list.canvas;
    // Each list starts unclipped, fully opaque and at stencil depth 0, so what lies above a canvas
    // that sorts itself does not carry over into its list.
    Walk(*this, canvas.sceneObject(), Matrix4x4::identity(), true, Rect(), false, 1.0f, 0, list.entries);

    // Fill the meshes that changed. A text whose glyphs grew its font's atlas moves the glyphs of the texts
    // before it: go round again for those.
    bool changed = list.entries.size() != list.previous.size() || !list.batched;
    // Stops at the first pass that fills nothing, so a canvas at rest costs one round of checks.
    // The limit of 3 keeps texts that go on disturbing each other from looping forever.
    for (int pass = 0; pass < 3; ++pass) {
        bool filledAny = false;
        for (auto& entry : list.entries) {
            Graphic& graphic = *entry.graphic;
            DrawList::Mesh& mesh = list.meshes[entry.id];
            const Rect rect = graphic.rectTransform().rect();
            // The size is checked as well as the dirty flag, because the mesh is built to fit the
            // rectangle. A mask's pop entry shares the push's mesh through the id.
            if (mesh.filled && !graphic.verticesDirty() && rect == mesh.rect) continue;
            try {
                graphic.Rebuild(mesh.stream);
            } catch (...) {
                // One graphic that cannot build its mesh draws nothing; the rest of its canvas still draws.
                engine_.ReportFailure(std::current_exception(), &graphic);
            }
            mesh.rect = rect;
            mesh.filled = true;
            filledAny = true;
            ++statistics_.meshesFilled;
        }
        changed = changed || filledAny;
        if (!filledAny) break;
    }
    // Only reached with equal counts, since a differing size already set `changed`; that makes
    // indexing `previous` by the same i valid.
    for (std::size_t i = 0; !changed && i < list.entries.size(); ++i)
        changed = !list.entries[i].SameAs(list.previous[i]);
    for (auto& entry : list.entries) {
        // The walk read the count before the rebuild. Keeping that older value would make the next
        // frame see a difference and batch the canvas again for nothing.
        entry.changeCount = entry.graphic->changeCount();  // after its own rebuild
        if (entry.graphic->materialDirty()) entry.graphic->MaterialRebuilt();
    }
    if (list.entries.size() != list.previous.size()) {
        // Something came or went: drop the meshes of graphics no longer drawn.
        std::erase_if(list.meshes, [&](const auto& item) {
            return std::none_of(list.entries.begin(), list.entries.end(),
                                [&](const auto& e) { return e.id == item.first; });
        });
    }
    if (changed) Batch(list);
}

// Rebuilds the whole list's geometry from the cached meshes: places each vertex in canvas space,
// tints it, clips it and appends it to a batch. Collect must have filled the meshes first.
void CanvasRenderer::Batch(DrawList& list) {
    list.vertices.clear();
    list.indices.clear();
    list.batches.clear();
    for (const auto& entry : list.entries) {
        Graphic& graphic = *entry.graphic;
        const VertexStream& stream = list.meshes[entry.id].stream;
        const Color tint = graphic.tint();
        // Group alpha is baked into the vertex colours, so graphics with different fades can still
        // share a batch.
        const float alpha = tint.a * entry.alpha;
        const Texture* texture = graphic.mainTexture();
        const GlyphAtlas* atlas = graphic.coverageAtlas();
        const Material* material = graphic.material().get();
        if (list.batches.empty() || !list.batches.back().SameStateAs(entry, texture, atlas, material)) {
            list.batches.push_back({static_cast<int>(list.indices.size()), 0, texture, atlas, material,
                                    entry.role, entry.stencilDepth, entry.colorWrite});
        }
        // Taken before this graphic's vertices are added: with 100 already in the list, its index
        // 2 becomes 102.
        const auto base = static_cast<uint32_t>(list.vertices.size());
        for (const UIVertex& v : stream.vertices()) {
            const Vector3 p = entry.toCanvas.MultiplyPoint3x4(v.position);
            list.vertices.push_back({p.x, p.y, p.z, Scale(v.color.r, tint.r), Scale(v.color.g, tint.g),
                                     Scale(v.color.b, tint.b), Scale(v.color.a, alpha), v.uv0.x, v.uv0.y,
                                     v.uv1.x, v.uv1.y});
        }
        const auto indices = stream.indices();
        const std::size_t before = list.indices.size();
        if (!entry.clipped) {
            for (uint32_t index : indices)
                list.indices.push_back(base + index);
        } else {
            // Clipped on the CPU: triangles inside stay, those outside go, those across are cut.
            const Rect& clip = entry.clip;
            std::array<PackedVertex, 9> polygon;
            // Indices left over after the last full triple are ignored.
            for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
                // Copies, not references: the cut corners are appended to the same vector, which
                // may move its storage.
                const PackedVertex triangle[3] = {list.vertices[base + indices[i]],
                                                  list.vertices[base + indices[i + 1]],
                                                  list.vertices[base + indices[i + 2]]};
                const auto inside = [&](const PackedVertex& p) {
                    return p.x >= clip.xMin() && p.x <= clip.xMax() && p.y >= clip.yMin() &&
                           p.y <= clip.yMax();
                };
                if (inside(triangle[0]) && inside(triangle[1]) && inside(triangle[2])) {
                    for (int k = 0; k < 3; ++k)
                        list.indices.push_back(base + indices[i + static_cast<std::size_t>(k)]);
                    continue;
                }
                const int corners = ClipTriangle(triangle, clip, polygon);
                // Fewer than 3 corners enclose no area. The original vertices stay in the list,
                // but no index points to them.
                if (corners < 3) continue;
                const auto first = static_cast<uint32_t>(list.vertices.size());
                for (int k = 0; k < corners; ++k)
                    list.vertices.push_back(polygon[static_cast<std::size_t>(k)]);
                // Splits the convex polygon into a fan around its first corner: 5 corners give the
                // triangles 0-1-2, 0-2-3 and 0-3-4.
                for (int k = 1; k + 1 < corners; ++k) {
                    list.indices.push_back(first);
                    list.indices.push_back(first + static_cast<uint32_t>(k));
                    list.indices.push_back(first + static_cast<uint32_t>(k + 1));
                }
            }
        }
        list.batches.back().indexCount += static_cast<int>(list.indices.size() - before);
    }
    // Graphics that are empty or clipped away would cost a draw call for nothing. They are removed
    // after merging, so two like batches that had such a graphic between them stay separate.
    std::erase_if(list.batches, [](const DrawList::Batch& b) { return b.indexCount == 0; });
    list.masked = std::any_of(list.batches.begin(), list.batches.end(), [](const DrawList::Batch& b) {
        return b.role != DrawList::StencilRole::kDraw || b.stencilDepth > 0;
    });
    list.batched = true;
    // Tells Upload that the device copy is out of date. Any other change to the vertices or
    // indices would need the same bump.
    ++list.batchVersion;
    ++statistics_.canvasesBatched;
}

void CanvasRenderer::Update() {
    // Reset once per update, so the counts add up over all the draws that follow until the next
    // one.
    statistics_ = {};
    // Comes before collecting, so that the walk sees the canvases already fitted to the current
    // screen size.
    FitScreens(engine_.screenWidth(), engine_.screenHeight());
    order_.clear();
    for (const Handle<Canvas>& handle : canvases_) {
        Canvas* canvas = handle.get();
        if (!canvas || !canvas->isActiveAndEnabled()) continue;
        const Canvas* parent = canvas->parentCanvas();
        if (parent && !canvas->overrideSorting()) continue;  // drawn inside its parent's list
        DrawList& list = ListFor(*canvas);
        Collect(list);
        order_.push_back(&list);
    }
    // Lower sorting orders first; among equals, the order the canvases came in. An insertion sort: few
    // canvases, and no buffer to allocate each frame.
    for (std::size_t i = 1; i < order_.size(); ++i) {
        for (std::size_t j = i; j > 0 && order_[j]->canvas->effectiveSortingOrder() <
                                             order_[j - 1]->canvas->effectiveSortingOrder();
             --j)
            std::swap(order_[j], order_[j - 1]);
    }
    // Lists of canvases that are gone.
    for (auto it = lists_.begin(); it != lists_.end();) {
        if ((*it)->canvas) {
            ++it;
            continue;
        }
        // There are no device resources before the first draw, and then no buffers to give back
        // either.
        if (resources_) resources_->Forget(**it);
        it = lists_.erase(it);
    }
}

void CanvasRenderer::Render(RenderDevice& device, RenderTargetHandle target) {
    // Forgets the last update so that the canvases are collected afresh even if this frame already
    // did so. Passing true below leaves the target's contents uncleared.
    updatedFrame_ = -1;
    RenderOverlay(device, target, true);
}

void CanvasRenderer::Draw(RenderDevice& device, DrawList& list, int width, int height, const Camera* camera) {
    if (list.batches.empty()) return;
    DeviceResources& resources = *resources_;
    // Has to come before the buffers are looked up, since it may create or replace them.
    resources.Upload(list);
    const DeviceResources::Buffers& buffers = resources.buffers[&list];

    Canvas& canvas = *list.canvas;
    const Matrix4x4 toWorld = canvas.transform().localToWorldMatrix();
    // Without a camera one canvas unit is one pixel, with the origin in a corner of the target and
    // depths from -10000 to 10000 kept.
    const Matrix4x4 view = camera ? camera->worldToClipMatrix()
                                  : Matrix4x4::Ortho(0.0f, static_cast<float>(width), 0.0f,
                                                     static_cast<float>(height), -10000.0f, 10000.0f);
    const Matrix4x4 mvp = view * toWorld;

    const bool stencil = device.renderTargetDesc(device.renderTarget()).hasStencil();
    if (list.masked && !stencil && !warnedNoStencil_) {
        Log::Warning("A mask draws into a target without a stencil buffer: it clips to its rectangle only.");
        warnedNoStencil_ = true;
    }
    // Masks count up from 0, so each masked list starts from a clean stencil and cannot be
    // affected by values left by whatever drew before it.
    if (list.masked && stencil) device.Clear(ClearFlags::Stencil, Color());

    PipelineState state;
    state.blend = true;
    state.srcColor = BlendFactor::SrcAlpha;
    state.dstColor = BlendFactor::OneMinusSrcAlpha;
    // Alpha blends differently from colour so that coverage builds up in the target: 0.5 over 0.5
    // gives 0.75, where weighting by source alpha would give only 0.5.
    state.srcAlpha = BlendFactor::One;
    state.dstAlpha = BlendFactor::OneMinusSrcAlpha;
    // Before a camera the UI hides behind what is nearer; over the screen it covers everything.
    state.depthTest = camera ? CompareFunction::LessEqual : CompareFunction::Always;
    // UI is sorted by drawing order, and writing depth would let one graphic hide a later one.
    state.depthWrite = false;
    state.cull = CullMode::Off;
    DrawCall draw;
    draw.vertexBuffer = buffers.vertices;
    draw.layout = &resources.layout;
    draw.indexBuffer = buffers.indices;
    draw.indexType = IndexType::UInt32;
    // Starts false because another program may be bound from earlier drawing.
    bool uiProgramInUse = false;
    for (const DrawList::Batch& batch : list.batches) {
        draw.first = batch.firstIndex;
        draw.count = batch.indexCount;
        // Without a stencil these batches have no purpose, and drawing them would paint the mask's
        // graphic a second time or show one that is meant to be hidden.
        if (!stencil && (batch.role == DrawList::StencilRole::kPop || !batch.colorWrite)) continue;
        state.stencil = stencil ? StencilOf(batch.role, batch.stencilDepth) : StencilState();
        state.colorWrite = batch.colorWrite;
        if (batch.material) {
            // A graphic's own material draws with its own pass, state and values; it reads the canvas's
            // placement and view from the usual global matrices and its texture as "_MainTex".
            Shader::SetGlobalMatrix(PropertyId("_WorldToClip"), view);
            Shader::SetGlobalMatrix(PropertyId("_ObjectToWorld"), toWorld);
            // The texture is passed in a shared pointer with no owner, so it is not deleted along
            // with the block. It only has to live through this draw.
            MaterialPropertyBlock block;
            if (batch.texture)
                block.SetTexture("_MainTex", std::shared_ptr<Texture>(std::shared_ptr<void>(),
                                                                      const_cast<Texture*>(batch.texture)));
            if (!const_cast<Material*>(batch.material)->SetPass(0, &block, &state.stencil)) continue;
            device.Draw(draw);
            ++statistics_.drawCalls;
            // The material's pass has bound a program of its own, so the next plain batch must
            // bind the UI program and its uniforms again.
            uiProgramInUse = false;
            continue;
        }
        device.SetPipelineState(state);
        if (!uiProgramInUse) {
            device.UseProgram(resources.program);
            device.SetUniform(resources.mvp, UniformType::Mat4, mvp.m.data());
            const int unit = 0;
            device.SetUniform(resources.mainTex, UniformType::Sampler2D, &unit);
            uiProgramInUse = true;
        }
        // Graphics without a texture sample the white pixel, so the same program serves them too.
        // An atlas takes precedence over a texture.
        TextureHandle texture = resources.white;
        if (batch.atlas)
            texture = resources.AtlasTextureOf(*batch.atlas);
        else if (batch.texture)
            texture = const_cast<Texture*>(batch.texture)->deviceTexture();
        // Tells the shader that the bound texture is a single-channel glyph atlas rather than a
        // colour image.
        const int coverage = batch.atlas ? 1 : 0;
        device.SetUniform(resources.coverage, UniformType::Int, &coverage);
        // A mask covers only where its graphic shows: its clear texels leave the stencil alone.
        const int alphaClip = batch.role != DrawList::StencilRole::kDraw ? 1 : 0;
        device.SetUniform(resources.alphaClip, UniformType::Int, &alphaClip);
        device.BindTexture(0, texture);
        device.Draw(draw);
        ++statistics_.drawCalls;
    }
    // Counted for every draw of the list, so a world canvas seen by two cameras adds its vertices
    // twice. Vertices left unused by clipping are included.
    statistics_.vertices += static_cast<int>(list.vertices.size());
}

}  // namespace engine
