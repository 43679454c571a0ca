/*
 * Works on UTF-8 strings while offering positions and lengths in UTF-16 units, and converts
 * between the two forms. Nearly everything rests on DecodeUtf8At, which yields one character and
 * its byte length; callers advance by that length, so they agree on where characters begin. A
 * malformed byte counts as one character with the byte's own value, which lets every loop
 * progress. Case mapping and comparison go character by character, with shortcuts for ASCII.
 */
#include "core/text.h"

#include <algorithm>

#include <cwctype>
#include <locale.h>
#include <wctype.h>

#include "core/text/text_trim.h"

namespace quel {

namespace {

// The case tables of the built-in C.UTF-8 locale; never the process locale,
// so results do not depend on the user's environment.
locale_t CaseLocale() {
  // Created once and kept for the life of the process. If the locale is unavailable this is null,
  // and the callers then leave non-ASCII characters unchanged.
  static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  return locale;
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

// pos must lie inside the text. For the bytes E2 82 AC the value grows from 0x2 to 0x82 to 0x20AC,
// with length 3.
char32_t DecodeUtf8At(std::string_view text, std::size_t pos, std::size_t* byteLength) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  std::size_t length = 1;
  char32_t value = lead;
  char32_t minimum = 0;
  // 0xC0 and 0xC1 are left out because they could only start overlong forms, and leads above 0xF4
  // would exceed 0x10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2; value = lead & 0x1Fu; minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3; value = lead & 0x0Fu; minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4; value = lead & 0x07u; minimum = 0x10000;
  }
  if (length > 1) {
    bool valid = pos + length <= text.size();
    for (std::size_t i = 1; valid && i < length; ++i) {
      if (!IsContinuation(byte(pos + i))) valid = false;
      else value = (value << 6) | (byte(pos + i) & 0x3Fu);
    }
    // The minimum refuses overlong forms such as E0 80 80. Falling back to length 1 consumes just
    // the lead, so the bytes after it are decoded afresh.
    if (!valid || value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
      length = 1;
      value = lead;
    }
  }
  if (byteLength) *byteLength = length;
  return value;
}

// Does not check its input: a surrogate would be encoded as three bytes, so callers sort those out
// first. Example: 0xE9 becomes C3 A9.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::u16string ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t pos = 0, length = 0; pos < text.size(); pos += length) {
    const char32_t c = DecodeUtf8At(text, pos, &length);
    if (c >= 0x10000) {
      // For 0x1F600 the remainder is 0xF600: its upper bits give 0xD83D and its lower ten bits
      // 0xDE00.
      out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

// Writes little-endian units and returns the bytes used, not the units. pos moves on past what was
// written, so a caller can continue with the next buffer.
std::size_t PutUtf16Units(std::string_view text, std::size_t& pos, std::uint8_t* out, std::size_t room) {
  std::size_t used = 0;
  const auto put = [&](char32_t unit) {
    out[used++] = static_cast<std::uint8_t>(unit & 0xFFu);
    out[used++] = static_cast<std::uint8_t>((unit >> 8) & 0xFFu);
  };
  // Four free bytes are demanded even for a single unit, so a surrogate pair is never split
  // between buffers. With room for 6, two ASCII characters fit and 2 bytes stay unused; with room
  // below 4 nothing is written and pos stands still.
  while (pos < text.size() && used + 4 <= room) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
      put(lead);
      ++pos;
      continue;
    }
    std::size_t length = 1;
    const char32_t c = DecodeUtf8At(text, pos, &length);
    pos += length;
    if (c >= 0x10000) {
      const char32_t v = c - 0x10000;
      put(0xD800 + (v >> 10));
      put(0xDC00 + (v & 0x3FF));
    } else {
      put(c);
    }
  }
  return used;
}

std::string ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;  // an unpaired surrogate has no UTF-8 form
    }
    AppendUtf8(out, c);
  }
  return out;
}

// Equals ToUtf16(text).size() without building the string.
int Utf16Length(std::string_view text) {
  int units = 0;
  for (std::size_t pos = 0, length = 0; pos < text.size(); pos += length) {
    if (static_cast<unsigned char>(text[pos]) < 0x80) {
      ++units;
      length = 1;
      continue;
    }
    units += DecodeUtf8At(text, pos, &length) >= 0x10000 ? 2 : 1;
  }
  return units;
}

// Stops only at character boundaries. A unit in the middle of a surrogate pair is rounded up: unit
// 1 of a four-byte character gives offset 4. Zero or less gives 0, and a unit past the end gives
// the text's size.
std::size_t Utf16UnitToByteOffset(std::string_view text, int unit) {
  std::size_t pos = 0;
  for (std::size_t length = 0; unit > 0 && pos < text.size(); pos += length)
    unit -= DecodeUtf8At(text, pos, &length) >= 0x10000 ? 2 : 1;
  return pos;
}

