// Tests of the phase search: the worked examples, an oracle suite against
// Boost Graph's maximum matching on many graph families (every result also
// goes through an independent validity check), and unit tests of the pieces
// whose faults the oracle would only show indirectly: erasure, the path of
// a bridge between free vertices, the double DFS ending a search that has
// nowhere left to go, the degree-one rule and the single-source search that
// finishes a run whose last phase abandoned a search.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <pthread.h>
#include <climits>

#include "matching/Node.h"
#include "matching/blossom_search.h"
#include "matching/check.h"
#include "matching/degree_one.h"
#include "matching/short_paths.h"
#include "matching_oracle.h"

using namespace matchtest;

namespace {

struct run_result {
    int matched;
    std::string error;  // empty when the mates form a valid matching
};

// As the program runs it (with the pre-passes) or with the phases alone.
run_result run(const edge_list& e, bool with_pre_passes = true) {
    graph* g = build(e);
    greedy_init(g);
    if (with_pre_passes) {
        match_degree_one(g);
        augment_short_paths(g);
    }
    max_match(g);
    run_result r{g->matched, check_matching(e, g)};
    EXPECT_EQ(check_matching(g), r.error);
    delete_graph(g);
    return r;
}

void expect_maximum(const edge_list& e, const std::string& what) {
    int maximum = boost_matching_size(e);
    for (bool with_pre_passes : {false, true}) {
        run_result r = run(e, with_pre_passes);
        std::string how = with_pre_passes ? " (pre-passes)" : " (phases alone)";
        EXPECT_EQ(r.error, "") << what << how;
        EXPECT_EQ(r.matched, maximum) << what << how;
    }
}

std::vector<int> mates_of(graph* g) {
    std::vector<int> m;
    for (int i = 0; i < g->n; ++i) m.push_back(g->node_array[i].mate);
    return m;
}

// Renumbers the vertices by a seeded permutation and shuffles the edge
// order, so that the greedy start and the search order vary.
edge_list shuffled(edge_list e, uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<int> perm(e.n);
    std::iota(perm.begin(), perm.end(), 0);
    std::shuffle(perm.begin(), perm.end(), rng);
    for (auto& [u, v] : e.edges) {
        u = perm[u];
        v = perm[v];
        if (rng() & 1) std::swap(u, v);
    }
    std::shuffle(e.edges.begin(), e.edges.end(), rng);
    return e;
}

edge_list path_graph(int n) {
    edge_list e{n, {}};
    for (int i = 0; i + 1 < n; ++i) e.edges.push_back({i, i + 1});
    return e;
}

edge_list cycle_graph(int n) {
    edge_list e = path_graph(n);
    if (n >= 3) e.edges.push_back({n - 1, 0});
    return e;
}

edge_list complete_graph(int n) {
    edge_list e{n, {}};
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) e.edges.push_back({i, j});
    return e;
}

// Disjoint copies of a cycle of len vertices; with pendants, every cycle
// vertex also has a vertex of degree one.
edge_list cycles(int copies, int len, bool pendants) {
    edge_list e{0, {}};
    for (int c = 0; c < copies; ++c) {
        int first = e.n;
        for (int k = 0; k < len; ++k) e.edges.push_back({first + k, first + (k + 1) % len});
        e.n += len;
        if (!pendants) continue;
        for (int k = 0; k < len; ++k) e.edges.push_back({first + k, e.n++});
    }
    return e;
}

edge_list grid_graph(int rows, int cols) {
    edge_list e{rows * cols, {}};
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            int x = r * cols + c;
            if (c + 1 < cols) e.edges.push_back({x, x + 1});
            if (r + 1 < rows) e.edges.push_back({x, x + cols});
        }
    return e;
}

// Disjoint paths of the given lengths, one after another.
edge_list paths(const std::vector<int>& lengths) {
    edge_list e{0, {}};
    for (int len : lengths) {
        for (int k = 0; k + 1 < len; ++k) e.edges.push_back({e.n + k, e.n + k + 1});
        e.n += len;
    }
    return e;
}

edge_list star_graph(int leaves) {
    edge_list e{leaves + 1, {}};
    for (int i = 1; i <= leaves; ++i) e.edges.push_back({0, i});
    return e;
}

edge_list random_tree(int n, uint32_t seed) {
    std::mt19937 rng(seed);
    edge_list e{n, {}};
    for (int i = 1; i < n; ++i) e.edges.push_back({static_cast<int>(rng() % i), i});
    return e;
}

