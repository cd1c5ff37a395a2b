#pragma once

#include <memory>

#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "ui/value_tweener.h"

namespace engine {
class Graphic;
class Light;
class Material;
class SpriteRenderer;
}  // namespace engine

namespace orvane {

// Tints the object: its UI graphic, else its sprite renderer, else its renderer's material colour, else its
// light (which is switched on only while it gives any light), else a UI graphic among its children. Without
// any of them it reads as black and writes nothing.
class TweenColor : public ValueTweener<engine::Color> {
  public:
    TweenColor();

    engine::Color value() override;
    void setValue(engine::Color color) override;

    static TweenColor* Begin(engine::SceneObject& object, float duration, engine::Color color);

  protected:
    void OnUpdate(float factor, bool isFinished) override;

  private:
    void FindTarget();

    engine::Handle<engine::Graphic> graphic_;
    engine::Handle<engine::SpriteRenderer> sprite_;
    std::shared_ptr<engine::Material> material_;
    engine::Handle<engine::Light> light_;
};

}  // namespace orvane
