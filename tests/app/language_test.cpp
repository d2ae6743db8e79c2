// The window in each of its languages: every label and caption fits its
// control in the control's own font, and the picture's labels fit beside the
// widest reading row. The layout is fixed, so a translation must fit it.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTranslator>
#include <chrono>

#include "app/analysis_window.h"
#include "app/main_window.h"
#include "app/options.h"
#include "app/startup.h"
#include "model/geometry.h"
#include "tests/layout.h"
#include "view/fonts.h"

namespace {

class LanguageTest : public testing::TestWithParam<QString> {
protected:
  void SetUp() override {
    ASSERT_TRUE(loadTranslation(translator_, GetParam()));
    if (!translator_.isEmpty()) QApplication::installTranslator(&translator_);
    window_ = std::make_unique<MainWindow>(state_, std::chrono::nanoseconds{0});
    window_->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    window_.reset();
    QApplication::removeTranslator(&translator_);
  }

  QTranslator translator_;
  zw::State state_;
  std::unique_ptr<MainWindow> window_;
};

TEST_P(LanguageTest, EveryLabelAndCaptionFitsItsControl) {
  int checked = 0;
  for (const QLabel* label : window_->findChildren<QLabel*>()) {
    const int needed = QFontMetrics(label->font()).horizontalAdvance(label->text()) + 2 * label->margin();
    EXPECT_LE(needed, label->contentsRect().width())
        << label->objectName().toStdString() << ": " << label->text().toStdString();
    ++checked;
  }
  for (const QPushButton* button : window_->findChildren<QPushButton*>()) {
    // The style's own measure: the text in the button's font with its margins.
    EXPECT_LE(button->sizeHint().width(), button->width())
        << button->objectName().toStdString() << ": " << button->text().toStdString();
    ++checked;
  }
  EXPECT_EQ(checked, 6 + 6);  // six labels, six buttons: none left out by a rename
}

// The analysis window lays its controls out by their texts, so a text fits by
// itself; what a translation must not do is widen the window past the room it
// has beside the main window. Labels that wrap must have the lines they need.
TEST_P(LanguageTest, TheAnalysisWindowsTextsFitAndItKeepsItsWidth) {
  AnalysisWindow analysis(window_->cylinder());
  analysis.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&analysis));
  EXPECT_LE(analysis.minimumSizeHint().width(), kAnalysisWindowWidth);
  // A tab lays out its controls when it shows: each in its turn.
  auto* tabs = analysis.findChild<QTabWidget*>();
  int checked = 0;
  for (int tab = 0; tab < tabs->count(); ++tab) {
    tabs->setCurrentIndex(tab);
    QApplication::processEvents();
    for (const QLabel* label : tabs->widget(tab)->findChildren<QLabel*>()) {
      if (label->wordWrap()) {
        EXPECT_LE(label->heightForWidth(label->contentsRect().width()), label->contentsRect().height())
            << label->objectName().toStdString();
      } else {
        // The shortcut's '&' is not drawn.
        const QString shown = QString(label->text()).remove(QLatin1Char('&'));
        EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(shown), label->contentsRect().width())
            << label->objectName().toStdString() << ": " << label->text().toStdString();
      }
      ++checked;
    }
    for (const QPushButton* button : tabs->widget(tab)->findChildren<QPushButton*>()) {
      EXPECT_LE(button->sizeHint().width(), button->width())
          << button->objectName().toStdString() << ": " << button->text().toStdString();
      ++checked;
    }
  }
  EXPECT_GE(checked, 6 + 6);
}

// The labels stand at the left margin, the row's 25 letters centred, and a
// label drawn over a row hides what it covers. A label must end before a row of
// letters of average width begins, and no translation may cover more of a row
// than the German label does.
TEST_P(LanguageTest, ThePicturesLabelsFitBesideTheReadingRows) {
  const zw::Geometry g = zw::Geometry::forSize(zw::layout::kCanvasWidth, zw::layout::kCanvasHeight);
  const QFontMetrics fm(zw::frameFont());
  int letters = 0;
  for (char c = 'A'; c <= 'Z'; ++c) letters += fm.horizontalAdvance(QChar(c));
  const int rowStart = g.width / 2 - zw::kDisks * letters / zw::kLetters / 2;
  for (const char* source : {"Eingang", "Ausgang"}) {
    const QString label = QCoreApplication::translate("MainWindow", source);
    EXPECT_LT(g.margin + fm.horizontalAdvance(label), rowStart) << label.toStdString();
    EXPECT_LE(fm.horizontalAdvance(label), fm.horizontalAdvance(QString::fromLatin1(source))) << label.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageTest, testing::ValuesIn(kLanguages),
                         [](const testing::TestParamInfo<QString>& info) { return info.param.toStdString(); });

// German is the source language: without a translation the window shows the
// layout's texts; with the English one, none of them is left.
TEST(English, NoGermanTextIsLeft) {
  QTranslator translator;
  ASSERT_TRUE(loadTranslation(translator, QStringLiteral("en")));
  zw::State state;
  MainWindow german(state, std::chrono::nanoseconds{0});
  QApplication::installTranslator(&translator);
  MainWindow english(state, std::chrono::nanoseconds{0});
  QApplication::removeTranslator(&translator);

  const auto texts = [](const MainWindow& w) {
    QStringList out;
    for (const QLabel* l : w.findChildren<QLabel*>()) out << l->text();
    for (const QPushButton* b : w.findChildren<QPushButton*>()) out << b->text();
    for (const QWidget* c : w.findChildren<QWidget*>()) {
      if (!c->accessibleName().isEmpty()) out << c->accessibleName();
    }
    return out;
  };
  const QStringList inGerman = texts(german);
  const QStringList inEnglish = texts(english);
  ASSERT_EQ(inGerman.size(), inEnglish.size());
  EXPECT_TRUE(inGerman.contains(QStringLiteral("Nachricht kodieren")));
  for (qsizetype i = 0; i < inGerman.size(); ++i) {
    EXPECT_NE(inGerman[i], inEnglish[i]) << inGerman[i].toStdString();
  }
  // The title stays the program's name.
  EXPECT_EQ(english.windowTitle(), QStringLiteral("Zidiriraz-Walze"));

  // The analysis window's captions, labels and tabs.
  AnalysisWindow germanAnalysis(german.cylinder());
  QApplication::installTranslator(&translator);
  AnalysisWindow englishAnalysis(english.cylinder());
  QApplication::removeTranslator(&translator);
  const auto analysisTexts = [](const AnalysisWindow& w) {
    QStringList out{w.windowTitle()};
    for (const QLabel* l : w.findChildren<QLabel*>()) {
      if (!l->text().isEmpty()) out << l->text();
    }
    for (const QPushButton* b : w.findChildren<QPushButton*>()) out << b->text();
    const auto* tabs = w.findChild<QTabWidget*>();
    for (int i = 0; i < tabs->count(); ++i) out << tabs->tabText(i);
    return out;
  };
  const QStringList analysisGerman = analysisTexts(germanAnalysis);
  const QStringList analysisEnglish = analysisTexts(englishAnalysis);
  ASSERT_EQ(analysisGerman.size(), analysisEnglish.size());
  EXPECT_TRUE(analysisGerman.contains(QStringLiteral("Brechen")));
  EXPECT_TRUE(analysisEnglish.contains(QStringLiteral("Break")));
  for (qsizetype i = 0; i < analysisGerman.size(); ++i) {
    EXPECT_NE(analysisGerman[i], analysisEnglish[i]) << analysisGerman[i].toStdString();
  }
}

}  // namespace
