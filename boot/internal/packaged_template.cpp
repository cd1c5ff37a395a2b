#include "boot/internal/packaged_template.h"

#include "engine/base/errors.h"
#include "engine/core/scene_object.h"
#include "engine/resources/package.h"
#include "engine/resources/template.h"

namespace orvane {

engine::SceneObject* PackagedTemplate::Instantiate(const std::string& path, engine::Transform* parent) {
    std::shared_ptr<engine::Template> packaged = engine::Package::Load<engine::Template>(path);
    if (!packaged)
        throw engine::FileNotFoundError("No template \"" + path + "\" is packaged with the application");
    return packaged->Instantiate(parent);
}

}  // namespace orvane
