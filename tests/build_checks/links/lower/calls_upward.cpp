// The lower layer calling the upper one through a declaration written by hand.
int upper_value();
int lower_asks_upward() { return upper_value(); }
