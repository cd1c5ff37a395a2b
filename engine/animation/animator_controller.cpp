/*
 * Looks up states by name and validates a machine before an animator copies it.
 * CheckedDefaultState relies on FindState for transition targets and the named default alike.
 */
#include "engine/animation/animator_controller.h"

#include "engine/base/errors.h"

namespace engine {

std::int32_t AnimatorController::NameHash(std::string_view name) {
    // 32-bit FNV-1a over the name's bytes: stable everywhere, and cheap enough to hash names at load.
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        // The cast keeps bytes from 0x80 up from being sign-extended where char is signed, which
        // would change the hash between platforms. The empty name skips the loop and gives
        // -2128831035.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

const AnimatorState* AnimatorController::FindState(std::string_view name) const {
    for (const AnimatorState& state : states) {
        if (state.name == name) return &state;
    }
    return nullptr;
}

// Transitions are checked first, so a bad target is reported even when the default is fine. The
// result points into states, which lets the animator turn it into an index.
const AnimatorState* AnimatorController::CheckedDefaultState() const {
    for (const AnimatorState& state : states) {
        for (const AnimatorTransition& transition : state.transitions) {
            if (!FindState(transition.to))
                throw InvalidOperationError("The state '" + state.name + "' has a transition to '" +
                                            transition.to + "', which is not a state of '" + name() + "'.");
        }
    }
    if (states.empty()) return nullptr;
    if (defaultState.empty()) return &states.front();
    const AnimatorState* start = FindState(defaultState);
    if (!start)
        throw InvalidOperationError("The default state '" + defaultState + "' is not a state of '" + name() +
                                    "'.");
    return start;
}

}  // namespace engine
