#pragma once

// Living units bucketed by a fixed grid of square cells, so that finding the nearest enemy or the units close
// by looks at a few cells instead of every unit. Rebuilt once per step from the units in the order given, so
// every query visits them in one fixed order and the battle comes out the same everywhere.
#include <cstdint>
#include <vector>

#include "fpmath/fp.h"
#include "fpmath/vector2.h"

namespace sample {

class UnitGrid {
  public:
    struct Member {
        int32_t id = 0;
        int32_t team = 0;
        FPMath::Vector2 position;
        bool present = true;  // false once taken out: queries pass it over
    };

    // A square arena of `arenaSize` cut into cells of `cellSize` (positions outside fall in the edge cells).
    UnitGrid(FPMath::fp arenaSize, FPMath::fp cellSize);

    void Rebuild(std::vector<Member> members);
    const std::vector<Member>& members() const { return members_; }
    // Takes members()[index] out until the next rebuild, as when a unit falls in the middle of a step.
    void Remove(int32_t index) { members_.at(static_cast<std::size_t>(index)).present = false; }

    // The index (in members()) of the nearest member of another team within `reach`, the lower id among
    // equally near ones; -1 when there is none.
    int32_t NearestEnemy(FPMath::Vector2 from, int32_t team, FPMath::fp reach) const;

    // Calls visit(member) for every present member in the cells that a circle of `radius` round `at` touches:
    // a superset of the members within `radius`, in a fixed order.
    template <class Visit>
    void ForEachNear(FPMath::Vector2 at, FPMath::fp radius, Visit visit) const {
        const int32_t left = CellOf(at.x - radius), right = CellOf(at.x + radius);
        const int32_t bottom = CellOf(at.y - radius), top = CellOf(at.y + radius);
        for (int32_t row = bottom; row <= top; ++row)
            for (int32_t column = left; column <= right; ++column)
                VisitCell(column, row, visit);
    }

  private:
    int32_t CellOf(FPMath::fp coordinate) const;
    template <class Visit>
    void VisitCell(int32_t column, int32_t row, Visit& visit) const {
        const int32_t cell = row * side_ + column;
        for (int32_t at = cellStart_[cell]; at < cellStart_[cell + 1]; ++at) {
            const Member& member = members_[order_[at]];
            if (member.present) visit(member);
        }
    }

    FPMath::fp cellSize_;
    int32_t side_ = 1;
    std::vector<Member> members_;
    std::vector<int32_t> cellStart_;  // where each cell's members begin in order_; one more for the end
    std::vector<int32_t> order_;      // member indices, cell by cell, each cell in the order given
};

}  // namespace sample
