#pragma once

namespace orvane {

// Registers the scene tools' components, records and assets with the type registry, so that templates and
// settings assets can name them. Idempotent; the shell library does it when it loads, a static link must
// call it once.
void RegisterSceneTypes();

}  // namespace orvane
