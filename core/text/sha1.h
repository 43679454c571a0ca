#pragma once
// SHA-1 message digest (FIPS 180-1) over the bytes fed to it. The program
// fingerprints plan data with it: numbers go in as the eight bytes of a
// double, texts as their UTF-16 code units, and most callers read the digest
// back as one double, the product of its five words.
//
// Input after the digest was finished, or a message longer than 2^64 - 1
// bits, marks the object corrupted: every later request for the digest then
// reports false and leaves its output alone. Reset starts a new message.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quel {

class SHA1 {
 public:
  SHA1();
  virtual ~SHA1() = default;
  SHA1(const SHA1&) = default;
  SHA1& operator=(const SHA1&) = default;

  // The initial chaining words; length, block, finished and corrupted cleared.
  void Reset();

  // Appends the bytes (nothing for a count of 0).
  void AddBytes(const void* bytes, std::size_t count);
  // One byte; returns the object so that calls can be chained.
  SHA1& AddByte(unsigned char byte);
  SHA1& AddByte(char byte) { return AddByte(static_cast<unsigned char>(byte)); }
  SHA1& AddByte(signed char byte) { return AddByte(static_cast<unsigned char>(byte)); }
  // The bytes of a zero-terminated string, without the terminator; a null
  // pointer adds nothing.
  SHA1& AddString(const char* text);
  SHA1& AddString(const unsigned char* text);
  // The eight bytes of the double, IEEE 754, least significant byte first.
  SHA1& AddValue(double value);
  // The UTF-16 code units of the (UTF-8) text, two bytes each, low byte
  // first, without a terminator; an empty text adds nothing.
  SHA1& AddText(std::string_view text);

  // The five words H0..H4, finishing the message on the first request;
  // false (output untouched) when corrupted.
  bool GetDigest(std::uint32_t digest[5]);
  // Multiplies value in turn by H0..H4, each taken as an unsigned number;
  // false (value untouched) when corrupted. Callers pass 1.0.
  bool GetDigestProduct(double& value);

  bool IsCorrupted() const { return corrupted_; }

 protected:
  // Message length in bits, low word then high word (tests set it close to
  // the limit).
  std::uint32_t length_[2] = {0, 0};
  bool corrupted_ = false;

 private:
  void ProcessBlock();
  void Finish();

  std::uint32_t digest_[5] = {};
  std::uint8_t block_[64] = {};
  int blockFill_ = 0;
  bool computed_ = false;
};

}  // namespace quel
