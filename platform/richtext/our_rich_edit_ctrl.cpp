#include "platform/richtext/our_rich_edit_ctrl.h"

#include <algorithm>

#include "platform/richtext/rich_text_rtf.h"

namespace quel {

std::string COurRichEditCtrl::GetRTF() const { return WriteRtf(text_); }

void COurRichEditCtrl::SetRTF(std::string_view rtf) {
  text_ = rtf.empty() ? RichText{} : ReadRtf(rtf);
  start_ = 0;
  end_ = 0;
  typingSet_ = false;
}

void COurRichEditCtrl::SetSel(int start, int end) {
  const int length = text_.Length();
  if (end < 0) end = length;
  start_ = std::clamp(start, 0, length);
  end_ = std::clamp(end, 0, length);
  if (end_ < start_) std::swap(start_, end_);
  typingSet_ = false;
}

std::string COurRichEditCtrl::GetSelectedText() const { return text_.TextRange(start_, end_); }

void COurRichEditCtrl::ReplaceSel(std::string_view text) {
  const RichCharFormat format = GetSelectionCharFormat();
  const int before = text_.Length() - (end_ - start_);
  text_.Erase(start_, end_);
  text_.Insert(start_, text, format);
  end_ = start_ + (text_.Length() - before);
  start_ = end_;
  typingSet_ = false;
}

RichCharFormat COurRichEditCtrl::GetSelectionCharFormat(std::uint32_t* mask) const {
  if (start_ == end_) {
    if (mask != nullptr) *mask = kRichMaskBold | kRichMaskItalic | kRichMaskUnderline | kRichMaskSize |
                                 kRichMaskFace | kRichMaskColour;
    if (typingSet_) return typing_;
    return text_.FormatAt(start_ > 0 ? start_ - 1 : 0);
  }
  const RichCharFormat first = text_.FormatAt(start_);
  std::uint32_t same = kRichMaskBold | kRichMaskItalic | kRichMaskUnderline | kRichMaskSize | kRichMaskFace |
                       kRichMaskColour;
  for (int i = start_ + 1; i < end_; ++i) {
    const RichCharFormat& other = text_.FormatAt(i);
    for (const std::uint32_t effect : {kRichBold, kRichItalic, kRichUnderline})
      if (first.Has(effect) != other.Has(effect)) same &= ~effect;
    if (other.height != first.height) same &= ~kRichMaskSize;
    if (other.face != first.face) same &= ~kRichMaskFace;
    if (other.colour != first.colour || first.Has(kRichAutoColour) != other.Has(kRichAutoColour))
      same &= ~kRichMaskColour;
  }
  if (mask != nullptr) *mask = same;
  return first;
}

template <typename Change>
void COurRichEditCtrl::ChangeSelection(Change change) {
  if (start_ == end_) {
    typing_ = GetSelectionCharFormat();
    change(typing_);
    typingSet_ = true;
    if (text_.Empty()) text_.SetDefaultFormat(typing_);
    return;
  }
  // Runs of one format change together.
  int runStart = start_;
  while (runStart < end_) {
    RichCharFormat format = text_.FormatAt(runStart);
    int runEnd = runStart + 1;
    while (runEnd < end_ && text_.FormatAt(runEnd) == format) ++runEnd;
    change(format);
    text_.SetFormat(runStart, runEnd, format);
    runStart = runEnd;
  }
}

void COurRichEditCtrl::ToggleEffect(std::uint32_t mask, std::uint32_t effect) {
  std::uint32_t same = 0;
  const RichCharFormat format = GetSelectionCharFormat(&same);
  const bool set = (same & mask) == 0 || !format.Has(effect);
  ChangeSelection([set, effect](RichCharFormat& f) {
    if (set) {
      f.effects |= effect;
    } else {
      f.effects &= ~effect;
    }
  });
}

RichAlignment COurRichEditCtrl::SelectionAlignment() const {
  return text_.Alignment(text_.ParagraphOf(start_));
}

void COurRichEditCtrl::SetAlignment(RichAlignment alignment) {
  const int last = text_.ParagraphOf(end_);
  for (int paragraph = text_.ParagraphOf(start_); paragraph <= last; ++paragraph)
    text_.SetAlignment(paragraph, alignment);
}

void COurRichEditCtrl::SetTextColor(ColourRef colour) {
  ChangeSelection([colour](RichCharFormat& f) {
    f.effects &= ~kRichAutoColour;
    f.colour = colour;
  });
}

void COurRichEditCtrl::SetFontName(std::string_view name) {
  ChangeSelection([name](RichCharFormat& f) { f.face = std::string(name); });
}

void COurRichEditCtrl::SetFontSize(int points) {
  ChangeSelection([points](RichCharFormat& f) { f.height = points * kTwipsPerPoint; });
}

}  // namespace quel
