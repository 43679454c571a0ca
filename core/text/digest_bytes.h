#pragma once
// The bytes a digest takes for numbers and texts (see SHA1), gathered in a
// buffer, so that they can be made on several threads and added to one
// digest in order.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "core/text/sha1.h"

namespace quel {

// The eight bytes of the double, IEEE 754, least significant byte first.
inline void PutDoubleBytes(double value, std::uint8_t out[8]) {
  auto bits = std::bit_cast<std::uint64_t>(value);
  for (int i = 0; i < 8; ++i, bits >>= 8) out[i] = static_cast<std::uint8_t>(bits & 0xFFu);
}

class DigestBytes {
 public:
  // As SHA1::AddValue: the eight bytes of the double, least significant
  // first. A large plan's fingerprint adds millions of them.
  DigestBytes& AddValue(double value) {
    PutDoubleBytes(value, Room(8));
    size_ += 8;
    return *this;
  }
  // As SHA1::AddText: the UTF-16 code units, two bytes each, low byte first.
  DigestBytes& AddText(std::string_view text);

  std::span<const std::uint8_t> Bytes() const { return {room_.data(), size_}; }

 private:
  // Where `count` more bytes go, past those held.
  std::uint8_t* Room(std::size_t count) {
    if (room_.size() - size_ < count) Grow(count);
    return room_.data() + size_;
  }
  void Grow(std::size_t count);

  // The bytes held are the first `size_`; the rest is room.
  std::vector<std::uint8_t> room_;
  std::size_t size_ = 0;
};

// `addItems(bytes, first, last)` puts the bytes of items first .. last - 1
// into `bytes`.
using AddDigestItems = std::function<void(DigestBytes&, std::size_t, std::size_t)>;

// Adds the bytes of `count` items to `digest` in their order. A long list is
// cut into runs made on several threads at once and added as they come; the
// digest is the one of the items added one by one. The first exception of
// any run is thrown once every thread has ended.
void AddItemsInOrder(SHA1& digest, std::size_t count, const AddDigestItems& addItems);

// The same in two steps, for a caller that must not wait for the digest:
// the constructor makes the bytes of every item (a long list on several
// threads) and returns once all are made, so that what they are read from
// may change from then on; they go into a copy of `start` in their order on
// a thread of its own meanwhile, and Wait gives the digest once all are in.
// The first exception of the making is thrown by the constructor. An object
// that goes without being waited for stops its digest at the next run.
//
// The items are cut into runs of equal counts, or where `runEnds` says (each
// run's end, rising, the last one `count`): items that cost unequal work
// are cut into runs of about equal work, so that no run holds the others up.
class DigestBesideCaller {
 public:
  DigestBesideCaller(const SHA1& start, std::size_t count, const AddDigestItems& addItems,
                     std::vector<std::size_t> runEnds = {});
  ~DigestBesideCaller();
  DigestBesideCaller(const DigestBesideCaller&) = delete;
  DigestBesideCaller& operator=(const DigestBesideCaller&) = delete;

  const SHA1& Wait();

  struct Share;

 private:
  std::shared_ptr<Share> share_;
};

}  // namespace quel
