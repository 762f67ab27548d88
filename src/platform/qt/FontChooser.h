// The font dialog: Qt's font chooser with a colour button beside it, so that a font comes back
// with its colour (a Windows COLORREF) as the program keeps it.
#pragma once

#include <QColor>
#include <QDialog>
#include <QFontDialog>
#include <QPushButton>

#include "platform/windows/DialogService.h"

namespace platform::qt {

class FontChooser : public QDialog {
 public:
  FontChooser(const windows::FontDialogRequest& request, QWidget* parent);

  windows::FontDialogAnswer Chosen() const;

 private:
  void ShowColor();

  QFontDialog* fonts_;
  QPushButton* colorButton_;
  QColor color_;
  windows::FontChoice start_;
};

// A font as the program writes it: face, whole points, weight plus the style bits, colour.
windows::FontChoice ChoiceOf(const QFont& font, const QColor& color);
QFont FontOf(const windows::FontChoice& choice);

}  // namespace platform::qt
