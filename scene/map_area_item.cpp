#include "scene/map_area_item.h"

#include <cmath>
#include <limits>

namespace Orvane::Tools::Model {

namespace {

float UsableWeight(float weight) {
    return weight > 0 ? weight : 0.0f;
}

// Truncation toward zero of a 32-bit float product, kept inside the 32-bit range so that an absurd share
// cannot make the conversion undefined.
std::int32_t TruncatedCells(float share) {
    const float cells = share * MapAreaItem::kCellsPerShare;
    if (std::isnan(cells)) return 0;
    if (cells >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
    if (cells <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(cells);
}

}  // namespace

std::optional<std::vector<float>> MapAreaItem::CalculateProTotal() const {
    if (propList.empty()) return std::nullopt;
    float sum = 0;
    for (const MapPropItem& item : propList)
        sum += UsableWeight(item.probablity);
    std::vector<float> distribution(propList.size(), 0.0f);
    if (sum <= 0) return distribution;
    distribution[0] = UsableWeight(propList[0].probablity) / sum;
    for (std::size_t i = 1; i < propList.size(); ++i)
        distribution[i] = distribution[i - 1] + UsableWeight(propList[i].probablity) / sum;
    return distribution;
}

void MapAreaItem::Refresh() {
    proDistribution = CalculateProTotal().value_or(std::vector<float>{});
    gridCount = TruncatedCells(probablity);
}

}  // namespace Orvane::Tools::Model
