// The Python module's native part, `coversolve._coversolve`: the exact
// vertex-cover solver and the matching program's algorithm behind two
// functions on plain edge lists. The package's __init__.py adds the
// networkx helpers.
//
// A solve keeps all its state in objects of its own, so calls from several
// threads run side by side. Each call releases the GIL while it works and
// watches for Ctrl-C: the solve runs on a thread of its own while the
// calling thread waits, asking Python every few milliseconds whether a
// signal arrived; if one did, the call's stop token ends the solve and the
// call raises KeyboardInterrupt. When the interpreter exits while solves
// still run (in daemon threads), their tokens are set too, and the exit
// waits until they have returned.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <climits>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <new>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "graph/compact_graph.h"
#include "matching/Graph.h"
#include "matching/List.h"
#include "matching/check.h"
#include "matching/greedy.h"
#include "matching/maximum_matching.h"
#include "solver/maximum_clique.h"
#include "solver/minimum_cover.h"
#include "solver/weighted_strategy.h"
#include "support/memory_budget.h"
#include "support/solve_context.h"
#include "support/stop_token.h"

namespace py = pybind11;

namespace {

// The calls that are solving, so that an exit of the interpreter can stop
// them. Shared by every thread of the process, and guarded by its mutex.
struct running_calls {
  std::mutex lock;
  std::condition_variable left;
  std::set<stop_token*> tokens;
  bool exiting = false;

