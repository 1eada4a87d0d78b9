// coversolve: a minimum vertex cover of a PACE graph, computed exactly as the
// complement of a maximum independent set.

#include "app/driver.h"
#include "solver/minimum_cover.h"
#include "solver/weighted_strategy.h"

int main(int argc, char** argv) {
  return run_coversolve(argc, argv, solve_minimum_cover, solve_minimum_weight_cover);
}
