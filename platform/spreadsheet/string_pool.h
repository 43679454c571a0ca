#pragma once
// The texts of a workbook, each held once: cells keep a 32-bit id. All texts
// share one character store, so a text costs its bytes and twelve more.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quel {

class StringPool {
 public:
  // The id of the text, adding it when new.
  std::uint32_t Intern(std::string_view text);
  std::string_view Text(std::uint32_t id) const;
  std::size_t Count() const { return spans_.size(); }
  // Bytes the pool holds (its store, spans and index).
  std::size_t HeldBytes() const;

 private:
  struct Span {
    std::uint32_t offset;
    std::uint32_t length;
  };
  void Grow();
  std::size_t SlotOf(std::string_view text, std::size_t hash) const;

  std::string store_;
  std::vector<Span> spans_;
  // Open addressing: id + 1 per slot, 0 for a free one.
  std::vector<std::uint32_t> slots_;
};

}  // namespace quel
