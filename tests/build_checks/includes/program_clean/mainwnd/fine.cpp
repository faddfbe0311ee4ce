// The shell sees every folder of the program.
#include "bars/bars.h"
#include "labels/labels.h"
#include "lists/address_list.h"
#include "stock/stock.h"
