// Reset of a vertex record between phases.
#include "matching/Node.h"

void reset_node(node* x) {
    x->min_level = NO_LEVEL_YET;
    x->even_level = -1;
    x->odd_level = -1;
    x->live_preds = 0;
    x->bud = NONE;
    x->ddfs_parent = NONE;
    x->ddfs_next = NONE;
    x->ddfs_entry = NONE;
    x->petal = NONE;
    x->deleted = x->dead;
    x->visited = 0;
}
