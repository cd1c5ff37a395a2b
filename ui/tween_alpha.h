#pragma once

#include <memory>

#include "engine/core/handle.h"
#include "ui/value_tweener.h"

namespace engine {
class CanvasGroup;
class Graphic;
class Material;
}  // namespace engine

namespace orvane {

// Fades the object: the alpha of its canvas group, else of its UI graphic's colour, else of its renderer's
// material colour. Without any of them it reads as 1 and writes nothing.
class TweenAlpha : public ValueTweener<float> {
  public:
    TweenAlpha();

    float value() override;
    void setValue(float alpha) override;

    static TweenAlpha* Begin(engine::SceneObject& object, float duration, float alpha);

  protected:
    void OnUpdate(float factor, bool isFinished) override;

  private:
    void FindTarget();

    engine::Handle<engine::CanvasGroup> group_;
    engine::Handle<engine::Graphic> graphic_;
    std::shared_ptr<engine::Material> material_;
};

}  // namespace orvane
