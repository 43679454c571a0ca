/*
 * Holds five field names that are loaded from the link data, edited by number and published by Ok.
 */
#include "modules/user_field_linker/field_names_form.h"

#include "modules/user_field_linker/link_data.h"

namespace quel::userfields {

void FieldNamesForm::InitializeDescriptions(const LinkData& data) {
  const std::vector<std::string> titles = data.Titles();
  // Titles must return at least five entries, as the loop runs over fields_.
  for (std::size_t i = 0; i < fields_.size(); ++i) fields_[i] = titles[i];
}

// Fields count from 1; other numbers yield a static empty string, so the returned reference stays
// valid.
const std::string& FieldNamesForm::FieldText(int field) const {
  static const std::string none;
  return field >= 1 && field <= 5 ? fields_[static_cast<std::size_t>(field - 1)] : none;
}

void FieldNamesForm::SetFieldText(int field, const std::string& text) {
  if (field >= 1 && field <= 5) fields_[static_cast<std::size_t>(field - 1)] = text;
}

void FieldNamesForm::Ok() {
  descriptions_.assign(fields_.begin(), fields_.end());
  if (useAsDefault_ && application_) {
    std::string joined = fields_[0];
    // Empty names keep their place: A, B and three empty names give "A#B###".
    for (std::size_t i = 1; i < fields_.size(); ++i) joined += "#" + fields_[i];
    SaveLinkSetting(*application_, "UF_Descriptions", joined);
  }
  accepted_ = true;
}

}  // namespace quel::userfields
