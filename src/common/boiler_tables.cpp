#include "common/boiler_tables.h"

#include <algorithm>

namespace kv::heat {

BoilerData::BoilerData()
    : para(static_cast<std::size_t>(kParaRows * kParaCols), 0.0),
      flag(static_cast<std::size_t>(kFlagRows), 0),
      rows(kSectionRows + 1),
      fin_tab(kSectionRows + 1),
      fin_skip(kSectionRows + 1),
      fin_int(kSectionRows + 1) {
  // The grids are large and mostly untouched: their pages are taken only as
  // an import writes them.
  grid.allocate(static_cast<std::size_t>(kGridRows + 1) * (kGridBlocks + 1));
  zone_grid.allocate(static_cast<std::size_t>(kZoneRows + 1) * (kZoneBlocks + 1) * 2);
}

void para_init(BoilerData& b) {
  for (int r = 1; r <= 80; ++r) b.flag_at(r) = 0;
  std::fill(b.para.begin(), b.para.begin() + 80 * kParaCols, 0.0);
  b.fin_tab[kSectionRows][1] = 0;
  b.fin_int[kSectionRows][1] = 0;
  for (int k = 9; k <= 12; ++k) b.fin_count[static_cast<std::size_t>(k)] = 0;
}

}  // namespace kv::heat
