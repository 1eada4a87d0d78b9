// maxmatch: maximum-cardinality matching of an undirected graph.
//
// Usage: maxmatch FILE   (FILE "-" reads standard input)
// Prints the seconds spent matching after the greedy start (the degree-one
// rule, the short-path pre-pass and the phase search) and the matching
// size, once an independent check has found the mates to be a matching.
// The result is reported written only when it was: a failed write, flush
// or close of standard output (a full disk, a closed descriptor, a pipe
// whose reader has gone) is an error with status 1.
#include <sys/time.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "matching/MV.h"
#include "matching/check.h"
#include "matching/degree_one.h"
#include "matching/greedy.h"
#include "matching/input.h"
#include "matching/short_paths.h"

namespace {

// Prints the two result lines; false when they did not reach standard output.
bool print_result(double seconds, int matched) {
    const bool printed = std::printf("%f\n", seconds) >= 0 && std::printf("%i\n", matched) >= 0;
    return std::fflush(stdout) == 0 && printed && std::fclose(stdout) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Writing to a closed pipe then fails the write instead of ending the
    // process silently.
    std::signal(SIGPIPE, SIG_IGN);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE   (\"-\" reads standard input)\n", argv[0]);
        return 1;
    }
    std::FILE* in = stdin;
    if (std::strcmp(argv[1], "-") != 0) {
        in = std::fopen(argv[1], "r");
        if (in == nullptr) {
            std::fprintf(stderr, "maxmatch: cannot open %s: %s\n", argv[1],
                         std::strerror(errno));
            return 1;
        }
    }
    read_result input = read_graph(in);
    if (in != stdin) std::fclose(in);
    if (input.status == READ_BAD_HEADER) {
        std::printf("Error in input\n");
        return 1;
    }
    if (input.status != READ_OK) {
        std::fprintf(stderr, "maxmatch: %s: %s\n", argv[1], input.message.c_str());
        return 1;
    }
    graph* g = input.g;
    greedy_init(g);

    timeval start, end;
    gettimeofday(&start, nullptr);
    match_degree_one(g);
    augment_short_paths(g);
    max_match(g);
    gettimeofday(&end, nullptr);

    std::string fault = check_matching(g);
    int matched = g->matched;
    delete_graph(g);
    if (!fault.empty()) {
        std::fprintf(stderr, "maxmatch: internal error, the result is no matching: %s\n",
                     fault.c_str());
        return 2;
    }
    if (!print_result((end.tv_usec - start.tv_usec) / 1e6 + (end.tv_sec - start.tv_sec), matched)) {
        std::fprintf(stderr, "maxmatch: cannot write the result: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}
