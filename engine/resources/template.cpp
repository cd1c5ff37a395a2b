/*
 * Turns template JSON into a detached hierarchy of scene objects and clones that hierarchy on
 * request. TemplateReader works in two passes over one parsed document: ReadObject recursively
 * creates objects and components and queues each component's fields, then Read fills the queued
 * fields once the whole tree stands. The reader is itself the ResourceContext of both passes, so
 * references inside fields resolve against the tree it has just built. Errors carry a dotted
 * location that grows with the recursion.
 */
#include "engine/resources/template.h"

#include "engine/base/depth_guard.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/resources/internal/field_reader.h"
#include "engine/resources/internal/resource_json.h"
#include "engine/resources/resource_error.h"

namespace engine {

namespace {

// Deeper hierarchies are refused: they are not authored by hand, and copying one recurses once per level.
constexpr int kMaximumDepth = 64;

using Json = nlohmann::json;

// The root has an empty location, so its keys stand alone: "layer" at the root, but
// "children[0].layer" in its first child.
std::string Join(const std::string& location, const std::string& key) {
    return location.empty() ? key : location + "." + key;
}

// Builds a template's detached hierarchy from its JSON. Objects and components come first, fields after,
// so that a field may refer to any object of the template.
class TemplateReader final : public ResourceContext {
  public:
    TemplateReader(const ResourceBytes& resource, const ResourceResolver& resolver)
        : resource_(resource), resolver_(resolver) {}

    std::unique_ptr<SceneObject> Read() {
        // The queued fields point into this document, so it has to stay alive until the loop below
        // is done.
        const Json document = ParseResourceJson(resource_);
        // FindObject searches from root_, so the tree must be stored here before any component
        // fields are read.
        root_ = ReadObject(document, "");
        for (const PendingFields& pending : pending_) {
            try {
                ReadFields(*pending.type, pending.type->selfOfObject(pending.component.get()),
                           *pending.fields, *this);
            } catch (const FieldValueError& e) {
                // The codec knows the path only from the fields object inwards; the stored
                // location, such as "children[1].components[0].fields", supplies the rest.
                const FieldValueError located = e.Within(pending.location);
                Fail(located.path(), located.reason() + " (component '" + pending.type->name + "')");
            }
        }
        // Ownership leaves with the result, after which FindObject has no tree to search. A reader
        // therefore serves one Read.
        return std::move(root_);
    }

    // An empty path means the root itself; other paths are looked up below it, and null tells the
    // caller that nothing is there.
    SceneObject* FindObject(std::string_view path) const override {
        if (path.empty()) return root_.get();
        Transform* found = root_->transform().Find(path);
        return found ? &found->sceneObject() : nullptr;
    }

    std::shared_ptr<Object> LoadResource(std::string_view path, std::type_index type) const override {
        return resolver_ ? resolver_(path, type) : nullptr;
    }

  private:
    // One component's fields waiting for the second pass. The JSON pointer is borrowed from the
    // document in Read, and the location is kept because the recursion that knew it has ended by
    // then.
    struct PendingFields {
        Handle<Component> component;
        const TypeInfo* type;
        const Json* fields;
        std::string location;
    };

    [[noreturn]] void Fail(const std::string& location, const std::string& reason) const {
        throw ResourceError(resource_.fileName, location, reason);
    }

    std::unique_ptr<SceneObject> ReadObject(const Json& node, const std::string& location) {
        // The guard comes before any look at the node, so an overly deep document is refused
        // before the recursion goes further.
        const DepthGuard level(depth_, kMaximumDepth, [&] {
            Fail(location, "the hierarchy is deeper than " + std::to_string(kMaximumDepth));
        });
        if (!node.is_object()) Fail(location, "expected an object");
        const auto name = node.find("name");
        if (name == node.end() || !name->is_string())
            Fail(Join(location, "name"), "expected the object's name");
        auto object = std::make_unique<SceneObject>(name->get<std::string>());

        // This loop applies the plain values and refuses unknown keys. The two arrays are only
        // checked for their shape here and are built below, so the order of keys in the file does
        // not matter.
        for (const auto& [key, value] : node.items()) {
            const std::string at = Join(location, key);
            if (key == "name") continue;
            if (key == "children" || key == "components") {
                if (!value.is_array()) Fail(at, "expected an array");
            } else if (key == "layer") {
                ReadValue(value, at, [&](int layer) {
                    // Thrown inside the callback so that ReadValue catches it and adds the
                    // location, just as for a value of the wrong type.
                    if (layer < 0 || layer >= SceneObject::kLayerCount)
                        throw FieldValueError("layer out of range 0..31");
                    object->setLayer(layer);
                });
            } else if (key == "active") {
                ReadValue(value, at, [&](bool active) { object->SetActive(active); });
            } else if (key == "position") {
                ReadValue(value, at,
                          [&](Vector3 position) { object->transform().setLocalPosition(position); });
            } else if (key == "rotation") {
                ReadValue(value, at,
                          [&](Quaternion rotation) { object->transform().setLocalRotation(rotation); });
            } else if (key == "scale") {
                ReadValue(value, at, [&](Vector3 scale) { object->transform().setLocalScale(scale); });
            } else {
                Fail(at, "unknown key");
            }
        }
        // An object's own components are queued before those of its children, so the second pass
        // fills fields from the parent down, in array order.
        if (const auto components = node.find("components"); components != node.end()) {
            for (std::size_t i = 0; i < components->size(); ++i) {
                ReadComponent((*components)[i], *object,
                              Join(location, "components[" + std::to_string(i) + "]"));
            }
        }
        if (const auto children = node.find("children"); children != node.end()) {
            for (std::size_t i = 0; i < children->size(); ++i) {
                // The child returns with its whole subtree built. Until AddChild takes it over,
                // the unique_ptr frees it if something throws.
                std::unique_ptr<SceneObject> child =
                    ReadObject((*children)[i], Join(location, "children[" + std::to_string(i) + "]"));
                object->transform().AddChild(std::move(child));
            }
        }
        return object;
    }

