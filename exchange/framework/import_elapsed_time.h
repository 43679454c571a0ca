#pragma once
// How long an import took, as the profile and the XML import log keep it.
#include <chrono>
#include <string>

namespace quel {

// "hh:mm:ss" of the whole seconds between the two times; empty when that
// is less than one second.
std::string FormatImportElapsedTime(std::chrono::steady_clock::time_point start,
                                    std::chrono::steady_clock::time_point end);

}  // namespace quel
