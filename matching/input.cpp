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

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

#include "support/memory_budget.h"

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
    input_bytes& in;
    char* buffer;  // KEEP bytes of history, up to BLOCK bytes of text, a NUL
    char* p;
    char* end;
    int line = 1;
    bool failed = false;  // reading failed or was stopped: the text ends here

    bool refill() {
        std::memmove(buffer, end - KEEP, KEEP);
        long got = failed ? 0 : in.read(buffer + KEEP, BLOCK);
        if (got < 0 || stop_requested(in.stop)) {
            failed = true;
            got = 0;
        }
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

enum number_outcome { NUMBER, NO_NUMBER, MALFORMED };

// Reads one integer; NO_NUMBER at end of input or when the text there is
// not a number, MALFORMED when the digits are followed by anything but
// white space. *line receives the line the number stands on.
number_outcome read_int(reader& r, long long* value, int* line) {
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
    if (!any_digit) return NO_NUMBER;
    *value = negative ? -v : v;
    return c == EOF || is_space(c) ? NUMBER : MALFORMED;
}

// Two numbers; their outcome is the first one's that is not NUMBER.
number_outcome read_pair(reader& r, long long* a, long long* b, int* line) {
    int second_line;
    number_outcome first = read_int(r, a, line);
    if (first != NUMBER) return first;
    number_outcome second = read_int(r, b, &second_line);
    if (second == MALFORMED) *line = second_line;
    return second;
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

// Up to this many vertices that no edge touches are kept as vertices:
// below it, numbering the others densely saves less than it costs.
constexpr long long FREE_VERTICES = 1 << 20;

// Renumbers the vertices that the edges touch as 0..k-1 in ascending
// order; returns their input numbers.
std::vector<int> number_touched_vertices(list<vertex_pair>& edges) {
    std::vector<int> touched;
    touched.reserve(2 * static_cast<std::size_t>(edges.count));
    for (int k = 0; k < edges.count; ++k) {
        touched.push_back(edges.items[k].first);
        touched.push_back(edges.items[k].second);
    }
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    auto dense = [&](int v) {
        return static_cast<int>(std::lower_bound(touched.begin(), touched.end(), v) - touched.begin());
    };
    for (int k = 0; k < edges.count; ++k)
        edges.items[k] = vertex_pair{dense(edges.items[k].first), dense(edges.items[k].second)};
    return touched;
}

std::string malformed_at(reader& r, int line) {
    // The field is still ahead of the cursor's last digit; show what follows.
    std::string field;
    for (int c = r.get(); c != EOF && !is_space(c) && field.size() < 40; c = r.get()) field += static_cast<char>(c);
    return at_line(line, "malformed number (followed by '" + field + "')");
}

read_result failure(read_status status, const std::string& message) {
    read_result result;
    result.status = status;
    result.g = nullptr;
    result.message = message;
    return result;
}

read_result read_all(reader& r) {
    long long n, m;
    int line;
    number_outcome header = read_pair(r, &n, &m, &line);
    if (header == MALFORMED) return failure(READ_BAD_VALUE, malformed_at(r, line));
    if (header != NUMBER) return failure(READ_BAD_HEADER, "Error in input");
    if (n < 0 || n > INT_MAX)
        return failure(READ_BAD_VALUE, at_line(line, "vertex count " + std::to_string(n) + " is out of range"));
    list<vertex_pair> edges;
    list_init(edges, initial_capacity(std::min(m, n * (n - 1) / 2 + 16)));
    struct release {  // unless the graph took the edges over
        list<vertex_pair>& edges;
        ~release() { list_free(edges); }
    } guard{edges};
    long long a, b;
    number_outcome pair;
    while ((pair = read_pair(r, &a, &b, &line)) == NUMBER) {
        if (a < 0 || a >= n || b < 0 || b >= n) {
            return failure(READ_BAD_VALUE, at_line(line, "edge " + std::to_string(a) + " " + std::to_string(b) +
                                                             " has an endpoint outside 0 to " +
                                                             std::to_string(n - 1)));
        }
        if (edges.count == INT_MAX) return failure(READ_BAD_VALUE, at_line(line, "more edges than can be stored"));
        if (edges.count == edges.capacity &&
            !matching_graph_fits(std::min<long long>(n, 2LL * edges.count), 2LL * edges.count))
            return failure(READ_TOO_LARGE, at_line(line, "the graph does not fit in memory"));
        list_append(edges, vertex_pair{static_cast<int>(a), static_cast<int>(b)});
    }
    if (pair == MALFORMED) return failure(READ_BAD_VALUE, malformed_at(r, line));
    if (r.failed) return failure(READ_FAILED, stop_requested(r.in.stop) ? "stopped while reading" : r.in.error());

    read_result result;
    result.status = READ_OK;
    result.vertex_count = n;
    const bool only_touched = n > 2LL * edges.count + FREE_VERTICES;
    if (only_touched) result.names = number_touched_vertices(edges);
    const long long vertices = only_touched ? static_cast<long long>(result.names.size()) : n;
    if (!matching_graph_fits(vertices, edges.count))
        return failure(READ_TOO_LARGE, "a graph of " + std::to_string(n) + " vertices and " +
                                           std::to_string(edges.count) + " edges does not fit in memory");
    result.g = new_graph(static_cast<int>(vertices), edges);  // releases the edges
    return result;
}

// A FILE read as bytes (no decompression: for callers that opened it).
class file_bytes : public input_bytes {
  public:
    explicit file_bytes(std::FILE* f) : f_(f) {}
    long read(char* buffer, std::size_t size) override {
        std::size_t got = std::fread(buffer, 1, size, f_);
        if (got == 0 && std::ferror(f_)) return fail("read error");
        return static_cast<long>(got);
    }

  private:
    std::FILE* f_;
};

}  // namespace

bool matching_graph_fits(long long n, long long m) {
    // The vertex record and the per-vertex arrays of the phases (levels,
    // components, scratch), then both ends of every edge and the edge
    // list while the adjacency is built from it.
    const long double bytes = (sizeof(node) + 48.0L) * n + 24.0L * m;
    return bytes <= memory_budget::available_bytes();
}

read_result read_graph(input_bytes& in) {
    char* buffer = static_cast<char*>(list_storage(nullptr, KEEP + BLOCK + 1));
    std::memset(buffer, 0, KEEP + 1);
    reader r{in, buffer, buffer + KEEP, buffer + KEEP};
    read_result result;
    try {
        result = read_all(r);
    } catch (...) {
        std::free(buffer);
        throw;
    }
    std::free(buffer);
    return result;
}

read_result read_graph(std::FILE* in) {
    file_bytes bytes(in);
    return read_graph(bytes);
}
