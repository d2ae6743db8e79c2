#include "app/startup.h"

#include "generated/icon_sizes.h"

void registerResources() { Q_INIT_RESOURCE(resources); }

QIcon applicationIcon() {
  registerResources();
  QIcon icon;
  for (const int side : zw::kIconSizes) {
    icon.addFile(QStringLiteral(":/icon/zidiriraz-%1.png").arg(side), QSize(side, side));
  }
  return icon;
}
