// maxmatch: maximum-cardinality matching of an undirected graph.
//
// Usage: maxmatch [--format=F] [--pairs] FILE   (FILE "-" reads standard input)
// Prints the seconds spent matching after the greedy start (the degree-one
// rule, the short-path pre-pass and the phase search) and the matching
// size, once an independent check has found the mates to be a matching;
// with --pairs, then every matched pair. The result is reported written
// only when it was: a failed write, flush or close of standard output (a
// full disk, a closed descriptor, a pipe whose reader has gone) is an error
// with status 1.
#include <getopt.h>
#include <sys/time.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "graph/read_graph.h"
#include "matching/check.h"
#include "matching/greedy.h"
#include "matching/input.h"
#include "matching/maximum_matching.h"
#include "support/version.h"

namespace {

const char* const USAGE =
    "Usage: maxmatch [--help] [--version] [--format=<nm|auto|pace|dimacs|metis|edgelist>] [--pairs] FILE\n"
    "Maximum-cardinality matching of an undirected graph. FILE may be compressed (gzip, bzip2, xz);\n"
    "\"-\" reads standard input. Prints the seconds spent matching and the size of the matching.\n"
    "  --format=F   format of FILE (default nm: the vertex count n and the edge count m, then\n"
    "               pairs \"u v\" numbered from 0); auto decides by the file name, then by the\n"
    "               content; pace, dimacs, metis and edgelist as in coversolve\n"
    "  --pairs      also print the matched pairs, one \"u v\" a line, in the input's numbers\n"
    "  --help       print this help\n"
    "  --version    print the version\n";

struct options {
    std::string path;
    std::string format = "nm";
    bool pairs = false;
};

// -1 to go on, else the exit status.
int parse_options(int argc, char** argv, options& opts) {
    static const option longs[] = {{"help", no_argument, nullptr, 'h'},
                                   {"version", no_argument, nullptr, 'v'},
                                   {"format", required_argument, nullptr, 'f'},
                                   {"pairs", no_argument, nullptr, 'p'},
                                   {nullptr, 0, nullptr, 0}};
    opterr = 0;
    for (int c; (c = getopt_long(argc, argv, "", longs, nullptr)) != -1;) {
        switch (c) {
            case 'h': std::fputs(USAGE, stdout); return 0;
            case 'v': std::printf("maxmatch %s\n", kProgramVersion); return 0;
            case 'f': opts.format = optarg; break;
            case 'p': opts.pairs = true; break;
            default:
                std::fprintf(stderr, "maxmatch: unknown option or missing value: %s\n", argv[optind - 1]);
                std::fputs("Try 'maxmatch --help' for more information.\n", stderr);
                return 1;
        }
    }
    graph_format format;
    if (opts.format != "nm" && !parse_graph_format(opts.format, format)) {
        std::fprintf(stderr, "maxmatch: unknown format '%s' (nm, auto, pace, dimacs, metis or edgelist)\n",
                     opts.format.c_str());
        return 1;
    }
    if (optind + 1 != argc) {
        std::fputs(optind == argc ? "maxmatch: no FILE given\n" : "maxmatch: more than one FILE given\n", stderr);
        std::fwrite(USAGE, 1, std::strchr(USAGE, '\n') + 1 - USAGE, stderr);  // the usage line
        return 1;
    }
    opts.path = argv[optind];
    return -1;
}

// The graph to match, and the input's number of each of its vertices.
struct matching_input {
    graph* g = nullptr;
    std::vector<long long> names;  // empty: vertex v is numbered v
    long long name(int v) const { return names.empty() ? v : names[v]; }
};

// The program's own format. -1 when read, else the exit status.
int read_own_format(const options& opts, matching_input& in) {
    std::string why;
    std::unique_ptr<input_bytes> bytes = open_input(opts.path, why);
    if (!bytes) {
        std::fprintf(stderr, "maxmatch: cannot open %s: %s\n", opts.path.c_str(), why.c_str());
        return 1;
    }
    read_result input = read_graph(*bytes);
    if (input.status == READ_BAD_HEADER) {
        std::printf("Error in input\n");
        return 1;
    }
    if (input.status != READ_OK) {
        std::fprintf(stderr, "maxmatch: %s: %s\n", opts.path.c_str(), input.message.c_str());
        return 1;
    }
    in.g = input.g;
    in.names.assign(input.names.begin(), input.names.end());
    return -1;
}

// Any of the graph formats. -1 when read, else the exit status.
int read_graph_format(const options& opts, matching_input& in) {
    graph_format format = graph_format::Auto;
    parse_graph_format(opts.format, format);
    input_graph input;
    read_error error;
    format_choice chosen;
    const std::string source = opts.path == "-" ? "<stdin>" : opts.path;
    if (!read_graph_file(opts.path, format, input, error, chosen)) {
        std::fprintf(stderr, "maxmatch: %s\n", describe_read_error(error, source).c_str());
        return 1;
    }
    const compact_graph& cg = input.graph;
    if (!matching_graph_fits(cg.node_count(), static_cast<long long>(cg.edge_count()))) {
        std::fprintf(stderr, "maxmatch: %s: the graph does not fit in memory\n", source.c_str());
        return 1;
    }
    list<vertex_pair> edges;
    list_init(edges, static_cast<int>(std::min<size_t>(cg.edge_count() + 1, 1u << 30)));
    for (int v = 0; v < cg.node_count(); ++v)
        for (const int* u = cg.begin(v); u != cg.end(v); ++u)
            if (v < *u) list_append(edges, vertex_pair{v, *u});
    in.g = new_graph(cg.node_count(), edges);
    if (!input.all_vertices_stored() || input.name_base != 0) {
        in.names.resize(cg.node_count());
        for (int v = 0; v < cg.node_count(); ++v) in.names[v] = input.name(v);
    }
    return -1;
}

// Prints the result lines (and the pairs); false when they did not all
// reach standard output, with errno telling why.
bool print_result(graph* g, const matching_input& in, double seconds, bool pairs) {
    bool printed = std::printf("%f\n", seconds) >= 0 && std::printf("%i\n", g->matched) >= 0;
    for (int v = 0; pairs && printed && v < g->n; ++v) {
        const int mate = g->node_array[v].mate;
        if (mate > v) printed = std::printf("%lld %lld\n", in.name(v), in.name(mate)) >= 0;
    }
    return std::fflush(stdout) == 0 && printed && std::fclose(stdout) == 0;
}

int run(int argc, char** argv) {
    options opts;
    const int parsed = parse_options(argc, argv, opts);
    if (parsed >= 0) return parsed;
    matching_input in;
    const int read = opts.format == "nm" ? read_own_format(opts, in) : read_graph_format(opts, in);
    if (read >= 0) return read;
    graph* g = in.g;
    greedy_init(g);

    timeval start, end;
    gettimeofday(&start, nullptr);
    complete_maximum_matching(g);
    gettimeofday(&end, nullptr);

    std::string fault = check_matching(g);
    if (!fault.empty()) {
        delete_graph(g);
        std::fprintf(stderr, "maxmatch: internal error, the result is no matching: %s\n", fault.c_str());
        return 2;
    }
    const bool written =
        print_result(g, in, (end.tv_usec - start.tv_usec) / 1e6 + (end.tv_sec - start.tv_sec), opts.pairs);
    delete_graph(g);
    if (!written) {
        std::fprintf(stderr, "maxmatch: cannot write the result: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Writing to a closed pipe then fails the write instead of ending the
    // process silently.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs("maxmatch: out of memory\n", stderr);
        return 1;
    }
}
