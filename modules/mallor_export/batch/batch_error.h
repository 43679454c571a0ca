#pragma once
// The one error the batch file writer raises: a file that cannot be written
// or a value that does not fit its fixed columns. The export's run shows its
// text and leaves no file behind.
#include <stdexcept>
#include <string>

namespace quel::mallor {

class BatchError : public std::runtime_error {
 public:
  explicit BatchError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace quel::mallor
