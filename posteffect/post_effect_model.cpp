/*
 * Fetches one boxed float for a record's SetParams; the type must match exactly, so a boxed int or
 * double is rejected.
 */
#include "posteffect/post_effect_model.h"

#include "engine/base/errors.h"

namespace PostEffect {

float PostEffectModel::FloatAt(const std::vector<std::any>& args, std::size_t index) {
    if (index >= args.size()) throw engine::IndexOutOfRangeError();
    const float* value = std::any_cast<float>(&args[index]);
    if (!value) throw engine::InvalidCastError();
    return *value;
}

}  // namespace PostEffect
