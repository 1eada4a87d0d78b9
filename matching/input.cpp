// Input of maxmatch.
//
// Numbers are read the way the "%i" conversion reads them (skipping white
// space, optional sign, base from the prefix), with the line of every number
// kept so that an error can name it. Values that do not fit an int are
// treated as out of range rather than wrapped.
#include "matching/input.h"

#include <cctype>
#include <climits>

namespace {

struct reader {
    std::FILE* in;
    int line = 1;
};

int digit_value(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}

// Reads one integer; false at end of input or when the text there is not a
// number. *line receives the line the number stands on.
bool read_int(reader& r, long long* value, int* line) {
    int c = std::fgetc(r.in);
    while (c != EOF && std::isspace(c)) {
        if (c == '\n') ++r.line;
        c = std::fgetc(r.in);
    }
    *line = r.line;
    bool negative = false;
    if (c == '+' || c == '-') {
        negative = c == '-';
        c = std::fgetc(r.in);
    }
    int base = 10;
    bool any_digit = false;
    if (c == '0') {
        any_digit = true;
        base = 8;
        c = std::fgetc(r.in);
        if (c == 'x' || c == 'X') {
            int next = std::fgetc(r.in);
            if (digit_value(next) < 16) {
                base = 16;
                any_digit = false;
                c = next;
            } else {
                // "0x" without hex digits is the number 0 followed by text.
                std::ungetc(next, r.in);
                c = 'x';
            }
        }
    }
    const long long limit = 1LL << 40;
    long long v = 0;
    while (c != EOF && digit_value(c) < base) {
        any_digit = true;
        if (v < limit) v = v * base + digit_value(c);
        c = std::fgetc(r.in);
    }
    if (c != EOF) std::ungetc(c, r.in);
    if (!any_digit) return false;
    *value = negative ? -v : v;
    return true;
}

bool read_pair(reader& r, long long* a, long long* b, int* line) {
    int second_line;
    return read_int(r, a, line) && read_int(r, b, &second_line);
}

std::string at_line(int line, const std::string& what) {
    return "line " + std::to_string(line) + ": " + what;
}

}  // namespace

read_result read_graph(std::FILE* in) {
    reader r{in};
    long long n, m;
    int line;
    if (!read_pair(r, &n, &m, &line)) return {READ_BAD_HEADER, nullptr, "Error in input"};
    if (n < 0 || n > INT_MAX)
        return {READ_BAD_VALUE, nullptr,
                at_line(line, "vertex count " + std::to_string(n) + " is out of range")};
    graph* g = new_graph_edges(static_cast<int>(n), m);
    long long a, b;
    while (read_pair(r, &a, &b, &line)) {
        if (a < 0 || a >= n || b < 0 || b >= n) {
            delete_graph(g);
            return {READ_BAD_VALUE, nullptr,
                    at_line(line, "edge " + std::to_string(a) + " " + std::to_string(b) +
                                      " has an endpoint outside 0 to " +
                                      std::to_string(n - 1))};
        }
        add_edge(g, static_cast<int>(a), static_cast<int>(b));
    }
    return {READ_OK, g, ""};
}
