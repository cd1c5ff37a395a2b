/*
 * Loads a packaged template by path and creates a scene object from it; a path with no template
 * raises an error before anything is instantiated.
 */
#include "boot/packaged_template.h"

#include "engine/core/errors.h"
#include "engine/core/package.h"
#include "engine/core/scene_object.h"
#include "engine/core/template.h"

namespace orvane {

engine::SceneObject* PackagedTemplate::Instantiate(const std::string& path) {
    std::shared_ptr<engine::Template> packaged = engine::Package::Load<engine::Template>(path);
    if (!packaged)
        throw engine::FileNotFoundError("No template \"" + path + "\" is packaged with the application");
    return packaged->Instantiate();
}

}  // namespace orvane
