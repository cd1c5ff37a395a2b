/*
 * Chooses by kind the function that turns a resource's bytes into an object, from one process-wide
 * table behind a mutex. Text, templates and settings assets have readers from the start; other
 * kinds raise a ResourceError until SetReader installs one.
 */
#include "engine/resources/resource_reader.h"

#include <map>
#include <mutex>

#include "engine/resources/resource_error.h"
#include "engine/resources/settings_asset.h"
#include "engine/resources/template.h"
#include "engine/resources/text_asset.h"

namespace engine {

namespace {

struct Readers {
    std::mutex mutex;
    std::map<ResourceKind, ResourceReader::Reader> byKind{
        {ResourceKind::Text,
         [](const ResourceBytes& r, const ResourceResolver&) { return TextAsset::Read(r); }},
        {ResourceKind::Template,
         [](const ResourceBytes& r, const ResourceResolver& resolve) { return Template::Read(r, resolve); }},
        {ResourceKind::SettingsAsset,
         [](const ResourceBytes& r, const ResourceResolver& resolve) {
             return SettingsAsset::Read(r, resolve);
         }},
    };
};

Readers& AllReaders() {
    static Readers readers;
    return readers;
}

}  // namespace

std::shared_ptr<Object> ResourceReader::Read(ResourceKind kind, const ResourceBytes& resource,
                                             const ResourceResolver& resolver) {
    Reader reader;
    {
        // The reader is copied out and the lock released before it runs, because resolving a
        // reference may enter Read again on the same thread, which would deadlock on this mutex.
        Readers& readers = AllReaders();
        std::lock_guard lock(readers.mutex);
        const auto found = readers.byKind.find(kind);
        if (found != readers.byKind.end()) reader = found->second;
    }
    if (!reader)
        throw ResourceError(resource.fileName, "", "no reader for this kind of resource is installed");
    return reader(resource, resolver);
}

void ResourceReader::SetReader(ResourceKind kind, Reader reader) {
    Readers& readers = AllReaders();
    std::lock_guard lock(readers.mutex);
    // Replaces a reader already present, built-in ones included.
    readers.byKind[kind] = std::move(reader);
}

}  // namespace engine
