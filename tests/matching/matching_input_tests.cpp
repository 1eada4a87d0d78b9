// Tests of the input reader and of the maxmatch program as a whole: number
// formats, edge lines beyond or short of the announced count, the error
// paths and the exact two output lines.
#include <gtest/gtest.h>
#include <unistd.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "matching/input.h"

namespace {

read_result read_text(const std::string& text) {
    std::FILE* f = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    read_result r = read_graph(f);
    std::fclose(f);
    return r;
}

std::vector<std::vector<int>> neighbour_ids(graph* g) {
    std::vector<std::vector<int>> out(g->n);
    for (int i = 0; i < g->n; ++i) out[i].assign(neighbours(g, i), neighbours(g, i) + degree(g, i));
    return out;
}

struct program_run {
    int status;
    std::string out;
    std::string err;
};

std::string temp_path(const std::string& name) {
    // The process id keeps tests that ctest runs side by side apart.
    return ::testing::TempDir() + "maxmatch_" + std::to_string(getpid()) + "_" + name;
}

void write_file(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

std::string slurp(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs the built program with the given argument text (already quoted) and
// optional standard input.
program_run run_program(const std::string& args, const std::string& input = "") {
    std::string in = temp_path("stdin"), err = temp_path("stderr");
    write_file(in, input);
    std::string command = std::string("'") + MAXMATCH_BIN + "' " + args + " <'" + in + "' 2>'" + err + "'";
    std::FILE* p = popen(command.c_str(), "r");
    std::string out;
    char buf[256];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, got);
    int status = pclose(p);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out, slurp(err)};
}

// The program's output is a "%f" time line and the matching size.
void expect_result(const program_run& r, int size) {
    EXPECT_EQ(r.status, 0) << r.err;
    size_t newline = r.out.find('\n');
    ASSERT_NE(newline, std::string::npos) << r.out;
    std::string time = r.out.substr(0, newline);
    EXPECT_NE(time.find('.'), std::string::npos) << time;
    EXPECT_EQ(time.size() - time.find('.') - 1, 6u) << time;  // "%f" has six decimals
    EXPECT_EQ(r.out.substr(newline + 1), std::to_string(size) + "\n");
    EXPECT_EQ(r.err, "");
}

}  // namespace

TEST(matching_input, reads_numbers_in_all_bases_and_all_edge_lines) {
    // 0x10 is 16 and 010 is 8; five edges although two are announced.
    read_result r = read_text("0x11 2\n0 0x10\n010 1\n +2 3\n4 5\n16 8\n");
    ASSERT_EQ(r.status, READ_OK) << r.message;
    ASSERT_EQ(r.g->n, 17);
    auto adj = neighbour_ids(r.g);
    EXPECT_EQ(adj[0], (std::vector<int>{16}));
    EXPECT_EQ(adj[8], (std::vector<int>{1, 16}));
    EXPECT_EQ(adj[16], (std::vector<int>{0, 8}));
    EXPECT_EQ(adj[3], (std::vector<int>{2}));
    delete_graph(r.g);
}

TEST(matching_input, reading_stops_at_the_first_pair_that_is_not_numbers) {
    read_result r = read_text("4 10\n0 1\n2 3\nend of edges\n1 2\n");
    ASSERT_EQ(r.status, READ_OK);
    auto adj = neighbour_ids(r.g);
    EXPECT_EQ(adj[1], (std::vector<int>{0}));
    EXPECT_EQ(adj[2], (std::vector<int>{3}));
    delete_graph(r.g);
}

// The reader parses from blocks of 128 KiB; a number cut by a block's end,
// and "0x" without digits (which gives back two characters), must read as
// they would anywhere else.
TEST(matching_input, numbers_across_block_ends_read_as_anywhere_else) {
    const std::string header = "3 1\n";
    const size_t block = 1 << 17;
    for (size_t shift = 0; shift < 5; ++shift) {
        // The edge line starts `shift` characters before the block's end.
        std::string pad(block - header.size() - shift, ' ');
        read_result hex = read_text(header + pad + "0x2 01\n");
        ASSERT_EQ(hex.status, READ_OK) << shift;
        EXPECT_EQ(neighbour_ids(hex.g)[2], (std::vector<int>{1})) << shift;
        delete_graph(hex.g);
        read_result bare = read_text(header + pad + "1 0x\n0 2\n");
        EXPECT_EQ(bare.status, READ_BAD_VALUE) << shift;
        EXPECT_EQ(bare.message, "line 2: malformed number (followed by 'x')") << shift;
        read_result line = read_text(header + pad + "\n\n1 7\n");
        EXPECT_EQ(line.status, READ_BAD_VALUE) << shift;
        EXPECT_NE(line.message.find("line 4:"), std::string::npos) << line.message;
    }
}