// A blossom of depth d is an odd ring of three blossoms of depth d - 1
// (depth 0: a single vertex), joined ring-wise between arbitrary members;
// pendant paths on some members force augmenting paths through the nests.
int add_nested_blossom(edge_list& e, int depth, std::mt19937& rng, std::vector<int>& members) {
    if (depth == 0) {
        members.push_back(e.n);
        return e.n++;
    }
    std::vector<std::vector<int>> parts(3);
    for (auto& part : parts) add_nested_blossom(e, depth - 1, rng, part);
    for (int k = 0; k < 3; ++k) {
        const auto& a = parts[k];
        const auto& b = parts[(k + 1) % 3];
        e.edges.push_back({a[rng() % a.size()], b[rng() % b.size()]});
    }
    for (auto& part : parts) members.insert(members.end(), part.begin(), part.end());
    return members.front();
}

edge_list nested_blossoms(int depth, uint32_t seed) {
    std::mt19937 rng(seed);
    edge_list e;
    std::vector<int> members;
    add_nested_blossom(e, depth, rng, members);
    // Inside each depth-1 triangle add its own edges so that it is a real
    // odd cycle: link consecutive members of each triple.
    for (size_t k = 0; k + 2 < members.size(); k += 3) {
        e.edges.push_back({members[k], members[k + 1]});
        e.edges.push_back({members[k + 1], members[k + 2]});
    }
    int pendants = 1 + static_cast<int>(rng() % 4);
    for (int p = 0; p < pendants; ++p) {
        int at = members[rng() % members.size()];
        int a = e.n++, b = e.n++;
        e.edges.push_back({at, a});
        e.edges.push_back({a, b});
    }
    return e;
}

}  // namespace

// --- Worked examples --------------------------------------------------------

TEST(matching_examples, sizes_of_small_graphs) {
    struct example {
        const char* name;
        edge_list graph;
        int size;
    };
    const example examples[] = {
        {"single vertex", {1, {}}, 0},
        {"empty graph", {0, {}}, 0},
        {"single edge", {2, {{0, 1}}}, 1},
        {"path 0-1-2", {3, {{0, 1}, {1, 2}}}, 1},
        {"five-cycle", cycle_graph(5), 2},
        {"four vertices, greedy pair 0-1", {4, {{0, 1}, {0, 2}, {1, 3}}}, 2},
        {"header and no edges", {6, {}}, 0},
    };
    for (const auto& ex : examples) {
        run_result r = run(ex.graph);
        EXPECT_EQ(r.error, "") << ex.name;
        EXPECT_EQ(r.matched, ex.size) << ex.name;
    }
}

TEST(matching_examples, four_vertices_augment_through_the_greedy_pair) {
    graph* g = build({4, {{0, 1}, {0, 2}, {1, 3}}});
    greedy_init(g);
    EXPECT_EQ(mates_of(g), (std::vector<int>{1, 0, -1, -1}));
    max_match(g);
    EXPECT_EQ(mates_of(g), (std::vector<int>{2, 3, 0, 1}));
    // The matching became perfect inside the bridge step, which then
    // returns without erasing: the path is still in place.
    std::vector<int> path;
    for (int k = 0; k < g->path.count; ++k) path.push_back(g->path.items[k]);
    EXPECT_EQ(path, (std::vector<int>{3, 1, 0, 2}));
    delete_graph(g);
}

TEST(matching_greedy, takes_the_first_free_neighbour_and_never_a_loop) {
    graph* g = build({4, {{0, 0}, {0, 2}, {0, 1}, {1, 2}, {3, 3}}});
    greedy_init(g);
    EXPECT_EQ(mates_of(g), (std::vector<int>{2, -1, 0, -1}));
    EXPECT_EQ(g->matched, 1);
    delete_graph(g);
}

