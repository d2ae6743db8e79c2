// Writes the icon at every size the desktop asks for, and the Windows icon file:
// make_icon <icon directory> <file.ico>
#include <QDir>
#include <QSaveFile>

#include <cstdio>

#include "generated/icon_sizes.h"
#include "tools/image_formats.h"
#include "tools/star.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <icon directory> <file.ico>\n", argv[0]);
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!folder.mkpath(".")) {
    std::fprintf(stderr, "%s: cannot create %s\n", argv[0], argv[1]);
    return 1;
  }
  for (int n : zw::kIconSizes) {
    const QString name = folder.filePath(QStringLiteral("zidiriraz-%1.png").arg(n));
    if (!zw::tools::star(n).save(name, "PNG")) {
      std::fprintf(stderr, "%s: cannot write %s\n", argv[0], qPrintable(name));
      return 1;
    }
  }

  // The 64-pixel 8-bit image comes first: it is the one the program file shows
  // where only palette icons count; the larger PNG is for modern shells.
  using zw::tools::IcoImage;
  const QByteArray bytes = zw::tools::ico({IcoImage{zw::tools::star(64), false}, IcoImage{zw::tools::star(48), false},
                                           IcoImage{zw::tools::star(32), false}, IcoImage{zw::tools::star(16), false},
                                           IcoImage{zw::tools::star(256), true}});
  QSaveFile file(QString::fromLocal8Bit(argv[2]));
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
    return 1;
  }
  return 0;
}
