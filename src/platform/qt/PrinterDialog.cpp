#include "platform/qt/PrinterDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qt/ProgramText.h"

namespace platform::qt {

namespace {

constexpr int kDeviceRole = Qt::UserRole;

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

PrinterDialog::PrinterDialog(const windows::PrintDialogRequest& request, const printing::PrinterList& printers,
                             QWidget* parent)
    : QDialog(parent), request_(request), list_(new QListWidget(this)), copies_(new QSpinBox(this)) {
  setObjectName(QStringLiteral("printDialog"));
  setWindowTitle(request.caption.empty() ? QStringLiteral("Print") : FromProgram(request.caption));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("&Printer:"), this));
  list_->setObjectName(QStringLiteral("printers"));
  layout->addWidget(list_);

  const std::string wanted = Trimmed(request.settings.device);
  for (const printing::PrinterEntry& printer : printers.printers) {
    const QString name = FromProgram(printer.deviceName);
    auto* item = new QListWidgetItem(printer.isDefault ? name + QStringLiteral(" (default printer)") : name, list_);
    item->setData(kDeviceRole, name);
    if (wanted.empty() ? printer.isDefault : printer.deviceName == wanted) list_->setCurrentItem(item);
  }
  if (list_->currentItem() == nullptr && list_->count() > 0) list_->setCurrentRow(0);
  if (!printers.ok || printers.printers.empty()) {
    auto* problem = new QLabel(printers.ok ? QStringLiteral("No printer is set up.")
                                           : QStringLiteral("The printers cannot be listed: %1")
                                                 .arg(FromProgram(printers.reason)),
                               this);
    problem->setWordWrap(true);
    layout->addWidget(problem);
  }

  auto* form = new QFormLayout();
  copies_->setObjectName(QStringLiteral("copies"));
  copies_->setRange(1, 9999);
  copies_->setValue(std::max(1, request.settings.copies));
  form->addRow(QStringLiteral("&Copies:"), copies_);
  layout->addLayout(form);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setEnabled(list_->count() > 0);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  layout->addWidget(buttons);
}

windows::PrintDialogAnswer PrinterDialog::Chosen() const {
  windows::PrintDialogAnswer answer;
  answer.settings = request_.settings;
  const QListWidgetItem* item = list_->currentItem();
  if (result() != QDialog::Accepted || item == nullptr) return answer;
  answer.confirmed = true;
  answer.settings.device = ToProgram(item->data(kDeviceRole).toString());
  answer.settings.copies = copies_->value();
  return answer;
}

}  // namespace platform::qt