// The pre-pass flips paths a-b=c-d, else a-b=c-d=e-f, found from the free
// vertices in increasing order; what it leaves is a valid matching.
TEST(matching_short_paths, flips_three_and_five_edge_paths_from_free_vertices) {
    struct example {
        const char* name;
        int n;
        std::vector<std::pair<int, int>> edges;
        std::vector<int> mates;  // after greedy_init and the pre-pass
    };
    const std::vector<example> examples = {
        // greedy 0-1; 2-1=0-3 flips
        {"path of four", 4, {{0, 1}, {3, 0}, {1, 2}}, {3, 2, 1, 0}},
        // greedy 0-1; 2 sees 1 and 0, whose mates have no other free neighbour
        {"triangle", 3, {{0, 1}, {1, 2}, {2, 0}}, {1, 0, -1}},
        {"triangle with a repeated edge", 3, {{0, 1}, {2, 1}, {0, 2}, {0, 2}}, {1, 0, -1}},
        // loops at the searching vertex and at the mate are stepped over
        {"loops", 4, {{0, 1}, {0, 0}, {3, 0}, {2, 2}, {1, 2}}, {3, 2, 1, 0}},
        // greedy 0-1 and 2-3; no three-edge path, but 4-0=1-2=3-5
        {"path of six", 6, {{0, 1}, {2, 3}, {1, 2}, {4, 0}, {3, 5}}, {4, 2, 1, 5, 0, 3}},
        // greedy 0-1 and 2-3; 4-3=2-6 takes 6, so 5-1=0-6 is gone
        {"two searches want the same end",
         7,
         {{0, 1}, {2, 3}, {5, 1}, {0, 6}, {4, 3}, {2, 6}},
         {1, 0, 6, 4, 3, -1, 2}},
    };
    for (const auto& ex : examples) {
        edge_list e{ex.n, ex.edges};
        graph* g = build(e);
        greedy_init(g);
        int before = g->matched;
        int flipped = augment_short_paths(g);
        EXPECT_EQ(mates_of(g), ex.mates) << ex.name;
        EXPECT_EQ(g->matched, before + flipped) << ex.name;
        EXPECT_EQ(check_matching(e, g), "") << ex.name;
        for (int i = 0; i < g->n; ++i) EXPECT_EQ(g->node_array[i].visited, 0) << ex.name;
        delete_graph(g);
    }
}

// --- Oracle suite -----------------------------------------------------------

TEST(matching_oracle, random_graphs_of_several_sizes_and_densities) {
    const int sizes[] = {5, 10, 17, 30, 60, 150};
    const double degrees[] = {0.8, 1.5, 2.5, 4.0, 8.0};
    uint32_t seed = 1;
    for (int n : sizes)
        for (double d : degrees)
            for (int rep = 0; rep < 25; ++rep, ++seed) {
                int m = static_cast<int>(d * n / 2);
                expect_maximum(random_edges(n, m, seed),
                               "n=" + std::to_string(n) + " m=" + std::to_string(m) +
                                   " seed=" + std::to_string(seed));
            }
}

TEST(matching_oracle, many_small_random_graphs) {
    // Small dense graphs are where petals nest and searches collide most.
    for (uint32_t seed = 0; seed < 3000; ++seed) {
        std::mt19937 rng(seed);
        int n = 2 + static_cast<int>(rng() % 24);
        int m = static_cast<int>(rng() % (3 * n + 1));
        expect_maximum(random_edges(n, m, seed), "seed=" + std::to_string(seed));
    }
}

TEST(matching_oracle, structured_families) {
    struct family {
        std::string name;
        edge_list graph;
    };
    std::vector<family> families;
    for (int n : {3, 5, 7, 9, 21, 99}) families.push_back({"odd cycle " + std::to_string(n), cycle_graph(n)});
    for (int n : {4, 10}) families.push_back({"even cycle " + std::to_string(n), cycle_graph(n)});
    for (int n : {2, 3, 4, 7, 12, 13}) families.push_back({"complete " + std::to_string(n), complete_graph(n)});
    for (int n : {2, 3, 8, 51}) families.push_back({"path " + std::to_string(n), path_graph(n)});
    for (int k : {1, 2, 9}) families.push_back({"star " + std::to_string(k), star_graph(k)});
    for (uint32_t s = 0; s < 10; ++s) families.push_back({"tree " + std::to_string(s), random_tree(40 + s, s)});
    families.push_back({"disjoint odd cycles", cycles(6, 9, false)});
    families.push_back({"triangles", cycles(10, 3, false)});
    families.push_back({"odd cycles with pendants", cycles(3, 7, true)});
    families.push_back({"even cycles with pendants", cycles(3, 8, true)});
    families.push_back({"long paths", paths({31, 50, 2, 1, 77})});
    for (int r : {2, 5, 9}) families.push_back({"grid " + std::to_string(r) + "x11", grid_graph(r, 11)});
    for (int depth : {1, 2, 3, 4})
        for (uint32_t s = 0; s < 15; ++s)
            families.push_back({"nested blossoms depth " + std::to_string(depth) + " seed " + std::to_string(s),
                                nested_blossoms(depth, s)});
    for (const auto& f : families)
        for (uint32_t s = 0; s < 8; ++s) expect_maximum(s == 0 ? f.graph : shuffled(f.graph, s), f.name);
}

