#pragma once
// "Link User Fields": the five field names of the plan, edited and, with
// "Use as default for new plans", kept as the module's default joined by
// "#" (a "#" inside a name is stored as it is). The window keeps one for
// its whole run, so the check box keeps its state between showings.
#include <array>
#include <string>
#include <vector>

#include "modules/user_field_linker/names_windows.h"
#include "platform/automation/dispatch.h"

namespace quel::userfields {

class LinkData;

class FieldNamesForm final : public FieldNamesWindow {
 public:
  // `application` stores the default.
  explicit FieldNamesForm(Ref<Dispatch> application) : application_(std::move(application)) {}

  // The boxes get the document's five titles.
  void InitializeDescriptions(const LinkData& data);
  const std::string& FieldText(int field) const override;
  void SetFieldText(int field, const std::string& text) override;
  bool UseAsDefault() const override { return useAsDefault_; }
  void SetUseAsDefault(bool on) override { useAsDefault_ = on; }

  void Ok() override;
  void Cancel() override { accepted_ = false; }
  bool Accepted() const override { return accepted_; }
  // The names of the last OK, in field order.
  const std::vector<std::string>& Descriptions() const { return descriptions_; }

 private:
  Ref<Dispatch> application_;
  std::array<std::string, 5> fields_;
  std::vector<std::string> descriptions_;
  bool useAsDefault_ = false;
  bool accepted_ = false;
};

}  // namespace quel::userfields