    void ReadComponent(const Json& node, SceneObject& object, const std::string& location) {
        if (!node.is_object()) Fail(location, "expected a component object");
        const auto type = node.find("type");
        if (type == node.end() || !type->is_string())
            Fail(Join(location, "type"), "expected the component's type name");
        const std::string typeName = type->get<std::string>();
        const TypeInfo* info = TypeRegistry::Instance().Find(typeName);
        if (!info) Fail(Join(location, "type"), "no type named '" + typeName + "' is registered");
        // An object already has its transform, which the position, rotation and scale keys set, so
        // a second one is not accepted as a component.
        if (info->type == typeid(Transform)) {
            Fail(Join(location, "type"),
                 "the transform is written as the object's position, rotation and scale");
        }
        if (!info->IsA(typeid(Component)) || !info->selfOfObject) {
            Fail(Join(location, "type"), "type '" + typeName + "' is not a component");
        }
        if (!info->construct) Fail(Join(location, "type"), "type '" + typeName + "' cannot be created");

        // Both settings are gathered first, so the component is created only after every key of
        // the node has passed. Without an "enabled" key it starts enabled.
        bool enabled = true;
        const Json* fields = nullptr;
        for (const auto& [key, value] : node.items()) {
            const std::string at = Join(location, key);
            if (key == "type") continue;
            if (key == "enabled") {
                ReadValue(value, at, [&](bool flag) { enabled = flag; });
            } else if (key == "fields") {
                if (!value.is_object()) Fail(at, "expected an object of fields");
                fields = &value;
            } else {
                Fail(at, "unknown key");
            }
        }
        // The object owns the component from here on; the raw pointer is used for the flag and the
        // handle below.
        Component* component = object.AddComponent(TypeRegistry::Instance().Create<Component>(*info));
        component->setEnabled(enabled);
        // A component without fields is not queued and keeps the values its class starts with.
        if (fields)
            pending_.push_back({Handle<Component>(component), info, fields, Join(location, "fields")});
    }

    // Reads one value with the field codec of its type and hands it to `apply`.
    template <class Apply>
    void ReadValue(const Json& value, const std::string& location, Apply apply) {
        using T = std::decay_t<typename FirstArgument<decltype(&Apply::operator())>::type>;
        T read{};
        try {
            FieldCodec<T>::Read(value, read, *this);
            // Called inside the try block, so a range error raised by the callback gets the same
            // location as a codec error.
            apply(read);
        } catch (const FieldValueError& e) {
            const FieldValueError located = e.Within(location);
            Fail(located.path(), located.reason());
        }
    }

    template <class F>
    struct FirstArgument;
    // Takes the value type from the callback's parameter: a lambda taking (int layer) selects
    // FieldCodec<int>. It matches a const call operator with one parameter, so a mutable or
    // generic lambda would not compile.
    template <class C, class R, class A>
    struct FirstArgument<R (C::*)(A) const> {
        using type = A;
    };

    const ResourceBytes& resource_;
    const ResourceResolver& resolver_;
    std::unique_ptr<SceneObject> root_;
    std::vector<PendingFields> pending_;
    int depth_ = 0;  // levels of the hierarchy being read
};

}  // namespace

// Refusing a null root here lets root() and Instantiate dereference it without a check.
Template::Template(std::unique_ptr<SceneObject> root) : root_(std::move(root)) {
    if (!root_) throw ArgumentNullError("root");
}

// Defined here because the header only forward-declares SceneObject, and unique_ptr needs the
// complete type to delete it.
Template::~Template() = default;

// The template's own tree is the source of the copy and stays in place, so one template can be
// instantiated repeatedly.
SceneObject* Template::Instantiate(Transform* parent) const {
    return SceneObject::Clone(*root_, parent);
}

std::shared_ptr<Template> Template::Read(const ResourceBytes& resource, const ResourceResolver& resolver) {
    auto read = std::make_shared<Template>(TemplateReader(resource, resolver).Read());
    read->setName(resource.name());
    return read;
}

}  // namespace engine