// The walk through nested petals recurses once per nesting level; where
// the stack runs low it goes on on a fresh one. On a thread with the
// smallest stack there is, every walk continues that way, and the matchings
// stay maximum.
TEST(matching_oracle, nested_petals_on_the_smallest_stack) {
    for (int depth : {3, 5, 7})
        for (uint32_t s = 0; s < 6; ++s) {
            const edge_list e = shuffled(nested_blossoms(depth, s), s + 1);
            const int maximum = boost_matching_size(e);
            run_result r;
            pthread_attr_t attributes;
            pthread_attr_init(&attributes);
            pthread_attr_setstacksize(&attributes, PTHREAD_STACK_MIN);
            pthread_t thread;
            auto body = [](void* arg) -> void* {
                auto* job = static_cast<std::pair<const edge_list*, run_result*>*>(arg);
                graph* g = build(*job->first);
                greedy_init(g);
                max_match(g);
                *job->second = {g->matched, check_matching(*job->first, g)};
                delete_graph(g);
                return nullptr;
            };
            std::pair<const edge_list*, run_result*> job{&e, &r};
            ASSERT_EQ(pthread_create(&thread, &attributes, body, &job), 0);
            pthread_attr_destroy(&attributes);
            pthread_join(thread, nullptr);
            EXPECT_EQ(r.error, "") << "depth " << depth << " seed " << s;
            EXPECT_EQ(r.matched, maximum) << "depth " << depth << " seed " << s;
        }
}

TEST(matching_oracle, repeated_edges_and_self_loops) {
    for (uint32_t seed = 0; seed < 400; ++seed) {
        std::mt19937 rng(seed);
        int n = 1 + static_cast<int>(rng() % 20);
        int m = static_cast<int>(rng() % (4 * n + 1));
        expect_maximum(random_edges(n, m, seed, true), "seed=" + std::to_string(seed));
    }
    expect_maximum({1, {{0, 0}, {0, 0}}}, "loops only");
    expect_maximum({3, {{0, 1}, {0, 1}, {1, 2}, {1, 2}, {2, 2}}}, "doubled path");
}

TEST(matching_oracle, poor_greedy_start) {
    // Paths whose inner edges come first: the greedy start takes every
    // second inner edge and leaves n/3 augmentations to the phases.
    for (int k : {2, 5, 40}) {
        edge_list e{3 * k + 1, {}};
        for (int i = 0; i < k; ++i) e.edges.push_back({3 * i + 1, 3 * i + 2});
        for (int i = 0; i < k; ++i) {
            e.edges.push_back({3 * i, 3 * i + 1});
            e.edges.push_back({3 * i + 2, 3 * i + 3});
        }
        expect_maximum(e, "path with inner edges first, k=" + std::to_string(k));
    }
    // Two cliques joined by a perfect set of rungs, numbered so that greedy
    // matches inside the cliques first and leaves the rest crosswise.
    for (int k : {3, 6, 11}) {
        edge_list e{2 * k + 2, {}};
        for (int i = 0; i < k; ++i)
            for (int j = i + 1; j < k; ++j) {
                e.edges.push_back({i, j});
                e.edges.push_back({k + i, k + j});
            }
        for (int i = 0; i < k; ++i) e.edges.push_back({i, k + (i + 1) % k});
        e.edges.push_back({2 * k, 0});
        e.edges.push_back({2 * k + 1, k});
        expect_maximum(e, "two cliques k=" + std::to_string(k));
    }
}

// --- Pieces -----------------------------------------------------------------

namespace {

// Hand-built phase state: levels set directly, as the level step would
// have set them; the level graph follows from them and the edges.
void set_min_level(graph* g, int x, int level) {
    node& v = g->node_array[x];
    v.min_level = level;
    if (level % 2 == 0)
        v.even_level = level;
    else
        v.odd_level = level;
}

}  // namespace

