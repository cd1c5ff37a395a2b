/*
 * Parses a resource's bytes as JSON, turning the library's exceptions into a ResourceError that
 * carries the file name and the parser's message.
 */
#include "engine/resources/internal/resource_json.h"

#include "engine/resources/resource_error.h"

namespace engine {

nlohmann::json ParseResourceJson(const ResourceBytes& resource) {
    try {
        return nlohmann::json::parse(resource.bytes.begin(), resource.bytes.end());
    } catch (const nlohmann::json::exception& e) {
        throw ResourceError(resource.fileName, "", std::string("not valid JSON: ") + e.what());
    }
}

}  // namespace engine
