#pragma once

#include <any>
#include <cstddef>
#include <vector>

namespace PostEffect {

// The settings record of one effect: whether it is on, and the values game code may change at run time.
// Records belong to the profile asset that holds them; effects only read and edit them in place.
class PostEffectModel {
  public:
    virtual ~PostEffectModel() = default;

    bool m_Enabled = false;

    bool enabled() const { return m_Enabled; }
    void setEnabled(bool enabled) { m_Enabled = enabled; }

    // Overwrites fields from boxed floats, in the record's own slot order; records without run-time
    // parameters ignore the call. A short array is an index-out-of-range error and a value that is not a
    // float an invalid-cast error; the fields set before the failing slot keep their new values.
    virtual void SetParams(const std::vector<std::any>& args) { (void)args; }
    // Puts every setting back to the record's reset values (the enabled flag stays).
    virtual void Reset() = 0;

  protected:
    PostEffectModel() = default;
    PostEffectModel(const PostEffectModel&) = default;
    PostEffectModel& operator=(const PostEffectModel&) = default;

    // The float in slot `index`, with the errors SetParams promises.
    static float FloatAt(const std::vector<std::any>& args, std::size_t index);
};

}  // namespace PostEffect
