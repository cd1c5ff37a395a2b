#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/errors.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/object_remap.h"
#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "engine/math/color32.h"
#include "engine/math/quaternion.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector2_int.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine {

class SceneObject;
class Transform;
class Component;

// A field value in a resource that does not fit the field: the reason, and the path of the field within the
// value being read ("limit", "stages[2].colour"), which grows as the error leaves nested values. The resource
// reader adds the file.
class FieldValueError : public Error {
  public:
    explicit FieldValueError(std::string reason) : FieldValueError({}, std::move(reason)) {}
    FieldValueError(std::string path, std::string reason)
        : Error(path.empty() ? reason : path + ": " + reason),
          path_(std::move(path)),
          reason_(std::move(reason)) {}

    const std::string& path() const { return path_; }
    const std::string& reason() const { return reason_; }

    // The same error seen from the value that holds this one: a field name, or an item as "[3]".
    FieldValueError Within(const std::string& outer) const {
        if (path_.empty()) return FieldValueError(outer, reason_);
        return FieldValueError(outer + (path_.front() == '[' ? "" : ".") + path_, reason_);
    }

  private:
    std::string path_;
    std::string reason_;
};

// What a field can refer to while a resource is read: objects of the same template, by path from its root
// ("" is the root, "Panel/Button" a descendant), and other resources, by resource path.
class ResourceContext {
  public:
    virtual ~ResourceContext() = default;
    virtual SceneObject* FindObject(std::string_view path) const = 0;
    virtual std::shared_ptr<Object> LoadResource(std::string_view path, std::type_index type) const = 0;
};

// Lookups the codecs need from types declared after this header.
SceneObject* AsSceneObject(Object* object);
Component* FindComponentOf(SceneObject& object, bool (*matches)(Component*));
Transform* TransformOf(SceneObject& object);
std::shared_ptr<void> ReadRecord(std::type_index type, const nlohmann::json& value,
                                 const ResourceContext& context);
void ReadRecordInto(std::type_index type, void* record, const nlohmann::json& value,
                    const ResourceContext& context);

// Reads one field type from resource JSON. Registered plain records (any class registered in the type
// registry with fields) are read by the primary template; other value types get a specialisation.
template <class M, class = void>
struct FieldCodec {
    static void Read(const nlohmann::json& value, M& out, const ResourceContext& context) {
        ReadRecordInto(typeid(M), &out, value, context);
    }
};

template <>
struct FieldCodec<bool> {
    static void Read(const nlohmann::json& value, bool& out, const ResourceContext&) {
        if (!value.is_boolean()) throw FieldValueError("expected true or false");
        out = value.get<bool>();
    }
};

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_integral_v<M> && !std::is_same_v<M, bool>>> {
    static void Read(const nlohmann::json& value, M& out, const ResourceContext&) {
        using Limits = std::numeric_limits<M>;
        if (value.is_number_unsigned()) {
            const auto v = value.get<std::uint64_t>();
            if (v <= static_cast<std::uint64_t>(Limits::max())) {
                out = static_cast<M>(v);
                return;
            }
        } else if (value.is_number_integer()) {
            const auto v = value.get<std::int64_t>();
            if (v >= static_cast<std::int64_t>(Limits::min()) &&
                (v < 0 || static_cast<std::uint64_t>(v) <= static_cast<std::uint64_t>(Limits::max()))) {
                out = static_cast<M>(v);
                return;
            }
        } else {
            throw FieldValueError("expected a whole number");
        }
        throw FieldValueError("number out of range");
    }
};

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_floating_point_v<M>>> {
    static void Read(const nlohmann::json& value, M& out, const ResourceContext&) {
        if (!value.is_number()) throw FieldValueError("expected a number");
        const double v = value.get<double>();
        if (v > static_cast<double>(std::numeric_limits<M>::max()) ||
            v < -static_cast<double>(std::numeric_limits<M>::max())) {
            throw FieldValueError("number out of range");
        }
        out = static_cast<M>(v);
    }
};

// Enumerations are written as their numeric value.
template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_enum_v<M>>> {
    static void Read(const nlohmann::json& value, M& out, const ResourceContext& context) {
        std::underlying_type_t<M> raw{};
        FieldCodec<std::underlying_type_t<M>>::Read(value, raw, context);
        out = static_cast<M>(raw);
    }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const nlohmann::json& value, std::string& out, const ResourceContext&) {
        if (!value.is_string()) throw FieldValueError("expected a string");
        out = value.get<std::string>();
    }
};

// A value that may be absent is null or the value itself.
template <class T>
struct FieldCodec<std::optional<T>> {
    static void Read(const nlohmann::json& value, std::optional<T>& out, const ResourceContext& context) {
        if (value.is_null()) {
            out.reset();
            return;
        }
        T read{};
        FieldCodec<T>::Read(value, read, context);
        out = std::move(read);
    }
};

