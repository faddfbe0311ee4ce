// Returns a constant and calls nothing, so it links alone.
int lower_value() { return 1; }