TEST(matching_input, rejects_bad_headers_and_vertex_numbers) {
    struct bad {
        const char* text;
        read_status status;
        const char* message_part;
    };
    const bad cases[] = {
        {"", READ_BAD_HEADER, "Error in input"},
        {"p td 3 2\n", READ_BAD_HEADER, "Error in input"},
        {"3\n", READ_BAD_HEADER, "Error in input"},
        {"-3 1\n", READ_BAD_VALUE, "line 1: vertex count -3"},
        {"3 2\n0 1\n\n1 3\n", READ_BAD_VALUE, "line 4: edge 1 3 has an endpoint outside 0 to 2"},
        {"3 1\n-1 2\n", READ_BAD_VALUE, "line 2: edge -1 2"},
        {"0 1\n0 0\n", READ_BAD_VALUE, "line 2: edge 0 0"},
        // A number ends at white space or at the end of the input.
        {"3 1\n1 2.5\n", READ_BAD_VALUE, "line 2: malformed number (followed by '.5')"},
        {"3 1\n1x 2\n", READ_BAD_VALUE, "line 2: malformed number (followed by 'x')"},
        {"3 1\n\n1 1e3", READ_BAD_VALUE, "line 3: malformed number (followed by 'e3')"},
        {"3x 1\n", READ_BAD_VALUE, "line 1: malformed number (followed by 'x')"},
    };
    for (const auto& c : cases) {
        read_result r = read_text(c.text);
        EXPECT_EQ(r.status, c.status) << c.text;
        EXPECT_EQ(r.g, nullptr) << c.text;
        EXPECT_NE(r.message.find(c.message_part), std::string::npos) << c.text << " -> " << r.message;
    }
}

TEST(matching_input, empty_graph_is_valid) {
    read_result r = read_text("0 0\n");
    ASSERT_EQ(r.status, READ_OK);
    EXPECT_EQ(r.g->n, 0);
    delete_graph(r.g);
}

TEST(matching_program, prints_time_and_size_for_files_and_standard_input) {
    std::string file = temp_path("g3.txt");
    write_file(file, "3 2\n0 1\n1 2\n");
    expect_result(run_program("'" + file + "'"), 1);
    expect_result(run_program("-", "4 3\n0 1\n0 2\n1 3\n"), 2);
    expect_result(run_program("-", "5 5\n0 1\n1 2\n2 3\n3 4\n4 0\n"), 2);
    expect_result(run_program("-", "7 0\n"), 0);
    expect_result(run_program("-", "0 0\n"), 0);
    expect_result(run_program("'" MATCHING_DATA_DIR "/dead_branch_petal.txt'"), 10);
}

TEST(matching_program, reports_bad_use_and_bad_input_with_status_1) {
    program_run none = run_program("");
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "");
    EXPECT_NE(none.err.find("Usage: maxmatch"), std::string::npos) << none.err;

    for (const char* args : {"--bogus -", "--format=xml -", "--format", "a b"}) {
        program_run bad = run_program(args, "2 1\n0 1\n");
        EXPECT_EQ(bad.status, 1) << args;
        EXPECT_EQ(bad.out, "") << args;
        EXPECT_NE(bad.err, "") << args;
    }

    program_run missing = run_program("'" + temp_path("no_such_file") + "'");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("No such file"), std::string::npos) << missing.err;

    program_run header = run_program("-", "three vertices\n");
    EXPECT_EQ(header.status, 1);
    EXPECT_EQ(header.out, "Error in input\n");

    program_run range = run_program("-", "2 1\n0 2\n");
    EXPECT_EQ(range.status, 1);
    EXPECT_EQ(range.out, "");
    EXPECT_NE(range.err.find("line 2"), std::string::npos) << range.err;
}

TEST(matching_input, vertices_in_no_edge_cost_nothing) {
    // Only the touched vertices become vertices of the graph.
    read_result r = read_text("1000000000 2\n7 999999999\n999999999 8\n");
    ASSERT_EQ(r.status, READ_OK) << r.message;
    EXPECT_EQ(r.vertex_count, 1000000000);
    EXPECT_EQ(r.g->n, 3);
    EXPECT_EQ(r.names, (std::vector<int>{7, 8, 999999999}));
    delete_graph(r.g);
}

TEST(matching_program, help_version_pairs_and_other_formats) {
    program_run help = run_program("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--pairs"), std::string::npos) << help.out;
    program_run version = run_program("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("maxmatch ", 0), 0u) << version.out;

    // Two edges far apart, one matching: the pairs in the input's numbers.
    const std::string own = "2000000 2\n0 1\n1999998 1999999\n";
    program_run pairs = run_program("--pairs -", own);
    EXPECT_EQ(pairs.status, 0) << pairs.err;
    EXPECT_EQ(pairs.out.substr(pairs.out.find('\n') + 1), "2\n0 1\n1999998 1999999\n");

    // The same graph in PACE, DIMACS and an edge list: vertices from 1 there.
    const std::string texts[][2] = {
        {"pace", "p td 2000000 2\n1 2\n1999999 2000000\n"},
        {"dimacs", "p edge 2000000 2\ne 1 2\ne 2000000 1999999\n"},
        {"edgelist", "# ids from 1\n1 2\n1999999 2000000\n"},
        {"auto", "p edge 2000000 2\ne 1 2\ne 1999999 2000000\n"},
    };
    for (const auto& t : texts) {
        program_run r = run_program("--pairs --format=" + t[0] + " -", t[1]);
        EXPECT_EQ(r.status, 0) << t[0] << ": " << r.err;
        EXPECT_EQ(r.out.substr(r.out.find('\n') + 1), "2\n1 2\n1999999 2000000\n") << t[0];
    }
}

// Whatever the input, maxmatch answers or refuses it with a message; it
// never aborts (status 134) or dies of a signal.
TEST(matching_program, never_aborts_on_the_fuzz_corpus) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(MATCHING_FUZZ_CORPUS)) {
        program_run r = run_program("'" + entry.path().string() + "'");
        EXPECT_TRUE(r.status == 0 || r.status == 1) << entry.path() << ": status " << r.status << " " << r.err;
        ++files;
    }
    EXPECT_GT(files, 0);
}
