// A wing on the model and the platform's face.
#include <windows.h>
#include <string>

#include "addresses/addresses.h"
#include "labels/labels.h"
#include "lists/address_list.h"
#include "list_text.h"
