/*
 * Stores or loads a PERT view's settings through one sequence of calls, so both directions visit
 * the values in the same order. SerializePertSettings handles the filter first, then opens each
 * section in turn and hands the fields to a helper, and ends with the page setup. The helpers
 * share one Exchange over the archive, which hides the direction from most of them. The order and
 * type of the calls are the record layout, so changing them changes what existing records mean.
 */
#include "views/pert/pert_settings_stream.h"

#include <cstdint>
#include <string>

#include "model/fields/field_name.h"
#include "model/fields/task_field_ids.h"
#include "model/filters/filter.h"
#include "platform/archive.h"
#include "platform/value_archive_section.h"
#include "views/pert/pert_style_edit.h"
#include "document/print/page_setup.h"
#include "views/pert/pert_settings.h"

namespace quel {
namespace {

// Gives each value type one call that works in both directions. It only refers to the archive,
// which must outlive it.
class Exchange {
 public:
  explicit Exchange(CValueArchive& archive) : archive_(archive) {}
  bool Storing() const { return archive_.IsStoring(); }
  void Int(int& value) { archive_.SectionInt(value); }
  void Long(ColourRef& value) {
    auto stored = static_cast<std::int32_t>(value);
    // The value is replaced only when loading and when the section supplied an element; otherwise
    // the setting keeps what it had, such as its default.
    if (archive_.SectionLong(stored) && !Storing()) value = static_cast<ColourRef>(stored);
  }
  void Flag(bool& value) {
    std::uint32_t stored = value ? 1U : 0U;
    if (archive_.SectionDWord(stored) && !Storing()) value = stored != 0;
  }
  void Byte(std::uint8_t& value) { archive_.SectionByte(value); }
  void Text(std::string& value) { archive_.SectionString(value); }

 private:
  CValueArchive& archive_;
};

void ExchangeGeneral(Exchange& values, PertSettings& s) {
  values.Int(s.contentsKind);
  values.Int(s.customWidth);
  values.Flag(s.strikeOutCompleted);
  values.Flag(s.inProgressStyles);
  values.Flag(s.showLeadsAndLags);
  values.Flag(s.showLinksToHidden);
  values.Int(s.horizontalSpacing);
  values.Int(s.verticalSpacing);
  values.Flag(s.frameAroundSubTasks);
  values.Flag(s.frameHeader);
  values.Flag(s.frameHeaderLikeThis);
  values.Long(s.summaryColour);
  values.Int(s.summaryFillStyle);
}

void ExchangeFonts(Exchange& values, PertSettings& s) {
  for (PertFontEntry& entry : s.fonts) {
    // Here the colour goes first and as an Int, while ExchangeStyles puts the line style first and
    // writes the colour as a Long. The two layouts can't be merged without changing the stored
    // form.
    int colour = static_cast<int>(entry.colour);
    values.Int(colour);
    entry.colour = static_cast<ColourRef>(colour);
    values.Byte(entry.style);
  }
  values.Int(s.fontSize);
  values.Text(s.faceName);
}

// Cells name fields by their stored form; a user field by its name, so a
// cell still finds it after the plan's fields were reordered.
void ExchangeBoxCells(Exchange& values, PertSettings& s, CTaskFields* fields) {
  for (int& cell : s.customCells) {
    std::string text;
    if (values.Storing()) {
      CFieldName name;
      if (fields != nullptr)
        name.SetField(*fields, cell);
      else
        name.FieldId = cell;
      text = fields != nullptr ? name.ToText(*fields) : name.ToText();
    }
    values.Text(text);
    // Storing leaves the cell untouched; the steps below only turn loaded text back into a field
    // id.
    if (values.Storing()) continue;
    CFieldName name;
    name.FromText(text);
    // With the plan's fields at hand the name is looked up among them, so a user field gets the id
    // it has now; without them only the id held in the name is available.
    const int id = fields != nullptr ? name.Resolve(*fields) : name.GetFieldId();
    // A field that no longer exists shows nothing.
    cell = id >= 0 ? id : task_field::kNothing;
  }
}

void ExchangeStyles(Exchange& values, PertSettings& s) {
  for (PertStyle& style : s.styles) {
    values.Int(style.lineStyle);
    values.Long(style.colour);
    // A damaged record's line style draws as the plain one.
    style.lineStyle = ValidPertLineStyle(style.lineStyle);
  }
}

}  // namespace

void SerializePertSettings(CValueArchive& archive, PertSettings& settings, CFilter& filter,
                           CPageSetupPERT& pageSetup, CTaskFields* fields) {
  Exchange values(archive);
  if (archive.IsLoading()) {
    // A record that ends inside its filter keeps the view's filter and
    // every other default.
    const CFilter before = filter;
    try {
      (void)filter.Serialize(archive);
    } catch (const CArchiveException&) {
      // The exception can leave the filter half read, hence the copy. Returning here skips the
      // sections, so the settings stay as the caller passed them.
      filter = before;
      pageSetup.pageSetupKind = kPageSetupPert;
      return;
    }
  } else {
    (void)filter.Serialize(archive);
  }
  {
    // The braces limit the section object's lifetime: it is destroyed before the next section is
    // opened.
    ValueArchiveSection section(archive, "General");
    ExchangeGeneral(values, settings);
  }
  {
    ValueArchiveSection section(archive, "Fonts");
    ExchangeFonts(values, settings);
  }
  {
    ValueArchiveSection section(archive, "Box Contents");
    ExchangeBoxCells(values, settings, fields);
  }
  {
    ValueArchiveSection section(archive, "Box Styles");
    ExchangeStyles(values, settings);
  }
  bool pageSetupFollows = false;
  {
    ValueArchiveSection section(archive, "Spider");
    values.Flag(settings.filterPredecessors);
    values.Flag(settings.filterSuccessors);
    values.Flag(settings.logicView);
    values.Int(settings.backwardRelationships);
    values.Int(settings.forwardRelationships);
    values.Flag(settings.showParentTasks);
    values.Long(settings.highlighterColour);
    values.Flag(settings.trackLogicWithinItself);
    // The marker is exchanged while "Spider" is still open, but the page setup itself comes after
    // the section. The answer is therefore kept in a variable declared outside the braces.
    pageSetupFollows = ExchangePageSetupMarker(archive);
  }
  if (pageSetupFollows && archive.IsLoading()) {
    // A page setup cut short leaves the view's own.
    const CPageSetupPERT before = pageSetup;
    try {
      pageSetup.Serialize(archive);
    } catch (const CArchiveException&) {
      pageSetup = before;
    }
  } else if (pageSetupFollows) {
    // When storing, nothing is caught: an archive exception reaches the caller, as it does for the
    // filter above.
    pageSetup.Serialize(archive);
  }
  // Set after loading or restoring, so the kind is the PERT one whatever the record or the earlier
  // page setup held.
  pageSetup.pageSetupKind = kPageSetupPert;
}

}  // namespace quel
