#pragma once
// Writes projects of the older planner for the import's tests: records laid
// out field by field as the planner stores them, each file a Btrieve file
// of fixed-length records named "<project><code>.mallor".
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/exchange/olderplanner/btrieve_test_writer.h"

namespace quel {

class MallorRecordBytes {
 public:
  explicit MallorRecordBytes(std::size_t length) : bytes_(length, 0) {}
  MallorRecordBytes& Int16(std::size_t at, int value);
  MallorRecordBytes& Int32(std::size_t at, std::int64_t value);
  MallorRecordBytes& Byte(std::size_t at, int value);
  // Blank-padded to the width.
  MallorRecordBytes& Text(std::size_t at, std::size_t width, const std::string& text);
  const BtrieveBytes& Bytes() const { return bytes_; }

 private:
  BtrieveBytes bytes_;
};

// yyyymmddTT with TT 99 (no time) unless a time in quarter hours is given.
// Item values as a value record holds them.
BtrieveBytes MallorCharacterValue(const std::string& text, int length);
BtrieveBytes MallorNumberValue(std::int32_t value);
BtrieveBytes operator+(BtrieveBytes a, const BtrieveBytes& b);

std::int32_t MallorDateNumber(int year, int month, int day, int quarterHours = 99);

struct MallorTestActivity {
  std::string id;
  std::string description;
  int calendar = 1;
  int planned = 0;
  int remaining = 0;
  int earlyCode = 0;
  int lateCode = 0;
  std::int32_t early = 0;
  std::int32_t late = 0;
  int percentTenths = 0;
  int flags = 0;
  char status = '0';
  int type = 0;
  // The raw code area: the codes' values side by side.
  std::string codes{};
};

// One item of the dictionary: name, type letter, value length, description.
struct MallorTestItem {
  std::string code;
  char type = 'C';
  int length = 4;
  std::string description;
};

struct MallorTestLink {
  std::string from;
  std::string to;
  int type = 2;
  int lag = 0;
};

class MallorTestProject {
 public:
  explicit MallorTestProject(std::string name = "ABCD") : name_(std::move(name)) {}

  // The project header and its calendars: (number, unit code, name, ends of
  // work per weekday in quarter hours).
  struct Calendar {
    int number;
    int unit;
    std::string name;
    std::array<int, 7> ends;
    std::array<int, 7> starts{};
  };
  void Header(std::int32_t start, std::int32_t dataDate, int unit, const std::string& title);
  void AddCalendar(Calendar calendar) { calendars_.push_back(std::move(calendar)); }
  void Holiday(int calendar, std::int32_t start, std::int32_t finish);
  void Resource(const std::string& code, const std::string& description, const std::string& unit, int price,
                const std::vector<std::pair<int, std::int32_t>>& availability, int kind = 0);
  void Activity(const MallorTestActivity& activity);
  void Log(const std::string& id, int line, const std::string& text);
  void Wbs(const std::string& id, const std::string& raw);
  void Assignment(const std::string& id, const std::string& resource, int budget, int actual, int atCompletion);
  void Link(const MallorTestLink& link);
  // Code lengths of codes 1 to 24 (missing ones 0).
  void CodeLengths(std::vector<int> lengths) { codeLengths_ = std::move(lengths); }
  // TTL: a code's title ("******" and its short name) and its values.
  void Title(int code, const std::string& shortName, const std::string& description);
  void CodeValue(int code, const std::string& value, const std::string& description, int order);
  // ITM: a dictionary record (activity items when `activity`) and the
  // value records; a value record's bytes after offset 36 are given raw.
  void Items(bool activity, const std::vector<MallorTestItem>& items);
  void ActivityValues(const std::string& id, const BtrieveBytes& values);
  void AssignmentValues(const std::string& id, const std::string& resource, const BtrieveBytes& values);
  // STR: a WBS node.
  void WbsNode(int level, const std::string& code, const std::string& title);
  // The WBS mask as (skip, separator) pairs.
  void WbsMask(std::vector<std::pair<int, char>> pairs) { mask_ = std::move(pairs); }
  // The page layout of the files (large projects need the older one).
  void Layout(int layout) { layout_ = layout; }

  // Writes every file that has records into the folder; "DIR" always. A
  // code in `leaveOut` is not written.
  std::filesystem::path Write(const std::filesystem::path& folder, const std::vector<std::string>& leaveOut = {}) const;

 private:
  BtrieveBytes DirectoryHeader() const;
  std::vector<BtrieveBytes> CalendarRecords() const;

  std::string name_;
  int layout_ = 2;
  std::int32_t start_ = 0;
  std::int32_t dataDate_ = 0;
  int unit_ = 5;
  std::string title_;
  std::vector<Calendar> calendars_;
  std::vector<std::pair<int, char>> mask_;
  std::vector<int> codeLengths_;
  std::vector<BtrieveBytes> items_;
  std::map<std::string, std::vector<BtrieveBytes>> files_;
};

}  // namespace quel
