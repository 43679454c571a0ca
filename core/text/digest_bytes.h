#pragma once
// The bytes a digest takes for numbers and texts (see SHA1), gathered in a
// buffer, so that they can be made on several threads and added to one
// digest in order.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace quel {

class SHA1;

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

// Adds the bytes of `count` items to `digest` in their order:
// `addItems(bytes, first, last)` puts those of items first .. last - 1 into
// `bytes`. A long list is cut into runs made on several threads at once and
// added as they come; the digest is the one of the items added one by one.
// The first exception of any run is thrown once every thread has ended.
void AddItemsInOrder(SHA1& digest, std::size_t count,
                     const std::function<void(DigestBytes&, std::size_t, std::size_t)>& addItems);

}  // namespace quel
