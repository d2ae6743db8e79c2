// The command line, read the usual Qt way. --help, --version and a language
// the window does not speak are answered before the window system is touched,
// so they work without a display. Unknown options are looked for only once
// QApplication has taken out its own (-style, -platform, -reverse and the
// like), which keep working.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "model/disk_set.h"

// The languages the window speaks; the first is the default.
inline const QStringList kLanguages{QStringLiteral("de"), QStringLiteral("en")};

struct CommandLineAnswer {
  std::optional<int> exitCode;       // set: end with it instead of opening the window
  QString language;                  // one of kLanguages
  bool analyse = false;              // --analyse: the analysis window opens beside the main window
  std::optional<zw::DiskSet> disks;  // --scheiben: a set of one's own in place of the M-94 set
};

// Before any application object exists: the exit code when the command line
// asked for help or the version, or named a language there is none of, or a
// set of disks that cannot be used, instead of the window; else the window's
// language and set.
CommandLineAnswer answerCommandLine(int argc, char* argv[]);

// Once QApplication has taken its own options: the usage on stderr and exit
// code 2 for anything the program does not know.
std::optional<int> checkCommandLine(const QStringList& arguments);
