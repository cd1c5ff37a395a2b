/*
 * Builds a settings asset from a small JSON document. Read checks the outer shape, looks the named
 * type up in the type registry, creates and names an instance, then has ReadFields fill it through
 * an AssetContext, which passes resource references on to the resolver. The checks made here and
 * bad field values end as a ResourceError with the file name and the path of the field.
 */
#include "engine/resources/settings_asset.h"

#include "engine/core/type_registry.h"
#include "engine/resources/internal/field_reader.h"
#include "engine/resources/internal/resource_json.h"
#include "engine/resources/resource_error.h"

namespace engine {

namespace {

// A settings asset refers to other resources only; it has no objects of its own.
class AssetContext final : public ResourceContext {
  public:
    explicit AssetContext(const ResourceResolver& resolver) : resolver_(resolver) {}
    SceneObject* FindObject(std::string_view) const override { return nullptr; }
    std::shared_ptr<Object> LoadResource(std::string_view path, std::type_index type) const override {
        return resolver_ ? resolver_(path, type) : nullptr;
    }

  private:
    const ResourceResolver& resolver_;
};

}  // namespace

std::shared_ptr<SettingsAsset> SettingsAsset::Read(const ResourceBytes& resource,
                                                   const ResourceResolver& resolver) {
    const auto fail = [&](const std::string& field, const std::string& reason) {
        throw ResourceError(resource.fileName, field, reason);
    };
    const nlohmann::json document = ParseResourceJson(resource);
    if (!document.is_object()) fail("", "expected an object with the asset's type and fields");
    for (const auto& [key, value] : document.items()) {
        // A misspelt key such as "feilds" stops the read here; otherwise the asset would silently
        // keep its starting values.
        if (key != "type" && key != "fields") fail(key, "unknown key");
    }
    const auto type = document.find("type");
    if (type == document.end() || !type->is_string()) fail("type", "expected the asset's type name");
    const std::string typeName = type->get<std::string>();
    const TypeInfo* info = TypeRegistry::Instance().Find(typeName);
    if (!info) fail("type", "no type named '" + typeName + "' is registered");
    // ReadFields writes through the pointer selfOfObject gives, so a type without that function is
    // refused as well.
    if (!info->IsA(typeid(SettingsAsset)) || !info->selfOfObject) {
        fail("type", "type '" + typeName + "' is not a settings asset");
    }
    if (!info->construct) fail("type", "type '" + typeName + "' cannot be created");

    std::shared_ptr<SettingsAsset> asset = TypeRegistry::Instance().Create<SettingsAsset>(*info);
    asset->setName(resource.name());
    if (const auto fields = document.find("fields"); fields != document.end()) {
        try {
            ReadFields(*info, info->selfOfObject(asset.get()), *fields, AssetContext(resolver));
        } catch (const FieldValueError& e) {
            // The error's path starts inside the fields object; Within adds the outer key, so the
            // path reads from the document's root.
            const FieldValueError located = e.Within("fields");
            fail(located.path(), located.reason());
        }
    }
    return asset;
}

}  // namespace engine
