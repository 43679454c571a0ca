/*
 * Builds the wizard's pages in code and moves values between their widgets and flow_.controls,
 * while the flow decides which page comes next and what is refused. Store copies the widgets of
 * all pages into the controls, Load copies the controls back, and Show sets the visible page and
 * the buttons. Next runs Store, the flow's step, Load and Show in that order; Back leaves out
 * Load. Widgets are found by object name, so the names given in the constructor must match those
 * used in Store, Load and TextBoxes.
 */
#include "companions/vantry_wizard/ui/frm_wizard.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "companions/vantry_wizard/tool_box.h"
#include "companions/vantry_wizard/wizard_steps.h"

namespace quel::vantrywizard {
namespace {

QLabel* Heading(const char* text, QWidget* parent) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setWordWrap(true);
  return label;
}

// The text boxes of the pages and the controls they show.
const std::vector<std::pair<const char*, std::string WizardControls::*>>& TextBoxes() {
  // Store and Load both walk this table, so a new text box needs a row here and a QLineEdit of the
  // same object name in the constructor. Both loops use the result of Box without a null test, so
  // a row must not name a box that does not exist.
  static const std::vector<std::pair<const char*, std::string WizardControls::*>> boxes = {
      {"txtJavaAPILocal", &WizardControls::apiLocal},   {"txtJavaJRELocal", &WizardControls::jreLocal},
      {"txtJavaAPIRemote", &WizardControls::apiRemote}, {"txtJavaJRERemote", &WizardControls::jreRemote},
      {"txtServer", &WizardControls::server},           {"txtRMI", &WizardControls::rmiPort},
      {"txtHTTPS", &WizardControls::httpPort},          {"txtODBC", &WizardControls::odbc},
      {"txtODBCAdd", &WizardControls::odbcAdditional},  {"txtDPTA", &WizardControls::dptaLocation},
      {"txtDPTAJRE", &WizardControls::dptaJre},         {"txtJobsmith", &WizardControls::jobsmithLocation},
      {"txtJobsmithJRE", &WizardControls::jobsmithJre}, {"txtBatchSize", &WizardControls::batchSize},
      {"txtConnTimeout", &WizardControls::timeout},
  };
  return boxes;
}

QString ShownText(const std::string& text) {
  // The messages break lines with a carriage return alone too.
  QString shown = QString::fromStdString(text);
  // The pair has to go first. Were the lone carriage return replaced first, "\r\n" would turn into
  // two line feeds and show an extra empty line.
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return shown;
}

}  // namespace

