#include "app/options.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <variant>
#include <vector>

namespace {

// ZW_VERSION comes from the build, out of project(VERSION).
constexpr char kVersion[] = ZW_VERSION;

struct CommandLine {
  QCommandLineParser parser;
  // Qt's own help option would also offer --help-all with Qt's options, which
  // only an application with a display can list.
  QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Displays this help.")};
  QCommandLineOption language{{QStringLiteral("language"), QStringLiteral("sprache")},
                              QStringLiteral("The window's language: de (German, the default) or en (English)."),
                              QStringLiteral("code")};
  QCommandLineOption analyse{{QStringLiteral("analyse"), QStringLiteral("analyze")},
                             QStringLiteral("Opens the Cryptanalysis window (Kryptoanalyse) beside the main window; "
                                            "F9 in the main window opens it too.")};
  QCommandLineOption disks{{QStringLiteral("scheiben"), QStringLiteral("disks")},
                           QStringLiteral("The set of disks in the file in place of the M-94 set: UTF-8 text, one "
                                          "alphabet a line, 5 to 50 disks, each of the same letters once (all of A "
                                          "to Z, or 20 of them at least); blank lines and lines beginning with # are "
                                          "passed over. The disks are named 1 to N in the file's order, and the disk "
                                          "order is written as their numbers, separated by commas."),
                           QStringLiteral("file")};
  QCommandLineOption version;  // made by addOptions, after the options above

  CommandLine() : version(addOptions()) {}

  QCommandLineOption addOptions() {
    // Qt's own options are single-dash words; read as clusters of letters,
    // -reverse would ask for the version.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Zidiriraz-Walze: a wheel cipher cylinder of 25 lettered disks in a window. A message of up\n"
                       "to 25 letters is set on the reading row and read off the row the shift code names.\n"
                       "\n"
                       "F6 takes the keyboard to the cylinder and back; there Left and Right choose a disk,\n"
                       "Up and Down turn it as a click above or below the axle does. Ctrl+P prints the\n"
                       "disks as strips to cut out (A4 or US Letter, on a printer or into a PDF file).\n"
                       "The scale factor (QT_SCALE_FACTOR times the screen's own, from QT_SCREEN_SCALE_FACTORS\n"
                       "or the screen's resolution) is taken between 1 and the largest factor at which the\n"
                       "window fits the screen; what is no finite number counts as 1.\n"
                       "\n"
                       "With --scheiben the cylinder carries a set of disks of one's own from a file; its\n"
                       "disk order is written as the disks' numbers, and a message holds one letter a disk.\n"
                       "\n"
                       "The manual page zidiriraz(1) tells more."));
    parser.addOption(help);
    parser.addOption(language);
    parser.addOption(analyse);
    parser.addOption(disks);
    return parser.addVersionOption();
  }
};

// False when the text did not arrive whole, a full disk for one.
bool write(std::FILE* target, const QString& text) {
  const QByteArray bytes = text.toLocal8Bit();
  return std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), target) ==
             static_cast<std::size_t>(bytes.size()) &&
         std::fflush(target) == 0;
}

// The exit status of an answer on standard output: 0, or 1 with a line on
// standard error when it could not be written.
int answered(bool written) {
  if (written) return 0;
  std::fprintf(stderr, "zidiriraz: cannot write standard output: %s\n", std::strerror(errno));
  return 1;
}

}  // namespace

CommandLineAnswer answerCommandLine(int argc, char* argv[]) {
  // A core application reads the arguments as Qt does, and shows the program's
  // name in the usage, without needing a display. It works on a copy, since it
  // may take out options of its own that QApplication should see as well.
  std::vector<char*> copy(argv, argv + argc);
  copy.push_back(nullptr);  // argv ends in a null pointer, and some of Qt relies on it
  int count = argc;
  QCoreApplication core(count, copy.data());
  QCoreApplication::setApplicationName(QStringLiteral("zidiriraz"));
  QCoreApplication::setApplicationVersion(QString::fromLatin1(kVersion));

  CommandLine commandLine;
  // Options still unknown here may be QApplication's; checkCommandLine judges them.
  commandLine.parser.parse(QCoreApplication::arguments());
  if (commandLine.parser.isSet(commandLine.help)) {
    return {answered(write(stdout, commandLine.parser.helpText())), {}};
  }
  if (commandLine.parser.isSet(commandLine.version)) {
    return {answered(write(stdout, QStringLiteral("zidiriraz %1\n").arg(QCoreApplication::applicationVersion()))), {}};
  }
  const QString language = commandLine.parser.isSet(commandLine.language)
                               ? commandLine.parser.value(commandLine.language).toLower()
                               : kLanguages[0];
  if (!kLanguages.contains(language)) {
    write(stderr, QStringLiteral("zidiriraz: there is no language '%1'; the window speaks %2\n")
                      .arg(language, kLanguages.join(QStringLiteral(" and "))));
    return {2, {}};
  }
  CommandLineAnswer answer{std::nullopt, language, commandLine.parser.isSet(commandLine.analyse), std::nullopt};
  if (commandLine.parser.isSet(commandLine.disks)) {
    // Nothing opens on a set that is only half right: the fault, one line, and out.
    const QString file = commandLine.parser.value(commandLine.disks);
    if (file.isEmpty()) {
      write(stderr, QStringLiteral("zidiriraz: set of disks: the file name is empty\n"));
      return {2, {}};
    }
    auto loaded = zw::loadDiskSet(QFile::encodeName(file).toStdString());
    if (const auto* fault = std::get_if<zw::DiskSetFault>(&loaded)) {
      write(
          stderr,
          QStringLiteral("zidiriraz: %1\n").arg(QString::fromStdString(zw::faultMessage(file.toStdString(), *fault))));
      return {2, {}};
    }
    answer.disks = std::get<zw::DiskSet>(std::move(loaded));
  }
  return answer;
}

std::optional<int> checkCommandLine(const QStringList& arguments) {
  CommandLine commandLine;
  QString error;
  if (!commandLine.parser.parse(arguments)) {
    error = commandLine.parser.errorText();
  } else if (!commandLine.parser.positionalArguments().isEmpty()) {
    error = QStringLiteral("Unexpected argument '%1'.").arg(commandLine.parser.positionalArguments().constFirst());
  } else {
    return std::nullopt;
  }
  write(stderr, QStringLiteral("zidiriraz: %1\n\n%2").arg(error, commandLine.parser.helpText()));
  return 2;
}
