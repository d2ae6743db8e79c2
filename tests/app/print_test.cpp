// The strips from the window: Ctrl+P asks with Qt's print dialog, and the page
// printed to a PDF file holds the disk order the cylinder is drawn with, its
// lines of letters the cylinder's rows, on A4 and on US Letter.
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>

#include "app/print_strips.h"
#include "model/alphabets.h"
#include "model/strips.h"
#include "tests/app/window_fixture.h"
#include "tests/pdf_letters.h"

namespace {

using PrintTest = WindowTest;

TEST_F(PrintTest, CtrlPAsksWithThePrintDialog) {
  QString title;
  QTimer answer;
  answer.setInterval(5);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
      title = dialog->windowTitle();
      dialog->reject();
    }
  });
  answer.start();
  QTest::keyClick(ui->plainMessage, Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(title, "Streifen drucken");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(ui->plainMessage->text(), "MATHEMATIK");  // nothing typed, nothing turned
  EXPECT_EQ(state.positions, decltype(state.positions){});
}

TEST_F(PrintTest, ThePrintedLinesAreTheRowsOfTheCylinderAsDrawn) {
  const QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  ui->diskOrder->setFocus();
  ui->diskOrder->selectAll();
  typeText(ui->diskOrder, "YNXWSZJGFQRDVMTOHUPLEKICB");
  click(ui->apply);
  for (const auto& [size, name] : {std::pair{QPageSize::A4, "A4"}, std::pair{QPageSize::Letter, "Letter"}}) {
    SCOPED_TRACE(name);
    const QString file = folder.filePath(QStringLiteral("strips.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(size));
    ASSERT_TRUE(paintStrips(printer, ui->diskOrder->text().toStdString()));

    const auto lines = test::lettersAsPlaced(file.toStdString(), folder.path().toStdString());
    ASSERT_EQ(lines.size(), 1u + zw::kStripLetters);
    EXPECT_EQ(lines[0], "YNXWSZJGFQRDVMTOHUPLEKICB");
    // The reading row, Eingang, with every disk at the place the strips line up.
    for (int i = 0; i < zw::kStripLetters; ++i) {
      state.positions.fill(i % zw::kLetters);
      click(ui->apply);  // a frame reads the rows
      EXPECT_EQ(lines[static_cast<std::size_t>(1 + i)], state.entryRow) << "letter place " << i;
    }
  }
}

}  // namespace
