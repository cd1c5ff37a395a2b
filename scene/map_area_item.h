#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/resources/template.h"

namespace Orvane::Tools::Model {

// A prop template and its weight within its area class.
struct MapPropItem {
    std::shared_ptr<engine::Template> propTemplate;
    float probablity = 0;
};

// One class of ground in a zone ("blocked" or "unblocked"): the share of the zone's cells it takes and the
// props that may stand on it, by weight.
struct MapAreaItem {
    // The cells of a full zone that a share of 1 stands for.
    static constexpr float kCellsPerShare = 2500.0f;

    float probablity = 0;
    std::vector<MapPropItem> propList;
    // Cumulative normalised weights of propList (derived): a draw r in [0, 1) picks the first prop whose
    // value is above r.
    std::vector<float> proDistribution;
    std::int32_t gridCount = 0;  // derived: probablity × 2500, truncated

    // The cumulative distribution of propList's weights; none for an empty list, all zeros when no weight
    // is positive. A negative (or not-a-number) weight counts as 0, so the values never fall.
    std::optional<std::vector<float>> CalculateProTotal() const;
    // Recomputes proDistribution and gridCount; call it after editing the item.
    void Refresh();
};

}  // namespace Orvane::Tools::Model