// The pages are added in the order of the flow's page numbers, because Show passes flow_.Page()
// straight to the stack as an index. A page put in between shifts all later ones and must be
// matched by the numbers in the flow. The flow is held by reference and has to outlive the dialog.
frmWizard::frmWizard(WizardFlow& flow, std::filesystem::path iniFile, QWidget* parent)
    : QDialog(parent), flow_(flow), iniFile_(std::move(iniFile)), pages_(new QStackedWidget(this)) {
  setWindowTitle(QStringLiteral("Varendel Connection Wizard"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  showMessage = [this](const QString& text) { QMessageBox::information(this, windowTitle(), text); };

  // Each call appends the next page, so the order of the calls fixes the page index. The returned
  // layout already belongs to the new page, and widgets added to it are moved under that page
  // whatever parent they were made with.
  const auto page = [this] {
    auto* widget = new QWidget(pages_);
    pages_->addWidget(widget);
    return new QVBoxLayout(widget);
  };
  // The group makes its buttons exclusive, which is why Store needs to read just one button of a
  // pair. The object name is what Option looks up later.
  const auto option = [](const char* name, const char* text, QWidget* owner, QButtonGroup* group) {
    auto* button = new QRadioButton(QString::fromUtf8(text), owner);
    button->setObjectName(QString::fromUtf8(name));
    group->addButton(button);
    return button;
  };
  const auto note = [](QVBoxLayout* layout, const char* text) {
    auto* label = Heading(text, layout->parentWidget());
    label->setIndent(20);
    layout->addWidget(label);
  };
  // Adds a labelled row with a text box, and a folder button if browse is set. The box starts as a
  // child of the dialog and moves to the page once the form is put into the page's layout. The
  // button's handler captures the pointer to its own box, so several rows can share BrowseFolder.
  const auto box = [this](QFormLayout* form, const char* label, const char* name, bool browse, QLineEdit** made) {
    auto* row = new QHBoxLayout;
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromUtf8(name));
    row->addWidget(edit, 1);
    if (browse) {
      auto* button = new QPushButton(QStringLiteral("Browse.."), this);
      row->addWidget(button);
      connect(button, &QPushButton::clicked, this, [this, edit] { BrowseFolder(edit); });
    }
    form->addRow(QString::fromUtf8(label), row);
    if (made != nullptr) *made = edit;
    return edit;
  };

  // 0 Introduction
  page()->addWidget(Heading("This wizard will help you to set up up a connection to a Varendel database. Please press "
                            "\"Next\" to continue.", pages_));
  // 1 Version
  {
    QVBoxLayout* layout = page();
    auto* group = new QButtonGroup(this);
    layout->addWidget(Heading("Choose the version of Varendel that you wish to connect to:", pages_));
    // The position in versions_ is the version's enumerator value minus one, and Store and Load
    // both count on it. Reordering these lines would make a button stand for another version; the
    // order on screen is chosen separately below.
    versions_[0] = option("optVer3", "Varendel 3.x", pages_, group);
    versions_[1] = option("optVer4", "Varendel 4.x", pages_, group);
    versions_[2] = option("optVer5", "Varendel 5.x", pages_, group);
    versions_[3] = option("optVer6", "Vantry 6", pages_, group);
    versions_[4] = option("optVerJobsmith", "Jobsmith 4.x", pages_, group);
    // Shown from top to bottom as Jobsmith 4.x, Varendel 5.x and Vantry 6.
    for (int i : {4, 2, 3}) layout->addWidget(versions_[static_cast<std::size_t>(i)]);
    // The 3.x and 4.x buttons cannot be seen or clicked, but they still exist in the group. Load
    // can check one of them when the record names that version, and Store then reads it back, so
    // such a connection still reaches its own method page.
    for (int i : {0, 1}) {
      layout->addWidget(versions_[static_cast<std::size_t>(i)]);
      versions_[static_cast<std::size_t>(i)]->setVisible(false);
      versions_[static_cast<std::size_t>(i)]->setEnabled(false);
    }
    layout->addStretch();
  }
  // 2, 3, 4 Methods
  const auto methodPage = [&](const char* first, const char* firstText, const char* firstNote, const char* second,
                              const char* secondText, const char* secondNote, const char* autoSync) {
    QVBoxLayout* layout = page();
    auto* group = new QButtonGroup(this);
    layout->addWidget(Heading("Choose the method you use to connect:", pages_));
    layout->addWidget(option(first, firstText, pages_, group));
    note(layout, firstNote);
    layout->addWidget(option(second, secondText, pages_, group));
    note(layout, secondNote);
    if (autoSync != nullptr) {
      auto* check = new QCheckBox(QStringLiteral("Auto Synchronize Varendel User Fields"), pages_);
      check->setObjectName(QString::fromUtf8(autoSync));
      layout->addWidget(check);
    }
    layout->addStretch();
  };
  constexpr const char* kAdvanced =
      "For advanced users only. This option requires the Varendel Integration API installed (locally or on server).";
  methodPage("optV3_ODBC", "ODBC SDK",
             "Use this option if you have the standalone Varendel installation that uses the Interbase database. "
             "Requires the Varendel SDK installed and operational.",
             "optV3_API", "Varendel Integration API (recommended)",
             "Requires the Varendel Integration API installed  (locally or on a server) and operational.", nullptr);
  methodPage("optV4_DPTA", "Delta Prospector / Timeline Assessor (recommended)",
             "Requires the Varendel Delta Prospector or Timeline Assessor application installed (locally or on "
             "server) and operational. If not installed please install now from your Varendel CD.",
             "optV4_API", "Varendel Integration API", kAdvanced, "chkAutoSync_V4");
  methodPage("optV5_Native", "Native Connection (recommended)", "Requires 'Varendel Project Management' installed on your PC.",
             "optV5_API", "Varendel Integration API", kAdvanced, "chkAutoSync_V5");
  // 5 API mode
  {
    QVBoxLayout* layout = page();
    auto* group = new QButtonGroup(this);
    layout->addWidget(Heading("Choose the Varendel Integration API connection mode you will be using:", pages_));
    layout->addWidget(option("optAPILocal", "Local", pages_, group));
    note(layout, "Use this option if you are connecting directly to the Varendel database.");
    layout->addWidget(option("optAPIRemote", "Remote", pages_, group));
    note(layout, "Use this option if you are connecting to the Varendel database via an application server such as "
                 "Web Logic or Tomcat.");
    layout->addStretch();
  }
  // 6 API local
  {
    QVBoxLayout* layout = page();
    layout->addWidget(Heading("Enter the location of your Varendel Integration API and your Java Runtime Environment "
                              "(JRE):", pages_));
    auto* form = new QFormLayout;
    box(form, "Varendel Integration API location:", "txtJavaAPILocal", true, nullptr);
    box(form, "Java JRE location:", "txtJavaJRELocal", true, nullptr);
    layout->addLayout(form);
    layout->addStretch();
  }
  // 7 API remote
  {
    QVBoxLayout* layout = page();
    auto* form = new QFormLayout;
    box(form, "Varendel Integration API location:", "txtJavaAPIRemote", true, nullptr);
    box(form, "Java JRE location:", "txtJavaJRERemote", true, nullptr);
    layout->addLayout(form);
    layout->addWidget(Heading("In order to connect to the remote database, please fill in the  following fields:", pages_));
    auto* fields = new QFormLayout;
    box(fields, "Server:", "txtServer", false, nullptr);
    box(fields, "RMI-port:", "txtRMI", false, nullptr);
    transport_ = new QComboBox(this);
    // The text can be typed as well as picked, so it may match none of the entries;
    // ChooseTransport then changes nothing.
    transport_->setEditable(true);
    for (const std::string& name : kTransports) transport_->addItem(QString::fromStdString(name));
    fields->addRow(QStringLiteral("Mode:"), transport_);
    box(fields, "HTTP(S) Port:", "txtHTTPS", false, nullptr);
    layout->addLayout(fields);
    layout->addStretch();
    // The signal comes from the user's choice and not from setCurrentText, so the Load inside does
    // not set it off again. Store must run first, because Load rewrites the text boxes from the
    // controls and would wipe out anything typed on this page since the last Store. Load then also
    // enables or disables the HTTP(S) port box to suit the chosen mode.
    connect(transport_, &QComboBox::activated, this, [this](int) {
      Store();
      flow_.ChooseTransport(transport_->currentText().toStdString());
      Load();
    });
  }
  // 8 ODBC
  {
    QVBoxLayout* layout = page();
    auto* form = new QFormLayout;
    // Deduction turns the string literals into const char* whatever their length, so both tuples
    // have one type and fit in one list.
    for (const auto& [label, name, hint] :
         {std::tuple{"Varendel SDK ODBC connection:", "txtODBC",
                     "(This ODBC connection is created when the Varendel SDK is installed.)"},
          std::tuple{"Additional ODBC connection. Optional but required for reading calendar data:", "txtODBCAdd",
                     "(Requires a read only ODBC connection to the Varendel project database.)"}}) {
      auto* row = new QHBoxLayout;
      auto* edit = new QLineEdit(this);
      edit->setObjectName(QString::fromUtf8(name));
      auto* pick = new QPushButton(QStringLiteral("..."), this);
      row->addWidget(edit, 1);
      row->addWidget(pick);
      connect(pick, &QPushButton::clicked, this, [this, edit] { ChooseOdbc(edit); });
      form->addRow(Heading(label, pages_), row);
      form->addRow(Heading(hint, pages_));
    }
    layout->addLayout(form);
    layout->addStretch();
  }
  // 9, 10 Delta Prospector / Timeline Assessor and Jobsmith
  for (const bool jobsmith : {false, true}) {
    QVBoxLayout* layout = page();
    layout->addWidget(Heading(jobsmith ? "Enter the location of your Delta Prospector installation and your JRE (Java "
                                         "Runtime Environment):"
                                       : "Enter the location of your Delta Prospector or Timeline Assessor installation "
                                         "and your JRE (Java Runtime Environment):",
                              pages_));
    auto* form = new QFormLayout;
    // This row gets no folder button of its own. The button made below picks a file instead and
    // needs both boxes, since it may fill in the JRE as well as the location.
    QLineEdit* location = box(form, jobsmith ? "Location of Delta Prospector:" : "Location of Delta Prospector / Timeline Assessor:",
                              jobsmith ? "txtJobsmith" : "txtDPTA", false, nullptr);
    QLineEdit* jre = box(form, "Location of JRE (Java Runtime Environment):", jobsmith ? "txtJobsmithJRE" : "txtDPTAJRE",
                         true, nullptr);
    auto* browse = new QPushButton(QString::fromUtf8(jobsmith ? "Browse" : "Browse.."), this);
    form->addRow(QString(), browse);
    connect(browse, &QPushButton::clicked, this, [this, location, jre, jobsmith] { BrowseProduct(location, jre, jobsmith); });
    layout->addLayout(form);
    layout->addStretch();
  }
  // 11 Defaults
  {
    QVBoxLayout* layout = page();
    auto* settings = new QGroupBox(QStringLiteral("Database connection settings:"), pages_);
    auto* form = new QFormLayout(settings);
    // The helper returns the new box, which lets the tooltip be set in the same statement.
    box(form, "Batch Size:", "txtBatchSize", false, nullptr)
        ->setToolTip(QStringLiteral("For most implementations this value does not need to be adjusted."));
    box(form, "Connection Timeout (Seconds)", "txtConnTimeout", false, nullptr)
        ->setToolTip(QStringLiteral("Increase Connection Timeout if you are experiencing a 'Server Busy' message while importing."));
    layout->addWidget(settings);
    auto* defaults = new QGroupBox(QStringLiteral("Choose your connections defaults:"), pages_);
    auto* checks = new QVBoxLayout(defaults);
    for (const auto& [name, text] : {std::pair{"chkDispLog", "Always display import log"},
                                     std::pair{"chkAllUsers", "Use these connection settings for all Varendel Risk Analysis users"}}) {
      auto* check = new QCheckBox(QString::fromUtf8(text), defaults);
      check->setObjectName(QString::fromUtf8(name));
      checks->addWidget(check);
    }
    layout->addWidget(defaults);
    layout->addStretch();
  }
  // 12 Finished
  {
    QVBoxLayout* layout = page();
    auto* title = new QLabel(QStringLiteral("Finished"), pages_);
    QFont bold = title->font();
    bold.setBold(true);
    // Scales the label's own size, so a 10 point font becomes 12 and the title follows the
    // desktop's font setting.
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    title->setFont(bold);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    layout->addWidget(Heading("All the necessary information has now been entered. Press \"Finish\" to set up the "
                              "connection.", pages_));
    layout->addStretch();
  }

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_, 1);
  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  layout->addWidget(line);
  auto* buttons = new QHBoxLayout;
  const char* texts[] = {"Help", "Cancel", "< &Back", "&Next >", "&Finish"};
  // The positions 0 to 4 stand for Help, Cancel, Back, Next and Finish. The connections below,
  // Show, Finish and callers of NavButton use these numbers, so the order of the texts must stay.
  // The stretch after Cancel pushes the last three to the right.
  for (std::size_t i = 0; i < nav_.size(); ++i) {
    nav_[i] = new QPushButton(QString::fromUtf8(texts[i]), this);
    // Qt lets Enter press an auto-default button of a dialog; turning that off keeps Enter in a
    // text box from triggering one of these.
    nav_[i]->setAutoDefault(false);
    buttons->addWidget(nav_[i]);
    if (i == 1) buttons->addStretch();
  }
  layout->addLayout(buttons);
  nav_[0]->setVisible(false);
  // Cancel closes the dialog without reaching SaveConnection, which is called from Finish alone.
  connect(nav_[1], &QPushButton::clicked, this, &frmWizard::reject);
  connect(nav_[2], &QPushButton::clicked, this, &frmWizard::Back);
  connect(nav_[3], &QPushButton::clicked, this, &frmWizard::Next);
  connect(nav_[4], &QPushButton::clicked, this, &frmWizard::Finish);
  // These two come last because Load needs the named widgets and Show needs the navigation
  // buttons.
  Load();
  Show();
}

