#pragma once
// The string table compiled from resources/strings.tsv, sorted by number.
#include <cstddef>

namespace quel {

struct CompiledString {
  unsigned int number;
  const char* text;
  bool plain;  // shown as it stands, never used as a format
};

extern const CompiledString kCompiledStrings[];
extern const std::size_t kCompiledStringCount;

}  // namespace quel
