// The model naming a wing's header, between angle brackets.
#pragma once
#include <stock/stock.h>
