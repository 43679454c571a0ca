#pragma once
// A grid's saved properties: named values as text (numbers in decimal,
// booleans "True"/"False", a font as "size,bold,italic,underline,strike,
// charset,name"), and the background picture, which stays the host's object
// and lives in memory only. The text form is one "key=value" line per
// stored value, for hosts that keep layouts in files; a backslash, a line
// break or a carriage return in a value is written as "\\", "\n" or "\r".
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quel {

class GridPropertyBag {
 public:
  // A value equal to its default is not stored (and one stored before is dropped).
  void Write(std::string_view key, std::string value, std::string_view defaultValue);
  std::optional<std::string> Read(std::string_view key) const;
  bool Contains(std::string_view key) const { return Read(key).has_value(); }
  std::size_t Size() const { return values_.size(); }

  const std::shared_ptr<void>& Picture() const { return picture_; }
  void SetPicture(std::shared_ptr<void> picture) { picture_ = std::move(picture); }

  std::string Text() const;
  // Lines without "=" are passed over; a key given twice keeps its last value; keys keep whatever they name, and the
  // reader of the bag ignores those it does not know.
  static GridPropertyBag FromText(std::string_view text);

 private:
  void Set(std::string_view key, std::string value);
  // In the order written, which is the order of the text.
  std::vector<std::pair<std::string, std::string>> values_;
  std::shared_ptr<void> picture_;
};

}  // namespace quel
