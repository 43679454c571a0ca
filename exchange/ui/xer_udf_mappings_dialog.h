#pragma once
// "Varendel XER Import Mappings" (CVantryImportXERUDFMappings): which user
// fields of the XER file give the risk inputs, on two pages, Tasks (the
// three durations of a distribution) and Probabilistic (function,
// correlation, existence, branches). Unticking "Create Distribution"
// disables the duration lists at once. With the program's context, Help
// opens the dialog's page of the guide.
#include <QDialog>

#include <array>

#include "core/app/choice_prompt.h"
#include "exchange/xer/xer_udf_mappings.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QTabWidget;

namespace quel {

class ApplicationContext;

class CVantryImportXERUDFMappings final : public QDialog {
 public:
  explicit CVantryImportXERUDFMappings(const ChoicePromptRequest& request, QWidget* parent = nullptr,
                                       ApplicationContext* context = nullptr);

  QTabWidget* Pages() const { return pages_; }
  QComboBox* List(XerUdfList list) const { return lists_[static_cast<std::size_t>(list)]; }
  QLabel* ListLabel(XerUdfList list) const { return labels_[static_cast<std::size_t>(list)]; }
  QCheckBox* CreateDistribution() const { return distribution_; }
  QCheckBox* Prefix() const { return prefix_; }
  QCheckBox* SaveAsDefault() const { return save_; }
  QButtonGroup* Units() const { return units_; }

  ChoicePromptAnswer Answer() const;

 private:
  void ApplyDistribution();

  QTabWidget* pages_ = nullptr;
  std::array<QComboBox*, kXerUdfListCount> lists_{};
  std::array<QLabel*, kXerUdfListCount> labels_{};
  QCheckBox* distribution_ = nullptr;
  QCheckBox* prefix_ = nullptr;
  QCheckBox* save_ = nullptr;
  QButtonGroup* units_ = nullptr;
};

}  // namespace quel
