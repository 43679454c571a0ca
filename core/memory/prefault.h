#pragma once
// Memory written for the first time takes a page fault for each of its
// pages as it is written. Asked for ahead, the kernel readies the pages of
// a range in one go, and a helper thread can take that cost while the
// caller works on what comes before. Only advice: what the memory holds
// never changes, and where the kernel does not take the advice the pages
// come as they are written.
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace quel {

// Readies for writing the whole pages inside the range; false where the
// kernel does not take the advice.
bool PrefaultForWriting(void* memory, std::size_t bytes);

// Readies `ranges` for writing, first to last, on a helper thread while
// the caller goes on (writing them itself in the same order, say). The
// helper may start late, or not at all on a machine with no thread to
// spare; it stops at the next range once this object is gone, and never
// waits for anything.
class PrefaultOnHelper {
 public:
  explicit PrefaultOnHelper(std::vector<std::span<std::byte>> ranges);
  ~PrefaultOnHelper();
  PrefaultOnHelper(const PrefaultOnHelper&) = delete;
  PrefaultOnHelper& operator=(const PrefaultOnHelper&) = delete;

 private:
  struct Work;
  std::shared_ptr<Work> work_;
};

}  // namespace quel
