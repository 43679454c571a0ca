#pragma once
// The "General" property page without its window: the fields it shows for
// the first grid of the selection, the changed mark, loading from and
// applying to the grid, the "Use caption" rule and "Save to registry".
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace quel {

class ApplicationSettings;
class IPrompt;
class QuelGrid;

class GeneralPageModel {
 public:
  // The number fields, in the order they are loaded and applied.
  enum Number {
    kRows, kCols, kFixedRows, kFixedCols, kDefaultHeight, kDefaultWidth, kGridLineWidth, kOpacity,
    kDefaultHeightFixed, kDefaultWidthFixed, kDefaultTextAlign, kDefaultTextAlignFixed, kPictureBrightness,
    kNumberCount
  };
  // The list fields, in the order they are loaded and applied.
  enum List { kBorderStyle, kPictureMode, kUseMask, kGridLines, kListCount };
  static const char* NumberLabel(Number field);
  static const char* ListLabel(List field);
  // The texts of a list; a position is the property's value.
  static const std::vector<std::string>& ListTexts(List field);

  explicit GeneralPageModel(IPrompt* prompt = nullptr) : prompt_(prompt) {}

  void Load(const QuelGrid& grid);
  // Writes every field, changed or not; a field the page refuses (beyond
  // its property's range) is left out.
  void Apply(QuelGrid& grid) const;

  const std::string& Text(Number field) const { return numbers_[field]; }
  void SetText(Number field, const std::string& text);
  // Whether the field holds a number its property cannot take (shown red, not applied).
  bool Refused(Number field) const;
  int Position(List field) const { return lists_[field]; }
  void SetPosition(List field, int position);
  bool CaptionTicked() const { return caption_; }
  bool CaptionEnabled() const { return captionEnabled_; }
  void SetCaptionTicked(bool ticked);

  // Stores the grid's values (not the page's) as the saved defaults, then
  // reminds the user when the page holds edits not applied.
  void SaveToRegistry(const QuelGrid& grid, ApplicationSettings& settings) const;

  bool Changed() const { return changed_; }
  void ClearChanged() { changed_ = false; }

 private:
  void CaptionRule();

  IPrompt* prompt_;
  std::array<std::string, kNumberCount> numbers_{};
  std::array<int, kListCount> lists_{};
  bool caption_ = false;
  bool captionEnabled_ = true;
  bool loading_ = false;
  bool changed_ = false;
};

}  // namespace quel
