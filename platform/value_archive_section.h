#pragma once
// Opens a tagged section of a value archive for the life of a scope and
// closes it at the end, also when an exchange inside throws.
#include <string_view>

#include "platform/value_archive.h"

namespace quel {

class ValueArchiveSection {
 public:
  ValueArchiveSection(CValueArchive& archive, std::string_view name) : archive_(archive) {
    archive_.BeginSection(name);
  }
  ~ValueArchiveSection() { archive_.EndSection(); }
  ValueArchiveSection(const ValueArchiveSection&) = delete;
  ValueArchiveSection& operator=(const ValueArchiveSection&) = delete;

 private:
  CValueArchive& archive_;
};

}  // namespace quel
