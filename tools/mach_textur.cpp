// Writes the wood texture as an 8-bit BMP: mach_textur <file.bmp>
#include <QSaveFile>

#include <cstdio>

#include "tools/holz.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <file.bmp>\n", argv[0]);
    return 2;
  }
  QSaveFile datei(QString::fromLocal8Bit(argv[1]));
  const QByteArray bytes = zw::werkzeug::bmp8(zw::werkzeug::holz());
  if (!datei.open(QIODevice::WriteOnly) || datei.write(bytes) != bytes.size() || !datei.commit()) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
