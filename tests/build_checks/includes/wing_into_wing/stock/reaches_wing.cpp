// A wing that names the other wing's header.
#include "lists/address_list.h"
