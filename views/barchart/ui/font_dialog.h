#pragma once
// The "Font" dialog: a face, a point size of 1 to 100, bold, italic and
// underline and a colour; the caller can switch the colour and the styles
// off. A size out of range shows the range message and keeps the dialog.
#include <QDialog>

#include <string>

#include "core/colour_ref.h"

class QCheckBox;
class QComboBox;
class QFontComboBox;

namespace quel {

class ApplicationContext;
class ColourButton;

class CFontDlg final : public QDialog {
 public:
  static constexpr int kMinimumSize = 1;
  static constexpr int kMaximumSize = 100;

  CFontDlg(ApplicationContext& context, QWidget* parent = nullptr);

  // Shows the fields in the controls; call before exec().
  void Load();
  void accept() override;

  bool colorEnabled = true;
  bool stylesEnabled = true;
  ColourRef color = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  int pointSize = 8;
  std::string faceName;

  QComboBox* SizeCombo() const { return size_; }
  QCheckBox* BoldBox() const { return bold_; }

 private:
  ApplicationContext& context_;
  QFontComboBox* face_ = nullptr;
  QComboBox* size_ = nullptr;
  QCheckBox* bold_ = nullptr;
  QCheckBox* italic_ = nullptr;
  QCheckBox* underline_ = nullptr;
  ColourButton* colour_ = nullptr;
};

}  // namespace quel
