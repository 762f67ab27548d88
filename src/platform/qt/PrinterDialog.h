// The print dialog: the printers the printing system lists (the default one marked), the
// number of copies, OK and Cancel. The printer list is read before the dialog is made, on the
// thread that asks, so the desktop never waits for the printing system.
#pragma once

#include <QDialog>
#include <QListWidget>
#include <QSpinBox>

#include "platform/printing/PrintBackend.h"
#include "platform/windows/DialogService.h"

namespace platform::qt {

class PrinterDialog : public QDialog {
 public:
  PrinterDialog(const windows::PrintDialogRequest& request, const printing::PrinterList& printers, QWidget* parent);

  // The request's settings with the chosen printer and copies.
  windows::PrintDialogAnswer Chosen() const;

 private:
  windows::PrintDialogRequest request_;
  QListWidget* list_;
  QSpinBox* copies_;
};

}  // namespace platform::qt
