#pragma once
// The records of the older planner's project files, once the Btrieve reader
// has made a flat working file of each: fixed layouts read field by field,
// little-endian and bounds-checked (a field past a short record reads as 0
// or empty), the planner's date numbers, planning units, money values, WBS
// mask and activity code layout.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace quel {

// Record lengths of the fixed-length files.
inline constexpr std::size_t kMallorDirLength = 504;
inline constexpr std::size_t kMallorHolLength = 10;
inline constexpr std::size_t kMallorTtlLength = 65;
inline constexpr std::size_t kMallorRlbLength = 180;
inline constexpr std::size_t kMallorActLength = 244;
inline constexpr std::size_t kMallorLogLength = 64;
inline constexpr std::size_t kMallorWbsLength = 61;
inline constexpr std::size_t kMallorResLength = 96;
inline constexpr std::size_t kMallorRelLength = 29;
inline constexpr std::size_t kMallorIdLength = 10;
inline constexpr int kMallorCalendars = 31;
inline constexpr int kMallorCodes = 24;
// Codes with titles: the titles file numbers them from 1 to 20.
inline constexpr int kMallorTitledCodes = 20;
inline constexpr std::size_t kMallorWbsMaskLength = 40;

// Planning unit codes.
inline constexpr int kMallorUnitHours = 3;
inline constexpr int kMallorUnitHalfDays = 4;
inline constexpr int kMallorUnitDays = 5;
inline constexpr int kMallorUnitWeeks = 6;
inline constexpr int kMallorUnitMonths = 7;
inline constexpr int kMallorUnitYears = 8;
// The time part of a date number that stands for "no time".
inline constexpr int kMallorNoTime = 99;

class MallorRecord {
 public:
  MallorRecord(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  explicit MallorRecord(const std::vector<std::uint8_t>& bytes) : data_(bytes.data()), size_(bytes.size()) {}

  std::size_t Size() const { return size_; }
  std::uint8_t Byte(std::size_t at) const { return at < size_ ? data_[at] : 0; }
  std::int16_t Int16(std::size_t at) const;
  std::int32_t Int32(std::size_t at) const;
  // The field's bytes up to the first zero byte, as text of the program
  // (the planner writes 8-bit code page text).
  std::string Text(std::size_t at, std::size_t width) const;
  // The same trimmed of white space on the right, and on the left too
  // when asked.
  std::string Trimmed(std::size_t at, std::size_t width, bool left = true) const;

 private:
  const std::uint8_t* data_;
  std::size_t size_;
};

// Trailing (and with `left` leading) blanks, tabs, line ends and form feeds
// removed.
std::string TrimMallorText(std::string_view text, bool left);

struct MallorDate {
  int year = 0;
  int month = 0;
  int day = 0;
  int quarterHours = 0;  // time of day; kMallorNoTime: none
  bool HasTime() const { return quarterHours != kMallorNoTime; }
};

// year × 1000000 + month × 10000 + day × 100 + time in quarter hours.
MallorDate DecodeMallorDate(std::int32_t value);

// A count in planning units as plan sub-units (integer divisions toward 0).
int ConvertMallorDuration(int value, int unitCode, int subUnitsPerDay);

// Assignment money: hundredths when the decimals mark is the character 2.
double MallorMoney(std::int32_t stored, char decimalsMark);

// The lengths of activity codes 1 to 24 from the header's six numbers,
// each printed as eight digits and cut into four two-digit lengths.
std::array<int, kMallorCodes> MallorCodeLengths(const MallorRecord& header, std::size_t at);

// The 40-position WBS mask from 20 (skip count, separator) pairs: 0 where
// no separator stands.
std::array<char, kMallorWbsMaskLength> MallorWbsMask(const MallorRecord& header, std::size_t at);

// Lays a raw WBS code out with the mask: at most 32 characters, separators
// where the mask holds one, stopping once the raw code is used up.
std::string ApplyWbsMask(std::string_view raw, const std::array<char, kMallorWbsMaskLength>& mask);

// One record of the titles file: a code's title ("******" and the code's
// short name) or one value of a code.
class CMallorTTL {
 public:
  explicit CMallorTTL(const MallorRecord& record);
  CMallorTTL() = default;

  int title = 0;
  int codeNumber = -1;
  std::string value;
  std::string description;
  int order = 0;
};

// The working file of one project file, read as fixed slices or as records
// preceded by their length.
class MallorWorkingFile {
 public:
  explicit MallorWorkingFile(const std::filesystem::path& path) : in_(path, std::ios::binary) {}
  bool IsOpen() const { return in_.is_open(); }
  // The next full slice of `length` bytes; false at a short last slice.
  bool ReadFixed(std::size_t length, std::vector<std::uint8_t>& record);
  // A 16-bit length and that many bytes; false at length 0 (the end mark
  // reads as one) or when fewer bytes follow.
  bool ReadMallorRecord(std::vector<std::uint8_t>& record);
  // Back to the first record.
  void Rewind();

 private:
  std::ifstream in_;
};

}  // namespace quel
