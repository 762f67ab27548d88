/*
 * Builds a font dialog from an embedded QFontDialog, a colour button and its own OK and Cancel.
 * The request's font and colour fill it at the start; after it closes, Chosen reads the result
 * back through ChoiceOf. ChoiceOf and FontOf translate between QFont and the program's form, in
 * the style layout that FontFor reads.
 */
#include "platform/qt/FontChooser.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPixmap>
#include <QVBoxLayout>
#include <cmath>

#include "platform/qt/DialogUnits.h"
#include "platform/qt/ProgramText.h"

namespace platform::qt {

windows::FontChoice ChoiceOf(const QFont& font, const QColor& color) {
  windows::FontChoice choice;
  choice.face = ToProgram(font.family());
  const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pointSize();
  choice.size = static_cast<int>(std::lround(points));
  choice.color = ColorRef(color);
  // QFont weights end at 1000, below 0x1000, so the flags added next cannot collide with the
  // weight: bold italic is 700 + 0x1000 = 0x12BC.
  choice.style = static_cast<int>(font.weight());
  if (font.italic()) choice.style |= 0x1000;
  if (font.underline()) choice.style |= 0x2000;
  if (font.strikeOut()) choice.style |= 0x4000;
  return choice;
}

// The colour is not carried over, since a QFont has none; FontChooser keeps it in color_.
QFont FontOf(const windows::FontChoice& choice) {
  windows::FontSpec spec;
  spec.face = choice.face;
  spec.size = choice.size;
  spec.style = choice.style;
  return FontFor(spec, QFont());
}

FontChooser::FontChooser(const windows::FontDialogRequest& request, QWidget* parent)
    : QDialog(parent), fonts_(new QFontDialog(this)), colorButton_(new QPushButton(QStringLiteral("C&olour..."), this)) {
  start_ = request.start;
  setObjectName(QStringLiteral("fontDialog"));
  setWindowTitle(request.caption.empty() ? QStringLiteral("Font") : FromProgram(request.caption));
  color_ = ColorFromRef(request.start.color).value_or(QColor(Qt::black));

  // A QFontDialog is a window by default; the plain widget flag lets it sit in this layout. A
  // native dialog could not be embedded, and its own buttons would double the ones below.
  fonts_->setWindowFlags(Qt::Widget);
  fonts_->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
  if (!request.start.face.empty()) fonts_->setCurrentFont(FontOf(request.start));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(fonts_);
  auto* row = new QHBoxLayout();
  colorButton_->setObjectName(QStringLiteral("colour"));
  row->addWidget(colorButton_);
  row->addStretch(1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  row->addWidget(buttons);
  layout->addLayout(row);
  ShowColor();

  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(colorButton_, &QPushButton::clicked, this, [this] {
    // Opened without blocking, so the picker must outlive this call; it deletes itself on closing.
    // colorSelected comes only when the user confirms, so cancelling leaves color_ as it was.
    auto* picker = new QColorDialog(color_, this);
    picker->setOption(QColorDialog::DontUseNativeDialog);
    picker->setAttribute(Qt::WA_DeleteOnClose);
    connect(picker, &QColorDialog::colorSelected, this, [this](const QColor& color) {
      color_ = color;
      ShowColor();
    });
    picker->open();
  });
}

void FontChooser::ShowColor() {
  QPixmap swatch(16, 16);
  swatch.fill(color_);
  colorButton_->setIcon(QIcon(swatch));
}

windows::FontDialogAnswer FontChooser::Chosen() const {
  windows::FontDialogAnswer answer;
  answer.confirmed = result() == QDialog::Accepted;
  // A cancelled dialog hands back the request's font exactly as it came, not a version rounded
  // through QFont.
  answer.font = answer.confirmed ? ChoiceOf(fonts_->currentFont(), color_) : start_;
  return answer;
}

}  // namespace platform::qt
