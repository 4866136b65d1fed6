#pragma once
// Valgrind's callgrind requests where its header is installed; without it the
// program never runs under callgrind and the requests do nothing.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define RUNNING_ON_VALGRIND 0
#define CALLGRIND_DUMP_STATS_AT(name)
#endif
