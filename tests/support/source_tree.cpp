/*
 * Joins onto QUEL_SOURCE_DIR; an absolute argument would replace that folder.
 */
#include "tests/support/source_tree.h"

namespace quel {

std::filesystem::path SourceTreePath(std::string_view relative) {
  return std::filesystem::path(QUEL_SOURCE_DIR) / relative;
}

}  // namespace quel
