// Writes the wood texture as an 8-bit BMP: make_texture <file.bmp>
#include <QSaveFile>

#include <cstdio>

#include "tools/wood.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <file.bmp>\n", argv[0]);
    return 2;
  }
  QSaveFile file(QString::fromLocal8Bit(argv[1]));
  const QByteArray bytes = zw::tools::bmp8(zw::tools::wood());
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
