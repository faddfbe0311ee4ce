#  include <fonts/../../user/window.h>
