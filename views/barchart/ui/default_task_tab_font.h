#pragma once
// The task fonts page: the face and size of the task texts, on a font
// choice, and for each task kind its bold, italics and underline and its
// colour. It edits the values it is given in place; the boxes' states reach
// them with StoreFonts.
#include <QWidget>

#include <array>
#include <functional>
#include <string>

#include "views/barchart/styles/default_task_styles.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace quel {

class ApplicationContext;
class CFontDlg;
class ColourButton;

class CDefaultTaskTabFont final : public QWidget {
  // Known to findChildren by its own type.
  Q_OBJECT

 public:
  static constexpr int kKinds = 6;
  static constexpr int kBold = 0;
  static constexpr int kItalic = 1;
  static constexpr int kUnderline = 2;
  using KindFonts = std::array<TaskKindFont, kKinds>;

  // By task kind (normal, summary, start milestone, monitor, hammock,
  // finish milestone). The font choice needs the context.
  CDefaultTaskTabFont(KindFonts& fonts, std::string& faceName, int& pointSize, ApplicationContext* context,
                      QWidget* parent = nullptr);

  // The boxes into the fonts; a colour button showing no colour leaves its
  // kind's colour.
  void StoreFonts();

  QLineEdit* FontText() const { return fontText_; }
  QPushButton* FontButton() const { return fontButton_; }
  QCheckBox* StyleBox(int kind, int bit) const;
  ColourButton* ColourOf(int kind) const { return colours_.at(static_cast<std::size_t>(kind)); }
  // Replaces the font choice's modal run (tests); true for OK.
  void SetFontDialogRunner(std::function<bool(CFontDlg&)> exec) { fontExec_ = std::move(exec); }

 private:
  void PickFont();
  void ShowFont();

  KindFonts& fonts_;
  std::string& faceName_;
  int& pointSize_;
  ApplicationContext* context_;
  std::function<bool(CFontDlg&)> fontExec_;
  QLineEdit* fontText_ = nullptr;
  QPushButton* fontButton_ = nullptr;
  std::array<std::array<QCheckBox*, 3>, kKinds> boxes_{};
  std::array<ColourButton*, kKinds> colours_{};
};

}  // namespace quel