// The search goes down through all pages, so a box is found whether or not its page is showing.
// The result is null if no child has both this name and this type; the two functions below work
// the same way.
QLineEdit* frmWizard::Box(const char* name) const { return findChild<QLineEdit*>(QString::fromUtf8(name)); }
QCheckBox* frmWizard::Check(const char* name) const { return findChild<QCheckBox*>(QString::fromUtf8(name)); }
QRadioButton* frmWizard::Option(const char* name) const { return findChild<QRadioButton*>(QString::fromUtf8(name)); }

// F1 is used up here. Other keys go on to QDialog, whose own handling makes Esc reject the dialog.
void frmWizard::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    showMessage(QStringLiteral("no help at the moment!!"));
    return;
  }
  QDialog::keyPressEvent(event);
}

// Reads all pages and not just the visible one, so the controls are complete whichever page is
// left. httpPortEnabled is not read back, as the flow decides it and the widget merely follows.
void frmWizard::Store() {
  WizardControls& c = flow_.controls;
  // The button at index 0 gives enumerator value 1, the one at index 4 gives 5. With no button
  // checked the version stays as it was, which lets the flow refuse an unset one.
  for (std::size_t i = 0; i < versions_.size(); ++i)
    if (versions_[i]->isChecked()) c.version = static_cast<VantryVersion>(i + 1);
  c.v3Api = Option("optV3_API")->isChecked();
  c.v4Api = Option("optV4_API")->isChecked();
  c.v5Api = Option("optV5_API")->isChecked();
  c.autoSyncV4 = Check("chkAutoSync_V4")->isChecked();
  c.autoSyncV5 = Check("chkAutoSync_V5")->isChecked();
  c.remote = Option("optAPIRemote")->isChecked();
  for (const auto& [name, member] : TextBoxes()) c.*member = Box(name)->text().toStdString();
  c.transport = transport_->currentText().toStdString();
  c.displayLog = Check("chkDispLog")->isChecked();
  c.allUsers = Check("chkAllUsers")->isChecked();
}

