/*
 * Builds a material from its JSON file. Read parses the bytes, finds the shader by name, creates
 * the material, and then applies textures, floats, colours and keywords in turn through the
 * material's public setters. The shader comes first because a material cannot exist without one.
 * Any malformed part throws an error carrying the file name and field, and the half-filled
 * material is dropped, so a caller gets a complete material or none.
 */
#include <nlohmann/json.hpp>

#include "engine/math/color.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/resources/resource_error.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// The members of an optional object member, or nothing when it is absent.
const Json& ObjectMember(const Json& document, const char* member, const ResourceBytes& resource) {
    // Static because the function returns a reference, which must outlive the call. An absent
    // member then iterates as zero entries.
    static const Json kEmpty = Json::object();
    const auto found = document.find(member);
    if (found == document.end()) return kEmpty;
    // Only absence is optional: a member present as null is refused too.
    if (!found->is_object()) throw ResourceError(resource.fileName, member, "not an object");
    return *found;
}

// Gives errors a dotted path, such as "floats._Glossiness".
std::string FieldName(const char* member, const std::string& property) {
    return std::string(member) + "." + property;
}

void ReadTextures(Material& material, const Json& document, const ResourceBytes& resource,
                  const ResourceResolver& resolve) {
    for (const auto& [property, value] : ObjectMember(document, "textures", resource).items()) {
        const std::string field = FieldName("textures", property);
        if (!value.is_string()) throw ResourceError(resource.fileName, field, "not a resource path");
        std::shared_ptr<Object> texture = resolve(value.get<std::string>(), typeid(Texture));
        auto typed = std::dynamic_pointer_cast<Texture>(texture);
        // The cast yields null both when the resolver returned nothing and when it returned an
        // object that is not a texture, so one check covers the two.
        if (!typed)
            throw ResourceError(resource.fileName, field, "no texture '" + value.get<std::string>() + "'");
        material.SetTexture(property, std::move(typed));
    }
}

void ReadFloats(Material& material, const Json& document, const ResourceBytes& resource) {
    for (const auto& [property, value] : ObjectMember(document, "floats", resource).items()) {
        // Integers count as numbers, so 2 is accepted and stored as 2.0.
        if (!value.is_number())
            throw ResourceError(resource.fileName, FieldName("floats", property), "not a number");
        material.SetFloat(property, value.get<float>());
    }
}

void ReadColors(Material& material, const Json& document, const ResourceBytes& resource) {
    for (const auto& [property, value] : ObjectMember(document, "colors", resource).items()) {
        // The array test comes first so that the size and element tests only judge a list. [1, 0,
        // 0, 1] passes; [1, 0, 0] fails because alpha is required.
        const bool shaped =
            value.is_array() && value.size() == 4 &&
            std::all_of(value.begin(), value.end(), [](const Json& c) { return c.is_number(); });
        if (!shaped)
            throw ResourceError(resource.fileName, FieldName("colors", property), "not [r, g, b, a]");
        material.SetColor(property, Color(value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                                          value[3].get<float>()));
    }
}

void ReadKeywords(Material& material, const Json& document, const ResourceBytes& resource) {
    const auto found = document.find("keywords");
    if (found == document.end()) return;
    if (!found->is_array()) throw ResourceError(resource.fileName, "keywords", "not a list of names");
    for (const Json& keyword : *found) {
        if (!keyword.is_string()) throw ResourceError(resource.fileName, "keywords", "not a list of names");
        // EnableKeyword ignores repeats, so a name listed twice is held once.
        material.EnableKeyword(keyword.get<std::string>());
    }
}

}  // namespace

std::shared_ptr<Material> Material::Read(const ResourceBytes& resource, const ResourceResolver& resolve) {
    // The last argument turns parse exceptions off. Bad syntax then comes back as a discarded
    // value, which the next check reports as a ResourceError like the other failures.
    const Json document = Json::parse(resource.bytes.begin(), resource.bytes.end(), nullptr, false);
    if (document.is_discarded() || !document.is_object())
        throw ResourceError(resource.fileName, "", "not a JSON object");
    const auto shaderName = document.find("shader");
    if (shaderName == document.end() || !shaderName->is_string())
        throw ResourceError(resource.fileName, "shader", "a shader name is required");
    std::shared_ptr<Shader> shader = Shader::Find(shaderName->get<std::string>());
    if (!shader)
        throw ResourceError(resource.fileName, "shader",
                            "no shader '" + shaderName->get<std::string>() + "'");
    // Named after the resource; if that name is empty, the constructor uses the shader's name.
    auto material = std::make_shared<Material>(std::move(shader), resource.name());
    ReadTextures(*material, document, resource, resolve);
    ReadFloats(*material, document, resource);
    ReadColors(*material, document, resource);
    ReadKeywords(*material, document, resource);
    return material;
}

}  // namespace engine
