/*
 * Collapses the individual styles of several tasks into one set of dialog values, and writes such
 * a set back into one task at a time. LoadSelection passes each value of each task through
 * MergedInt or MergeStyles, which swap a value the tasks do not share for a marker. ApplyTo skips
 * the values that still hold their marker, so a task keeps its own setting there. Both reach the
 * task record through IndividualStyleParts, and the markers must therefore lie outside the real
 * values of their field.
 */
#include "views/barchart/styles/individual_style_fields.h"

#include <cstddef>

#include "core/text/code_conversions.h"
#include "model/records/task_record.h"
#include "views/barchart/styles/individual_style_parts.h"

namespace quel {

namespace {

using Parts = IndividualStyleParts;

constexpr int kWhiteColour = 0xFFFFFF;
// Bits of the attribute word: each attribute's "on" bit, its "off" bit 8
// places higher.
constexpr int kAttributeBits[3] = {kFontBold, kFontItalic, kFontUnderline};

// One merged value: the first task's, or `differs` once another task has a
// different one.
class MergedInt {
 public:
  // The caller picks the marker because the fields differ in what is free: -1 means default for a
  // colour or field id, so those use -2, while lists counted from 0 can use -1.
  explicit MergedInt(int differs) : differs_(differs) {}
  void Add(int value) {
    if (!started_) {
      value_ = value;
      started_ = true;
    } else if (value != value_) {
      // The marker sticks: for 5, 7, 5 with marker -2 the value goes 5, -2, and the last 5 differs
      // from -2, so it stays -2.
      value_ = differs_;
    }
  }
  int Get(int empty) const { return started_ ? value_ : empty; }

