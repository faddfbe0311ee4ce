// A reference that links without a definition, and calls one when it is linked beside it.
[[gnu::weak]] int hook();
int lower_hooked() { return hook ? hook() : 0; }
