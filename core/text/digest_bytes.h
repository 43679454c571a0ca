#pragma once
// The bytes a digest takes for numbers and texts (see SHA1), gathered in a
// buffer, so that they can be made on several threads and added to one
// digest in order.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "core/text/sha1.h"

namespace quel {

class DigestBytes {
 public:
  // As SHA1::AddValue: the eight bytes of the double, least significant
  // first.
  DigestBytes& AddValue(double value);
  // As SHA1::AddText: the UTF-16 code units, two bytes each, low byte first.
  DigestBytes& AddText(std::string_view text);

  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

// The eight bytes of the double, IEEE 754, least significant byte first.
void PutDoubleBytes(double value, std::uint8_t out[8]);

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
