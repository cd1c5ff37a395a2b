#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/vector2.h"

namespace engine {

class Engine;
class Object;
class Text;
class Tween;
class UIRect;

// The engine's running tweens, stepped once per frame by a driver object it keeps across scene loads.
class TweenRunner {
  public:
    explicit TweenRunner(Engine& engine);
    static TweenRunner& Of(Engine& engine);

    void Add(std::shared_ptr<Tween> tween);
    // One frame: every active tween steps by scaled or unscaled time, as it asks; ended ones go.
    void Step(float dt, float unscaledDt);
    // Kills every tween of `target`; with `complete`, each jumps to its end first.
    int Kill(const Object& target, bool complete = false);
    int activeCount() const;

  private:
    Engine& engine_;
    std::vector<std::shared_ptr<Tween>> tweens_;
    std::vector<std::shared_ptr<Tween>> stepping_;
    bool driverMade_ = false;
};

// Moves a rectangle's anchored position from where it is to `to` over `duration` seconds.
std::shared_ptr<Tween> DOAnchorPos(UIRect& rect, Vector2 to, float duration);
// Types `to` into a text over `duration` seconds, one character after another from an empty text. With
// `richText`, tags come whole, never letter by letter, and tags still open are closed at every step, so
// the colours and sizes show from the first letter; nothing is scrambled.
std::shared_ptr<Tween> DOText(Text& text, std::string to, float duration, bool richText = true);
// Kills the tweens of a target in the running engine.
int KillTweens(const Object& target, bool complete = false);

}  // namespace engine