 private:
  int differs_;
  int value_ = 0;
  bool started_ = false;
};

// The merged style with every differing value marked -2.
ShapeStyle MergeStyles(const std::vector<const CTask*>& tasks, std::size_t which) {
  // An empty selection gets a default style; calling front() on an empty vector would be
  // undefined.
  if (tasks.empty()) return {};
  ShapeStyleMerge merge(Parts::Style(*tasks.front(), which));
  for (const CTask* task : tasks) merge.Add(Parts::Style(*task, which));
  ShapeStyle merged = merge.m_style;
  // Style values are numbered from 1 up to and including kValueCount.
  for (int n = 1; n <= ShapeStyle::kValueCount; ++n)
    if (!merge.IsSame(n)) merged.Value(n) = kStyleDiffers;
  return merged;
}

// 0 default, 1 on, 2 off from the attribute word.
int AttributeChoice(int word, int bit) {
  // The on bit is tested first, so it wins if a word carries both bits; with neither set the
  // attribute is at its default.
  if ((word & bit) != 0) return 1;
  if ((word & (bit << 8)) != 0) return 2;
  return 0;
}

void SetFieldReference(CFieldName& name, const CTaskFields& fields, int id) {
  // ApplyTo filters out -2 before calling, so the negative id that arrives from there is -1, the
  // default, stored as an empty field name.
  if (id < 0) {
    name = CFieldName();
    return;
  }
  name.SetField(fields, id);
}

}  // namespace

IndividualStyleFields IndividualStyleFields::LoadSelection(const std::vector<const CTask*>& tasks,
                                                           const CTaskFields& fields) {
  IndividualStyleFields f;
  f.barStyle = MergeStyles(tasks, 0);
  for (std::size_t i = 0; i < 2; ++i) f.symbols[i] = MergeStyles(tasks, i + 1);
  // With no tasks this and allSummaries are false but noMilestone stays true, so an empty
  // selection opens in bar mode. A mix of milestones and other tasks leaves both symbolMode and
  // barMode false.
  bool allMilestones = !tasks.empty();
  bool noMilestone = true;
  bool allSummaries = !tasks.empty();
  for (const CTask* task : tasks) {
    const bool milestone = IsMilestoneType(task->TaskType);
    allMilestones = allMilestones && milestone;
    noMilestone = noMilestone && !milestone;
    allSummaries = allSummaries && (task->TaskType == kTaskSummary || task->TaskType == kTaskMonitor);
  }
  f.symbolMode = allMilestones;
  f.barMode = noMilestone;
  f.summaryControls = allSummaries;

  const auto merged = [&tasks](int differs, int empty, auto valueOf) {
    MergedInt value(differs);
    for (const CTask* task : tasks) value.Add(valueOf(*task));
    return value.Get(empty);
  };
  for (std::size_t i = 0; i < 2; ++i)
    f.symbolFields[i] = merged(kStyleDiffers, -1, [&](const CTask& t) {
      return Parts::SymbolField(t, i).FindCurrentId(fields);
    });
  for (std::size_t i = 0; i < kBarTextPlaces; ++i)
    f.barTexts[i] = merged(kStyleDiffers, -1, [&](const CTask& t) {
      return Parts::BarText(t, static_cast<BarTextPlace>(i)).FindCurrentId(fields);
    });
  for (std::size_t i = 0; i < 3; ++i)
    f.fontAttributes[i] =
        merged(kNoChoice, 0, [&](const CTask& t) { return AttributeChoice(t.FontStyle, kAttributeBits[i]); });
  f.textColour = merged(kStyleDiffers, -1, [](const CTask& t) { return Parts::TextColour(t); });
  f.backColour = merged(kStyleDiffers, -1, [](const CTask& t) { return Parts::BackColour(t); });
  f.show = merged(kNoChoice, 0, [](const CTask& t) { return Parts::Show(t); });
  for (std::size_t line = 0; line < 2; ++line) {
    f.lineStyles[line] = merged(kNoChoice, 0, [&](const CTask& t) { return Parts::LineStyle(t, line); });
    f.lineColours[line] = merged(kStyleDiffers, -1, [&](const CTask& t) { return Parts::LineColour(t, line); });
  }
  f.multipleBars = merged(kNoChoice, 0, [](const CTask& t) { return Parts::MultipleBars(t); });
  f.ignoreOutlineColours =
      merged(kNoChoice, 0, [](const CTask& t) { return Parts::IgnoreOutlineColours(t) == 1 ? 1 : 0; });
  // Anything but 0 or 1 counts as -1 before merging, so two tasks holding different other values
  // still agree. Since -1 is a real choice here, the differing marker has to be -2.
  f.childLinks = merged(kStyleDiffers, -1, [](const CTask& t) {
    const int links = Parts::ShowChildLinks(t);
    return links == 0 || links == 1 ? links : -1;
  });
  return f;
}

// Works on one task, so the caller repeats it over the selection with the same fields and masks.
// The shape styles go by the masks, the remaining values by their own markers.
void IndividualStyleFields::ApplyTo(CTask& task, const ChangeMasks& masks, const CTaskFields& fields) const {
  masks.bar.ApplyTo(Parts::Style(task, 0));
  for (std::size_t i = 0; i < 2; ++i) {
    masks.symbols[i].ApplyTo(Parts::Style(task, i + 1));
    if (symbolFields[i] != kStyleDiffers) SetFieldReference(Parts::SymbolField(task, i), fields, symbolFields[i]);
  }
  if (textColour != kStyleDiffers) Parts::TextColour(task) = textColour;
  if (backColour != kStyleDiffers) Parts::BackColour(task) = backColour;
  for (std::size_t i = 0; i < 3; ++i) {
    const int choice = fontAttributes[i];
    if (choice < 0 || choice > 2) continue;
    const int bit = kAttributeBits[i];
    // Both bits of the attribute are cleared first, so going from on to off cannot leave the two
    // set together, and choice 0 ends with neither. The bits of the other attributes are
    // untouched.
    task.FontStyle &= ~(bit | (bit << 8));
    if (choice == 1) task.FontStyle |= bit;
    if (choice == 2) task.FontStyle |= bit << 8;
  }
  for (std::size_t i = 0; i < kBarTextPlaces; ++i)
    if (barTexts[i] != kStyleDiffers) SetFieldReference(Parts::BarText(task, static_cast<BarTextPlace>(i)), fields, barTexts[i]);
  // Left blank when the tasks differ: each keeps its own.
  if (show >= 0) Parts::Show(task) = show;
  for (std::size_t line = 0; line < 2; ++line) {
    // SetLineStyle replaces one byte of the shared word, so a line left blank keeps its style
    // while the other changes.
    if (lineStyles[line] >= 0) Parts::SetLineStyle(task, line, lineStyles[line]);
    if (lineColours[line] != kStyleDiffers) Parts::LineColour(task, line) = lineColours[line];
  }
  // The values below are written only when the whole selection was summary or monitor tasks; in a
  // mixed selection even the summaries keep theirs.
  if (!summaryControls) return;
  if (multipleBars >= 0 && multipleBars <= 3) Parts::MultipleBars(task) = multipleBars;
  if (ignoreOutlineColours != kNoChoice) Parts::IgnoreOutlineColours(task) = ignoreOutlineColours;
  if (childLinks != kStyleDiffers) Parts::ShowChildLinks(task) = childLinks;
}

bool IndividualStyleFields::ChooseLineStyle(std::size_t line, int style) {
  lineStyles[line] = style;
  if (style <= 1) {
    lineColours[line] = -1;
    return false;
  }
  // Only an unset colour turns white. A differing one (-2) stays, so ApplyTo leaves each task its
  // own line colour even though the style is now shared.
  if (lineColours[line] == -1) lineColours[line] = kWhiteColour;
  return true;
}

void ResetIndividualStyle(CTask& task) {
  for (std::size_t i = 0; i < 3; ++i) Parts::Style(task, i) = ShapeStyle();
  for (std::size_t i = 0; i < 2; ++i) Parts::SymbolField(task, i) = CFieldName();
  for (std::size_t i = 0; i < kBarTextPlaces; ++i) Parts::BarText(task, static_cast<BarTextPlace>(i)) = CFieldName();
  task.FontStyle = 0;
  Parts::TextColour(task) = -1;
  Parts::BackColour(task) = -1;
  Parts::Show(task) = 0;
  // One word holds both lines, so a single 0 puts the line above and the line below back to
  // default.
  Parts::LineStyles(task) = 0;
  for (std::size_t line = 0; line < 2; ++line) Parts::LineColour(task, line) = -1;
  Parts::MultipleBars(task) = 0;
  Parts::IgnoreOutlineColours(task) = 0;
  Parts::ShowChildLinks(task) = -1;
}

}  // namespace quel
