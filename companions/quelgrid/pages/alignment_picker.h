#pragma once
// The alignment picker without its window: a text or picture alignment
// composed from named flags and an "Other:" rest.
#include <cstdint>
#include <string>
#include <vector>

namespace quel {

class AlignmentPickerModel {
 public:
  enum class Mode { Text, Picture };
  struct Flag {
    const char* name;
    std::int32_t value;
  };
  static const std::vector<Flag>& Flags(Mode mode);

  // Opens for the value a field's text stands for (not a number: 0).
  AlignmentPickerModel(Mode mode, const std::string& text);

  Mode PickerMode() const { return mode_; }
  const char* Caption() const { return mode_ == Mode::Text ? "Text Alignment" : "Picture Alignment"; }
  bool Selected(std::size_t entry) const { return selected_[entry]; }
  void SetSelected(std::size_t entry, bool selected) { selected_[entry] = selected; }
  const std::string& Other() const { return other_; }
  void SetOther(const std::string& text) { other_ = text; }
  void Clear();
  // OK: the selected flags with the "Other:" number; Cancel keeps the value opened with.
  void Accept();
  std::int32_t Result() const { return value_; }

 private:
  Mode mode_;
  std::int32_t value_ = 0;
  std::vector<bool> selected_;
  std::string other_;
};

}  // namespace quel