// A negative count means "to the end", which is why Utf16Left turns negative counts into 0 before
// calling.
std::string Utf16Mid(std::string_view text, int first, int count) {
  if (first < 0) first = 0;
  const std::size_t begin = Utf16UnitToByteOffset(text, first);
  if (count < 0) return std::string(text.substr(begin));
  const std::string_view rest = text.substr(begin);
  return std::string(rest.substr(0, Utf16UnitToByteOffset(rest, count)));
}

std::string Utf16Left(std::string_view text, int count) { return Utf16Mid(text, 0, count < 0 ? 0 : count); }

// When the cut falls inside a surrogate pair, the rounding drops the whole pair, so the result can
// be one unit shorter than asked.
std::string Utf16Right(std::string_view text, int count) {
  const int length = Utf16Length(text);
  if (count < 0) count = 0;
  return count >= length ? std::string(text) : Utf16Mid(text, length - count);
}

char32_t ToUpperChar(char32_t c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 32 : c;
  const locale_t locale = CaseLocale();
  return locale ? static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), locale)) : c;
}

char32_t ToLowerChar(char32_t c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
  const locale_t locale = CaseLocale();
  return locale ? static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), locale)) : c;
}

namespace {

template <typename Map>
std::string MapCase(std::string_view text, Map map, bool upper) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0, length = 0; pos < text.size(); pos += length) {
    // Most texts are ASCII: their letters map by their case bit.
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte < 0x80U) {
      length = 1;
      // Setting bit 0x20 folds capitals onto small letters, while neighbours stay outside: '@'
      // becomes 0x60, just below 'a', and '[' becomes 0x7B, just above 'z'.
      const bool letter = (byte | 0x20U) >= 'a' && (byte | 0x20U) <= 'z';
      out += static_cast<char>(letter ? (upper ? byte & ~0x20U : byte | 0x20U) : byte);
      continue;
    }
    const char32_t c = DecodeUtf8At(text, pos, &length);
    // Length 1 with a value from 0x80 up can only be a malformed byte; encoding it would turn one
    // byte into two.
    if (length == 1 && c >= 0x80) out += text[pos];  // keep an invalid byte as it was
    else AppendUtf8(out, map(c));
  }
  return out;
}

}  // namespace

std::string MakeUpper(std::string_view text) { return MapCase(text, ToUpperChar, true); }
std::string MakeLower(std::string_view text) { return MapCase(text, ToLowerChar, false); }

// Orders by lower-cased code point, not by a language's sorting rules, so '_' comes before every
// letter. A text that is a prefix of the other comes first.
int CompareNoCase(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    std::size_t la = 0, lb = 0;
    const char32_t ca = ToLowerChar(DecodeUtf8At(a, i, &la));
    const char32_t cb = ToLowerChar(DecodeUtf8At(b, j, &lb));
    if (ca != cb) return ca < cb ? -1 : 1;
    i += la;
    j += lb;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  // Names and keys are nearly always ASCII: compare those bytes directly,
  // and go the whole character way only from the first byte that is not.
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    // All bytes before i were ASCII in both texts, so i is a character boundary in each. Lengths
    // cannot be compared up front, since the two cases of a character may differ in byte count.
    if (((x | y) & 0x80U) != 0) return CompareNoCase(a.substr(i), b.substr(i)) == 0;
    if (x != y && (x | 0x20U) != (y | 0x20U)) return false;
    // Differing only in bit 0x20 is not enough: '@' and '`' do so too, but are not letters.
    if (x != y && ((x | 0x20U) < 'a' || (x | 0x20U) > 'z')) return false;
  }
  // Every character of the shorter one matched: equal only at equal length.
  return a.size() == b.size();
}

// Each side advances by its own byte length, as matching characters may be encoded in different
// sizes. An empty prefix matches.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  std::size_t i = 0, j = 0;
  while (j < prefix.size()) {
    if (i >= text.size()) return false;
    std::size_t la = 0, lb = 0;
    if (ToLowerChar(DecodeUtf8At(text, i, &la)) != ToLowerChar(DecodeUtf8At(prefix, j, &lb))) return false;
    i += la;
    j += lb;
  }
  return true;
}

// The characters to strip are compared byte by byte, so keep them ASCII; a multi-byte character
// would act as separate bytes.
std::string TrimLeft(std::string_view text, std::string_view chars) {
  const std::size_t first = text.find_first_not_of(chars);
  return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string TrimRight(std::string_view text, std::string_view chars) {
  const std::size_t last = text.find_last_not_of(chars);
  return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string Trim(std::string_view text, std::string_view chars) { return std::string(TrimView(text, chars)); }

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  // An empty search text is found at every position without moving on, so the loop would not end.
  if (from.empty()) return std::string(text);
  std::string out;
  std::size_t pos = 0;
  // The search resumes behind each hit and inserted text is not searched again: replacing "aa" by
  // "b" in "aaa" gives "ba".
  for (std::size_t hit; (hit = text.find(from, pos)) != std::string_view::npos; pos = hit + from.size()) {
    out.append(text.substr(pos, hit - pos));
    out.append(to);
  }
  out.append(text.substr(pos));
  return out;
}

}  // namespace quel
