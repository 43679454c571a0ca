#pragma once

// <regex> for the tests. In sanitizer builds GCC 12 reports "may be used
// uninitialized" inside the standard regex compiler, where a state holding a
// std::function is moved (the moved state is fully made: a false report). It
// is not hidden as a system header's because std::function came in through
// the precompiled test header, whose lines GCC 12 no longer marks as system
// lines. GCC looks for a diagnostic pragma at every inlined call site, and the
// regex templates inlining it are all read here, so the warning is hidden for
// them alone.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
#else
#include <regex>
#endif
