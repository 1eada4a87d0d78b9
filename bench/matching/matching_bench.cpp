// Times one maximum matching of a graph (maxmatch input format) by one
// method and prints "size seconds" (for mv also the greedy start's seconds):
//   matching_bench mv GRAPH      maxmatch's search, timed around the
//                                degree-one rule, the short-path pre-pass
//                                and max_match, as maxmatch reports it; its
//                                mates are checked to form a matching
//                                (status 2 if not)
//   matching_bench boost GRAPH   Boost Graph, edmonds_maximum_cardinality_
//                                matching (includes its own initial matching)
//   matching_bench lemon GRAPH   LEMON, MaxMatching::run (likewise)
// Each method runs in its own process so that one cannot warm the caches or
// fragment the heap for another, and a slow one can be cut off by a timeout.
#include <sys/time.h>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/max_cardinality_matching.hpp>
#include <cstdio>
#include <string>
#include <lemon/matching.h>
#include <lemon/smart_graph.h>
#include <utility>
#include <vector>

#include "matching/MV.h"
#include "matching/check.h"
#include "matching/degree_one.h"
#include "matching/greedy.h"
#include "matching/input.h"
#include "matching/short_paths.h"

namespace {

double now() {
    timeval t;
    gettimeofday(&t, nullptr);
    return t.tv_sec + t.tv_usec / 1e6;
}

std::vector<std::pair<int, int>> edge_pairs(graph* g) {
    std::vector<std::pair<int, int>> e;
    for (int i = 0; i < g->n; ++i) {
        const int* nb = neighbours(g, i);
        for (int k = 0, d = degree(g, i); k < d; ++k)
            if (i < nb[k]) e.push_back({i, nb[k]});
    }
    return e;
}

}  // namespace

int main(int argc, char** argv) {
    std::string method = argc == 3 ? argv[1] : "";
    if (method != "mv" && method != "boost" && method != "lemon") {
        std::fprintf(stderr, "usage: matching_bench mv|boost|lemon GRAPH\n");
        return 1;
    }
    std::FILE* f = std::fopen(argv[2], "r");
    if (f == nullptr) {
        std::perror(argv[2]);
        return 1;
    }
    read_result in = read_graph(f);
    std::fclose(f);
    if (in.status != READ_OK) {
        std::fprintf(stderr, "%s: %s\n", argv[2], in.message.c_str());
        return 1;
    }
    graph* g = in.g;
    int n = g->n;

    if (method == "mv") {
        double t0 = now();
        greedy_init(g);
        double t1 = now();
        match_degree_one(g);
        augment_short_paths(g);
        max_match(g);
        double t2 = now();
        bool ok = check_matching(g).empty();
        std::printf("%d %.6f %.6f\n", g->matched, t2 - t1, t1 - t0);
        delete_graph(g);
        if (!ok) {
            std::fprintf(stderr, "%s: the mates do not form a matching\n", argv[2]);
            return 2;
        }
        return 0;
    }

    std::vector<std::pair<int, int>> edges = edge_pairs(g);
    delete_graph(g);
    if (method == "boost") {
        using bgraph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS>;
        bgraph bg(n);
        for (auto [u, v] : edges) boost::add_edge(u, v, bg);
        std::vector<boost::graph_traits<bgraph>::vertex_descriptor> mate(n);
        double t0 = now();
        boost::edmonds_maximum_cardinality_matching(bg, &mate[0]);
        double t1 = now();
        std::printf("%d %.6f\n", static_cast<int>(boost::matching_size(bg, &mate[0])), t1 - t0);
        return 0;
    }
    lemon::SmartGraph lg;
    lg.reserveNode(n);
    lg.reserveEdge(static_cast<int>(edges.size()));
    std::vector<lemon::SmartGraph::Node> nodes(n);
    for (int i = 0; i < n; ++i) nodes[i] = lg.addNode();
    for (auto [u, v] : edges) lg.addEdge(nodes[u], nodes[v]);
    lemon::MaxMatching<lemon::SmartGraph> mm(lg);
    double t0 = now();
    mm.run();
    double t1 = now();
    std::printf("%d %.6f\n", mm.matchingSize(), t1 - t0);
    return 0;
}
