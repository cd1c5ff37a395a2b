/*
 * Keeps a cutscene's track bindings in a map allocated on demand, so a lookup made before that
 * returns an empty binding.
 */
#include "scene/sequence.h"

namespace Orvane::Tools::Model {

Sequence::BindingMap& Sequence::SequenceBindTrack() {
    if (!m_SequenceBindTrack) m_SequenceBindTrack = std::make_unique<BindingMap>();
    return *m_SequenceBindTrack;
}

engine::TrackBinding Sequence::GetSequenceBinding(std::string_view TrackName) const {
    if (!m_SequenceBindTrack) return {};
    // The map's std::less<> lets find take the string_view without building a std::string.
    const auto found = m_SequenceBindTrack->find(TrackName);
    return found == m_SequenceBindTrack->end() ? engine::TrackBinding{} : found->second;
}

}  // namespace Orvane::Tools::Model
