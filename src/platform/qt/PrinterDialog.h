// The print dialog: the printers the printing system lists (the default one marked), and for
// the printer chosen what its queue offers: paper size, two-sided printing, resolution, colour
// and paper source, each starting at the value the request shows where the queue offers it and
// at the queue's default otherwise; the number of copies; OK and Cancel.
//
// The printer list and the first printer's offers are read before the dialog is made, on the
// thread that asks; choosing another printer reads its offers on a thread of their own, so the
// desktop never waits for the printing system. A printer whose offers cannot be read can still
// be chosen: the dialog says so and hands its other values back as the request showed them.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <memory>

#include "platform/printing/PrintBackend.h"
#include "platform/printing/PrintDialogChoices.h"
#include "platform/windows/DialogService.h"

namespace platform::qt {

class PrinterDialog : public QDialog {
 public:
  PrinterDialog(const windows::PrintDialogRequest& request, const printing::PrinterList& printers,
                const printing::PrinterCapabilities& offered, QWidget* parent);
  ~PrinterDialog() override;

  // The request's settings with the chosen printer, copies and options.
  windows::PrintDialogAnswer Chosen() const;

  // The printer whose offers are shown (blank while they are being read).
  QString ShownPrinter() const { return shownPrinter_; }

 private:
  QComboBox* AddChoice(QFormLayout* form, const QString& name, const QString& label);
  void PrinterChanged();
  void ShowOffers(const printing::PrinterCapabilities& offered);
  QString CurrentDevice() const;

  windows::PrintDialogRequest request_;
  QListWidget* list_;
  QLabel* status_;
  QComboBox* paper_ = nullptr;
  QComboBox* sides_ = nullptr;
  QComboBox* resolution_ = nullptr;
  QComboBox* color_ = nullptr;
  QComboBox* source_ = nullptr;
  QSpinBox* copies_;
  printing::PrintDialogChoices choices_;
  QString shownPrinter_;
  // Shared with the threads that read a printer's offers: they hand their answer back only
  // while the dialog is alive, and only the answer for the printer chosen last is shown.
  std::shared_ptr<struct OfferReading> reading_;
};

}  // namespace platform::qt
