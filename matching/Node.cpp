// Life cycle of a vertex record: creation, the reset between phases and
// release. A reset empties the per-phase lists but keeps their storage, so
// later phases reuse what earlier ones allocated.
#include "matching/Node.h"

void init_node(node* x, int id, int capacity) {
    x->id = id;
    list_init(x->neighbours, capacity);
    list_init(x->preds, capacity);
    list_init(x->succs, capacity);
    list_init(x->anomalies, 4);
    x->mate = nullptr;
    x->free_scan = 0;
    x->far_scan = 0;
    reset_node(x);
}

void reset_node(node* x) {
    list_clear(x->preds);
    list_clear(x->succs);
    list_clear(x->anomalies);
    x->min_level = NO_LEVEL_YET;
    x->max_level = -1;
    x->odd_level = -1;
    x->even_level = -1;
    x->bud = nullptr;
    x->ddfs_parent = nullptr;
    x->ddfs_next = nullptr;
    x->ddfs_entry = nullptr;
    x->bridge_first = nullptr;
    x->bridge_second = nullptr;
    x->deleted = 0;
    x->visited = 0;
    x->live_preds = 0;
}

void uninit_node(node* x) {
    list_free(x->neighbours);
    list_free(x->preds);
    list_free(x->succs);
    list_free(x->anomalies);
}
