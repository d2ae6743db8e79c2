#include "app/befehlszeile.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <vector>

namespace {

// ZW_VERSION comes from the build, out of project(VERSION).
constexpr char kVersion[] = ZW_VERSION;

struct Befehlszeile {
  QCommandLineParser parser;
  // Qt's own help option would also offer --help-all with Qt's options, which
  // only an application with a display can list.
  QCommandLineOption hilfe{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Displays this help.")};
  QCommandLineOption version;

  Befehlszeile() : version(optionenAnlegen()) {}

  QCommandLineOption optionenAnlegen() {
    // Qt's own options are single-dash words; read as clusters of letters,
    // -reverse would ask for the version.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Zidiriraz-Walze: a wheel cipher cylinder of 25 lettered disks in a window. A message of up\n"
                       "to 25 letters is set on the reading row and read off the row the shift code names.\n"
                       "The manual page zidiriraz(1) tells more."));
    parser.addOption(hilfe);
    return parser.addVersionOption();
  }
};

void schreiben(std::FILE* ziel, const QString& text) { std::fputs(text.toLocal8Bit().constData(), ziel); }

}  // namespace

std::optional<int> befehlszeileBeantworten(int argc, char* argv[]) {
  // A core application reads the arguments as Qt does, and shows the program's
  // name in the usage, without needing a display. It works on a copy, since it
  // may take out options of its own that QApplication should see as well.
  std::vector<char*> kopie(argv, argv + argc);
  kopie.push_back(nullptr);  // argv ends in a null pointer, and some of Qt relies on it
  int anzahl = argc;
  QCoreApplication kern(anzahl, kopie.data());
  QCoreApplication::setApplicationName(QStringLiteral("zidiriraz"));
  QCoreApplication::setApplicationVersion(QString::fromLatin1(kVersion));

  Befehlszeile befehl;
  // Options still unknown here may be QApplication's; befehlszeilePruefen judges them.
  befehl.parser.parse(QCoreApplication::arguments());
  if (befehl.parser.isSet(befehl.hilfe)) {
    schreiben(stdout, befehl.parser.helpText());
    return 0;
  }
  if (befehl.parser.isSet(befehl.version)) {
    schreiben(stdout, QStringLiteral("zidiriraz %1\n").arg(QCoreApplication::applicationVersion()));
    return 0;
  }
  return std::nullopt;
}

std::optional<int> befehlszeilePruefen(const QStringList& argumente) {
  Befehlszeile befehl;
  QString fehler;
  if (!befehl.parser.parse(argumente)) {
    fehler = befehl.parser.errorText();
  } else if (!befehl.parser.positionalArguments().isEmpty()) {
    fehler = QStringLiteral("Unexpected argument '%1'.").arg(befehl.parser.positionalArguments().constFirst());
  } else {
    return std::nullopt;
  }
  schreiben(stderr, QStringLiteral("zidiriraz: %1\n\n%2").arg(fehler, befehl.parser.helpText()));
  return 2;
}
