// The command line, read the usual Qt way. --help and --version are answered
// before the window system is touched, so they work without a display. Unknown
// options are looked for only once QApplication has taken out its own
// (-style, -platform, -reverse and the like), which keep working.
#pragma once

#include <QStringList>
#include <optional>

// Before any application object exists: the exit code when the command line
// asked for help or the version instead of the window.
std::optional<int> answerCommandLine(int argc, char* argv[]);

// Once QApplication has taken its own options: the usage on stderr and exit
// code 2 for anything the program does not know.
std::optional<int> checkCommandLine(const QStringList& arguments);
