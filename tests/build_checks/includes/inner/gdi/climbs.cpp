#include "gdi/../user/window.h"
