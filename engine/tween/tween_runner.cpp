/*
 * Keeps the engine's running tweens and defines the two kinds made here, one moving a rectangle
 * and one typing a text. DOAnchorPos and DOText build a tween and Add it; the first Add also
 * creates the driver object, whose frame callback calls Step. Completion callbacks may start or
 * kill tweens, so Step and Kill both walk a copy of the list and sweep ended tweens out
 * afterwards.
 */
#include "engine/tween/tween_runner.h"

#include <algorithm>
#include <cmath>

#include "engine/base/utf8.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/rich_text_tag.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace engine {

namespace {

// Steps the engine's tweens each frame; lives on an object that survives scene loads.
class TweenDriver : public Component {
  protected:
    void OnFrame() override {
        TweenRunner::Of(Engine::current()).Step(Time::frameTime(), Time::unscaledFrameTime());
    }
};

class AnchorPosTween : public Tween {
  public:
    AnchorPosTween(UIRect& rect, Vector2 to, float duration) : Tween(rect, duration), rect_(&rect), to_(to) {}

  protected:
    void Begin() override { from_ = rect_->anchoredPosition(); }
    // Unclamped, so that back easings, whose t leaves 0..1, can overshoot the target.
    void Apply(float t) override { rect_->setAnchoredPosition(Vector2::LerpUnclamped(from_, to_, t)); }

  private:
    Handle<UIRect> rect_;
    Vector2 from_, to_;
};

class TextTween : public Tween {
  public:
    // Splits the target once, so each later step only joins pieces. With rich text, a bold tag
    // pair around "hi" gives four pieces, of which two count as characters.
    TextTween(Text& text, std::string to, float duration, bool richText)
        : Tween(text, duration), text_(&text) {
        // The target as runs of tags and of single characters.
        for (std::size_t pos = 0; pos < to.size();) {
            const std::size_t tag = richText ? rich_text::TagLengthAt(to, pos) : 0;
            const std::size_t start = pos;
            if (tag > 0) {
                pos += tag;
            } else {
                // Moves pos past one whole UTF-8 character, so a step never shows half of one.
                DecodeUtf8At(to, pos);
                ++characters_;
            }
            pieces_.push_back({to.substr(start, pos - start), tag > 0});
        }
    }

  protected:
    void Begin() override { Show(0); }
    void Apply(float t) override {
        // Rounds down, so a character appears once its share of progress is complete: 10
        // characters at 0.35 show 3. From 1 on, the full count is used directly. A negative t from
        // a back easing gives a negative count, which Show treats like zero.
        const int shown =
            t >= 1.0f ? characters_ : static_cast<int>(std::floor(t * static_cast<float>(characters_)));
        // Skips setting the text again on frames that reveal nothing new.
        if (shown != shown_) Show(shown);
    }

  private:
    struct Piece {
        std::string bytes;
        bool tag;
    };

    // The first `count` characters, with every tag of the target in its place.
    void Show(int count) {
        shown_ = count;
        std::string text;
        int characters = 0;
        for (const Piece& piece : pieces_) {
            if (piece.tag) {
                text += piece.bytes;
            } else if (characters < count) {
                text += piece.bytes;
                ++characters;
            }
        }
        text_->setText(std::move(text));
    }

    Handle<Text> text_;
    std::vector<Piece> pieces_;
    int characters_ = 0;
    int shown_ = -1;
};

}  // namespace

TweenRunner::TweenRunner(Engine& engine) : engine_(engine) {}

TweenRunner& TweenRunner::Of(Engine& engine) {
    return engine.Extension<TweenRunner>();
}

// The flag is set before the driver is made, so one driver serves all later calls. The tween first
// runs in a later Step, which leaves the caller time to set ease, delay or completion on it.
void TweenRunner::Add(std::shared_ptr<Tween> tween) {
    if (!driverMade_) {
        driverMade_ = true;
        SceneObject* driver = SceneObject::Create("Tweens");
        driver->AddComponent<TweenDriver>();
        driver->KeepAcrossSceneLoads();
    }
    tweens_.push_back(std::move(tween));
}

void TweenRunner::Step(float dt, float unscaledDt) {
    // Tweens started or killed by a completion go into the list for the next frame.
    stepping_ = tweens_;
    for (const auto& tween : stepping_)
        tween->Step(tween->ignoresTimeScale() ? unscaledDt : dt);
    // Drops the extra references, so an ended tween that nobody else holds is freed by the sweep
    // below.
    stepping_.clear();
    std::erase_if(tweens_, [](const auto& tween) { return !tween->IsActive(); });
}

int TweenRunner::Kill(const Object& target, bool complete) {
    int killed = 0;
    // A copy, because completing a tween runs its callback, which may add to or erase from
    // tweens_. IsActive is asked again for each, so one that a callback has already ended isn't
    // counted.
    for (const auto& tween : std::vector<std::shared_ptr<Tween>>(tweens_)) {
        if (tween->IsActive() && tween->target() == &target) {
            tween->Kill(complete);
            ++killed;
        }
    }
    std::erase_if(tweens_, [](const auto& tween) { return !tween->IsActive(); });
    return killed;
}

// Counts instead of taking the list's size, since ended tweens stay listed until the next sweep.
int TweenRunner::activeCount() const {
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->IsActive(); }));
}

std::shared_ptr<Tween> DOAnchorPos(UIRect& rect, Vector2 to, float duration) {
    auto tween = std::make_shared<AnchorPosTween>(rect, to, duration);
    TweenRunner::Of(Engine::current()).Add(tween);
    return tween;
}

std::shared_ptr<Tween> DOText(Text& text, std::string to, float duration, bool richText) {
    auto tween = std::make_shared<TextTween>(text, std::move(to), duration, richText);
    TweenRunner::Of(Engine::current()).Add(tween);
    return tween;
}

int KillTweens(const Object& target, bool complete) {
    return TweenRunner::Of(Engine::current()).Kill(target, complete);
}

}  // namespace engine
