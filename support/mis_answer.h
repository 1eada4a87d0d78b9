#pragma once

#include <cstdint>
#include <vector>

// What a solver hands back to the driver.
struct MISAnswer {
  enum class End {
    Optimal,      // a maximum independent set, proven
    Interrupted,  // stopped early (signal or total time limit): the best set known
    TooLarge,     // refused before solving: the structures would not fit in memory
  };
  std::vector<bool> independent_set;  // one entry per input vertex, true = in the set
  End end = End::Optimal;
  // Weighted runs: the weight of the cover as the solver counted it (the
  // driver checks it against the input's weights); -1 otherwise.
  int64_t cover_weight = -1;
};
