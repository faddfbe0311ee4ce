// Returns one more than what the lower layer's function gives.
int lower_value();
int upper_value() { return lower_value() + 1; }