TEST(matching_pieces, erasure_keeps_a_successor_with_another_live_predecessor) {
    // Free a and b on level 0; shared (mate 5) reached from both, only_a
    // (mate below) from a alone; below and 5 on level 2 over the matched
    // edges.
    enum { a, b, shared, only_a, below, shared_mate, n };
    graph* g = build({n, {{a, shared}, {b, shared}, {a, only_a}, {only_a, below}, {shared, shared_mate}}});
    match_pair(g, only_a, below);
    match_pair(g, shared, shared_mate);
    g->matched = 2;
    prepare_first_phase(g);
    MIN(g, 0);
    MIN(g, 1);
    g->level = 1;
    ASSERT_EQ(g->node_array[shared].live_preds, 2);
    ASSERT_EQ(g->node_array[below].min_level, 2);
    list_clear(g->path);
    list_append(g->path, static_cast<int>(a));
    erase_path(g);
    const node* V = g->node_array;
    EXPECT_TRUE(V[a].deleted);
    EXPECT_FALSE(V[shared].deleted);
    EXPECT_EQ(V[shared].live_preds, 1);
    EXPECT_FALSE(V[shared_mate].deleted);
    EXPECT_TRUE(V[only_a].deleted);
    EXPECT_TRUE(V[below].deleted);
    EXPECT_FALSE(V[b].deleted);
    delete_graph(g);
}

TEST(matching_pieces, bridge_between_two_free_vertices) {
    graph* g = build({2, {{0, 1}}});
    prepare_first_phase(g);
    ASSERT_EQ(DDFS(g, 0, 1), DDFS_PATH);
    find_path(0, 1, g);
    ASSERT_EQ(g->path.count, 2);
    EXPECT_EQ(g->path.items[0], 0);
    EXPECT_EQ(g->path.items[1], 1);
    augment_path(g);
    EXPECT_EQ(mates_of(g), (std::vector<int>{1, 0}));
    EXPECT_EQ(g->matched, 1);
    delete_graph(g);
}

// A search that runs out of entries with no meeting point to return to has
// no way down except through vertices taken earlier in the phase. Both
// forms must end the search without a petal or a path, leave the vertices
// it touched unvisited for later searches, and be counted, since such a
// search may hide an augmenting path.
TEST(matching_pieces, double_dfs_abandons_a_search_with_nowhere_to_go) {
    // Level graph: free f0 - u (level 1); free f1 - b (1) = a (2) - v (3).
    enum { f0, u, f1, b, a, v, n };
    struct scenario {
        const char* name;
        int taken;    // vertex already visited earlier in the phase
        int u_level;  // level of u
    };
    const scenario scenarios[] = {
        // The second search is higher, steps down to a, finds it taken and
        // runs dry while balancing, before it ever met the first.
        {"runs dry while balancing", a, 1},
        // Both bridge ends on level 3, v already taken: the simultaneous
        // step leaves the second search without any entry.
        {"no entry after the simultaneous step", v, 3},
    };
    for (const auto& sc : scenarios) {
        edge_list e{n, {{f1, b}, {b, a}, {a, v}}};
        e.edges.push_back(sc.u_level == 1 ? std::pair<int, int>{f0, u} : std::pair<int, int>{a, u});
        graph* g = build(e);
        match_pair(g, b, a);
        set_min_level(g, f0, 0);
        set_min_level(g, f1, 0);
        set_min_level(g, b, 1);
        set_min_level(g, a, 2);
        set_min_level(g, v, 3);
        set_min_level(g, u, sc.u_level);
        g->node_array[sc.taken].visited = 1;
        EXPECT_EQ(DDFS(g, u, v), DDFS_EMPTY) << sc.name;
        EXPECT_EQ(g->support.count, 0) << sc.name;
        EXPECT_EQ(g->abandoned_searches, 1) << sc.name;
        for (int i = 0; i < n; ++i) {
            if (i == sc.taken) continue;
            EXPECT_FALSE(g->node_array[i].visited) << sc.name << ": vertex " << i;
            EXPECT_EQ(g->node_array[i].ddfs_next, NONE) << sc.name << ": vertex " << i;
        }
        // Had this been the last phase, the augmenting path the search gave
        // up on (f1-b=a-v) must still be found.
        g->matched = 1;
        settle_last_phase(g);
        EXPECT_EQ(check_matching(e, g), "") << sc.name;
        EXPECT_EQ(g->matched, boost_matching_size(e)) << sc.name;
        delete_graph(g);
    }
}

