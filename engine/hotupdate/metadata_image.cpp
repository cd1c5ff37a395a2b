/*
 * Turns the bytes of a JSON image into a MetadataImage, or throws FormatError at the first rule it
 * finds broken. Parse checks the size, the JSON itself and the header, then passes each entry of
 * the classes array to ReadClass, which resolves the type names of the fields through FieldType.
 * The image is returned only once everything in it has been checked, so a caller gets a whole
 * image or an exception.
 */
#include "engine/hotupdate/metadata_image.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <set>

#include "engine/base/errors.h"

namespace engine {
namespace {

using nlohmann::json;

[[noreturn]] void Bad(const std::string& why) {
    throw FormatError("Bad metadata image: " + why + ".");
}

// The match is exact and case-sensitive, so "Int" is refused. "long" means int64_t here, whatever
// width the platform gives its own long.
std::type_index FieldType(const std::string& typeName) {
    static const std::pair<const char*, std::type_index> kTypes[] = {
        {"bool", typeid(bool)},   {"int", typeid(int32_t)},   {"long", typeid(int64_t)},
        {"float", typeid(float)}, {"double", typeid(double)}, {"string", typeid(std::string)},
    };
    for (const auto& [name, type] : kTypes)
        if (typeName == name) return type;
    Bad("unknown field type '" + typeName + "'");
}

// The result refers into `object` and lives only as long as that JSON value, so callers copy it.
const std::string& NonEmptyString(const json& object, const char* key, const std::string& where) {
    auto found = object.find(key);
    if (found == object.end() || !found->is_string() || found->get_ref<const std::string&>().empty())
        Bad(where + " needs a non-empty string \"" + key + "\"");
    return found->get_ref<const std::string&>();
}

MetadataImage::Class ReadClass(const json& entry) {
    if (!entry.is_object()) Bad("a class is not an object");
    MetadataImage::Class cls;
    cls.name = NonEmptyString(entry, "name", "a class");
    auto fields = entry.find("fields");
    // A class without "fields" is valid and simply has none; a "fields" member that is present but
    // null is refused below.
    if (fields == entry.end()) return cls;
    if (!fields->is_array()) Bad("the fields of '" + cls.name + "' are not an array");
    std::set<std::string> seen;
    for (const json& field : *fields) {
        if (!field.is_object()) Bad("a field of '" + cls.name + "' is not an object");
        std::string fieldName = NonEmptyString(field, "name", "a field of '" + cls.name + "'");
        std::string typeName = NonEmptyString(field, "type", "field '" + fieldName + "'");
        if (!seen.insert(fieldName).second)
            Bad("'" + cls.name + "' has two fields named '" + fieldName + "'");
        cls.fields.push_back({fieldName, typeName, FieldType(typeName)});
    }
    return cls;
}

}  // namespace

MetadataImage MetadataImage::Parse(std::span<const uint8_t> bytes) {
    if (bytes.size() > kMaxSize) Bad("it is larger than 16 MiB");
    // With exceptions turned off, malformed text yields a discarded value instead of the JSON
    // library's own exception, so callers have only FormatError to handle.
    json document = json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (document.is_discarded() || !document.is_object()) Bad("it is not a JSON object");

    auto format = document.find("format");
    if (format == document.end() || *format != kFormat) Bad("its format is not \"orvane-metadata\"");
    auto version = document.find("version");
    // The integer test matters because the library compares numbers by value: 1.0 would otherwise
    // pass as version 1.
    if (version == document.end() || !version->is_number_integer() || *version != kVersion)
        Bad("its version is not " + std::to_string(kVersion));

    MetadataImage image;
    image.name = NonEmptyString(document, "image", "the header");
    auto classes = document.find("classes");
    if (classes == document.end() || !classes->is_array()) Bad("it has no \"classes\" array");
    std::set<std::string> seen;
    for (const json& entry : *classes) {
        Class cls = ReadClass(entry);
        if (!seen.insert(cls.name).second) Bad("it describes '" + cls.name + "' twice");
        image.classes.push_back(std::move(cls));
    }
    return image;
}

}  // namespace engine
