/*
 * Lets the user pick a printer and its options, and hands the result back through Chosen once the
 * dialog has closed. The constructor shows the options it was given; choosing another printer
 * disables the option boxes and starts a detached thread that queries the new printer, whose
 * answer is queued back to the dialog's thread for ShowOffers. The dialog and its threads share an
 * OfferReading, which tells a thread whether the dialog still lives and whether its answer is
 * still wanted. shownPrinter_ names the printer the option boxes describe and is empty while a
 * reading runs.
 */
#include "platform/qt/PrinterDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <mutex>
#include <thread>

#include "platform/qt/ProgramText.h"

namespace platform::qt {

// Held by shared_ptr in the dialog and in each reading thread, so the mutex and flags outlive the
// dialog for a thread that finishes late.
struct OfferReading {
  std::mutex mutex;
  bool alive = true;
  int generation = 0;  // counts the printers chosen; an older reading's answer is dropped
};

namespace {

// Holds the bare device name of a list item, since the visible text may end in " (default
// printer)".
constexpr int kDeviceRole = Qt::UserRole;

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// What the dialog opens at, in the choices' terms.
printing::ShownValues ShownOf(const windows::PrinterSettings& settings) {
  return {settings.paper,      settings.paperWidth, settings.paperHeight, settings.duplex,
          settings.resolution, settings.yResolution, settings.color,      settings.paperBin};
}

// With nothing on offer the box shows one disabled placeholder, which ChosenIn does not mistake
// for a choice: index 0 is not below a list size of 0. A current index of -1 falls back to the
// first item.
void Fill(QComboBox* box, const printing::ChoiceList& list) {
  box->clear();
  for (const printing::DialogChoice& choice : list.items) box->addItem(FromProgram(choice.label));
  if (list.items.empty()) box->addItem(QStringLiteral("As the printer has it"));
  box->setCurrentIndex(std::max(list.current, 0));
  box->setEnabled(!list.items.empty());
}

// The item chosen in `box` from `list`; nullptr when the list offers nothing.
const printing::DialogChoice* ChosenIn(const QComboBox* box, const printing::ChoiceList& list) {
  const int index = box->currentIndex();
  if (index < 0 || index >= static_cast<int>(list.items.size())) return nullptr;
  return &list.items[static_cast<std::size_t>(index)];
}

}  // namespace

PrinterDialog::PrinterDialog(const windows::PrintDialogRequest& request, const printing::PrinterList& printers,
                             const printing::PrinterCapabilities& offered, QWidget* parent)
    : QDialog(parent),
      request_(request),
      list_(new QListWidget(this)),
      status_(new QLabel(this)),
      copies_(new QSpinBox(this)),
      reading_(std::make_shared<OfferReading>()) {
  setObjectName(QStringLiteral("printDialog"));
  setWindowTitle(request.caption.empty() ? QStringLiteral("Print") : FromProgram(request.caption));
  auto* layout = new QVBoxLayout(this);
  auto* printerLabel = new QLabel(QStringLiteral("&Printer:"), this);
  printerLabel->setObjectName(QStringLiteral("printerLabel"));
  printerLabel->setBuddy(list_);  // so that the & marks the key, as in every other prompt
  layout->addWidget(printerLabel);
  list_->setObjectName(QStringLiteral("printers"));
  layout->addWidget(list_);

  // The printer the request names is listed even when the printing system cannot list it, so
  // that it can still be chosen.
  const std::string wanted = Trimmed(request.settings.device);
  // The name the capabilities came with is preferred, so that the selected printer matches the
  // options shown first.
  const std::string shown = offered.deviceName.empty() ? wanted : offered.deviceName;
  std::vector<printing::PrinterEntry> entries = printers.printers;
  const bool listed = std::any_of(entries.begin(), entries.end(),
                                  [&](const printing::PrinterEntry& e) { return e.deviceName == shown; });
  if (!listed && !shown.empty()) entries.push_back({shown, false});
  for (const printing::PrinterEntry& printer : entries) {
    const QString name = FromProgram(printer.deviceName);
    auto* item = new QListWidgetItem(printer.isDefault ? name + QStringLiteral(" (default printer)") : name, list_);
    item->setData(kDeviceRole, name);
    // When no printer is named, the default one is selected; otherwise the name must match
    // exactly.
    if (shown.empty() ? printer.isDefault : printer.deviceName == shown) list_->setCurrentItem(item);
  }
  if (list_->currentItem() == nullptr && list_->count() > 0) list_->setCurrentRow(0);
  if (!printers.ok || printers.printers.empty()) {
    auto* problem = new QLabel(printers.ok ? QStringLiteral("No printer is set up.")
                                           : QStringLiteral("The printers cannot be listed: %1")
                                                 .arg(FromProgram(printers.reason)),
                               this);
    problem->setObjectName(QStringLiteral("listProblem"));
    problem->setWordWrap(true);
    layout->addWidget(problem);
  }

  auto* form = new QFormLayout();
  paper_ = AddChoice(form, QStringLiteral("paper"), QStringLiteral("Paper &size:"));
  sides_ = AddChoice(form, QStringLiteral("sides"), QStringLiteral("&Two-sided:"));
  resolution_ = AddChoice(form, QStringLiteral("resolution"), QStringLiteral("&Resolution:"));
  color_ = AddChoice(form, QStringLiteral("color"), QStringLiteral("Co&lour:"));
  source_ = AddChoice(form, QStringLiteral("source"), QStringLiteral("Paper s&ource:"));
  copies_->setObjectName(QStringLiteral("copies"));
  form->addRow(QStringLiteral("Cop&ies:"), copies_);
  layout->addLayout(form);
  status_->setObjectName(QStringLiteral("offersStatus"));
  status_->setWordWrap(true);
  layout->addWidget(status_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // Counts the list after the requested printer was added, so OK stays usable even when the
  // printing system lists none.
  buttons->button(QDialogButtonBox::Ok)->setEnabled(list_->count() > 0);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  layout->addWidget(buttons);

  // Runs after the list has its current item, because ShowOffers records that item as the printer
  // shown.
  ShowOffers(offered);
  // Set after ShowOffers has given the range, since a spin box clamps its value: 150 copies with a
  // maximum of 99 become 99.
  copies_->setValue(std::max(1, request.settings.copies));
  // Connected last, so that selecting the first printer above does not start a reading of options
  // already at hand.
  connect(list_, &QListWidget::currentItemChanged, this, [this] { PrinterChanged(); });
}

PrinterDialog::~PrinterDialog() {
  // Waits for a thread that is just queuing its answer. Once alive is false, later threads return
  // without touching the dialog.
  std::lock_guard lock(reading_->mutex);
  reading_->alive = false;
}

QComboBox* PrinterDialog::AddChoice(QFormLayout* form, const QString& name, const QString& label) {
  auto* box = new QComboBox(this);
  box->setObjectName(name);
  form->addRow(label, box);
  return box;
}

QString PrinterDialog::CurrentDevice() const {
  const QListWidgetItem* item = list_->currentItem();
  return item != nullptr ? item->data(kDeviceRole).toString() : QString();
}

void PrinterDialog::ShowOffers(const printing::PrinterCapabilities& offered) {
  // Works from the request's settings each time, so option picks made for one printer are not
  // carried over to the next.
  choices_ = printing::ChoicesFor(offered, ShownOf(request_.settings));
  Fill(paper_, choices_.paper);
  Fill(sides_, choices_.sides);
  Fill(resolution_, choices_.resolution);
  Fill(color_, choices_.color);
  Fill(source_, choices_.source);
  // A maximum of 0 or less counts as unknown and allows up to 9999 copies.
  copies_->setRange(1, choices_.maxCopies > 0 ? choices_.maxCopies : 9999);
  shownPrinter_ = CurrentDevice();
  if (offered.found || shownPrinter_.isEmpty()) {  // without a printer there are no options to miss
    status_->clear();
    status_->hide();
  } else {
    status_->setText(QStringLiteral("The options of this printer could not be read: %1").arg(FromProgram(offered.reason)));
    status_->show();
  }
}

void PrinterDialog::PrinterChanged() {
  const QString device = CurrentDevice();
  // Nothing to do when the boxes already describe this printer. Going from A to B and back to A
  // before B has answered does read A again, because shownPrinter_ was cleared on the way.
  if (device.isEmpty() || device == shownPrinter_) return;
  shownPrinter_.clear();
  for (QComboBox* box : {paper_, sides_, resolution_, color_, source_}) box->setEnabled(false);
  status_->setText(QStringLiteral("Reading the options of %1...").arg(device));
  status_->show();

  int generation = 0;
  {
    std::lock_guard lock(reading_->mutex);
    // Outdates readings still under way: if B was reading 1 and C is now reading 2, B's late
    // answer carries 1 and is dropped.
    generation = ++reading_->generation;
  }
  std::thread([reading = reading_, generation, name = ToProgram(device), dialog = this] {
    // The query may be slow, so it runs before the lock is taken; holding the lock would block the
    // dialog's thread in PrinterChanged or the destructor.
    const printing::PrinterCapabilities offered = printing::Backend().QueryCapabilities(name);
    std::lock_guard lock(reading->mutex);
    // The lock is kept until the call is queued, so the dialog cannot be destroyed between this
    // test and the use of its pointer.
    if (!reading->alive || reading->generation != generation) return;
    // Queued to the dialog: dropped by Qt if the dialog goes before it is delivered.
    QMetaObject::invokeMethod(
        dialog,
        [dialog, reading, generation, offered] {
          // Tested again because the user may have picked another printer while the answer waited
          // in the queue. No lock is needed: the generation changes only on the dialog's thread,
          // where this runs too.
          if (reading->generation == generation) dialog->ShowOffers(offered);
        },
        Qt::QueuedConnection);
  }).detach();
}

windows::PrintDialogAnswer PrinterDialog::Chosen() const {
  windows::PrintDialogAnswer answer;
  // Starting from the request keeps its values for whatever the dialog does not offer or the user
  // did not confirm.
  answer.settings = request_.settings;
  const QListWidgetItem* item = list_->currentItem();
  if (result() != QDialog::Accepted || item == nullptr) return answer;
  answer.confirmed = true;
  windows::PrinterSettings& chosen = answer.settings;
  chosen.device = ToProgram(item->data(kDeviceRole).toString());
  chosen.copies = copies_->value();
  // Offers still being read for the printer chosen: its other values stay as shown.
  if (shownPrinter_ != item->data(kDeviceRole).toString()) return answer;
  // Number, width and height are taken together, so that they describe one paper.
  if (const auto* paper = ChosenIn(paper_, choices_.paper)) {
    chosen.paper = paper->value;
    chosen.paperWidth = paper->width;
    chosen.paperHeight = paper->height;
  }
  if (const auto* sides = ChosenIn(sides_, choices_.sides)) chosen.duplex = sides->value;
  if (const auto* resolution = ChosenIn(resolution_, choices_.resolution)) {
    chosen.resolution = resolution->value;
    // A resolution choice carries its vertical value in height.
    chosen.yResolution = resolution->height;
  }
  if (const auto* color = ChosenIn(color_, choices_.color)) chosen.color = color->value;
  if (const auto* source = ChosenIn(source_, choices_.source)) chosen.paperBin = source->value;
  return answer;
}

}  // namespace platform::qt
