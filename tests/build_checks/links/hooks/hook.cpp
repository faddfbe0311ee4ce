// The tests' definition of the lower layer's hook.
int hook() { return 3; }
