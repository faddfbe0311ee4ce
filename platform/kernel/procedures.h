// The kernel's registry of procedures: the 32-bit tokens that stand for far procedure addresses
// (FARPROC, GWL_WNDPROC) and the procedure instances made from them.
#pragma once

#include <windows.h>

namespace kernel {

using Procedure = void (*)();

// The procedure a plain or an instance token names; null for an unknown or freed token.
Procedure procedure_address(DWORD token);

// Instances made by MakeProcInstance and not yet freed, so that a test sees one left behind.
int live_procedure_instances();

}  // namespace kernel
