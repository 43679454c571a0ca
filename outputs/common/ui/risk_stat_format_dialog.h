#pragma once
// The "Format Statistics Grid" dialog the risk graph windows share: the
// statistics grid's font, or the automatic one, named under "Font Name:".
// The caller fills `state`, calls Load, runs the dialog and on OK stores
// all four values back; Cancel gives back the values Load found. The plot
// font pair passes through unchanged.
#include <QDialog>

#include <functional>
#include <string>

#include "outputs/common/risk_stat_format.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace quel {

class CRiskStatFormatDlg final : public QDialog {
 public:
  // Asks for a font starting from `font`; false when the user cancels.
  using FontChooser = std::function<bool(LOGFONT& font, QWidget* parent)>;

  explicit CRiskStatFormatDlg(QWidget* parent = nullptr);

  // Shows the state in the controls; call before exec().
  void Load();
  void accept() override;
  void reject() override;

  // The desktop's font dialog unless replaced (tests answer in place).
  void SetFontChooser(FontChooser chooser) { chooser_ = std::move(chooser); }
  // The screen's vertical resolution sizes are told in; the dialog's own
  // screen unless set.
  void SetPixelsPerInch(int pixelsPerInch) { pixelsPerInch_ = pixelsPerInch; }

  CRiskStatFormatState state;
  // What the dialog shows under "Font Name:".
  std::string description;

  QCheckBox* AutomaticBox() const { return automatic_; }
  QPushButton* SetFontButton() const { return setFont_; }
  QLabel* DescriptionLabel() const { return description_; }

 private:
  // Reads the switch, enables "Set Font..." and names the font.
  void UpdateControls();
  void ChooseFont();
  int PixelsPerInch() const;

  CRiskStatFormatState loaded_;
  FontChooser chooser_;
  int pixelsPerInch_ = 0;
  QCheckBox* automatic_ = nullptr;
  QPushButton* setFont_ = nullptr;
  QLabel* description_ = nullptr;
};

// Runs the dialog modally on `state`; true, with the values chosen, on OK.
bool RunRiskStatFormatDialog(CRiskStatFormatState& state, QWidget* parent);

}  // namespace quel
