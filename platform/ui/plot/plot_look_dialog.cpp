/*
 * Shows a plot look in a dialog and reads the choices back. The constructor copies the look into
 * the controls, and the look itself stays as it was until EditPlotLook calls Apply after OK, so
 * Cancel needs no undoing.
 */
#include "platform/ui/plot/plot_look_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/plot/plot_look.h"
#include "platform/ui/colour_picker.h"

namespace quel {

// Plain pointers to the dialog's widgets. The dialog owns them as their Qt parent, so destroying
// this object deletes none of them.
class PlotLookDialog::Controls {
 public:
  ColourButton* background;
  QCheckBox* gradient;
  ColourButton* dataBackground;
  QCheckBox* grid;
  ColourButton* gridColour;
  QCheckBox* legend;
  QCheckBox* title;
  QSpinBox* margin;
};

PlotLookDialog::PlotLookDialog(QWidget* parent, const PlotLook& look) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Plot Settings"));
  // The values go in by position and must keep the order of the fields above.
  controls_ = std::make_unique<Controls>(Controls{
      new ColourButton(this), new QCheckBox(QStringLiteral("Shaded background"), this), new ColourButton(this),
      new QCheckBox(QStringLiteral("Grid lines"), this), new ColourButton(this),
      new QCheckBox(QStringLiteral("Legend"), this), new QCheckBox(QStringLiteral("Title"), this),
      new QSpinBox(this)});
  Controls& c = *controls_;
  c.background->SetColour(static_cast<int>(look.background));
  c.gradient->setChecked(look.backgroundGradient);
  c.dataBackground->SetColour(static_cast<int>(look.dataBackground));
  c.grid->setChecked(look.gridShown);
  c.gridColour->SetColour(static_cast<int>(look.gridColour));
  c.legend->setChecked(look.legendShown);
  c.title->setChecked(look.titleShown);
  // The range comes before the value: a new spin box stops at 99, so a margin of 100 set first
  // would turn into 99. A margin outside 0 to 100 is pulled to the nearer end, and OK then writes
  // that back.
  c.margin->setRange(0, 100);
  c.margin->setValue(look.margin);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Background"), c.background);
  form->addRow(QString(), c.gradient);
  form->addRow(QStringLiteral("Data area"), c.dataBackground);
  form->addRow(QString(), c.grid);
  form->addRow(QStringLiteral("Grid colour"), c.gridColour);
  form->addRow(QString(), c.legend);
  form->addRow(QString(), c.title);
  form->addRow(QStringLiteral("Margin"), c.margin);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
}

// Defined here because the unique_ptr needs the whole Controls class to delete it, and the header
// just declares it.
PlotLookDialog::~PlotLookDialog() = default;

// Writes the fields that have a control and leaves the rest of the look alone.
void PlotLookDialog::Apply(PlotLook& look) const {
  const Controls& c = *controls_;
  look.background = static_cast<ColourRef>(c.background->Colour());
  look.backgroundGradient = c.gradient->isChecked();
  look.dataBackground = static_cast<ColourRef>(c.dataBackground->Colour());
  look.gridShown = c.grid->isChecked();
  look.gridColour = static_cast<ColourRef>(c.gridColour->Colour());
  look.legendShown = c.legend->isChecked();
  look.titleShown = c.title->isChecked();
  look.margin = c.margin->value();
}

bool EditPlotLook(QWidget* parent, PlotLook& look) {
  PlotLookDialog dialog(parent, look);
  if (dialog.exec() != QDialog::Accepted) return false;
  // The copy lets OK without a real change answer false.
  const PlotLook before = look;
  dialog.Apply(look);
  return !(look == before);
}

}  // namespace quel
