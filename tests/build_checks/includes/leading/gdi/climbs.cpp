#include "text.h"
#include "../user/window.h"
