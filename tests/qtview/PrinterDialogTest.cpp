// The print dialog on the desktop: what the test print server's queue "PDF" offers, listed by
// name and handed back in the print settings' numbers; a printer whose options cannot be read
// is still chosen, with a message; choosing another printer reads its options afresh.
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <atomic>

#include "platform/printing/CupsBackend.h"
#include "platform/printing/FolderBackend.h"
#include "platform/qt/PrinterDialog.h"
#include "qtview/QtViewFixture.h"
#include "support/TempFolder.h"

namespace qtview_test {
namespace {

namespace printing = platform::printing;

// A runtime thread asks for the print dialog and waits for its answer, while the test's own thread
// turns Qt's event loop and plays the user. Each test installs a printing backend, opens the
// dialog through ShowFor, reads and changes its widgets by object name, accepts or rejects it, and
// then takes the result from Answer. That order matters, because the answer exists only once the
// dialog has closed. Two of the tests need a print server and are skipped without one; the third
// uses a folder backend.
QStringList Items(const QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}

// Gives false when the text is not offered and leaves the box alone; passing findText's -1 on
// would clear the current choice instead.
bool Choose(QComboBox* box, const QString& text) {
  const int index = box->findText(text);
  if (index < 0) return false;
  box->setCurrentIndex(index);
  return true;
}

bool WithTestServer() {
  const char* flag = std::getenv("Q4_CUPS_TEST");
  // The null check has to come first, as a string cannot be built from a null pointer. Only
  // exactly "1" turns the server tests on.
  return flag != nullptr && std::string(flag) == "1";
}

// Carries one dialog at a time: the flag and the answer are shared by the runtime thread that asks
// and the test thread that waits.
class PrinterDialogTest : public QtViewTest {
 protected:
  void TearDown() override {
    // Windows and view are taken down while the backend is still installed; only then is the
    // backend removed, so that the next test starts without it.
    QtViewTest::TearDown();
    printing::SetBackend(nullptr);
  }

  // The print dialog shown for a runtime thread, its answer kept once it comes.
  QDialog* ShowFor(const win::PrintDialogRequest& request) {
    // Cleared before the thread starts; clearing it afterwards could wipe out an answer that had
    // already come.
    ShouldBeAnswered();
    EXPECT_NE(rt::Start(
                  [this, request](const rt::Parameters&) {
                    // Blocks this runtime thread until the dialog closes. The answer is stored
                    // before the atomic flag is set, so whoever sees the flag also sees the whole
                    // answer.
                    answer_ = win::ShowPrintDialog(request);
                    answered_ = true;
                  },
                  35000),
              0);
    QDialog* found = nullptr;
    // The dialog can only appear while the event loop turns, which Until sees to. If none shows in
    // time the result is nullptr, which the tests check for.
    Until([&] {
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(widget);
        if (dialog != nullptr && dialog->isVisible() && dialog->objectName() == QLatin1String("printDialog")) found = dialog;
      }
      return found != nullptr;
    });
    return found;
  }
  void ShouldBeAnswered() { answered_ = false; }
  win::PrintDialogAnswer Answer() {
    // answer_ is a plain member, so it is read only after the flag says that the other thread has
    // finished writing it.
    EXPECT_TRUE(Until([&] { return answered_.load(); }));
    return answer_;
  }

