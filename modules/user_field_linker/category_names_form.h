#pragma once
// "Link Categories": one description per category of the plan's link data,
// the current row shown in two boxes (the category number only shown), OK
// writing them into the document and, with "Use as default for new plans",
// the non-empty ones into the module's defaults (an emptied one keeps the
// default stored before).
#include <string>
#include <vector>

#include "modules/user_field_linker/names_windows.h"
#include "platform/automation/dispatch.h"

namespace quel::userfields {

class LinkData;

class CategoryNamesForm final : public CategoryNamesWindow {
 public:
  CategoryNamesForm(Ref<Dispatch> application, LinkData& data) : application_(std::move(application)), data_(data) {}

  // A row per category the document holds; the first one current.
  void InitializeDescriptions();
  const std::vector<CategoryNameRow>& Rows() const override { return rows_; }
  int CurrentRow() const override { return current_; }
  void ChooseRow(int row) override;
  std::string CategoryText() const override;
  std::string DescriptionText() const override;
  void EditDescription(const std::string& text) override;
  bool UseAsDefault() const override { return useAsDefault_; }
  void SetUseAsDefault(bool on) override { useAsDefault_ = on; }

  void Ok() override;
  void Cancel() override { accepted_ = false; }
  bool Accepted() const override { return accepted_; }

 private:
  Ref<Dispatch> application_;
  LinkData& data_;
  std::vector<CategoryNameRow> rows_;
  int current_ = -1;
  bool useAsDefault_ = false;
  bool accepted_ = false;
};

}  // namespace quel::userfields
