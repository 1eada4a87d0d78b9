#pragma once

// Cliques that cut off a fractional point of the clique relaxation: for LP
// values x, cliques C with sum_{v in C} x_v > 1, which the relaxation may
// then add as rows. Each is grown greedily from a vertex of positive value,
// by the common neighbour of largest value (lower degree on a tie), and
// completed to a maximal clique; those of weight above one are kept,
// heaviest first, without repeats.

#include <utility>
#include <vector>

// `adj`: sorted, simple adjacency lists; `x` one value per vertex. At most
// `limit` cliques, each sorted.
std::vector<std::vector<int>> violated_cliques(const std::vector<std::vector<int>>& adj,
                                               const std::vector<double>& x, int limit);

// The cuts of the `limit` largest violations (a stable order on ties), of
// cuts given with their violations.
std::vector<std::vector<int>> most_violated(std::vector<std::pair<double, std::vector<int>>> found, int limit);
