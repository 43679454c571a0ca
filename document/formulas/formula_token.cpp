/*
 * Converts formula tokens to their ten-byte stored form and back. Encoder and decoder share one
 * test for which tokens carry a double, so they agree on the meaning of the value bytes. A text
 * literal stores its length alone, so after decoding, LocateTextLiterals has to run before the
 * literal's characters can be found in the pool.
 */
#include "document/formulas/formula_token.h"

#include <bit>
#include <cstring>

#include "core/text.h"

namespace quel {

namespace {

// Shifting puts the lowest byte first whatever the machine's own byte order, and ReadDouble
// reverses exactly this, so the bit pattern survives unchanged.
void AppendDouble(std::string& bytes, double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<char>((bits >> (8 * i)) & 0xFFu));
}

double ReadDouble(std::string_view bytes) {
  std::uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits |= std::uint64_t{static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)])} << (8 * i);
  return std::bit_cast<double>(bits);
}

bool HoldsDouble(const FormulaToken& token) {
  return token.kind == kTokField ||
         (token.kind == kTokOperand && (token.sub == kValNumber || token.sub == kValDuration || token.sub == kValDate));
}

}  // namespace

void AppendEncodedToken(std::string& bytes, const FormulaToken& token) {
  bytes.push_back(static_cast<char>(token.kind));
  const bool bracketLike = token.kind == kTokOpen || token.kind == kTokClose;
  // Brackets have no sub-code of their own, so the second byte carries the written flag, which
  // decoding gets back by comparing with a space.
  if (bracketLike)
    bytes.push_back(token.written ? '0' : ' ');
  else if (token.kind == kTokComma || token.kind == kTokEnd)
    bytes.push_back('0');
  else
    bytes.push_back(static_cast<char>(token.sub));
  if (HoldsDouble(token)) {
    AppendDouble(bytes, token.value);
  } else if (token.kind == kTokOperand && token.sub == kValText) {
    // The length takes four bytes, lowest first, so 200 is stored as C8 00 00 00; four spaces then
    // fill the value part.
    const auto length = static_cast<std::uint32_t>(token.value);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((length >> (8 * i)) & 0xFFu));
    bytes.append(4, ' ');
  } else if (token.kind == kTokOperand && token.sub == kValLetter) {
    bytes.push_back(static_cast<char>(static_cast<int>(token.value)));
    bytes.append(7, ' ');
  } else {
    // Each branch adds eight bytes after the two code bytes. The decoder steps by a fixed ten, so
    // a branch of another width would shift the tokens that follow.
    bytes.append(8, ' ');
  }
}

std::string EncodeFormulaTokens(const FormulaTokens& tokens) {
  std::string bytes;
  bytes.reserve(tokens.size() * kFormulaTokenBytes);
  for (const FormulaToken& token : tokens) AppendEncodedToken(bytes, token);
  return bytes;
}

FormulaTokens DecodeFormulaTokens(std::string_view bytes) {
  FormulaTokens tokens;
  for (std::size_t at = 0; at + kFormulaTokenBytes <= bytes.size(); at += kFormulaTokenBytes) {
    const std::string_view raw = bytes.substr(at, kFormulaTokenBytes);
    FormulaToken token;
    token.kind = static_cast<std::uint8_t>(raw[0]);
    token.sub = static_cast<std::uint8_t>(raw[1]);
    token.written = raw[1] != ' ';
    if (HoldsDouble(token)) {
      token.value = ReadDouble(raw.substr(2));
    } else if (token.kind == kTokOperand && token.sub == kValText) {
      std::uint32_t length = 0;
      for (int i = 0; i < 4; ++i) length |= std::uint32_t{static_cast<unsigned char>(raw[static_cast<std::size_t>(2 + i)])} << (8 * i);
      token.value = length;
    } else if (token.kind == kTokOperand && token.sub == kValLetter) {
      // Going through unsigned char keeps character codes above 127 from turning negative.
      token.value = static_cast<unsigned char>(raw[2]);
    }
    tokens.push_back(token);
    if (token.kind == kTokEnd) break;
  }
  return tokens;
}

// Walks the literals in token order, which must be the order of their texts in the pool. Lengths
// count UTF-16 units but positions count bytes: for "é" and "ab" (lengths 1 and 2) the offsets are
// 0 and 2, with 2 bytes each. A literal past the pool's end gets the end as its offset and zero
// bytes.
void LocateTextLiterals(FormulaTokens& tokens, std::string_view pool) {
  std::size_t at = 0;
  for (FormulaToken& token : tokens) {
    if (!token.IsOperand() || token.sub != kValText) continue;
    const std::string_view rest = pool.substr(std::min(at, pool.size()));
    const std::size_t bytes = Utf16UnitToByteOffset(rest, static_cast<int>(token.value));
    token.poolOffset = static_cast<std::uint32_t>(pool.size() - rest.size());
    token.poolBytes = static_cast<std::uint32_t>(std::min(bytes, rest.size()));
    at += token.poolBytes;
  }
}

}  // namespace quel
