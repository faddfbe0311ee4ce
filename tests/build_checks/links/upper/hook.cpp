// The upper layer's definition of the lower one's hook.
int hook() { return 2; }