// The reverse of Store. For each pair of options it checks the one that applies, and the button
// group unchecks the other. Since it overwrites the widgets of all pages, anything typed must have
// been stored before.
void frmWizard::Load() {
  const WizardControls& c = flow_.controls;
  // With no version chosen there is no button to check, and the subtraction must not be reached.
  if (c.version != VantryVersion::kNone) versions_[static_cast<std::size_t>(c.version) - 1]->setChecked(true);
  Option(c.v3Api ? "optV3_API" : "optV3_ODBC")->setChecked(true);
  Option(c.v4Api ? "optV4_API" : "optV4_DPTA")->setChecked(true);
  Option(c.v5Api ? "optV5_API" : "optV5_Native")->setChecked(true);
  Check("chkAutoSync_V4")->setChecked(c.autoSyncV4);
  Check("chkAutoSync_V5")->setChecked(c.autoSyncV5);
  Option(c.remote ? "optAPIRemote" : "optAPILocal")->setChecked(true);
  for (const auto& [name, member] : TextBoxes()) Box(name)->setText(QString::fromStdString(c.*member));
  Box("txtHTTPS")->setEnabled(c.httpPortEnabled);
  transport_->setCurrentText(QString::fromStdString(c.transport));
  Check("chkDispLog")->setChecked(c.displayLog);
  Check("chkAllUsers")->setChecked(c.allUsers);
}

