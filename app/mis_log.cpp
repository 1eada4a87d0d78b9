/*
 * Starts all the timers from one clock reading, so they agree.
 */
#include "app/mis_log.h"

mis_log::mis_log() {
  const double now = timer::now();
  total_timer = evo_timer = operator_timer = pool_building_timer = after_pool_timer = now;
}
