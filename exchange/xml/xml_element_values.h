#pragma once
// The values of one element of the XML plan file, read as the import's
// value readers read them but through one index of the element's children:
// an element of many values (a task has some sixty) is walked once, not
// once per value. Paths are plain child names ("Costs/Actual").
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/xml/xml_child_index.h"

namespace quel {

class CImport;
class CXmlNodeWrapper;
class XmlLightTree;

class XmlElementValues {
 public:
  XmlElementValues(const CImport& run, const CXmlNodeWrapper& element);

  // Each as the import's reader of the same name does.
  std::string Text(std::string_view path) const;
  void ReadString(std::string_view path, std::string& target) const;
  void ReadBool(std::string_view path, bool& target) const;
  void ReadInt(std::string_view path, int& target, int mode = -1, bool finish = false) const;
  void ReadNumber(std::string_view path, double& target) const;

 private:
  const CImport& run_;
  XmlChildIndex index_;
};

// The same over an element of a light record: its children indexed by
// name number, in a small open table, as they are walked once.
class XmlRecordValues {
 public:
  XmlRecordValues(const CImport& run, const XmlLightTree& record, std::uint32_t element);
  XmlRecordValues(const XmlRecordValues&) = delete;
  XmlRecordValues& operator=(const XmlRecordValues&) = delete;

  std::string Text(std::string_view path) const;
  void ReadString(std::string_view path, std::string& target) const;
  void ReadBool(std::string_view path, bool& target) const;
  void ReadInt(std::string_view path, int& target, int mode = -1, bool finish = false) const;
  void ReadNumber(std::string_view path, double& target) const;

 private:
  struct Entry {
    std::uint32_t name = 0;  // none: a free place
    std::uint32_t first = 0;
    bool repeated = false;
  };
  std::uint32_t Find(std::string_view path) const;
  // The text as recorded, line ends as the file has them.
  std::string_view Raw(std::string_view path) const;
  Entry& Place(std::uint32_t name);
  const Entry* Lookup(std::uint32_t name) const;

  const CImport& run_;
  const XmlLightTree& record_;
  std::uint32_t element_ = 0;
  static constexpr std::size_t kInlineEntries = 128;
  std::uint32_t mask_ = 0;
  Entry* entries_ = nullptr;
  // Only the places in use are cleared.
  std::array<Entry, kInlineEntries> inline_;
  std::vector<Entry> more_;
};

}  // namespace quel