template <class E>
struct FieldCodec<std::vector<E>> {
    static void Read(const nlohmann::json& value, std::vector<E>& out, const ResourceContext& context) {
        if (!value.is_array()) throw FieldValueError("expected an array");
        std::vector<E> items(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            try {
                FieldCodec<E>::Read(value[i], items[i], context);
            } catch (const FieldValueError& e) {
                throw e.Within("[" + std::to_string(i) + "]");
            }
        }
        out = std::move(items);
    }
};

// Reads exactly `count` numbers of a JSON array into `out`.
inline void ReadFloats(const nlohmann::json& value, float* out, std::size_t count,
                       const ResourceContext& context) {
    if (!value.is_array() || value.size() != count) {
        throw FieldValueError("expected an array of " + std::to_string(count) + " numbers");
    }
    for (std::size_t i = 0; i < count; ++i) {
        try {
            FieldCodec<float>::Read(value[i], out[i], context);
        } catch (const FieldValueError& e) {
            throw e.Within("[" + std::to_string(i) + "]");
        }
    }
}

// Vectors are arrays of their components: [x, y], [x, y, z], [x, y, z, w].
template <>
struct FieldCodec<Vector2> {
    static void Read(const nlohmann::json& value, Vector2& out, const ResourceContext& context) {
        float v[2];
        ReadFloats(value, v, 2, context);
        out = Vector2(v[0], v[1]);
    }
};

template <>
struct FieldCodec<Vector3> {
    static void Read(const nlohmann::json& value, Vector3& out, const ResourceContext& context) {
        float v[3];
        ReadFloats(value, v, 3, context);
        out = Vector3(v[0], v[1], v[2]);
    }
};

template <>
struct FieldCodec<Vector4> {
    static void Read(const nlohmann::json& value, Vector4& out, const ResourceContext& context) {
        float v[4];
        ReadFloats(value, v, 4, context);
        out = Vector4(v[0], v[1], v[2], v[3]);
    }
};

// A pair of whole numbers is [x, y].
template <>
struct FieldCodec<Vector2Int> {
    static void Read(const nlohmann::json& value, Vector2Int& out, const ResourceContext& context) {
        if (!value.is_array() || value.size() != 2)
            throw FieldValueError("expected an array of 2 whole numbers");
        std::int32_t v[2];
        for (std::size_t i = 0; i < 2; ++i) {
            try {
                FieldCodec<std::int32_t>::Read(value[i], v[i], context);
            } catch (const FieldValueError& e) {
                throw e.Within("[" + std::to_string(i) + "]");
            }
        }
        out = Vector2Int(v[0], v[1]);
    }
};

// Colours are [r, g, b] or [r, g, b, a]: floats for Color (alpha 1 when left out), 0..255 for Color32.
template <>
struct FieldCodec<Color> {
    static void Read(const nlohmann::json& value, Color& out, const ResourceContext& context) {
        float v[4] = {0, 0, 0, 1};
        ReadFloats(value, v, value.is_array() && value.size() == 3 ? 3 : 4, context);
        out = Color(v[0], v[1], v[2], v[3]);
    }
};

template <>
struct FieldCodec<Color32> {
    static void Read(const nlohmann::json& value, Color32& out, const ResourceContext& context) {
        if (!value.is_array() || (value.size() != 3 && value.size() != 4)) {
            throw FieldValueError("expected an array of 3 or 4 numbers 0..255");
        }
        std::uint8_t v[4] = {0, 0, 0, 255};
        for (std::size_t i = 0; i < value.size(); ++i) {
            try {
                FieldCodec<std::uint8_t>::Read(value[i], v[i], context);
            } catch (const FieldValueError& e) {
                throw e.Within("[" + std::to_string(i) + "]");
            }
        }
        out = Color32(v[0], v[1], v[2], v[3]);
    }
};

// A rectangle is [x, y, width, height].
template <>
struct FieldCodec<Rect> {
    static void Read(const nlohmann::json& value, Rect& out, const ResourceContext& context) {
        float v[4];
        ReadFloats(value, v, 4, context);
        out = Rect(v[0], v[1], v[2], v[3]);
    }
};

// A rotation is a quaternion [x, y, z, w] or Euler angles in degrees [x, y, z].
template <>
struct FieldCodec<Quaternion> {
    static void Read(const nlohmann::json& value, Quaternion& out, const ResourceContext& context) {
        float v[4];
        if (value.is_array() && value.size() == 3) {
            ReadFloats(value, v, 3, context);
            out = Quaternion::Euler(v[0], v[1], v[2]);
            return;
        }
        if (!value.is_array() || value.size() != 4) {
            throw FieldValueError("expected a quaternion [x, y, z, w] or Euler angles [x, y, z]");
        }
        ReadFloats(value, v, 4, context);
        const Quaternion q(v[0], v[1], v[2], v[3]);
        if (Quaternion::Dot(q, q) < 1e-12f) throw FieldValueError("a rotation cannot be zero");
        out = q.normalized();
    }
};

