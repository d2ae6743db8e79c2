// Writes the icon at every size the desktop asks for, and the Windows icon file:
// mach_icon <icon directory> <file.ico>
#include <QDir>
#include <QSaveFile>

#include <cstdio>

#include "erzeugt/symbolgroessen.h"
#include "tools/bildformate.h"
#include "tools/stern.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <icon directory> <file.ico>\n", argv[0]);
    return 2;
  }
  const QDir ziel(QString::fromLocal8Bit(argv[1]));
  if (!ziel.mkpath(".")) {
    std::fprintf(stderr, "%s: cannot create %s\n", argv[0], argv[1]);
    return 1;
  }
  for (int n : zw::kSymbolgroessen) {
    const QString name = ziel.filePath(QStringLiteral("zidiriraz-%1.png").arg(n));
    if (!zw::werkzeug::stern(n).save(name, "PNG")) {
      std::fprintf(stderr, "%s: cannot write %s\n", argv[0], qPrintable(name));
      return 1;
    }
  }

  // The 64-pixel 8-bit image comes first: it is the one the program file shows
  // where only palette icons count; the larger PNG is for modern shells.
  using zw::werkzeug::IcoBild;
  const QByteArray bytes =
      zw::werkzeug::ico({IcoBild{zw::werkzeug::stern(64), false}, IcoBild{zw::werkzeug::stern(48), false},
                         IcoBild{zw::werkzeug::stern(32), false}, IcoBild{zw::werkzeug::stern(16), false},
                         IcoBild{zw::werkzeug::stern(256), true}});
  QSaveFile datei(QString::fromLocal8Bit(argv[2]));
  if (!datei.open(QIODevice::WriteOnly) || datei.write(bytes) != bytes.size() || !datei.commit()) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
    return 1;
  }
  return 0;
}
