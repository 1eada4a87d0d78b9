#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// Static graph in compressed adjacency form. The kernel of the reduction
// engine is written into one; the local search and the solvers read it. Each
// vertex also carries a partition index, which the local search uses as its
// solution marker (1 = in the independent set, 0 = not).
//
// An undirected edge {u, v} is stored as two entries, one in the range of u
// and one in the range of v, so edge_count() is twice the number of edges.

typedef unsigned int NodeID;
typedef unsigned int EdgeID;
typedef unsigned int PartitionID;
typedef int NodeWeight;
typedef int EdgeWeight;

struct Node {
  EdgeID first_edge;
  NodeWeight weight;
};

struct Edge {
  NodeID target;
  EdgeWeight weight;
};

struct refinementNode {
  PartitionID partition_index;
};

struct coarseningEdge {
  EdgeWeight edge_rating;
  EdgeWeight reserved;
};

class basicGraph {
 public:
  std::vector<Node> nodes;
  std::vector<Edge> edges;
  std::vector<refinementNode> partition;
  std::vector<coarseningEdge> coarsening_edges;

  bool building = false;
  int last_source = -1;
  NodeID node_counter = 0;
  EdgeID edge_counter = 0;
};

class graph_access {
 public:
  graph_access() : graph_(new basicGraph) {}
  virtual ~graph_access() = default;

  graph_access(const graph_access&) = delete;
  graph_access& operator=(const graph_access&) = delete;

  // Construction: begin_build, then for each vertex in ascending order
  // add_node followed by the add_edge calls of that vertex, then end_build.
  void begin_build(NodeID n, EdgeID m) {
    graph_.reset(new basicGraph);
    basicGraph& g = *graph_;
    g.building = true;
    g.nodes.assign(static_cast<size_t>(n) + 1, Node{0, 0});
    g.partition.assign(static_cast<size_t>(n) + 1, refinementNode{0});
    g.edges.assign(m, Edge{0, 0});
    g.coarsening_edges.assign(m, coarseningEdge{0, 0});
    g.nodes[0].first_edge = 0;
    max_degree_known = false;
    max_degree = 0;
  }

  NodeID add_node() { return graph_->node_counter++; }

  EdgeID add_edge(NodeID source, NodeID target) {
    basicGraph& g = *graph_;
    const EdgeID e = g.edge_counter;
    g.edges[e].target = target;
    g.edge_counter++;
    g.nodes[source + 1].first_edge = g.edge_counter;
    // Vertices between the previous source and this one received no edges.
    fill_empty_ranges(static_cast<int>(source), g);
    g.last_source = static_cast<int>(source);
    return e;
  }

  void end_build() {
    basicGraph& g = *graph_;
    g.building = false;
    g.nodes.resize(static_cast<size_t>(g.node_counter) + 1);
    g.partition.resize(static_cast<size_t>(g.node_counter) + 1);
    g.edges.resize(g.edge_counter);
    g.coarsening_edges.resize(g.edge_counter);
    // Trailing vertices without edges, and the sentinel, end at the edge count.
    if (g.last_source != static_cast<int>(g.node_counter) - 1) {
      fill_empty_ranges(static_cast<int>(g.node_counter), g);
    }
  }

  void set_node_weight(NodeID v, NodeWeight w) { graph_->nodes[v].weight = w; }
  void set_edge_weight(EdgeID e, EdgeWeight w) { graph_->edges[e].weight = w; }

  NodeID node_count() const { return static_cast<NodeID>(graph_->nodes.size()) - 1; }
  EdgeID edge_count() const { return static_cast<EdgeID>(graph_->edges.size()); }

  EdgeID first_edge(NodeID v) const { return graph_->nodes[v].first_edge; }
  EdgeID edge_end(NodeID v) const { return graph_->nodes[v + 1].first_edge; }
  EdgeID degree(NodeID v) const { return edge_end(v) - first_edge(v); }
  NodeID edge_target(EdgeID e) const { return graph_->edges[e].target; }
  EdgeWeight edge_weight(EdgeID e) const { return graph_->edges[e].weight; }
  NodeWeight node_weight(NodeID v) const { return graph_->nodes[v].weight; }

  PartitionID partition_index(NodeID v) const { return graph_->partition[v].partition_index; }
  void set_partition_index(NodeID v, PartitionID p) { graph_->partition[v].partition_index = p; }

  // Largest sum of edge weights at one vertex; computed once and cached, so
  // the graph must not change after the first call.
  EdgeWeight max_weighted_degree() {
    if (!max_degree_known) {
      max_degree = 0;
      for (NodeID v = 0; v < node_count(); ++v) {
        EdgeWeight sum = 0;
        for (EdgeID e = first_edge(v); e < edge_end(v); ++e) sum += edge_weight(e);
        if (sum > max_degree) max_degree = sum;
      }
      max_degree_known = true;
    }
    return max_degree;
  }

 private:
  // Gives every vertex from `upto` down to last_source + 2 the empty range
  // that starts where the range of last_source ends.
  static void fill_empty_ranges(int upto, basicGraph& g) {
    const EdgeID end_of_last = g.nodes[g.last_source + 1].first_edge;
    for (int i = upto; i >= g.last_source + 2; --i) g.nodes[i].first_edge = end_of_last;
  }

  std::unique_ptr<basicGraph> graph_;
  bool max_degree_known = false;
  EdgeWeight max_degree = 0;
  std::vector<unsigned int> separator_;
};
