/*
 * Adds the class descriptions of a metadata image to the process-wide type registry, once per
 * image name. Load parses first, then under one mutex claims the image's name and passes each
 * class, converted by Describe, to the registry. Claimed names last as long as the process, so a
 * second image of the same name is refused even if its classes differ.
 */
#include "engine/hotupdate/metadata_loader.h"

#include <mutex>
#include <set>
#include <string>

#include "engine/base/errors.h"
#include "engine/core/type_registry.h"
#include "engine/hotupdate/metadata_image.h"

namespace engine {
namespace {

std::mutex& RegisteredMutex() {
    static std::mutex mutex;
    return mutex;
}

std::set<std::string>& RegisteredImages() {
    static std::set<std::string> names;
    return names;
}

// The fields get a name and a type, but their read, copy, get and set functions stay empty;
// calling one would throw std::bad_function_call.
TypeInfo Describe(const MetadataImage::Class& cls) {
    TypeInfo info;
    info.name = cls.name;  // no factory and no C++ identity: a description only
    for (const MetadataImage::Field& field : cls.fields) {
        FieldInfo described;
        described.name = field.name;
        described.type = field.type;
        info.fields.push_back(std::move(described));
    }
    return info;
}

}  // namespace

const char* MetadataLoadResultName(MetadataLoadResult result) {
    switch (result) {
        case MetadataLoadResult::Success:
            return "Success";
        case MetadataLoadResult::BadFormat:
            return "BadFormat";
        case MetadataLoadResult::AlreadyRegistered:
            return "AlreadyRegistered";
        case MetadataLoadResult::UnsupportedMode:
            return "UnsupportedMode";
    }
    return "Unknown";
}

MetadataLoadResult MetadataLoader::Load(std::span<const uint8_t> bytes, MetadataMode mode) {
    if (mode != MetadataMode::SuperSet) return MetadataLoadResult::UnsupportedMode;
    MetadataImage image;
    try {
        image = MetadataImage::Parse(bytes);
    } catch (const FormatError&) {
        // No name has been claimed yet, so a corrected image of the same name can still be loaded
        // later.
        return MetadataLoadResult::BadFormat;
    }
    std::lock_guard lock(RegisteredMutex());
    if (!RegisteredImages().insert(image.name).second) return MetadataLoadResult::AlreadyRegistered;
    TypeRegistry& registry = TypeRegistry::Instance();
    // Classes the registry already knows are skipped, and the load still counts as Success.
    for (const MetadataImage::Class& cls : image.classes)
        registry.AddIfUnknown(Describe(cls));
    return MetadataLoadResult::Success;
}

}  // namespace engine
