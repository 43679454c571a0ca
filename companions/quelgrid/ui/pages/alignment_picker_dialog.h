#pragma once
// The alignment picker ("Text Alignment" / "Picture Alignment"): the flag
// list, "Other:", OK, Cancel and Clear over the picker's model.
#include <QDialog>

#include <cstdint>

#include "companions/quelgrid/pages/alignment_picker.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace quel {

class AlignmentPickerDialog final : public QDialog {
 public:
  AlignmentPickerDialog(AlignmentPickerModel::Mode mode, const QString& text, QWidget* parent = nullptr);

  QListWidget* FlagList() const { return list_; }
  QLineEdit* OtherBox() const { return other_; }
  QPushButton* ClearButton() const { return clear_; }
  // The value after OK, or the one opened with after Cancel or closing.
  std::int32_t Result() const { return model_.Result(); }

  void accept() override;

 private:
  AlignmentPickerModel model_;
  QListWidget* list_ = nullptr;
  QLineEdit* other_ = nullptr;
  QPushButton* clear_ = nullptr;
};

// Opens the picker modally for a field's text and gives its result as the field's new text.
QString PickAlignment(AlignmentPickerModel::Mode mode, const QString& text, QWidget* parent);

}  // namespace quel
