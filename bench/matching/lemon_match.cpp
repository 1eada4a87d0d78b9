// The peer of maxmatch as a whole process: reads a graph in maxmatch's input
// format (decimal numbers only) with a plain buffered reader, builds LEMON's
// SmartGraph and runs its MaxMatching, then prints the matching size. Used
// by run_bench.sh to compare whole-process time and peak memory.
//   lemon_match GRAPH
#include <cstdio>
#include <lemon/matching.h>
#include <lemon/smart_graph.h>
#include <vector>

namespace {

// fread in blocks, one decimal number at a time.
struct buffered_reader {
    std::FILE* f;
    char buf[1 << 16];
    size_t pos = 0, len = 0;

    int get() {
        if (pos == len) {
            len = std::fread(buf, 1, sizeof buf, f);
            pos = 0;
            if (len == 0) return EOF;
        }
        return static_cast<unsigned char>(buf[pos++]);
    }

    bool number(long long* out) {
        int c = get();
        while (c == ' ' || c == '\n' || c == '\t' || c == '\r') c = get();
        if (c < '0' || c > '9') return false;
        long long v = 0;
        for (; c >= '0' && c <= '9'; c = get()) v = v * 10 + (c - '0');
        *out = v;
        return true;
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: lemon_match GRAPH\n");
        return 1;
    }
    std::FILE* f = std::fopen(argv[1], "r");
    if (f == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    static buffered_reader in;
    in.f = f;
    long long n, m;
    if (!in.number(&n) || !in.number(&m)) {
        std::fprintf(stderr, "%s: bad header\n", argv[1]);
        return 1;
    }
    lemon::SmartGraph g;
    g.reserveNode(static_cast<int>(n));
    g.reserveEdge(static_cast<int>(m));
    std::vector<lemon::SmartGraph::Node> nodes(n);
    for (long long i = 0; i < n; ++i) nodes[i] = g.addNode();
    for (long long u, v; in.number(&u) && in.number(&v);)
        if (u != v) g.addEdge(nodes[u], nodes[v]);
    std::fclose(f);
    lemon::MaxMatching<lemon::SmartGraph> mm(g);
    mm.run();
    std::printf("%d\n", mm.matchingSize());
    return 0;
}
