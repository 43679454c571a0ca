#pragma once
// "Link User Fields" and "Link Categories" as the program's dialogs drive
// them: the boxes, the check box "Use as default for new plans", OK and
// Cancel. The forms behind them live in the module.
#include <string>
#include <vector>

namespace quel::userfields {

inline constexpr const char* kFieldNamesCaption = "Link User Fields";
inline constexpr const char* kCategoryNamesCaption = "Link Categories";

class FieldNamesWindow {
 public:
  virtual ~FieldNamesWindow() = default;
  virtual const std::string& FieldText(int field) const = 0;  // 1 to 5
  virtual void SetFieldText(int field, const std::string& text) = 0;
  virtual bool UseAsDefault() const = 0;
  virtual void SetUseAsDefault(bool on) = 0;
  virtual void Ok() = 0;
  virtual void Cancel() = 0;
  virtual bool Accepted() const = 0;
};

struct CategoryNameRow {
  std::string category;
  std::string description;
};

class CategoryNamesWindow {
 public:
  virtual ~CategoryNamesWindow() = default;
  virtual const std::vector<CategoryNameRow>& Rows() const = 0;
  virtual int CurrentRow() const = 0;
  virtual void ChooseRow(int row) = 0;
  // The current row's two boxes; "" without rows.
  virtual std::string CategoryText() const = 0;
  virtual std::string DescriptionText() const = 0;
  // The description box: each change goes into the current row at once.
  virtual void EditDescription(const std::string& text) = 0;
  virtual bool UseAsDefault() const = 0;
  virtual void SetUseAsDefault(bool on) = 0;
  virtual void Ok() = 0;
  virtual void Cancel() = 0;
  virtual bool Accepted() const = 0;
};

}  // namespace quel::userfields
