/*
 * Decodes the fields of the planner's binary records and reads those records from a working file.
 * MallorWorkingFile fills a byte buffer, and a MallorRecord then looks into that buffer without
 * owning it, so the buffer must outlive the view and stay unchanged while it is used. The free
 * functions turn raw numbers and bytes into dates, durations, money, code lengths and WBS codes.
 */
#include "exchange/olderplanner/mallor_records.h"

#include <cstdio>

#include "platform/text/ansi_code_page.h"

namespace quel {

namespace {

constexpr std::string_view kMallorWhiteSpace = " \t\r\n\f\v";
constexpr std::string_view kMallorTitleMark = "******";
constexpr std::size_t kMallorWbsLimit = 32;

}  // namespace

std::int16_t MallorRecord::Int16(std::size_t at) const {
  // The cast restores the sign: bytes FF FF give 65535, which becomes -1.
  return static_cast<std::int16_t>(Byte(at) | (Byte(at + 1) << 8));
}

std::int32_t MallorRecord::Int32(std::size_t at) const {
  // Built unsigned, so that a top byte of 128 or more does not shift into the sign bit of an int.
  const std::uint32_t value = static_cast<std::uint32_t>(Byte(at)) | (static_cast<std::uint32_t>(Byte(at + 1)) << 8) |
                              (static_cast<std::uint32_t>(Byte(at + 2)) << 16) |
                              (static_cast<std::uint32_t>(Byte(at + 3)) << 24);
  return static_cast<std::int32_t>(value);
}

std::string MallorRecord::Text(std::size_t at, std::size_t width) const {
  std::string bytes;
  // Width counts bytes of the code page, so the field is cut before the conversion to UTF-8, where
  // one character may take several bytes.
  for (std::size_t i = at; i < at + width && i < size_ && data_[i] != 0; ++i) bytes.push_back(static_cast<char>(data_[i]));
  return AnsiToUtf8(bytes);
}

std::string MallorRecord::Trimmed(std::size_t at, std::size_t width, bool left) const {
  return TrimMallorText(Text(at, width), left);
}

std::string TrimMallorText(std::string_view text, bool left) {
  const std::size_t last = text.find_last_not_of(kMallorWhiteSpace);
  if (last == std::string_view::npos) return {};
  text = text.substr(0, last + 1);
  // The early return has ruled out text of white space alone, so a first other character exists
  // here.
  if (left) text.remove_prefix(text.find_first_not_of(kMallorWhiteSpace));
  return std::string(text);
}

MallorDate DecodeMallorDate(std::int32_t value) {
  MallorDate date;
  // 1998031532 splits into year 1998, month 3, day 15 and 32 quarter hours, which is 8:00.
  date.year = value / 1000000;
  date.month = (value / 10000) % 100;
  date.day = (value / 100) % 100;
  date.quarterHours = value % 100;
  return date;
}

int ConvertMallorDuration(int value, int unitCode, int subUnitsPerDay) {
  switch (unitCode) {
    case kMallorUnitHours:
      if (subUnitsPerDay == 24) return value;
      // Whole days of 8 hours: 20 hours give 2, and the remainder is dropped.
      if (subUnitsPerDay == 1) return value / 8;
      return value * subUnitsPerDay;
    // The division comes first, so an odd half day is lost: 5 half days at 24 sub-units give 48.
    case kMallorUnitHalfDays: return (value / 2) * subUnitsPerDay;
    case kMallorUnitWeeks: return value * 7 * subUnitsPerDay;
    case kMallorUnitMonths: return value * 28 * subUnitsPerDay;
    case kMallorUnitYears: return value * 365 * subUnitsPerDay;
    default: return value * subUnitsPerDay;
  }
}

double MallorMoney(std::int32_t stored, char decimalsMark) {
  return decimalsMark == '2' ? stored / 100.0 : static_cast<double>(stored);
}

std::array<int, kMallorCodes> MallorCodeLengths(const MallorRecord& header, std::size_t at) {
  std::array<int, kMallorCodes> lengths{};
  for (std::size_t group = 0; group < 6; ++group) {
    char digits[32];
    // Leading zeros matter: 1020304 prints as "01020304" and gives the lengths 1, 2, 3 and 4.
    // Without the padding the pairs would be cut in the wrong places.
    std::snprintf(digits, sizeof digits, "%08d", header.Int32(at + 4 * group));
    // A negative or overlong number is not a layout: its codes get no length.
    const std::string_view text(digits);
    if (text.size() != 8 || text.find_first_not_of("0123456789") != std::string_view::npos) continue;
    for (std::size_t k = 0; k < 4; ++k) {
      lengths[group * 4 + k] = (text[2 * k] - '0') * 10 + (text[2 * k + 1] - '0');
    }
  }
  return lengths;
}

std::array<char, kMallorWbsMaskLength> MallorWbsMask(const MallorRecord& header, std::size_t at) {
  std::array<char, kMallorWbsMaskLength> mask{};
  std::size_t position = 0;
  for (std::size_t pair = 0; pair < kMallorWbsMaskLength / 2 && position < kMallorWbsMaskLength; ++pair) {
    // The skip counts from the place after the previous separator. Pairs (3, '.') and (2, '.') put
    // separators at positions 3 and 6. A skip byte can reach 255, so the bound is tested before
    // the write.
    position += header.Byte(at + 2 * pair);
    if (position >= kMallorWbsMaskLength) break;
    mask[position] = static_cast<char>(header.Byte(at + 2 * pair + 1));
    ++position;
  }
  return mask;
}

std::string ApplyWbsMask(std::string_view raw, const std::array<char, kMallorWbsMaskLength>& mask) {
  if (raw.empty()) return mask[0] != 0 ? std::string(1, mask[0]) : std::string();
  std::string masked;
  std::size_t used = 0;
  // Separators use up a position but no raw character. With separators at 3 and 6, "ABCDE" becomes
  // "ABC.DE"; the loop ends with the raw code, so no separator trails.
  for (std::size_t position = 0; position < kMallorWbsLimit && used < raw.size(); ++position) {
    if (position < kMallorWbsMaskLength && mask[position] != 0) {
      masked.push_back(mask[position]);
    } else {
      masked.push_back(raw[used++]);
    }
  }
  return masked;
}

// The 65 bytes hold the code number at 0, the value or title at 6, the description at 16 and the
// order at 64. The title mark is looked for in the untrimmed text, as the short name has its fixed
// place right behind the six stars.
CMallorTTL::CMallorTTL(const MallorRecord& record) : codeNumber(record.Int32(0)), order(record.Byte(64)) {
  const std::string text = record.Text(6, 10);
  title = text.compare(0, kMallorTitleMark.size(), kMallorTitleMark) == 0 ? 1 : 0;
  // A title record's last four characters are the code's short name.
  // Values are blank-padded; trailing blanks would never match a task's code.
  value = title ? record.Trimmed(12, 4) : TrimMallorText(text, true);
  description = TrimMallorText(record.Text(16, 48), false);
}

bool MallorWorkingFile::ReadFixed(std::size_t length, std::vector<std::uint8_t>& record) {
  record.resize(length);
  in_.read(reinterpret_cast<char*>(record.data()), static_cast<std::streamsize>(length));
  // After a short read the buffer still has the full length, so its content must not be used when
  // this returns false.
  return static_cast<std::size_t>(in_.gcount()) == length;
}

bool MallorWorkingFile::ReadMallorRecord(std::vector<std::uint8_t>& record) {
  unsigned char size[2];
  in_.read(reinterpret_cast<char*>(size), 2);
  if (in_.gcount() != 2) return false;
  const std::size_t length = std::size_t{size[0]} | (std::size_t{size[1]} << 8);
  if (length == 0) return false;
  record.resize(length);
  in_.read(reinterpret_cast<char*>(record.data()), static_cast<std::streamsize>(length));
  return static_cast<std::size_t>(in_.gcount()) == length;
}

void MallorWorkingFile::Rewind() {
  // A read that ran into the end leaves the stream failed, and seekg does nothing on a failed
  // stream, so the flags are cleared first.
  in_.clear();
  in_.seekg(0);
}

}  // namespace quel
