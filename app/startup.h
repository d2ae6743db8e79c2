// Start-up: the program's resources, its title and its icon, which main and
// the window take from here, and the watch over the window system's start.
// Reading the command line is left to app/options.h, the window to
// app/main_window.h.
#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

class QTranslator;

inline const QString kTitle = QStringLiteral("Zidiriraz-Walze");

// The texture and the icons are compiled into a static library, whose
// resources must be registered before anything reads them; registering twice
// does no harm.
void registerResources();

// A picture of the resources in a format Qt reads itself (png, bmp), read as
// that format alone: left to guess, Qt would load every image format plugin
// there is and ask each.
QImage resourceImage(const QString& path, const char* format);

// The program's icon, an orange star polyhedron, in every size we ship up to
// kLargestWindowIcon: what a window's title, task bar and switcher show.
inline constexpr int kLargestWindowIcon = 128;
QIcon applicationIcon();

// While it lives, the start of the window system is watched: Qt's messages
// are held back, and a fatal one (no display to connect to, no platform
// plugin) ends the program with one line of its own and exit status 2 instead
// of Qt's abort. Made before QApplication, ended once it stands; held-back
// messages that were not fatal are passed on then.
class StartupWatch {
public:
  StartupWatch();
  ~StartupWatch();
  StartupWatch(const StartupWatch&) = delete;
  StartupWatch& operator=(const StartupWatch&) = delete;
};

// The window's texts in `language` (one of kLanguages of app/options.h): the
// layout and the code hold German, the default, so for German nothing is
// loaded. False when the build carries no translation for the language.
bool loadTranslation(QTranslator& translator, const QString& language);
