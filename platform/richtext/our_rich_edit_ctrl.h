#pragma once
// The edit operations the header and footer editor and the printing of
// header and footer cells use, on a rich text and a selection: the whole
// content as RTF, effects, face, size and colour of the selection, the
// alignment of its paragraphs and the selected text.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/richtext/rich_text.h"

namespace quel {

// Bits of a character format's mask: which values a selection holds alike.
inline constexpr std::uint32_t kRichMaskBold = kRichBold;
inline constexpr std::uint32_t kRichMaskItalic = kRichItalic;
inline constexpr std::uint32_t kRichMaskUnderline = kRichUnderline;
inline constexpr std::uint32_t kRichMaskSize = 0x80000000;
inline constexpr std::uint32_t kRichMaskFace = 0x20000000;
inline constexpr std::uint32_t kRichMaskColour = 0x40000000;

class COurRichEditCtrl {
 public:
  std::string GetRTF() const;
  // An empty text empties the control.
  void SetRTF(std::string_view rtf);

  RichText& Text() { return text_; }
  const RichText& Text() const { return text_; }

  // The selection [start, end), clamped to the text; end -1 means the end.
  void SetSel(int start, int end);
  int SelectionStart() const { return start_; }
  int SelectionEnd() const { return end_; }
  std::string GetSelectedText() const;
  // Replaces the selection in the format at its start; the caret ends
  // behind the inserted text.
  void ReplaceSel(std::string_view text);

  // The selection's format (its first character's, or at an empty
  // selection the format typed text would take) and the mask of the
  // values every selected character shares.
  RichCharFormat GetSelectionCharFormat(std::uint32_t* mask = nullptr) const;

  bool IsBold() const { return Effect(kRichBold); }
  bool IsItalic() const { return Effect(kRichItalic); }
  bool IsUnderline() const { return Effect(kRichUnderline); }
  void ToggleBold() { ToggleEffect(kRichMaskBold, kRichBold); }
  void ToggleItalic() { ToggleEffect(kRichMaskItalic, kRichItalic); }
  void ToggleUnderline() { ToggleEffect(kRichMaskUnderline, kRichUnderline); }
  // A mixed selection gets the effect; a uniform one has it inverted.
  void ToggleEffect(std::uint32_t mask, std::uint32_t effect);

  void AlignLeft() { SetAlignment(RichAlignment::left); }
  void AlignCenter() { SetAlignment(RichAlignment::centre); }
  void AlignRight() { SetAlignment(RichAlignment::right); }
  bool IsAlignedLeft() const { return SelectionAlignment() == RichAlignment::left; }
  bool IsAlignedCenter() const { return SelectionAlignment() == RichAlignment::centre; }
  bool IsAlignedRight() const { return SelectionAlignment() == RichAlignment::right; }

  ColourRef GetTextColor() const { return GetSelectionCharFormat().colour; }
  void SetTextColor(ColourRef colour);
  void SetFontName(std::string_view name);
  // Points; the format holds twips.
  void SetFontSize(int points);
  std::string GetFontName() const { return GetSelectionCharFormat().face; }
  int GetFontSize() const { return GetSelectionCharFormat().height / kTwipsPerPoint; }

  // Same character set, pitch and family, colour, effects, face, height
  // and offset.
  static bool SameCharFormat(const RichCharFormat& a, const RichCharFormat& b) { return a == b; }

  static constexpr int kTwipsPerPoint = 20;

 private:
  bool Effect(std::uint32_t effect) const { return GetSelectionCharFormat().Has(effect); }
  RichAlignment SelectionAlignment() const;
  void SetAlignment(RichAlignment alignment);
  // Changes one value of every selected character's format (of the typing
  // format at an empty selection).
  template <typename Change>
  void ChangeSelection(Change change);

  RichText text_;
  int start_ = 0;
  int end_ = 0;
  // The format typed text takes after a change at an empty selection.
  RichCharFormat typing_;
  bool typingSet_ = false;
};

}  // namespace quel
