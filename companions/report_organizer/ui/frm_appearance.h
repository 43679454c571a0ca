#pragma once
// The report appearance dialogs: "Colors used on reports" (`frmColours`,
// over the platform's colour picker with its 16 custom colours), "Fonts used
// inside the reports" (`frmFonts`) and "Logo used in reports" (`frmLogo`).
// Each reads the stored values when it opens and stores them on OK only.
#include <QDialog>

#include <array>
#include <filesystem>
#include <string>

#include "companions/report_organizer/appearance_settings.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace quel {

class frmColours final : public QDialog {
  Q_OBJECT

 public:
  frmColours(std::string programKey, QWidget* parent = nullptr);
  const ReportColours& Colours() const { return colours_; }
  // The picker for swatch 0 to 3 (background, headers, body, border).
  void PickColour(int swatch);
  void ResetColours();
  void Accept();
  QLabel* Swatch(int index) const { return swatches_[static_cast<std::size_t>(index)]; }

 private:
  void ShowSwatches();
  std::string programKey_;
  ReportColours colours_;
  std::array<QLabel*, 4> swatches_{};
};

class frmFonts final : public QDialog {
  Q_OBJECT

 public:
  frmFonts(std::string programKey, QWidget* parent = nullptr);
  const ReportFonts& Fonts() const { return fonts_; }
  void PickFont(int row);
  void ResetFonts();
  void Accept();
  QLineEdit* Sample(int row) const { return samples_[static_cast<std::size_t>(row)]; }

 private:
  void ShowSamples();
  ReportFont& FontOf(int row);
  std::string programKey_;
  ReportFonts fonts_;
  std::array<QLineEdit*, 3> samples_{};
};

class frmLogo final : public QDialog {
  Q_OBJECT

 public:
  frmLogo(std::string programKey, const std::filesystem::path& programFolder, QWidget* parent = nullptr);
  QLineEdit* PathBox() const { return path_; }
  const LogoChoice& Choice() const { return choice_; }
  // The typed path (Enter or leaving the box).
  void ShowTyped();
  void OpenLogo();
  void ResetLogo();
  void Accept();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowCurrent();
  std::string programKey_;
  LogoChoice choice_;
  QLabel* picture_ = nullptr;
  QLineEdit* path_ = nullptr;
};

}  // namespace quel
