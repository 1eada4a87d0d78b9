#pragma once

#include <sstream>

#include "support/mis_config.h"
#include "support/timer.h"

// Record of a run, owned by the driver: when it started, its configuration
// and the size of its graph. coversolve fills it but never prints it.
class mis_log {
 public:
  mis_log();
  virtual ~mis_log() = default;

  void restart_total_timer() { total_timer = timer::now(); }
  double total_time() const { return timer::now() - total_timer; }

  void set_config(MISConfig& config) { log_config = config; }
  const MISConfig& config() const { return log_config; }

  // Graph facts: the number of vertices and of adjacency entries (each edge
  // counted twice).
  unsigned int number_of_nodes = 0;
  unsigned int number_of_edges = 0;

 private:
  double total_timer;
  double evo_timer;
  double operator_timer;
  double pool_building_timer;
  double after_pool_timer;
  std::stringstream filebuffer_string;
  MISConfig log_config;
};