  win::PrintDialogAnswer answer_;
  std::atomic<bool> answered_ = false;
};

TEST_F(PrinterDialogTest, OffersThePdfQueuesPapersByNameAndAnswersInStoredNumbers) {
  if (!WithTestServer()) GTEST_SKIP() << "no test print server (Q4_CUPS_TEST=1)";
  printing::SetBackend(std::make_unique<printing::CupsBackend>());
  win::PrintDialogRequest request;
  request.caption = "Spooler Printer";
  // These are stored numbers, and the checks below show what they stand for in the dialog: paper 1
  // appears as Letter, colour 1 as Monochrome.
  request.settings = {.device = "PDF", .paper = 1, .copies = 2, .duplex = 1, .resolution = 600, .color = 1};
  QDialog* dialog = ShowFor(request);
  ASSERT_NE(dialog, nullptr);

  auto* paper = dialog->findChild<QComboBox*>(QStringLiteral("paper"));
  ASSERT_NE(paper, nullptr);
  EXPECT_TRUE(paper->isEnabled());
  EXPECT_TRUE(Items(paper).contains(QStringLiteral("A4 (210 x 297 mm)"))) << Items(paper).join(u'|').toStdString();
  EXPECT_EQ(paper->currentText(), QStringLiteral("Letter (8.5 x 11 in)")) << "the definition's paper, offered";
  EXPECT_EQ(dialog->findChild<QComboBox*>(QStringLiteral("resolution"))->currentText(), QStringLiteral("600 dpi"));
  EXPECT_EQ(dialog->findChild<QComboBox*>(QStringLiteral("color"))->currentText(), QStringLiteral("Monochrome"));
  EXPECT_EQ(Items(dialog->findChild<QComboBox*>(QStringLiteral("sides"))), QStringList{QStringLiteral("One-sided")});
  EXPECT_FALSE(dialog->findChild<QComboBox*>(QStringLiteral("source"))->isEnabled()) << "the queue names no sources";
  EXPECT_FALSE(dialog->findChild<QLabel*>(QStringLiteral("offersStatus"))->isVisible());

  ASSERT_TRUE(Choose(paper, QStringLiteral("Custom (16 x 20 in)")));
  ASSERT_TRUE(Choose(dialog->findChild<QComboBox*>(QStringLiteral("color")), QStringLiteral("Colour")));
  ASSERT_TRUE(Choose(dialog->findChild<QComboBox*>(QStringLiteral("resolution")), QStringLiteral("1200 dpi")));
  dialog->accept();
  const win::PrintDialogAnswer answer = Answer();
  ASSERT_TRUE(answer.confirmed);
  EXPECT_EQ(answer.settings.device, "PDF");
  // A paper chosen by its size comes back as 256 with its measurements in tenths of a millimetre:
  // 16 in * 254 = 4064 and 20 in * 254 = 5080.
  EXPECT_EQ(answer.settings.paper, 256);
  EXPECT_EQ(answer.settings.paperWidth, 4064);
  EXPECT_EQ(answer.settings.paperHeight, 5080);
  EXPECT_EQ(answer.settings.color, 2);
  EXPECT_EQ(answer.settings.resolution, 1200);
  // The dialog offers a single figure, "1200 dpi", which is stored for both directions.
  EXPECT_EQ(answer.settings.yResolution, 1200);
  // Sides and copies were not touched in the dialog and must come back as the request gave them.
  EXPECT_EQ(answer.settings.duplex, 1);
  EXPECT_EQ(answer.settings.copies, 2);
}

TEST_F(PrinterDialogTest, APrinterWhoseOptionsCannotBeReadIsStillChosen) {
  testing_support::TempFolder output;
  printing::SetBackend(std::make_unique<printing::FolderBackend>(
      output.Path().string(), std::vector<std::string>{"Laser", "Inkjet"}, "Inkjet"));
  win::PrintDialogRequest request;
  // Paper, sides and colour are checked again at the end, after the printer has been changed, to
  // show that they outlast it.
  request.settings = {.device = "Inkjet", .paper = 9, .copies = 1, .duplex = 2, .resolution = 300, .color = 2};
  QDialog* dialog = ShowFor(request);
  ASSERT_NE(dialog, nullptr);

  auto* label = dialog->findChild<QLabel*>(QStringLiteral("printerLabel"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->buddy(), dialog->findChild<QListWidget*>(QStringLiteral("printers")))
      << "the & of \"&Printer:\" marks a key, it is not shown";
  auto* status = dialog->findChild<QLabel*>(QStringLiteral("offersStatus"));
  EXPECT_TRUE(status->isVisible());
  EXPECT_TRUE(status->text().startsWith(QStringLiteral("The options of this printer could not be read"))) << status->text().toStdString();
  EXPECT_FALSE(dialog->findChild<QComboBox*>(QStringLiteral("paper"))->isEnabled());

  auto* printers = dialog->findChild<QListWidget*>(QStringLiteral("printers"));
  // Row 0 is Laser, the first name given to the backend. The request named Inkjet, so this is a
  // real change of printer.
  printers->setCurrentRow(0);
  // ShowFor finds the dialog by its object name and returns it as a QDialog; the cast is needed to
  // reach ShownPrinter.
  auto* shown = static_cast<qt::PrinterDialog*>(dialog);
  // The paper box cannot serve as the signal here, since it stays disabled when options cannot be
  // read; the name of the printer shown tells when the attempt is over.
  ASSERT_TRUE(Until([&] { return shown->ShownPrinter() == QStringLiteral("Laser"); })) << "the Laser's options were not read";
  EXPECT_TRUE(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled());
  dialog->accept();
  const win::PrintDialogAnswer answer = Answer();
  ASSERT_TRUE(answer.confirmed);
  EXPECT_EQ(answer.settings.device, "Laser");
  EXPECT_EQ(answer.settings.paper, 9) << "values that could not be offered stay as shown";
  EXPECT_EQ(answer.settings.duplex, 2);
  EXPECT_EQ(answer.settings.color, 2);
}

// A printer the server does not know is listed as the request names it; choosing the queue PDF
// then reads its options.
TEST_F(PrinterDialogTest, ChoosingAnotherPrinterReadsItsOptions) {
  if (!WithTestServer()) GTEST_SKIP() << "no test print server (Q4_CUPS_TEST=1)";
  printing::SetBackend(std::make_unique<printing::CupsBackend>());
  win::PrintDialogRequest request;
  request.settings = {.device = "Gone Printer", .paper = 1, .color = 1};
  QDialog* dialog = ShowFor(request);
  ASSERT_NE(dialog, nullptr);
  auto* printers = dialog->findChild<QListWidget*>(QStringLiteral("printers"));
  ASSERT_NE(printers->currentItem(), nullptr);
  EXPECT_EQ(printers->currentItem()->text(), QStringLiteral("Gone Printer"));
  auto* status = dialog->findChild<QLabel*>(QStringLiteral("offersStatus"));
  EXPECT_TRUE(status->text().contains(QStringLiteral("no printer named Gone Printer"))) << status->text().toStdString();

  // Matched by its beginning, so that anything listed after the queue's name makes no difference.
  const auto pdf = printers->findItems(QStringLiteral("PDF"), Qt::MatchStartsWith);
  ASSERT_FALSE(pdf.isEmpty());
  printers->setCurrentItem(pdf.front());
  auto* paper = dialog->findChild<QComboBox*>(QStringLiteral("paper"));
  // The options arrive some time after the choice, and the paper box becoming enabled marks that
  // moment. The checks after it would otherwise still see the unknown printer's state.
  ASSERT_TRUE(Until([&] { return paper->isEnabled(); })) << "the options of PDF were not read";
  // Paper 1 from the request has survived the printer that could not be read and is now shown by
  // name.
  EXPECT_EQ(paper->currentText(), QStringLiteral("Letter (8.5 x 11 in)"));
  EXPECT_FALSE(status->isVisible());
  dialog->reject();
  // Rejecting must also produce an answer, or the runtime thread would go on waiting.
  EXPECT_FALSE(Answer().confirmed);
}

}  // namespace
}  // namespace qtview_test
