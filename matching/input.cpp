// Input of maxmatch.
//
// The text is read in large blocks and numbers are parsed straight from the
// block, so that reading runs at about the speed of the disk instead of
// paying a library call per character. Numbers are read the way the "%i"
// conversion reads them (skipping white space, optional sign, base from the
// prefix), with the line of every number kept so that an error can name it.
// Values that do not fit an int are treated as out of range rather than
// wrapped. The edges are collected in one list and turned into the
// compressed adjacency once the count is known.
#include "matching/input.h"

#include <climits>
#include <cstring>

namespace {

constexpr std::size_t BLOCK = 1 << 17;
// Bytes kept before a refilled block, so that the last two characters of
// the previous block can still be given back (see unget).
constexpr std::size_t KEEP = 2;

// The block is followed by a NUL, which is neither white space nor a digit,
// so the loops over spaces and digits stop at the block's end without a
// bounds test per character; only there do they check whether it was the
// end of the block or a NUL in the text.
struct reader {
    std::FILE* in;
    char* buffer;  // KEEP bytes of history, up to BLOCK bytes of text, a NUL
    char* p;
    char* end;
    int line = 1;

    bool refill() {
        std::memmove(buffer, end - KEEP, KEEP);
        std::size_t got = std::fread(buffer + KEEP, 1, BLOCK, in);
        p = buffer + KEEP;
        end = p + got;
        *end = '\0';
        return got > 0;
    }

    // The next character, or EOF.
    int get() {
        if (p == end && !refill()) return EOF;
        return static_cast<unsigned char>(*p++);
    }

    // Gives back the last character got (at most twice in a row).
    void unget() { --p; }
};

// Values beyond this stop growing: they are out of range for any use.
constexpr long long LIMIT = 1LL << 40;

bool is_space(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

int digit_value(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}

// Skips white space, counting lines; returns (and consumes, like get) the
// first other character.
int skip_space(reader& r) {
    for (;;) {
        char* p = r.p;
        while (is_space(static_cast<unsigned char>(*p))) r.line += *p++ == '\n';
        r.p = p;
        if (p != r.end) return static_cast<unsigned char>(*r.p++);
        if (!r.refill()) return EOF;
    }
}

// The rest of a decimal number whose digits so far make v; returns the
// first character after it, consumed like get.
int read_decimal_tail(reader& r, long long* value, bool* any) {
    long long v = *value;
    for (;;) {
        char* p = r.p;
        for (unsigned d; (d = static_cast<unsigned char>(*p) - 48u) < 10; ++p) {
            *any = true;
            if (v < LIMIT) v = v * 10 + d;
        }
        r.p = p;
        if (p != r.end || !r.refill()) break;
    }
    *value = v;
    return r.get();
}

// The digits of a number in the given base from c on; returns the first
// character after them. *any becomes true if there was a digit.
int read_digits(reader& r, int c, int base, long long* value, bool* any) {
    long long v = *value;
    if (base == 10) {
        // The common case, kept free of the table of other bases.
        unsigned d = static_cast<unsigned>(c - '0');
        if (d >= 10) return c;
        *any = true;
        *value = d;
        return read_decimal_tail(r, value, any);
    } else {
        for (int d; c != EOF && (d = digit_value(c)) < base; c = r.get()) {
            *any = true;
            if (v < LIMIT) v = v * base + d;
        }
    }
    *value = v;
    return c;
}

// Reads one integer; false at end of input or when the text there is not a
// number. *line receives the line the number stands on.
bool read_int(reader& r, long long* value, int* line) {
    int c = skip_space(r);
    *line = r.line;
    bool negative = false;
    if (c == '+' || c == '-') {
        negative = c == '-';
        c = r.get();
    }
    int base = 10;
    bool any_digit = false;
    if (c == '0') {
        any_digit = true;
        base = 8;
        c = r.get();
        if (c == 'x' || c == 'X') {
            int next = r.get();
            if (digit_value(next) < 16) {
                base = 16;
                any_digit = false;
                c = next;
            } else {
                // "0x" without hex digits is the number 0 followed by text.
                if (next != EOF) r.unget();
                c = 'x';
            }
        }
    }
    long long v = 0;
    c = read_digits(r, c, base, &v, &any_digit);
    if (c != EOF) r.unget();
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

// The edge list starts at the announced size (within reason: the count is
// only a hint, and storage that is reserved but never written costs no
// memory), and doubles beyond it.
int initial_capacity(long long m) {
    if (m < 16) return 16;
    return static_cast<int>(m < (1LL << 26) ? m : (1LL << 26));
}

read_result read_all(reader& r) {
    long long n, m;
    int line;
    if (!read_pair(r, &n, &m, &line)) return {READ_BAD_HEADER, nullptr, "Error in input"};
    if (n < 0 || n > INT_MAX)
        return {READ_BAD_VALUE, nullptr,
                at_line(line, "vertex count " + std::to_string(n) + " is out of range")};
    list<vertex_pair> edges;
    list_init(edges, initial_capacity(m));
    long long a, b;
    while (read_pair(r, &a, &b, &line)) {
        if (a < 0 || a >= n || b < 0 || b >= n) {
            list_free(edges);
            return {READ_BAD_VALUE, nullptr,
                    at_line(line, "edge " + std::to_string(a) + " " + std::to_string(b) +
                                      " has an endpoint outside 0 to " +
                                      std::to_string(n - 1))};
        }
        if (edges.count == INT_MAX) {
            list_free(edges);
            return {READ_BAD_VALUE, nullptr, at_line(line, "more edges than can be stored")};
        }
        list_append(edges, vertex_pair{static_cast<int>(a), static_cast<int>(b)});
    }
    return {READ_OK, new_graph(static_cast<int>(n), edges), ""};
}

}  // namespace

read_result read_graph(std::FILE* in) {
    char* buffer = static_cast<char*>(list_storage(nullptr, KEEP + BLOCK + 1));
    std::memset(buffer, 0, KEEP + 1);
    reader r{in, buffer, buffer + KEEP, buffer + KEEP};
    read_result result = read_all(r);
    std::free(buffer);
    return result;
}
