#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What a resource file holds. A resource path has no extension; the file's suffix tells the kind:
//   "<path>.txt", ".json", ".bytes", ".csv"  a text asset
//   "<path>.template.json"                    a scene-object template
//   "<path>.asset.json"                       a settings asset
//   "<path>.material.json"                    a material
//   "<path>.png"                              a texture
//   "<path>.wav"                              an audio clip
enum class ResourceKind { Text, Template, SettingsAsset, Material, Texture, Audio };

struct ResourceFileName {
    std::string path;
    ResourceKind kind;
};

// The resource a file or bundle entry name holds ("ui/panel.template.json" → "ui/panel", a template); none
// for a name with no resource suffix.
std::optional<ResourceFileName> ClassifyResourceFile(std::string_view fileName);

// Every file name the resource at `path` may have, each with its kind.
std::vector<ResourceFileName> ResourceFileCandidates(std::string_view path);

// Whether `path` is a resource path: relative, "/"-separated, and without "." or ".." parts or a trailing
// "/", so that it never names a file outside the resources it is looked up in.
bool IsValidResourcePath(std::string_view path);

}  // namespace engine
