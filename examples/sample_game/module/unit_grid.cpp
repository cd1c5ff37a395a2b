/*
 * Keeps the members in one array and sorts only their indices by cell, with cellStart_ marking
 * each cell's slice of order_. Rebuild refills all three together; queries read those slices
 * through VisitCell. Removing a member only clears its flag, so indices stay valid until the next
 * Rebuild.
 */
#include "examples/sample_game/module/unit_grid.h"

#include <algorithm>
#include <stdexcept>

#include "fpmath/fixmath.h"

namespace sample {

using FPMath::fp;
using FPMath::Vector2;

UnitGrid::UnitGrid(fp arenaSize, fp cellSize) : cellSize_(cellSize) {
    if (cellSize.value <= 0 || arenaSize.value <= 0)
        throw std::invalid_argument("grid sizes must be positive");
    // Rounds up so a partial cell still counts: 100 / 8 gives 13. The zeroed starts make every
    // cell empty before the first Rebuild.
    side_ = std::max<int32_t>(1, FPMath::fixmath::Ceil(arenaSize / cellSize).AsInt());
    cellStart_.assign(static_cast<std::size_t>(side_ * side_) + 1, 0);
}

int32_t UnitGrid::CellOf(fp coordinate) const {
    if (coordinate.value < 0) return 0;
    return std::min(side_ - 1, (coordinate / cellSize_).AsInt());
}

// A counting sort by cell: stable, so each cell keeps the order the members came in.
void UnitGrid::Rebuild(std::vector<Member> members) {
    members_ = std::move(members);
    std::fill(cellStart_.begin(), cellStart_.end(), 0);
    std::vector<int32_t> cellOf(members_.size());
    for (std::size_t i = 0; i < members_.size(); ++i) {
        cellOf[i] = CellOf(members_[i].position.y) * side_ + CellOf(members_[i].position.x);
        ++cellStart_[static_cast<std::size_t>(cellOf[i]) + 1];
    }
    // Counts were stored one slot late, so the running sum yields starts: counts 2, 0, 3 become 0,
    // 2, 2, 5.
    for (std::size_t cell = 1; cell < cellStart_.size(); ++cell)
        cellStart_[cell] += cellStart_[cell - 1];
    // Filling advances these copies, leaving cellStart_ intact for queries.
    std::vector<int32_t> next(cellStart_.begin(), cellStart_.end() - 1);
    order_.resize(members_.size());
    for (std::size_t i = 0; i < members_.size(); ++i)
        order_[next[cellOf[i]]++] = static_cast<int32_t>(i);
}

// Searches rings of cells outward from `from`'s cell. Every member of ring r + 1 is at least r cells away, so
// once the best so far is no farther than that, no later ring can beat it.
int32_t UnitGrid::NearestEnemy(Vector2 from, int32_t team, fp reach) const {
    const int32_t column = CellOf(from.x), row = CellOf(from.y);
    const fp reachSqr = reach * reach;
    int32_t best = -1;
    fp bestSqr;
    auto consider = [&](const Member& member) {
        if (member.team == team) return;
        const fp distanceSqr = Vector2::DistanceSqr(member.position, from);
        if (distanceSqr > reachSqr) return;
        // Valid only because VisitCell passes references into members_, not copies.
        const auto index = static_cast<int32_t>(&member - members_.data());
        // Settling ties by id keeps the result independent of the order cells are visited.
        if (best < 0 || distanceSqr < bestSqr || (distanceSqr == bestSqr && member.id < members_[best].id)) {
            best = index;
            bestSqr = distanceSqr;
        }
    };
    for (int32_t ring = 0; ring < side_; ++ring) {
        const fp ringGap = cellSize_ * (ring - 1);
        // With cells of 8, ring 3 is at least 16 away, so a reach of 15 stops here.
        if (ring > 1 && ringGap * ringGap > reachSqr) break;
        for (int32_t y = row - ring; y <= row + ring; ++y) {
            if (y < 0 || y >= side_) continue;
            const bool edgeRow = y == row - ring || y == row + ring;
            // Rows between the top and bottom of the ring visit just their two end cells; earlier
            // rings covered those inside.
            for (int32_t x = column - ring; x <= column + ring; x += (edgeRow || ring == 0) ? 1 : 2 * ring) {
                if (x >= 0 && x < side_) VisitCell(x, y, consider);
            }
        }
        const fp clear = cellSize_ * ring;
        if (best >= 0 && bestSqr <= clear * clear) break;
    }
    return best;
}

}  // namespace sample
