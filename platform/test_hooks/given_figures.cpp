// The figures a test set, reported in place of the real ones once set.
#include "test_hooks/given_figures.h"

namespace kernel {

namespace {

bool figures_set = false;
SystemFigures figures;

}  // namespace

void set_system_figures_for_tests(const SystemFigures& f) {
    figures = f;
    figures_set = true;
}

const SystemFigures* system_figures_for_tests() { return figures_set ? &figures : nullptr; }

}  // namespace kernel
