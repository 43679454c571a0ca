#pragma once
// "Link Colors": the category list, the swatch of its colour, "..." for the
// colour chooser and Close, over the dialog's form.
#include <QDialog>

#include <functional>

class QColor;
class QComboBox;
class QLabel;
class QPushButton;

namespace quel::userfields {

class LinkColorsWindow;

class frmLinkColors final : public QDialog {
  Q_OBJECT
 public:
  // `chooseColour` is the colour chooser (the system's by default): the
  // colour picked, or an invalid one when cancelled.
  frmLinkColors(LinkColorsWindow& form, QWidget* parent = nullptr,
                std::function<QColor(const QColor& initial, QWidget* parent)> chooseColour = {});
  QComboBox* Category() const { return cmbUserType_; }
  QLabel* Swatch() const { return lblColor_; }
  QPushButton* ColourButton() const { return cmdColor_; }

 private:
  void ShowSwatch();

  LinkColorsWindow& form_;
  std::function<QColor(const QColor&, QWidget*)> chooseColour_;
  QComboBox* cmbUserType_;
  QLabel* lblColor_;
  QPushButton* cmdColor_;
};

void ShowLinkColors(LinkColorsWindow& form, QWidget* parent);

}  // namespace quel::userfields
