#pragma once

namespace orvane {

// Registers the UI widgets' components, records and assets with the type registry, so that templates and
// settings assets can name them. Idempotent; a static link must call it once.
void RegisterUITypes();

}  // namespace orvane
