/*
 * Owns the single active display; install() must precede current(), which dereferences the pointer
 * unchecked, and replaces any earlier display.
 */
#include "display.h"

namespace display {

namespace {
std::unique_ptr<Display> active;
}

Display& current() { return *active; }
bool installed() { return active != nullptr; }
void install(std::unique_ptr<Display> display) { active = std::move(display); }
void uninstall() { active.reset(); }

}  // namespace display
