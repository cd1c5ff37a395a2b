/*
 * Reads and writes the launcher screen's status text. Both methods look the text up afresh through
 * StatusText and treat its null as no status line.
 */
#include "boot/launcher_screen.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"

namespace orvane {
namespace {

engine::Text* StatusText(const engine::SceneObject* screen) {
    if (screen == nullptr) return nullptr;
    engine::Transform* line = screen->transform().Find(LauncherScreen::kStatusPath);
    // Null also when the object exists but carries no Text component.
    return line ? line->sceneObject().GetComponent<engine::Text>() : nullptr;
}

}  // namespace

void LauncherScreen::SetStatus(engine::SceneObject* screen, const std::string& status) {
    if (engine::Text* text = StatusText(screen)) text->setText(status);
}

std::string LauncherScreen::Status(const engine::SceneObject* screen) {
    const engine::Text* text = StatusText(screen);
    return text ? text->text() : std::string();
}

}  // namespace orvane
