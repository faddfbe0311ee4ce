// A default that a strong definition linked beside it replaces.
[[gnu::weak]] int hook() { return 0; }
int lower_hooked() { return hook(); }
