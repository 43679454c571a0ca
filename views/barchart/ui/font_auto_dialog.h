#pragma once
// The "Plot Font" dialog: either the automatic font or a font picked with
// the desktop's font chooser, named below the switch ("Arial, 10 Point.").
// The caller sets the fields, runs the dialog and reads them on OK.
#include <QDialog>

#include <functional>
#include <string>

#include "platform/log_font.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace quel {

class CFontAutoDlg final : public QDialog {
 public:
  // Asks for a font starting from `font`; false when the user cancels.
  using FontChooser = std::function<bool(LOGFONT& font, QWidget* parent)>;

  explicit CFontAutoDlg(const std::string& caption, QWidget* parent = nullptr);

  // Shows the fields in the controls; call before exec().
  void Load();
  void accept() override;
  // Gives back the fields as Load found them.
  void reject() override;

  // The desktop's font dialog unless replaced (tests answer in place).
  void SetFontChooser(FontChooser chooser) { chooser_ = std::move(chooser); }
  // The screen's vertical resolution the sizes are told in; the dialog's
  // own screen unless set.
  void SetPixelsPerInch(int pixelsPerInch) { pixelsPerInch_ = pixelsPerInch; }

  // Its height is the negative character height in screen pixels.
  LOGFONT logFont;
  bool useAutomaticFont = true;
  std::string description;

  QCheckBox* AutomaticBox() const { return automatic_; }
  QPushButton* SetFontButton() const { return setFont_; }
  QLabel* DescriptionLabel() const { return description_; }

 private:
  void UpdateDescription();
  void ChooseFont();
  int PixelsPerInch() const;

  LOGFONT loadedFont_;
  bool loadedAutomatic_ = true;
  FontChooser chooser_;
  int pixelsPerInch_ = 0;
  QCheckBox* automatic_ = nullptr;
  QPushButton* setFont_ = nullptr;
  QLabel* description_ = nullptr;
};

}  // namespace quel
