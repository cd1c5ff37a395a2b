#pragma once

namespace orvane {

// Registers the asset configuration records, their settings assets and components, and the animator
// behaviour that reports states to a Role, with the type registry. Idempotent.
void RegisterAssetRecordTypes();

}  // namespace orvane
