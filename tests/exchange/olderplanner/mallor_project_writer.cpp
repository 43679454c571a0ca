/*
 * Builds project files in memory and writes them out as Btrieve images. The record methods lay out
 * bytes through MallorRecordBytes and queue them by file code, while the header, calendars, mask
 * and code lengths are kept as values and turned into records when Write runs. Setup calls can
 * therefore come in any order before Write, though records within one file keep the order in which
 * they were added. Offsets not set explicitly stay zero, and a field running past its record
 * throws from at().
 */
#include "tests/exchange/olderplanner/mallor_project_writer.h"

#include <algorithm>

namespace quel {

// Stores the low byte first: 300 becomes 2C 01 in hex. Higher bits of the value are dropped.
MallorRecordBytes& MallorRecordBytes::Int16(std::size_t at, int value) {
  bytes_.at(at) = static_cast<std::uint8_t>(value & 0xFF);
  bytes_.at(at + 1) = static_cast<std::uint8_t>((value >> 8) & 0xFF);
  return *this;
}

MallorRecordBytes& MallorRecordBytes::Int32(std::size_t at, std::int64_t value) {
  // Converting to unsigned first gives negative numbers a defined bit pattern, so -5 is stored as
  // FB FF FF FF.
  const auto bits = static_cast<std::uint32_t>(value);
  for (std::size_t i = 0; i < 4; ++i) bytes_.at(at + i) = static_cast<std::uint8_t>((bits >> (8 * i)) & 0xFF);
  return *this;
}

MallorRecordBytes& MallorRecordBytes::Byte(std::size_t at, int value) {
  bytes_.at(at) = static_cast<std::uint8_t>(value);
  return *this;
}

// Text longer than the width is cut without a terminator. An empty text still has an effect: it
// replaces the record's zero bytes with blanks.
MallorRecordBytes& MallorRecordBytes::Text(std::size_t at, std::size_t width, const std::string& text) {
  for (std::size_t i = 0; i < width; ++i) bytes_.at(at + i) = i < text.size() ? static_cast<std::uint8_t>(text[i]) : ' ';
  return *this;
}

// Packs the parts as decimal digits: 2005, 6, 30 and 99 give 2005063099. Years up to 2147 fit the
// 32-bit result; 2148 would overflow.
std::int32_t MallorDateNumber(int year, int month, int day, int quarterHours) {
  return year * 1000000 + month * 10000 + day * 100 + quarterHours;
}

void MallorTestProject::Header(std::int32_t start, std::int32_t dataDate, int unit, const std::string& title) {
  start_ = start;
  dataDate_ = dataDate;
  unit_ = unit;
  title_ = title;
}

BtrieveBytes MallorTestProject::DirectoryHeader() const {
  MallorRecordBytes header(504);
  header.Text(0, 4, "").Int32(4, 0).Int32(12, start_).Int32(60, dataDate_);
  header.Text(72, 36, "Test Builders Ltd").Text(144, 48, title_).Text(192, 16, "Phase 1");
  for (std::size_t group = 0; group < 6; ++group) {
    std::int64_t number = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      const std::size_t code = group * 4 + k;
      // Packs four code lengths into one number, two digits apiece, with lengths not given counted
      // as 0. Lengths 4, 2, 3, 1 become 4020301, so a length must stay below 100 to keep out of
      // its neighbour's digits.
      number = number * 100 + (code < codeLengths_.size() ? codeLengths_[code] : 0);
    }
    header.Int32(32 + 4 * group, number);
  }
  header.Int16(312, 1).Int16(316, unit_).Byte(322, '2').Byte(326, '0');
  std::size_t at = 328;
  // Skip and separator pairs lie next to each other from byte 328 on; the zeros after the last
  // pair are left from the record's initial fill.
  for (const auto& [skip, separator] : mask_) {
    header.Byte(at, skip).Byte(at + 1, separator);
    at += 2;
  }
  return header.Bytes();
}

