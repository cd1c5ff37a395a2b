#include "boot/internal/packaged_template.h"

#include "boot/console_view.h"
#include "engine/base/errors.h"
#include "engine/core/scene_object.h"
#include "engine/resources/package.h"
#include "engine/resources/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_rect.h"

namespace orvane {

// Never called. A type registers itself from its own object file, and a program that links the engine's
// archives gets only the objects it refers to: these references keep every type the packaged screens name
// in any program that can put one up.
void PackagedTemplate::LinkScreenTypes(engine::SceneObject& object) {
    object.AddComponent<engine::Canvas>();
    object.AddComponent<engine::CanvasScaler>();
    object.AddComponent<engine::Image>();
    object.AddComponent<engine::RectMask2D>();
    object.AddComponent<engine::ScrollRect>();
    object.AddComponent<ConsoleView>();
}

engine::SceneObject* PackagedTemplate::Instantiate(const std::string& path, engine::Transform* parent) {
    std::shared_ptr<engine::Template> packaged = engine::Package::Load<engine::Template>(path);
    if (!packaged)
        throw engine::FileNotFoundError("No template \"" + path + "\" is packaged with the application");
    return packaged->Instantiate(parent);
}

}  // namespace orvane