// Has to follow a change of the flow's page, as the flow itself knows nothing of the widgets.
void frmWizard::Show() {
  pages_->setCurrentIndex(flow_.Page());
  nav_[2]->setEnabled(flow_.BackEnabled());
  nav_[3]->setEnabled(flow_.NextEnabled());
  nav_[4]->setEnabled(flow_.FinishEnabled());
}

// Store comes first because the flow checks the controls and not the widgets. A refusal leaves the
// page and its text as they are, ready to be corrected. After a step forward the flow may have
// filled the new page's controls from the record, so Load has to run before the page is shown.
void frmWizard::Next() {
  Store();
  if (const std::optional<std::string> refused = flow_.Next()) {
    showMessage(ShownText(*refused));
    return;
  }
  Load();
  Show();
}

// Store keeps what was typed on the page being left. No Load is needed, since going back changes
// no controls and the widgets still hold their values.
void frmWizard::Back() {
  Store();
  flow_.Back();
  Show();
}

void frmWizard::Finish() {
  // Disabled before anything else, so that a second click cannot start another save while a
  // message is open.
  nav_[4]->setEnabled(false);
  Store();
  // A result means failure and holds the text to show; the dialog closes after it has been read.
  if (const std::optional<std::string> failed = flow_.SaveConnection(iniFile_)) showMessage(ShownText(*failed));
  accept();
}

