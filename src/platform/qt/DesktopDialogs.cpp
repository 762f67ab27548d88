/*
 * Puts the program's questions to the user as boxes, dialogs and menus, and returns the answers to
 * the thread that asked. Each request notes its runtime thread if it needs one, then gives
 * AskOnGui a function that builds the widget, ties its end to the answer and opens it without
 * waiting, together with the answer that stands for a cancelled dialog. Desktop decides the owner,
 * the modality and the window to open over. What has been opened is kept in a list of guarded
 * pointers, through which DismissAll can end it all.
 */
#include "platform/qt/DesktopDialogs.h"

#include <QApplication>
#include <QCursor>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLayout>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <map>
#include <memory>

#include "platform/printing/PrintBackend.h"
#include "platform/qt/Desktop.h"
#include "platform/qt/DialogPlacement.h"
#include "platform/qt/FileFilter.h"
#include "platform/qt/FontChooser.h"
#include "platform/qt/GuiAnswer.h"
#include "platform/qt/PrinterDialog.h"
#include "platform/qt/ProgramText.h"
#include "platform/runtime/Runtime.h"
#include "platform/system/Paths.h"

namespace platform::qt {

namespace win = platform::windows;

namespace {

QMessageBox::Icon IconOf(win::MessageIcon icon) {
  switch (icon) {
    case win::MessageIcon::Exclamation: return QMessageBox::Warning;
    case win::MessageIcon::Question: return QMessageBox::Question;
    case win::MessageIcon::Stop: return QMessageBox::Critical;
    case win::MessageIcon::Information: return QMessageBox::Information;
    case win::MessageIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButton StandardOf(int button) {
  switch (button) {
    case win::buttons::kYes: return QMessageBox::Yes;
    case win::buttons::kNo: return QMessageBox::No;
    case win::buttons::kAbort: return QMessageBox::Abort;
    case win::buttons::kRetry: return QMessageBox::Retry;
    case win::buttons::kIgnore: return QMessageBox::Ignore;
    case win::buttons::kCancel: return QMessageBox::Cancel;
    // kOk comes here too, along with any code not listed above.
    default: return QMessageBox::Ok;
  }
}

// The printer a print dialog opens at, trailing blanks ignored (blank: the default printer).
std::string TrimmedDevice(const win::PrintDialogRequest& request) {
  std::string device = request.settings.device;
  while (!device.empty() && device.back() == ' ') device.pop_back();
  return device;
}

QString NativeName(const std::string& programPath) { return FromProgram(system::ToNativePath(programPath)); }

// A message box wide enough for its caption as well as its text, opened over the window it
// belongs to. Qt sizes a box to its text and buttons alone, and a short text ("Disk Error")
// leaves the window system no room for the caption.
class MessageBox : public QMessageBox {
 public:
  // The window to open over is held by a guarded pointer, because it may close between the making
  // of the box and its showing.
  MessageBox(QWidget* owner, QPointer<QWidget> over) : QMessageBox(owner), over_(std::move(over)) {
    // A box has a close box and nothing else in its title bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  }

 protected:
  // Qt fixes the box's size to its layout whenever the layout changes; a row as wide as the
  // caption needs keeps the box from growing narrower than that.
  void showEvent(QShowEvent* event) override {
    // The row is added on the first showing only; otherwise each further showing would add another
    // one to the grid.
    if (!shownBefore_) {
      shownBefore_ = true;
      if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
        const QMargins margins = grid->contentsMargins();
        // The layout's margins lie outside the row, so they are taken off: a caption needing 300
        // pixels with margins of 11 on both sides asks for a row of 278. It never goes below zero.
        const int width = std::max(0, CaptionWidth(windowTitle()) - margins.left() - margins.right());
        // The spacer has no height and spans all columns in a new last row, so it widens the box
        // without showing. The grid owns it from here on.
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
      }
    }
    QMessageBox::showEvent(event);
    // Placed after the base class has handled the event, when the box has its size. This happens
    // once, so a box hidden and shown again stays where the user moved it.
    if (!placed_) {
      placed_ = true;
      PlaceOver(*this, over_.data());
    }
  }

 private:
  QPointer<QWidget> over_;
  bool shownBefore_ = false;
  bool placed_ = false;
};

// Opens a dialog modal to its owner, or above it without blocking it.
void OpenDialog(QWidget* dialog, bool modal) {
  if (auto* box = qobject_cast<QDialog*>(dialog); box != nullptr && modal) {
    // open() makes the dialog modal to its parent window only and returns at once, so windows
    // outside that parent's hierarchy stay usable.
    box->open();
    return;
  }
  // Modality has to be set before the widget is shown to take effect.
  dialog->setWindowModality(Qt::NonModal);
  dialog->show();
}

}  // namespace

int CaptionWidth(const QString& caption) {
  QFont font = QApplication::font();
  // Measured in bold, so that a title bar with a bold caption has room as well. For a caption 100
  // wide and a font height of 16 the result is 100 + 6 * 22 = 232.
  font.setBold(true);
  const QFontMetrics metrics(font);
  // The title bar's icon and its buttons take about a line height each, and margins one more.
  return metrics.horizontalAdvance(caption) + 6 * (metrics.height() + 6);
}

int EscapeAnswer(const win::MessageRequest& request) {
  // The order of the list decides: Yes with No gives No, and Abort with Retry and Ignore gives
  // Abort. Retry with Ignore alone matches nothing here and falls to the default button, or to OK
  // when there is none.
  for (int button : {win::buttons::kCancel, win::buttons::kNo, win::buttons::kOk, win::buttons::kAbort}) {
    if (request.buttons & button) return button;
  }
  return request.defaultButton != 0 ? request.defaultButton : win::buttons::kOk;
}

DesktopDialogs::DesktopDialogs(Desktop& desktop) : desktop_(desktop) {}

QWidget* DesktopDialogs::Owner(int thread, bool* modal) const { return desktop_.DialogOwner(thread, modal); }

void DesktopDialogs::Opened(QWidget* dialog, int thread) {
  // Thread 0 means that the widget answers no particular thread, so it is not marked.
  if (thread != 0) desktop_.MarkDialog(*dialog, thread);
  // Dialogs delete themselves once closed, which turns their pointers null; dropping those here
  // keeps the list from growing with every question.
  std::erase_if(open_, [](const QPointer<QWidget>& kept) { return kept.isNull(); });
  open_.emplace_back(dialog);
}

void DesktopDialogs::DismissAll() {
  // Works on a copy, since ending a dialog can run code that opens another one and so changes
  // open_.
  const std::vector<QPointer<QWidget>> open = open_;
  for (const QPointer<QWidget>& dialog : open) {
    // Ending one dialog may have deleted a later one in the list, for instance a child of it.
    if (!dialog) continue;
    // Rejecting emits finished, so the request behind the dialog gets its cancelled answer. A
    // popup menu is no QDialog: closing it hides it, and its own handler then answers 0.
    if (auto* box = qobject_cast<QDialog*>(dialog.data())) box->reject();
    else dialog->close();
  }
}

int DesktopDialogs::Message(const win::MessageRequest& request) {
  // Read on the asking thread, before the question is handed over; the function below gets the
  // number by value.
  const int thread = runtime::CurrentThread();
  const int escape = EscapeAnswer(request);
  return AskOnGui<int>(
      &desktop_,
      [this, request, thread, escape](Answer<int> answer) {
        bool modal = false;
        QWidget* owner = Owner(thread, &modal);
        auto* box = new MessageBox(owner, desktop_.DialogPlaceOf(thread));
        box->setObjectName(QStringLiteral("messageBox"));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowTitle(FromProgram(request.caption));
        box->setText(FromProgram(request.text));
        box->setIcon(IconOf(request.icon));
        // Leads from Qt's button back to the program's code. It is shared because the finished
        // handler needs it long after this function has returned.
        auto codes = std::make_shared<std::map<QAbstractButton*, int>>();
        // A request that names no buttons gets an OK button, so the box can be answered.
        const int offered = request.buttons != 0 ? request.buttons : win::buttons::kOk;
        // Goes through the codes by doubling, so each code must be a single bit, with kOk the
        // lowest and kCancel the highest. A request for Yes and No skips the other bits and adds
        // two buttons.
        for (int button = win::buttons::kOk; button <= win::buttons::kCancel; button <<= 1) {
          if ((offered & button) == 0) continue;
          QPushButton* pushed = box->addButton(StandardOf(button));
          (*codes)[pushed] = button;
          if (button == request.defaultButton) box->setDefaultButton(pushed);
          if (button == escape) box->setEscapeButton(pushed);
        }
        QObject::connect(box, &QMessageBox::finished, box, [box, codes, escape, answer](int) {
          const auto found = codes->find(box->clickedButton());
          // A box ended without a click, as DismissAll does, has no button in the map and answers
          // with the escape code.
          answer(found != codes->end() ? found->second : escape);
        });
        // A box of work the user is not doing (a job printer's, a spooler's tick) appears without
        // taking the keyboard, so that keys meant for the window in use cannot answer it unseen;
        // the user answers it by clicking it. A box of the window in use, or of a thread the user
        // has just started, takes the keyboard.
        if (!desktop_.UserIsAt(thread)) box->setAttribute(Qt::WA_ShowWithoutActivating);
        OpenDialog(box, modal);
        Opened(box, thread);
      },
      escape);
}

win::PrintDialogAnswer DesktopDialogs::PrintDialog(const win::PrintDialogRequest& request) {
  const int thread = runtime::CurrentThread();
  // Printers and capabilities are asked for here, before the dialog is built, and copied into it,
  // so the desktop does not wait for the print system.
  const printing::PrinterList printers = printing::Backend().ListPrinters();
  const printing::PrinterCapabilities offered = printing::Backend().QueryCapabilities(TrimmedDevice(request));
  win::PrintDialogAnswer cancelled;
  // A cancelled dialog gives the caller its own settings back.
  cancelled.settings = request.settings;
  return AskOnGui<win::PrintDialogAnswer>(
      &desktop_,
      [this, request, printers, offered, thread](Answer<win::PrintDialogAnswer> answer) {
        bool modal = false;
        QWidget* owner = Owner(thread, &modal);
        auto* dialog = new PrinterDialog(request, printers, offered, owner);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // Chosen is read however the dialog ended, so the dialog itself must tell an accepted
        // choice from a cancelled one. It still exists at this point, because Qt deletes it later,
        // from the event loop.
        QObject::connect(dialog, &QDialog::finished, dialog, [dialog, answer](int) { answer(dialog->Chosen()); });
        OpenDialog(dialog, modal);
        Opened(dialog, thread);
      },
      cancelled);
}

win::FontDialogAnswer DesktopDialogs::FontDialog(const win::FontDialogRequest& request) {
  const int thread = runtime::CurrentThread();
  win::FontDialogAnswer cancelled;
  // As with printing, cancelling returns the font that the request started from.
  cancelled.font = request.start;
  return AskOnGui<win::FontDialogAnswer>(
      &desktop_,
      [this, request, thread](Answer<win::FontDialogAnswer> answer) {
        bool modal = false;
        QWidget* owner = Owner(thread, &modal);
        auto* dialog = new FontChooser(request, owner);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        PlaceOverOnShow(*dialog, desktop_.DialogPlaceOf(thread));
        QObject::connect(dialog, &QDialog::finished, dialog, [dialog, answer](int) { answer(dialog->Chosen()); });
        OpenDialog(dialog, modal);
        Opened(dialog, thread);
      },
      cancelled);
}

namespace {

using PathAnswer = std::optional<std::string>;

QFileDialog* MakeFileDialog(QWidget* owner, const std::string& title, const std::string& folder) {
  auto* dialog = new QFileDialog(owner, FromProgram(title));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // Qt's own dialog is an ordinary widget, so it can be placed, marked and rejected like the
  // others here.
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  // Without a folder Qt's own starting directory stays.
  if (!folder.empty()) dialog->setDirectory(NativeName(folder));
  return dialog;
}

void AnswerWithSelection(QFileDialog* dialog, Answer<PathAnswer> answer) {
  QObject::connect(dialog, &QDialog::finished, dialog, [dialog, answer](int result) {
    const QStringList chosen = dialog->selectedFiles();
    // The result is tested as well as the list, because a cancelled dialog may still have a file
    // selected. Only the first path is returned, turned back into the program's text.
    if (result == QDialog::Accepted && !chosen.isEmpty()) answer(ToProgram(chosen.first()));
    else answer(std::nullopt);
  });
}

}  // namespace

std::optional<std::string> DesktopDialogs::FileDialog(const win::FileDialogRequest& request) {
  const int thread = runtime::CurrentThread();
  return AskOnGui<PathAnswer>(
      &desktop_,
      [this, request, thread](Answer<PathAnswer> answer) {
        bool modal = false;
        QFileDialog* dialog = MakeFileDialog(Owner(thread, &modal), request.title, request.initialFolder);
        dialog->setObjectName(QStringLiteral("fileDialog"));
        PlaceOverOnShow(*dialog, desktop_.DialogPlaceOf(thread));
        dialog->setFileMode(QFileDialog::ExistingFile);
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        const QStringList filters = NameFilters(request.filter);
        // An empty list would leave no filter to choose, so Qt's default is kept then.
        if (!filters.isEmpty()) dialog->setNameFilters(filters);
        if (!request.initialFile.empty()) dialog->selectFile(NativeName(request.initialFile));
        AnswerWithSelection(dialog, answer);
        OpenDialog(dialog, modal);
        Opened(dialog, thread);
      },
      std::nullopt);
}

std::optional<std::string> DesktopDialogs::FolderDialog(const win::FolderDialogRequest& request) {
  const int thread = runtime::CurrentThread();
  return AskOnGui<PathAnswer>(
      &desktop_,
      [this, request, thread](Answer<PathAnswer> answer) {
        bool modal = false;
        QFileDialog* dialog = MakeFileDialog(Owner(thread, &modal), request.title, request.initialFolder);
        dialog->setObjectName(QStringLiteral("folderDialog"));
        PlaceOverOnShow(*dialog, desktop_.DialogPlaceOf(thread));
        // Makes a folder the thing chosen; ShowDirsOnly below keeps files out of the listing.
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
        AnswerWithSelection(dialog, answer);
        OpenDialog(dialog, modal);
        Opened(dialog, thread);
      },
      std::nullopt);
}

int DesktopDialogs::PopupMenu(const win::PopupMenuRequest& request) {
  return AskOnGui<int>(
      &desktop_,
      [this, request](Answer<int> answer) {
        // The menu has no parent, so the deleteLater in its hide handler is what frees it.
        auto* menu = new QMenu();
        menu->setObjectName(QStringLiteral("popupMenu"));
        // Both a chosen item and the hiding of the menu lead to an answer. The shared flag lets
        // the first one through and drops the second.
        auto answered = std::make_shared<bool>(false);
        auto once = [answer, answered](int item) {
          if (*answered) return;
          *answered = true;
          answer(item);
        };
        int number = 0;
        for (const win::PopupItem& item : request.items) {
          if (item.separator) {
            menu->addSeparator();
            continue;
          }
          // Separators are not counted and numbering starts at 1, which leaves 0 for a dismissed
          // menu: with Open, a separator and Close, choosing Close answers 2.
          const int chosen = ++number;
          QAction* action = menu->addAction(FromProgram(item.text));
          // Only a checked item is made checkable, so the others show no empty check box.
          action->setCheckable(item.checked);
          action->setChecked(item.checked);
          QObject::connect(action, &QAction::triggered, menu, [once, chosen] { once(chosen); });
        }
        // The menu hides before its chosen item triggers: dismissal is decided a turn later.
        QObject::connect(menu, &QMenu::aboutToHide, menu, [menu, once] {
          // Queued, so that a chosen item's trigger comes first and sets the flag; once(0) then
          // does nothing. Answering 0 straight from the hide would turn every choice into a
          // dismissal.
          QMetaObject::invokeMethod(
              menu,
              [menu, once] {
                once(0);
                menu->deleteLater();
              },
              Qt::QueuedConnection);
        });
        menu->popup(QCursor::pos());
        Opened(menu, 0);  // a popup menu answers whoever clicks it: it is no window's cover
      },
      0);
}

}  // namespace platform::qt