// Spreads the calendars over three records, numbered 100001 for starts of work, 100002 for ends
// and 100003 for names. Without calendars it returns nothing, and the directory then holds just
// its header.
std::vector<BtrieveBytes> MallorTestProject::CalendarRecords() const {
  if (calendars_.empty()) return {};
  MallorRecordBytes starts(504);
  MallorRecordBytes ends(504);
  MallorRecordBytes names(504);
  starts.Text(0, 4, "").Int32(4, 100001);
  ends.Text(0, 4, "").Int32(4, 100002);
  names.Text(0, 4, "").Int32(4, 100003);
  for (const Calendar& calendar : calendars_) {
    // Calendar numbers count from 1 and select the slot: calendar 2 has its times from byte 22 and
    // its name from byte 24. The highest usable number is 31, whose name ends exactly at byte 504.
    const auto n = static_cast<std::size_t>(calendar.number);
    for (std::size_t d = 0; d < 7; ++d) {
      starts.Int16(8 + 14 * (n - 1) + 2 * d, calendar.starts[d]);
      ends.Int16(8 + 14 * (n - 1) + 2 * d, calendar.ends[d]);
    }
    // The unit code is stored in the ends record alone, one byte per calendar, right after the 31
    // blocks of seven weekday times.
    ends.Byte(442 + (n - 1), calendar.unit);
    names.Text(8 + 16 * (n - 1), 16, calendar.name);
  }
  return {starts.Bytes(), ends.Bytes(), names.Bytes()};
}

void MallorTestProject::Holiday(int calendar, std::int32_t start, std::int32_t finish) {
  MallorRecordBytes record(10);
  record.Int16(0, calendar).Int32(2, start).Int32(6, finish);
  files_["HOL"].push_back(record.Bytes());
}

void MallorTestProject::Resource(const std::string& code, const std::string& description, const std::string& unit,
                                 int price, const std::vector<std::pair<int, std::int32_t>>& availability, int kind) {
  MallorRecordBytes record(180);
  record.Text(0, 8, code).Text(8, 4, unit).Text(12, 40, description).Int32(52, price).Int32(172, kind);
  // Availability takes up to six slots of 12 bytes from offset 100, and further pairs are dropped.
  // The sixth ends at byte 172, where the kind begins. Within a slot the second number sits 8
  // bytes after the first, leaving the four bytes between them zero.
  for (std::size_t i = 0; i < availability.size() && i < 6; ++i) {
    record.Int32(100 + 12 * i, availability[i].first).Int32(108 + 12 * i, availability[i].second);
  }
  files_["RLB"].push_back(record.Bytes());
}

// The code values are written as one raw 64-byte area, so the caller has to pad each code to the
// length announced through CodeLengths. Planned and remaining durations are 16-bit fields.
void MallorTestProject::Activity(const MallorTestActivity& a) {
  MallorRecordBytes record(244);
  record.Text(0, 10, a.id).Byte(14, a.calendar).Int32(16, a.flags).Int16(20, a.planned).Int16(22, a.remaining);
  record.Int16(24, a.earlyCode).Int16(26, a.lateCode).Int32(28, a.percentTenths);
  record.Int32(40, a.early).Int32(44, a.late).Byte(58, a.status).Byte(68, a.type);
  record.Text(72, 64, a.codes).Text(136, 48, a.description);
  files_["ACT"].push_back(record.Bytes());
}

void MallorTestProject::Log(const std::string& id, int line, const std::string& text) {
  MallorRecordBytes record(64);
  record.Text(0, 10, id).Int16(12, line).Text(16, 48, text);
  files_["LOG"].push_back(record.Bytes());
}

void MallorTestProject::Wbs(const std::string& id, const std::string& raw) {
  MallorRecordBytes record(61);
  record.Text(0, 10, id).Text(12, 48, raw).Byte(60, 'W');
  files_["WBS"].push_back(record.Bytes());
}

void MallorTestProject::Assignment(const std::string& id, const std::string& resource, int budget, int actual,
                                   int atCompletion) {
  MallorRecordBytes record(96);
  record.Text(0, 10, id).Text(12, 8, resource).Int32(40, budget).Int32(48, actual).Int32(52, atCompletion);
  files_["RES"].push_back(record.Bytes());
}

void MallorTestProject::Link(const MallorTestLink& link) {
  MallorRecordBytes record(29);
  record.Text(0, 10, link.from).Text(12, 10, link.to).Int16(24, link.type).Int16(26, link.lag);
  files_["REL"].push_back(record.Bytes());
}

// Pads the text with blanks up to the item's length, then with zeros to a multiple of four. A
// length of 5 gives 8 bytes, of which the last three are zero. Values joined with operator+ so
// stay aligned to four bytes.
BtrieveBytes MallorCharacterValue(const std::string& text, int length) {
  BtrieveBytes bytes((static_cast<std::size_t>(length) + 3) / 4 * 4, 0);
  for (std::size_t i = 0; i < static_cast<std::size_t>(length); ++i)
    bytes[i] = i < text.size() ? static_cast<std::uint8_t>(text[i]) : ' ';
  return bytes;
}

