#pragma once
// A task filter: an ordered list of up to 50 criteria joined by AND and OR
// (OR binds tighter: A OR B AND C means (A or B) and C), with a
// description, a name and three options. Every task list, monitor task and
// cash-flow setting owns one by value; CFilterMatcher tests tasks against
// it. Stored in two forms: the native one of plan, filter and library files
// (Serialize) and an XML one (SaveXml, LoadXml).
//
// The filter refers to the plan through the plan's field collection, which
// must outlive it; it resolves the criteria's field references and names.
#include <array>
#include <string>

#include "model/filters/filter_criterion.h"

namespace quel {

class CArchive;
class CTaskFields;
class CValueArchive;
struct XmlElement;

class CFilter {
 public:
  // An empty filter: no criteria, empty description and name, options off,
  // every slot cleared.
  explicit CFilter(const CTaskFields* fields = nullptr) : fields_(fields) {}

  const CTaskFields* GetFields() const { return fields_; }

  // Clears all 50 slots and sets the count to 0; description, options and
  // name stay.
  void ClearCriteria();
  int GetCriteriaCount() const { return count_; }
  // Slot 0-49 (slots at or beyond the count hold values nothing reads);
  // throws std::out_of_range for any other index.
  FilterCriterion& GetCriterion(int index);
  const FilterCriterion& GetCriterion(int index) const;
  // Takes the next slot and returns its index for the caller to fill; -1,
  // with nothing changed, when all 50 are in use.
  int AppendCriterion();

  const std::string& GetDescription() const { return description_; }
  void SetDescription(std::string description) { description_ = std::move(description); }
  // A definition name or the path of the filter file it came from.
  const std::string& GetName() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // The name as the user chose it: a filter file's name less its folder
  // and its ".flt" ending, any other name as it is.
  std::string GetDefinitionName() const;

  // Task lists also show the summary chain of every matching task.
  bool GetShowParentTasks() const { return showParentTasks_; }
  void SetShowParentTasks(bool on) { showParentTasks_ = on; }
  // Text criteria compare with case.
  bool GetCaseSensitive() const { return caseSensitive_; }
  void SetCaseSensitive(bool on) { caseSensitive_ = on; }
  // Switched off: every task passes.
  bool GetIgnoreFilter() const { return ignoreFilter_; }
  void SetIgnoreFilter(bool on) { ignoreFilter_ = on; }

  // How views, headers and footers name the filter: "None" when it has no
  // criteria or is switched off, else its description, else the first
  // criterion's field name with "..." when more criteria follow.
  std::string GetDisplayText() const;

  // Same field collection, descriptions and names equal ignoring case, all
  // 50 slots equal member by member (field references by resolved id), same
  // count and options.
  bool operator==(const CFilter& other) const;
  bool operator!=(const CFilter& other) const { return !(*this == other); }
  // By description, ignoring case.
  bool operator<(const CFilter& other) const;

  // The native form, in the archive's direction. Loading reads the whole
  // stored filter and then takes it, or refuses it (false, with the reason
  // in `error`) and keeps this filter as it was: a count outside 0-50, a
  // criterion whose field text names no field. Slots beyond a loaded count
  // keep their values; the name is not part of the form. A stream that ends
  // early throws CArchiveException, also leaving this filter as it was.
  [[nodiscard]] bool Serialize(CValueArchive& archive, std::string* error = nullptr);
  // The same through a value archive of its own on the stream.
  [[nodiscard]] bool Serialize(CArchive& archive, std::string* error = nullptr);
  // Loads the native form as Serialize does, but takes a form of more than
  // 50 criteria or with criteria that name no field all the same: it keeps
  // the first 50 criteria that name a field, and `dropped` tells what was
  // left out (empty when nothing was). Other faults refuse as Serialize does.
  [[nodiscard]] bool LoadKeepingReadable(CArchive& archive, std::string& dropped, std::string* error = nullptr);

  // Writes the XML form under the element: the option children, then a
  // "Criterias" element inserted as its first child.
  void SaveXml(XmlElement& element) const;
  // Reads the XML form from under the element. Refused (false, with the
  // reason in `error`, this filter unchanged): more than 50 "Criteria"
  // elements, a criterion without "FieldName", "Logic", "Position" or
  // "Selection", a field text that names no field, an unreadable number.
  [[nodiscard]] bool LoadXml(const XmlElement& element, std::string* error = nullptr);

 private:
  // The field id a criterion's reference resolves to now.
  int CurrentFieldId(const FilterCriterion& criterion) const;
  // Loading of the native form; with `dropped` the faults it names are
  // mended instead of refused.
  bool LoadNative(CValueArchive& archive, std::string* error, std::string* dropped);

  const CTaskFields* fields_ = nullptr;
  std::string description_;
  std::array<FilterCriterion, kMaxFilterCriteria> criteria_{};
  bool showParentTasks_ = false;
  bool caseSensitive_ = false;
  bool ignoreFilter_ = false;
  int count_ = 0;
  std::string name_;
};

}  // namespace quel
