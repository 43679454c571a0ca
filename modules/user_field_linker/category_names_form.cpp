/*
 * Keeps an editable copy of the link data's category names and writes it back only on Ok.
 * InitializeDescriptions has to run first, since it loads the rows; a row's index is also its
 * category number.
 */
#include "modules/user_field_linker/category_names_form.h"

#include "modules/user_field_linker/link_data.h"

namespace quel::userfields {

void CategoryNamesForm::InitializeDescriptions() {
  rows_.clear();
  const int count = data_.CategoryNameCount();
  rows_.reserve(static_cast<std::size_t>(count));
  for (int category = 0; category < count; ++category)
    rows_.push_back({std::to_string(category), data_.CategoryName(category)});
  // Cleared first, because ChooseRow ignores row 0 when there are no rows and an old index would
  // otherwise remain.
  current_ = -1;
  ChooseRow(0);
}

void CategoryNamesForm::ChooseRow(int row) {
  if (row >= 0 && static_cast<std::size_t>(row) < rows_.size()) current_ = row;
}

std::string CategoryNamesForm::CategoryText() const {
  return current_ >= 0 ? rows_[static_cast<std::size_t>(current_)].category : std::string();
}

std::string CategoryNamesForm::DescriptionText() const {
  return current_ >= 0 ? rows_[static_cast<std::size_t>(current_)].description : std::string();
}

void CategoryNamesForm::EditDescription(const std::string& text) {
  if (current_ >= 0) rows_[static_cast<std::size_t>(current_)].description = text;
}

void CategoryNamesForm::Ok() {
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    data_.SetCategoryName(static_cast<int>(row), rows_[row].description);
    // The number in the setting's name is the row's: row 2 is stored as User_Type_Description2.
    if (useAsDefault_ && application_ && !rows_[row].description.empty())
      SaveLinkSetting(*application_, "User_Type_Description" + std::to_string(row), rows_[row].description);
  }
  accepted_ = true;
}

}  // namespace quel::userfields
