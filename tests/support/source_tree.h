#pragma once
// Where the tests find data kept in the source tree they were built from.
#include <filesystem>
#include <string_view>

namespace quel {

// The file or folder at `relative` (for example "tests/data/xer") in the
// source tree. The tree's place is compiled into the support library only,
// so that the test sources compile to the same objects in every clone.
std::filesystem::path SourceTreePath(std::string_view relative);

}  // namespace quel