  // False when the interpreter is exiting: the call is then not started.
  bool enter(stop_token& stop) {
    std::lock_guard<std::mutex> guard(lock);
    if (exiting) return false;
    tokens.insert(&stop);
    return true;
  }
  bool exiting_now() {
    std::lock_guard<std::mutex> guard(lock);
    return exiting;
  }
  void leave(stop_token& stop) {
    std::lock_guard<std::mutex> guard(lock);
    tokens.erase(&stop);
    left.notify_all();
  }
  // At interpreter exit: stops every call and waits (without the GIL, which
  // the calls need to return) until they have left, for a few seconds at
  // most; a solve polls its token far more often than that.
  void stop_all() {
    py::gil_scoped_release release;
    std::unique_lock<std::mutex> guard(lock);
    exiting = true;
    for (stop_token* stop : tokens) stop->request();
    left.wait_for(guard, std::chrono::seconds(10), [&] { return tokens.empty(); });
  }
};

running_calls& calls() {
  static running_calls* all = new running_calls;  // never destroyed: threads may outlive exit
  return *all;
}

using EdgeList = std::vector<std::pair<int, int>>;

[[noreturn]] void bad_input(const std::string& message) { throw py::value_error(message); }

void check_vertex_count(long long n) {
  if (n < 0) bad_input("negative vertex count " + std::to_string(n));
  if (n > INT32_MAX || !memory_budget::input_fits(n, 0))
    throw std::bad_alloc();
}

int vertex(long long v, long long n) {
  if (v < 0 || v >= n) bad_input("Invalid node ID: " + std::to_string(v));
  return static_cast<int>(v);
}

// Edges from a NumPy integer array of shape (m, 2).
bool read_array(py::handle edges, long long n, EdgeList& out) {
  py::object numpy;
  try {
    numpy = py::module_::import("numpy");
  } catch (const py::error_already_set&) {
    return false;  // no NumPy: then it is no array either
  }
  if (!py::isinstance(edges, numpy.attr("ndarray"))) return false;
  py::object array = py::reinterpret_borrow<py::object>(edges);
  const std::string kind = py::str(array.attr("dtype").attr("kind"));
  if (kind != "i" && kind != "u") bad_input("edges must be an array of integers");
  const py::tuple shape = array.attr("shape");
  if (shape.size() != 2 || shape[1].cast<long long>() != 2) bad_input("edges must have shape (m, 2)");
  const auto values = numpy.attr("ascontiguousarray")(array, "int64").cast<py::array_t<long long>>();
  const long long m = shape[0].cast<long long>();
  const long long* data = values.data();
  out.reserve(static_cast<size_t>(m));
  for (long long i = 0; i < m; ++i) {
    const int a = vertex(data[2 * i], n), b = vertex(data[2 * i + 1], n);
    if (a != b) out.emplace_back(a, b);
  }
  return true;
}

// One end of an edge given as a Python object.
long long vertex_number(PyObject* item) {
  if (!PyLong_Check(item)) bad_input("vertices must be integers");
  int overflow = 0;
  const long long v = PyLong_AsLongLongAndOverflow(item, &overflow);
  if (overflow != 0) return overflow < 0 ? LLONG_MIN : LLONG_MAX;
  return v;
}

// An edge given as a Python pair; appends it unless it is a loop.
template <class Add>
void read_pair(PyObject* item, long long n, Add add) {
  if (!(PyTuple_Check(item) || PyList_Check(item)) || PySequence_Fast_GET_SIZE(item) != 2)
    bad_input("every edge must be a pair of vertices");
  PyObject** ends = PySequence_Fast_ITEMS(item);
  const int a = vertex(vertex_number(ends[0]), n), b = vertex(vertex_number(ends[1]), n);
  if (a != b) add(a, b);
}

// Edges from any iterable of pairs (tuples or lists of two integers).
// Lists and tuples of pairs are read without making a Python object for
// each step, since a graph of a million edges comes in that way.
template <class Add>
void read_pairs(py::handle edges, long long n, Add add) {
  if (PyList_Check(edges.ptr()) || PyTuple_Check(edges.ptr())) {
    const Py_ssize_t m = PySequence_Fast_GET_SIZE(edges.ptr());
    PyObject** items = PySequence_Fast_ITEMS(edges.ptr());
    for (Py_ssize_t i = 0; i < m; ++i) read_pair(items[i], n, add);
    return;
  }
  for (py::handle item : py::iter(edges)) read_pair(item.ptr(), n, add);
}

EdgeList read_edges(py::handle edges, long long n) {
  EdgeList out;
  if (read_array(edges, n, out)) return out;
  read_pairs(edges, n, [&](int a, int b) { out.emplace_back(a, b); });
  return out;
}

// Runs `work` on a thread of its own, without the GIL, and checks for
// Python signals meanwhile; a pending KeyboardInterrupt (or any signal
// handler's exception) sets `stop`, which ends the work, and is raised here.
// After `time_limit` seconds (none when not above 0) `stop` is set too, and
// the work returns its best answer. An exit of the interpreter sets `stop`
// as well; the call then raises RuntimeError.
template <class Work>
void run_interruptibly(stop_token& stop, Work work, double time_limit = 0) {
  if (!calls().enter(stop)) throw std::runtime_error("the interpreter is exiting");
  struct leave_on_return {
    stop_token& stop;
    ~leave_on_return() { calls().leave(stop); }  // with the GIL held again
  } leaving{stop};
  const auto started = std::chrono::steady_clock::now();
  std::mutex done_lock;
  std::condition_variable done_signal;
  bool done = false;
  std::exception_ptr failure;
  bool signalled = false;
  {
    py::gil_scoped_release release;
    std::thread worker([&] {
      try {
        work();
      } catch (...) {
        failure = std::current_exception();
      }
      std::lock_guard<std::mutex> lock(done_lock);
      done = true;
      done_signal.notify_all();
    });
    for (;;) {
      std::unique_lock<std::mutex> lock(done_lock);
      if (done_signal.wait_for(lock, std::chrono::milliseconds(20), [&] { return done; })) break;
      lock.unlock();
      if (time_limit > 0 && std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() >= time_limit)
        stop.request();
      py::gil_scoped_acquire acquire;
      if (!signalled && PyErr_CheckSignals() != 0) {
        signalled = true;  // the exception stays set until we raise it
        stop.request();
      }
    }
    worker.join();
  }
  if (signalled) throw py::error_already_set();
  if (failure) std::rethrow_exception(failure);
  if (calls().exiting_now()) throw std::runtime_error("the interpreter is exiting");
}

bool has_edge_inside(const compact_graph& graph, const std::vector<bool>& set) {
  for (int v = 0; v < graph.node_count(); ++v)
    for (const int* u = graph.begin(v); u != graph.end(v); ++u)
      if (set[v] && set[*u]) return true;
  return false;
}

MISConfig::Answer answer_named(const std::string& name) {
  if (name == "cover") return MISConfig::Answer::Cover;
  if (name == "independent-set") return MISConfig::Answer::IndependentSet;
  if (name == "clique") return MISConfig::Answer::Clique;
  bad_input("unknown answer '" + name + "' (cover, independent-set or clique)");
}

// Vertex weights from any sequence of n non-negative integers whose sum
// fits in 64 bits.
vertex_weights read_weights(py::handle weights, long long n) {
  vertex_weights out;
  out.reserve(static_cast<size_t>(n));
  int64_t sum = 0;
  for (py::handle item : py::iter(weights)) {
    if (!PyLong_Check(item.ptr())) bad_input("weights must be integers");
    int overflow = 0;
    const long long w = PyLong_AsLongLongAndOverflow(item.ptr(), &overflow);
    const std::string vertex = std::to_string(out.size());
    if (overflow < 0 || (overflow == 0 && w < 0)) bad_input("negative weight of vertex " + vertex);
    if (overflow > 0) bad_input("the weight of vertex " + vertex + " does not fit in 64 bits");
    if (sum > INT64_MAX - w) bad_input("the weights add up to more than fits in 64 bits");
    sum += w;
    out.push_back(w);
  }
  if (static_cast<long long>(out.size()) != n)
    bad_input(std::to_string(out.size()) + " weights for " + std::to_string(n) + " vertices");
  return out;
}

// The vertices of a minimum cover, a maximum independent set or a maximum
// clique, ascending, and whether the answer is proven optimal (false when
// the time limit stopped the search).
std::pair<std::vector<int>, bool> solve(long long n, py::handle edges, const std::string& answer_name, int seed,
                                        py::object strategy, double time_limit, py::object weights) {
  const MISConfig::Answer wanted = answer_named(answer_name);
  check_vertex_count(n);
  EdgeList pairs = read_edges(edges, n);
  const bool weighted = !weights.is_none();
  const vertex_weights vertex_weight = weighted ? read_weights(weights, n) : vertex_weights();
  MISConfig config;
  config.seed = seed;
  config.answer = wanted;
  if (!strategy.is_none()) {
    const std::string name = py::str(strategy);
    if (name == "cascade")
      config.strategy = MISConfig::Strategy::Cascade;
    else if (name != "interleaved")
      bad_input("unknown strategy '" + name + "' (interleaved or cascade)");
  }
  if (weighted && config.strategy == MISConfig::Strategy::Cascade)
    bad_input("weighted graphs are solved by the interleaved strategy only");
  if (weighted && wanted == MISConfig::Answer::Clique)
    bad_input("weighted graphs are solved for covers and independent sets only");
  MISAnswer answer;
  solve_context context;
  run_interruptibly(
      context.stop,
      [&] {
        const compact_graph graph = compact_graph::from_edges(static_cast<int>(n), pairs);
        const bool clique = wanted == MISConfig::Answer::Clique;
        answer = weighted ? solve_minimum_weight_cover(graph, vertex_weight, config, context)
                 : clique ? solve_clique(graph, context)
                          : solve_minimum_cover(graph, config, context);
        if (answer.end == MISAnswer::End::TooLarge) throw std::bad_alloc();
        if (clique ? !is_clique(graph, answer.independent_set) : has_edge_inside(graph, answer.independent_set))
          throw std::logic_error("internal error: the answer fails its check");
      },
      time_limit);
  // The cover is the vertices outside the set found; the others are in it.
  const bool outside = wanted == MISConfig::Answer::Cover;
  std::vector<int> vertices;
  for (int v = 0; v < static_cast<int>(n); ++v)
    if (answer.independent_set[v] != outside) vertices.push_back(v);
  return {vertices, answer.end == MISAnswer::End::Optimal};
}

// The matching as the maxmatch program computes it: the greedy start, the
// degree-one rule, the short-path pass, then the phases.
std::vector<std::pair<int, int>> max_matching(long long n, py::handle edges) {
  check_vertex_count(n);
  list<vertex_pair> pairs;
  list_init(pairs, 1024);
  struct release_pairs {  // unless new_graph took them over
    list<vertex_pair>& pairs;
    ~release_pairs() { list_free(pairs); }
  } guard{pairs};
  EdgeList array_edges;
  if (read_array(edges, n, array_edges)) {
    for (const auto& e : array_edges) list_append(pairs, vertex_pair{e.first, e.second});
  } else {
    read_pairs(edges, n, [&](int a, int b) { list_append(pairs, vertex_pair{a, b}); });
  }
  if (!memory_budget::input_fits(n, pairs.count)) throw std::bad_alloc();
  std::vector<std::pair<int, int>> matching;
  stop_token stop;
  run_interruptibly(stop, [&] {
    graph* g = new_graph(static_cast<int>(n), pairs);
    g->stop = &stop;
    greedy_init(g);
    complete_maximum_matching(g);
    const std::string fault = check_matching(g);
    if (fault.empty()) {
      matching.reserve(g->matched);
      for (int v = 0; v < g->n; ++v) {
        const int mate = g->node_array[v].mate;
        if (mate > v) matching.emplace_back(v, mate);
      }
    }
    delete_graph(g);
    if (!fault.empty()) throw std::logic_error("internal error, the result is no matching: " + fault);
  });
  return matching;
}

}  // namespace

PYBIND11_MODULE(_coversolve, m) {
  m.doc() = "Exact minimum vertex cover and maximum matching (native part).";
  py::module_::import("atexit").attr("register")(py::cpp_function([] { calls().stop_all(); }));
  m.def("solve", &solve, py::arg("n"), py::arg("edges"), py::arg("answer"), py::kw_only(), py::arg("seed") = 0,
        py::arg("strategy") = py::none(), py::arg("time_limit") = 0.0, py::arg("weights") = py::none(),
        "(vertices, proven): a minimum cover, maximum independent set or maximum clique of the graph "
        "on 0..n-1, as its sorted vertices, and whether it is proven optimal; of minimum (maximum) weight "
        "when `weights`, one non-negative integer a vertex, is given.");
  m.def("max_matching", &max_matching, py::arg("n"), py::arg("edges"),
        "Pairs (u, v), u < v, of a maximum-cardinality matching of the graph on 0..n-1.");
}
