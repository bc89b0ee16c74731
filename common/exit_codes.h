// The exit codes of every program by name, from the one table
// (common/exit_code_list.h). Every program and MENUFAIL use these names.
#pragma once
#include "common/exit_code_list.h"

#define MIRSANT_EXIT_ENUMERATOR(who, name, code) name = code,
enum { MIRSANT_EXIT_CODES(MIRSANT_EXIT_ENUMERATOR) };
#undef MIRSANT_EXIT_ENUMERATOR
