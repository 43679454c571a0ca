#pragma once
// The analyzer's small dialogs: "Annotation" (a text of several lines),
// "Options" (histograms as bars or trace), "Distribution Properties" (name,
// colour and line style of each distribution, kept per distribution while
// the list is switched) and "Format Graph" (title, switches, bar widths).
#include <QDialog>

#include <functional>
#include <string>
#include <vector>

#include "core/colour_ref.h"
#include "outputs/distribution_analyzer/analyzer_format_graph.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTableWidget;

namespace quel {

class CDistrAnalyzerDlg;
struct CDistrAnalyzerSettings;
class ColourButton;

class AnalyzerAnnotationDialog final : public QDialog {
 public:
  // Line breaks are CR LF in the text given and taken.
  AnalyzerAnnotationDialog(const std::string& text, QWidget* parent = nullptr);
  std::string Text() const;
  QPlainTextEdit& Edit() { return *edit_; }

 private:
  QPlainTextEdit* edit_;
};

class AnalyzerOptionsDialog final : public QDialog {
 public:
  AnalyzerOptionsDialog(bool trace, QWidget* parent = nullptr);
  bool Trace() const;
  QRadioButton& Bars() { return *bars_; }
  QRadioButton& TraceButton() { return *trace_; }

 private:
  QRadioButton* bars_;
  QRadioButton* trace_;
};

// The colour chooser: false when cancelled. The colour dialog when empty.
using AnalyzerColourChooser = std::function<bool(QWidget* parent, ColourRef& colour)>;

class AnalyzerDistributionPropertiesDialog final : public QDialog {
 public:
  // Opens on the distribution `first`; OK writes every distribution's
  // edited fields into the model.
  AnalyzerDistributionPropertiesDialog(CDistrAnalyzerDlg& model, std::size_t first, AnalyzerColourChooser chooser = {},
                                       QWidget* parent = nullptr);
  QComboBox& List() { return *list_; }
  QLineEdit& Name() { return *name_; }
  QComboBox& LineStyle() { return *style_; }
  // The colour button's click.
  void ChooseColour();
  void accept() override;

 private:
  struct Fields {
    std::string name;
    std::string type;
    ColourRef colour = 0;
    int lineStyle = 0;
  };
  void Show(int entry);
  void Keep();

  CDistrAnalyzerDlg& model_;
  AnalyzerColourChooser chooser_;
  std::vector<Fields> fields_;
  int shown_ = -1;
  QComboBox* list_;
  QLineEdit* name_;
  ColourButton* colour_;
  QComboBox* style_;
};

class AnalyzerFormatGraphDialog final : public QDialog {
 public:
  AnalyzerFormatGraphDialog(CDistrAnalyzerSettings& settings, QWidget* parent = nullptr);
  QLineEdit& Title() { return *title_; }
  QCheckBox& Curves() { return *curves_; }
  QCheckBox& Histograms() { return *histograms_; }
  QRadioButton& Bars() { return *bars_; }
  QRadioButton& Trace() { return *trace_; }
  QTableWidget& Widths() { return *widths_; }
  // The width list of a row (a drop-down of its choices).
  QComboBox* WidthBox(int row) const;
  void accept() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  CDistrAnalyzerSettings& settings_;
  std::vector<AnalyzerBarWidthRow> rows_;
  QLineEdit* title_;
  QCheckBox* curves_;
  QCheckBox* histograms_;
  QRadioButton* bars_;
  QRadioButton* trace_;
  QTableWidget* widths_;
};

}  // namespace quel
