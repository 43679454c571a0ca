#pragma once
// "Link Categories and User Fields" as the program's window drives it: the
// selected task, the two link lists (tab 0 the selected task's links, tab 1
// all links), the five fields and the category of the current link, and
// what the user does. The form tells the window to redraw and to close.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "modules/common/module_window.h"

namespace quel {
class IProgressWindow;
}

namespace quel::userfields {

class LinkList;
class FieldNamesWindow;
class CategoryNamesWindow;

inline constexpr std::string_view kLinkUserFieldFormName = "frmLinkUserField";
inline constexpr const char* kLinkUserFieldCaption = "Link Categories and User Fields";

class LinkUserFieldWindow : public ModuleWindow {
 public:
  std::string_view FormName() const override { return kLinkUserFieldFormName; }

  // The window redraws what the form shows after `refresh`, and closes at
  // `end` (the form has saved its data by then).
  virtual void SetWindowCalls(std::function<void()> refresh, std::function<void()> end) = 0;

  virtual std::string TaskText() const = 0;
  virtual bool PreviousEnabled() const = 0;
  virtual bool NextEnabled() const = 0;
  virtual int CurrentTab() const = 0;
  virtual const LinkList& List(int tab) const = 0;
  // Grows each time a list is filled again.
  virtual unsigned ListVersion(int tab) const = 0;
  // The row of the tab's current link; -1 for none.
  virtual int CurrentRow(int tab) const = 0;
  virtual std::vector<std::string> Titles() const = 0;
  virtual std::string FieldText(int field) const = 0;  // 1 to 5
  virtual bool FieldsEnabled() const = 0;
  virtual std::vector<std::string> CategoryEntries() const = 0;
  // The current link's category; -1 for none.
  virtual int CategoryIndex() const = 0;

  virtual void ChooseRow(int tab, int row) = 0;
  virtual void ChangeTab(int tab) = 0;
  virtual void EditField(int field, const std::string& text) = 0;
  virtual void ChooseCategory(int category) = 0;
  virtual void SortList(int tab, int column) = 0;
  virtual void PreviousTask() = 0;
  virtual void NextTask() = 0;
  // "User Fields...": the one names form of the run, filled with the
  // plan's titles; after it closes, an OK's names go into the plan and the
  // labels and list titles follow.
  virtual FieldNamesWindow& BeginFieldNames() = 0;
  virtual void EndFieldNames() = 0;
  // "Categories...": a new form each time; after an OK (which has written
  // the names) the category entries follow.
  virtual std::unique_ptr<CategoryNamesWindow> BeginCategoryNames() = 0;
  virtual void EndCategoryNames(const CategoryNamesWindow& names) = 0;
  // "Export to Excel": the All Links list, filled again, into a workbook
  // the desktop's program opens; the progress window, when given, shows
  // the export's line meanwhile.
  virtual void ExportToExcel(IProgressWindow* progress) = 0;
  // "Import from Excel...": a workbook's values into the plan; both lists
  // follow.
  virtual void ImportFromExcel() = 0;
  // Grows each time the category entries change.
  virtual unsigned CategoryVersion() const = 0;
  // "Close" and the window's own closing.
  virtual void Close() = 0;
  virtual bool Ended() const = 0;
};

}  // namespace quel::userfields