void frmWizard::BrowseFolder(QLineEdit* box) {
  // Starts at the folder already entered, or at the program files folder when the box is empty.
  const QString start = box->text().isEmpty() ? QString::fromStdString(ProgramFilesFolder().string()) : box->text();
  const QString chosen = QFileDialog::getExistingDirectory(this, QStringLiteral("Current Folder -"), start);
  // Cancelling gives an empty string, which must not erase the text in the box.
  if (!chosen.isEmpty()) box->setText(chosen);
}

// Asks for the product's bootstrap file and derives the installation folder from it. The file
// picker opens in the first product folder that exists, and an empty JRE box may then be filled
// from the "_jvm" entry beside the location.
void frmWizard::BrowseProduct(QLineEdit* location, QLineEdit* jre, bool jobsmith) {
  const std::string bootstrap(jobsmith ? kJobsmithBootstrapFile : kIntegrationBootstrapFile);
  const std::filesystem::path programFiles = ProgramFilesFolder();
  std::string start = programFiles.string();
  bool found = false;
  const std::vector<std::string> products =
      jobsmith ? std::vector<std::string>{"/Varendel/Delta Prospector"}
               : std::vector<std::string>{"/Delta Prospector", "/Varendel/Delta Prospector", "/Timeline Assessor",
                                          "/Varendel/Timeline Assessor"};
  // The first match wins, so the order of the list is the order of preference. If "/opt" is the
  // program folder and holds both "Delta Prospector" and "Timeline Assessor", the picker starts in
  // "/opt/Delta Prospector/".
  for (const std::string& product : products)
    if (PathExists(programFiles.string() + product)) {
      start = programFiles.string() + product + "/";
      found = true;
      break;
    }
  const QString chosen = QFileDialog::getOpenFileName(this, QString::fromStdString(bootstrap),
                                                      QString::fromStdString(start + bootstrap),
                                                      QStringLiteral("All Files (*.*) (*)"));
  if (!chosen.isEmpty()) location->setText(QString::fromStdString(LocationOfChosenFile(chosen.toStdString(), bootstrap)));
  // A JRE that is already entered is left alone. When a product folder was found this runs even
  // after a cancelled picker, using the location the box already holds.
  if ((found || !chosen.isEmpty()) && jre->text().isEmpty()) {
    const std::string beside = JreBesideLocation(location->text().toStdString());
    if (!beside.empty()) jre->setText(QString::fromStdString(beside));
  }
}

void frmWizard::ChooseOdbc(QLineEdit* box) {
  QStringList sources;
  // The files are read again at each click, so a source added while the wizard is open appears the
  // next time.
  for (const std::string& source : OdbcDataSources(DefaultOdbcFiles())) sources << QString::fromStdString(source);
  if (sources.isEmpty()) {
    showMessage(QStringLiteral("Could not open database\nNo ODBC data source is set up."));
    return;
  }
  bool ok = false;
  // The first source is preselected and the list cannot be edited, so the result is one of the
  // listed entries. It goes into the box with its "DSN=" prefix.
  const QString chosen = QInputDialog::getItem(this, QStringLiteral("Select Data Source"), QStringLiteral("Data source:"),
                                               sources, 0, false, &ok);
  if (ok && !chosen.isEmpty()) box->setText(chosen);
}

}  // namespace quel::vantrywizard
