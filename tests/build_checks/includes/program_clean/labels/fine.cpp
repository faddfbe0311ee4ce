// The model sees itself and the platform's face.
#include <windows.h>
#include "labels/labels.h"