BtrieveBytes MallorNumberValue(std::int32_t value) {
  MallorRecordBytes bytes(4);
  bytes.Int32(0, value);
  return bytes.Bytes();
}

// Takes the left side by value and appends to that copy, so several item values can be chained
// without changing the operands.
BtrieveBytes operator+(BtrieveBytes a, const BtrieveBytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

void MallorTestProject::Title(int code, const std::string& shortName, const std::string& description) {
  // The value field is 10 wide and the asterisks use six, so a short name keeps at most four
  // characters.
  CodeValue(code, "******" + shortName, description, 0);
}

void MallorTestProject::CodeValue(int code, const std::string& value, const std::string& description, int order) {
  MallorRecordBytes record(65);
  record.Int32(0, code).Text(6, 10, value).Text(16, 48, description).Byte(64, order);
  files_["TTL"].push_back(record.Bytes());
}

// The 36-byte head is followed by 22 bytes per item, in the layout CMallorCDIObject reads. Byte 32
// tells activity items ('A') from the others ('R').
void MallorTestProject::Items(bool activity, const std::vector<MallorTestItem>& items) {
  MallorRecordBytes record(36 + 22 * items.size());
  // The dictionary record is marked so the value pass passes it over.
  record.Text(0, 32, "*").Byte(32, activity ? 'A' : 'R');
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::size_t at = 36 + 22 * i;
    record.Text(at, 4, items[i].code).Byte(at + 4, items[i].type).Byte(at + 5, items[i].length);
    record.Text(at + 6, 16, items[i].description);
  }
  items_.push_back(record.Bytes());
}

void MallorTestProject::ActivityValues(const std::string& id, const BtrieveBytes& values) {
  MallorRecordBytes record(36);
  // The asterisk occupies the place where an assignment's value record has its resource code. The
  // values start after the 36 bytes and must follow the order and sizes of the dictionary's items.
  record.Text(0, 10, id).Text(12, 24, "*");
  items_.push_back(record.Bytes() + values);
}

void MallorTestProject::AssignmentValues(const std::string& id, const std::string& resource,
                                         const BtrieveBytes& values) {
  MallorRecordBytes record(36);
  record.Text(0, 10, id).Text(12, 8, resource).Text(20, 16, "");
  items_.push_back(record.Bytes() + values);
}

void MallorTestProject::WbsNode(int level, const std::string& code, const std::string& title) {
  MallorRecordBytes record(104);
  record.Byte(0, 'W').Int16(2, level).Text(8, 48, code).Text(56, 48, title);
  files_["STR"].push_back(record.Bytes());
}

// Builds the directory records afresh on each call and changes nothing in the project, so it can
// run repeatedly. The returned path names the DIR file even when that code is left out.
std::filesystem::path MallorTestProject::Write(const std::filesystem::path& folder,
                                               const std::vector<std::string>& leaveOut) const {
  std::vector<BtrieveBytes> directory = {DirectoryHeader()};
  for (const BtrieveBytes& record : CalendarRecords()) directory.push_back(record);
  const auto write = [&](const std::string& code, const std::vector<BtrieveBytes>& records) {
    if (records.empty() || std::find(leaveOut.begin(), leaveOut.end(), code) != leaveOut.end()) return;
    BtrieveTestFile file;
    file.layout = layout_;
    // The first record sets the length for the whole file, so all records queued under one code
    // must be equally long.
    file.recordLength = records[0].size();
    file.pageSize = 4096;
    file.records = records;
    // Names of any case: the import finds them all the same.
    std::string name = code;
    // Adding 32 turns an ASCII capital into its small letter, which works because the file codes
    // consist of capitals. DIR keeps its capitals and so matches the returned path.
    if (code != "DIR") std::transform(name.begin(), name.end(), name.begin(), [](char c) { return static_cast<char>(c + 32); });
    WriteBytesFile(folder / (name_ + name + ".mallor"), WriteBtrieveImage(file));
  };
  write("DIR", directory);
  // Item records differ in length, so they are kept apart from the other files and written in the
  // variable format, with the 36-byte head as the fixed part.
  if (!items_.empty() && std::find(leaveOut.begin(), leaveOut.end(), "ITM") == leaveOut.end()) {
    BtrieveTestFile file;
    file.layout = layout_;
    file.format = BtrieveFormat::Variable;
    file.recordLength = 36;
    file.pageSize = 4096;
    file.records = items_;
    WriteBytesFile(folder / (name_ + "itm.mallor"), WriteBtrieveImage(file));
  }
  for (const auto& [code, records] : files_) write(code, records);
  return folder / (name_ + "DIR.mallor");
}

}  // namespace quel
