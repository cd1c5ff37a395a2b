#pragma once

namespace orvane {

// Registers the big-world zone components and configuration records with the type registry. Idempotent.
void RegisterZoneTypes();

}  // namespace orvane
