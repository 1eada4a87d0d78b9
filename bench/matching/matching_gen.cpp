// Writes benchmark graphs in the maxmatch input format ("n m", then one
// "u v" line per edge, vertices from 0), all from fixed seeds:
//   matching_gen random N AVG_DEGREE SEED   uniform random edges, no repeats
//   matching_gen grid ROWS COLS             rows x cols grid
//   matching_gen cubic N SEED               random 3-regular (pairing model,
//                                           loops and repeats dropped)
//   matching_gen grid_random ROWS COLS SEED the grid, vertices renumbered at
//                                           random and edges shuffled
//   matching_gen paths N K SEED             K disjoint paths of N / K vertices
//   matching_gen cycles N LEN SEED          disjoint cycles of LEN vertices
//                                           (LEN odd: odd cycles; 3: triangles)
//   matching_gen pendant_cycles N LEN SEED  cycles of LEN vertices, each
//                                           vertex with a pendant vertex
// The last four families are renumbered at random and their edges shuffled,
// so that neither the numbering nor the edge order hands out the matching.
//   matching_gen pace FILE                  PACE "p td n m" graph, 1-based
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

using edges = std::vector<std::pair<int, int>>;

void write(int n, const edges& e) {
    std::printf("%d %zu\n", n, e.size());
    for (auto [u, v] : e) std::printf("%d %d\n", u, v);
}

uint64_t key(int u, int v) {
    if (u > v) std::swap(u, v);
    return (static_cast<uint64_t>(u) << 32) | static_cast<uint32_t>(v);
}

edges random_graph(int n, double degree, uint32_t seed) {
    std::mt19937_64 rng(seed);
    std::uniform_int_distribution<int> pick(0, n - 1);
    size_t m = static_cast<size_t>(degree * n / 2);
    std::unordered_set<uint64_t> seen;
    edges e;
    while (e.size() < m) {
        int u = pick(rng), v = pick(rng);
        if (u == v || !seen.insert(key(u, v)).second) continue;
        e.push_back({u, v});
    }
    return e;
}

edges grid(int rows, int cols) {
    edges e;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            int x = r * cols + c;
            if (c + 1 < cols) e.push_back({x, x + 1});
            if (r + 1 < rows) e.push_back({x, x + cols});
        }
    return e;
}

edges cubic(int n, uint32_t seed) {
    std::mt19937_64 rng(seed);
    std::vector<int> points;
    for (int v = 0; v < n; ++v)
        for (int k = 0; k < 3; ++k) points.push_back(v);
    std::shuffle(points.begin(), points.end(), rng);
    std::unordered_set<uint64_t> seen;
    edges e;
    for (size_t i = 0; i + 1 < points.size(); i += 2) {
        int u = points[i], v = points[i + 1];
        if (u != v && seen.insert(key(u, v)).second) e.push_back({u, v});
    }
    return e;
}

// Random vertex numbers and edge order, each edge in a random direction.
edges scrambled(int n, edges e, uint32_t seed) {
    std::mt19937_64 rng(seed);
    std::vector<int> perm(n);
    for (int i = 0; i < n; ++i) perm[i] = i;
    std::shuffle(perm.begin(), perm.end(), rng);
    for (auto& [u, v] : e) {
        u = perm[u];
        v = perm[v];
        if (rng() & 1) std::swap(u, v);
    }
    std::shuffle(e.begin(), e.end(), rng);
    return e;
}

// Vertices first .. first + len - 1 as a path, closed into a cycle if asked.
void add_run(edges& e, int first, int len, bool closed) {
    for (int k = 0; k + 1 < len; ++k) e.push_back({first + k, first + k + 1});
    if (closed && len >= 3) e.push_back({first + len - 1, first});
}

edges paths(int n, int k) {
    edges e;
    int len = n / k;
    for (int p = 0; p < k; ++p) add_run(e, p * len, len, false);
    return e;
}

edges cycles(int n, int len) {
    edges e;
    for (int first = 0; first + len <= n; first += len) add_run(e, first, len, true);
    return e;
}

// Each cycle vertex c gets the pendant vertex c + n / 2.
edges pendant_cycles(int n, int len) {
    edges e;
    int half = n / 2;
    for (int first = 0; first + len <= half; first += len) add_run(e, first, len, true);
    for (int c = 0; c < half; ++c) e.push_back({c, c + half});
    return e;
}

bool pace(const char* path) {
    std::FILE* f = std::fopen(path, "r");
    if (!f) {
        std::perror(path);
        return false;
    }
    char line[512];
    int n = -1;
    edges e;
    while (std::fgets(line, sizeof line, f)) {
        if (line[0] == 'c' || line[0] == '\n') continue;
        if (line[0] == 'p') {
            long long m;
            if (std::sscanf(line, "p td %d %lld", &n, &m) != 2) break;
            continue;
        }
        int u, v;
        if (std::sscanf(line, "%d %d", &u, &v) == 2) e.push_back({u - 1, v - 1});
    }
    std::fclose(f);
    if (n < 0) {
        std::fprintf(stderr, "%s: no p line\n", path);
        return false;
    }
    write(n, e);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string kind = argc > 1 ? argv[1] : "";
    if (kind == "random" && argc == 5) {
        int n = std::atoi(argv[2]);
        write(n, random_graph(n, std::atof(argv[3]), std::strtoul(argv[4], nullptr, 10)));
    } else if (kind == "grid" && argc == 4) {
        int r = std::atoi(argv[2]), c = std::atoi(argv[3]);
        write(r * c, grid(r, c));
    } else if (kind == "cubic" && argc == 4) {
        int n = std::atoi(argv[2]);
        write(n, cubic(n, std::strtoul(argv[3], nullptr, 10)));
    } else if (kind == "grid_random" && argc == 5) {
        int r = std::atoi(argv[2]), c = std::atoi(argv[3]);
        write(r * c, scrambled(r * c, grid(r, c), std::strtoul(argv[4], nullptr, 10)));
    } else if (kind == "paths" && argc == 5) {
        int n = std::atoi(argv[2]);
        write(n, scrambled(n, paths(n, std::atoi(argv[3])), std::strtoul(argv[4], nullptr, 10)));
    } else if (kind == "cycles" && argc == 5) {
        int n = std::atoi(argv[2]);
        write(n, scrambled(n, cycles(n, std::atoi(argv[3])), std::strtoul(argv[4], nullptr, 10)));
    } else if (kind == "pendant_cycles" && argc == 5) {
        int n = std::atoi(argv[2]);
        write(n, scrambled(n, pendant_cycles(n, std::atoi(argv[3])),
                           std::strtoul(argv[4], nullptr, 10)));
    } else if (kind == "pace" && argc == 3) {
        return pace(argv[2]) ? 0 : 1;
    } else {
        std::fprintf(stderr,
                     "usage: matching_gen random N AVG_DEGREE SEED | grid ROWS COLS | "
                     "cubic N SEED | grid_random ROWS COLS SEED | paths N K SEED | "
                     "cycles N LEN SEED | pendant_cycles N LEN SEED | pace FILE\n");
        return 1;
    }
    return 0;
}