// The degree-one rule alone leaves a maximum matching on forests, whatever
// the greedy start took, and keeps the matching maximal elsewhere.
TEST(matching_degree_one, is_maximum_on_forests) {
    for (uint32_t s = 0; s < 40; ++s) {
        edge_list forest = shuffled(s % 2 ? random_tree(30 + s, s) : paths({17, 4, 1, 40, 9}), s);
        graph* g = build(forest);
        greedy_init(g);
        match_degree_one(g);
        EXPECT_EQ(check_matching(forest, g), "") << s;
        EXPECT_EQ(g->matched, boost_matching_size(forest)) << s;
        delete_graph(g);
    }
}

TEST(matching_degree_one, keeps_the_matching_maximal) {
    for (uint32_t seed = 0; seed < 200; ++seed) {
        std::mt19937 rng(seed);
        int n = 2 + static_cast<int>(rng() % 30);
        edge_list e = random_edges(n, static_cast<int>(rng() % (2 * n + 1)), seed, seed % 3 == 0);
        graph* g = build(e);
        greedy_init(g);
        match_degree_one(g);
        EXPECT_EQ(check_matching(e, g), "") << seed;
        for (auto [x, y] : e.edges)
            EXPECT_TRUE(x == y || g->node_array[x].mate != NONE || g->node_array[y].mate != NONE)
                << "seed " << seed << ": edge " << x << "-" << y << " has two free ends";
        delete_graph(g);
    }
}

// The single-source search alone, from the greedy start: it must reach the
// maximum by itself, whatever the phases would have left it.
TEST(matching_single_searches, finish_any_matching) {
    for (uint32_t seed = 0; seed < 600; ++seed) {
        std::mt19937 rng(seed);
        int n = 2 + static_cast<int>(rng() % 40);
        edge_list e = random_edges(n, static_cast<int>(rng() % (3 * n + 1)), seed, seed % 4 == 0);
        graph* g = build(e);
        greedy_init(g);
        finish_by_single_searches(g);
        EXPECT_EQ(check_matching(e, g), "") << seed;
        EXPECT_EQ(g->matched, boost_matching_size(e)) << seed;
        delete_graph(g);
    }
    for (int depth : {2, 3, 4}) {
        edge_list e = nested_blossoms(depth, depth);
        graph* g = build(e);
        greedy_init(g);
        finish_by_single_searches(g);
        EXPECT_EQ(check_matching(e, g), "") << depth;
        EXPECT_EQ(g->matched, boost_matching_size(e)) << depth;
        delete_graph(g);
    }
}

TEST(matching_check, names_what_is_wrong) {
    edge_list e{4, {{0, 1}, {2, 3}}};
    struct fault {
        std::vector<int> mates;
        int matched;
        const char* message_part;
    };
    const fault faults[] = {
        {{1, 0, 3, 2}, 2, ""},
        {{1, 0, NONE, NONE}, 2, "matched is 2 but 1"},
        {{1, 2, NONE, NONE}, 1, "disagree"},
        {{2, NONE, 0, NONE}, 1, "not adjacent"},
        {{0, NONE, NONE, NONE}, 1, "own mate"},
    };
    for (const auto& f : faults) {
        graph* g = build(e);
        for (int i = 0; i < 4; ++i) g->node_array[i].mate = f.mates[i];
        g->matched = f.matched;
        std::string got = check_matching(g);
        if (*f.message_part == 0)
            EXPECT_EQ(got, "");
        else
            EXPECT_NE(got.find(f.message_part), std::string::npos) << got;
        delete_graph(g);
    }
}

// Graphs that once went wrong, shrunk to small size. dead_branch_petal: a
// petal whose search first left a branch through a nested petal and then
// met the other search elsewhere; the path through that branch must still
// use the nested petal instead of a non-edge.
TEST(matching_regressions, fixtures_give_valid_maximum_matchings) {
    for (const char* name : {"dead_branch_petal.txt"}) {
        std::string path = std::string(MATCHING_DATA_DIR) + "/" + name;
        std::FILE* f = std::fopen(path.c_str(), "r");
        ASSERT_NE(f, nullptr) << path;
        edge_list e;
        int m;
        ASSERT_EQ(std::fscanf(f, "%d %d", &e.n, &m), 2);
        for (int u, v; std::fscanf(f, "%d %d", &u, &v) == 2;) e.edges.push_back({u, v});
        std::fclose(f);
        expect_maximum(e, name);
        for (uint32_t s = 1; s < 20; ++s) expect_maximum(shuffled(e, s), name);
    }
}