// A curve is its keys, or its keys with the wrap modes:
//   [[time, value], [time, value, inTangent, outTangent], ...]
//   {"keys": [...], "preWrapMode": "Clamp" | "Loop" | "PingPong", "postWrapMode": ...}
template <>
struct FieldCodec<AnimationCurve> {
    static void Read(const nlohmann::json& value, AnimationCurve& out, const ResourceContext& context) {
        if (value.is_array()) {
            out = AnimationCurve(ReadKeys(value, context));
            return;
        }
        if (!value.is_object()) throw FieldValueError("expected an array of keys or {\"keys\": [...]}");
        for (const auto& [name, member] : value.items()) {
            if (name != "keys" && name != "preWrapMode" && name != "postWrapMode")
                throw FieldValueError("unknown curve member '" + name + "'");
            (void)member;
        }
        const auto keys = value.find("keys");
        if (keys == value.end()) throw FieldValueError("a curve needs \"keys\"");
        AnimationCurve curve;
        try {
            curve = AnimationCurve(ReadKeys(*keys, context));
        } catch (const FieldValueError& e) {
            throw e.Within("keys");
        }
        curve.preWrapMode = ReadWrapMode(value, "preWrapMode");
        curve.postWrapMode = ReadWrapMode(value, "postWrapMode");
        out = std::move(curve);
    }

  private:
    static std::vector<Keyframe> ReadKeys(const nlohmann::json& value, const ResourceContext& context) {
        if (!value.is_array()) throw FieldValueError("expected an array of keys");
        std::vector<Keyframe> keys(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            float v[4] = {0, 0, 0, 0};
            try {
                ReadFloats(value[i], v, value[i].is_array() && value[i].size() == 2 ? 2 : 4, context);
            } catch (const FieldValueError& e) {
                throw e.Within("[" + std::to_string(i) + "]");
            }
            keys[i] = Keyframe(v[0], v[1], v[2], v[3]);
        }
        return keys;
    }

    static WrapMode ReadWrapMode(const nlohmann::json& curve, const char* member) {
        const auto found = curve.find(member);
        if (found == curve.end()) return WrapMode::Clamp;
        if (*found == "Clamp") return WrapMode::Clamp;
        if (*found == "Loop") return WrapMode::Loop;
        if (*found == "PingPong") return WrapMode::PingPong;
        throw FieldValueError(std::string(member), "expected \"Clamp\", \"Loop\" or \"PingPong\"");
    }
};

// A reference to a scene object, a transform or a component of the same template, written as the object's
// path from the template root; null for none. A component reference takes the first component of its
// class on that object.
template <class T>
struct FieldCodec<Handle<T>> {
    static void Read(const nlohmann::json& value, Handle<T>& out, const ResourceContext& context) {
        if (value.is_null()) {
            out = nullptr;
            return;
        }
        if (!value.is_string()) throw FieldValueError("expected an object path or null");
        const std::string path = value.get<std::string>();
        SceneObject* object = context.FindObject(path);
        if (!object) throw FieldValueError("no object at path '" + path + "'");
        if constexpr (std::is_same_v<T, SceneObject> || std::is_same_v<T, Object>) {
            out = Handle<T>(object);
        } else if constexpr (std::is_same_v<T, Transform>) {
            out = Handle<T>(TransformOf(*object));
        } else {
            Component* found =
                FindComponentOf(*object, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; });
            if (!found)
                throw FieldValueError("the object at path '" + path +
                                      "' has no component of the field's type");
            out = Handle<T>(dynamic_cast<T*>(found));
        }
    }
};

// A shared resource (an asset, written as its resource path) or a shared plain record (written in place).
template <class T>
struct FieldCodec<std::shared_ptr<T>> {
    static void Read(const nlohmann::json& value, std::shared_ptr<T>& out, const ResourceContext& context) {
        if (value.is_null()) {
            out = nullptr;
            return;
        }
        if constexpr (std::is_base_of_v<Object, T>) {
            if (!value.is_string()) throw FieldValueError("expected a resource path or null");
            const std::string path = value.get<std::string>();
            std::shared_ptr<Object> loaded = context.LoadResource(path, typeid(T));
            if (!loaded) throw FieldValueError("no resource at '" + path + "'");
            auto resource = std::dynamic_pointer_cast<T>(std::move(loaded));
            if (!resource) throw FieldValueError("resource '" + path + "' is not of the field's type");
            out = std::move(resource);
        } else {
            out = std::static_pointer_cast<T>(ReadRecord(typeid(T), value, context));
        }
    }
};

// Copies a field from an original to its clone: references into the cloned hierarchy follow the copy.
template <class M>
void CopyField(const M& source, M& target, const ObjectRemap&) {
    target = source;
}

template <class T>
void CopyField(const Handle<T>& source, Handle<T>& target, const ObjectRemap& remap) {
    T* original = source.get();
    if (!original) {
        target = source;
        return;
    }
    const auto copy = remap.find(static_cast<const Object*>(original));
    target = copy == remap.end() ? source : Handle<T>(dynamic_cast<T*>(copy->second));
}

template <class T>
void CopyField(const std::vector<Handle<T>>& source, std::vector<Handle<T>>& target,
               const ObjectRemap& remap) {
    target.resize(source.size());
    for (std::size_t i = 0; i < source.size(); ++i)
        CopyField(source[i], target[i], remap);
}

}  // namespace engine
