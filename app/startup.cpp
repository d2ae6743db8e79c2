#include "app/startup.h"

#include <QImageReader>
#include <QPixmap>
#include <QStringList>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>

#include "generated/icon_sizes.h"

void registerResources() { Q_INIT_RESOURCE(resources); }

bool loadTranslation(QTranslator& translator, const QString& language) {
  if (language == QStringLiteral("de")) return true;
  registerResources();
  return translator.load(QStringLiteral(":/i18n/zidiriraz_%1.qm").arg(language));
}

QImage resourceImage(const QString& path, const char* format) {
  registerResources();
  QImageReader reader(path, format);
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

// The window system takes every size when the window shows, so none is left
// for later; QIcon::addFile would ask every image format plugin about each.
// Larger sides are for launchers, which take the installed icon theme's; on
// X11 every side given is converted and sent along with every window, and the
// 256 alone would be more than all the others together.
QIcon applicationIcon() {
  QIcon icon;
  for (const int side : zw::kIconSizes) {
    if (side > kLargestWindowIcon) continue;
    icon.addPixmap(QPixmap::fromImage(resourceImage(QStringLiteral(":/icon/zidiriraz-%1.png").arg(side), "png")));
  }
  return icon;
}

namespace {

QtMessageHandler previousHandler = nullptr;
QList<std::tuple<QtMsgType, QString>> heldBack;

void watchStart(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    heldBack.append({type, message});
    return;
  }
  // Qt names the display it could not reach in a warning before its fatal message.
  QString reason = message.section(QLatin1Char('\n'), 0, 0);
  for (const auto& [heldType, held] : heldBack) {
    if (held.contains(QLatin1String("could not connect to display"))) {
      reason = QStringLiteral("cannot connect to the display '%1'; is an X server running there?")
                   .arg(qEnvironmentVariable("DISPLAY"));
    }
  }
  Q_UNUSED(context);
  std::fprintf(stderr, "zidiriraz: %s\n", reason.toLocal8Bit().constData());
  std::fflush(stderr);
  std::_Exit(2);
}

}  // namespace

StartupWatch::StartupWatch() { previousHandler = qInstallMessageHandler(watchStart); }

StartupWatch::~StartupWatch() {
  qInstallMessageHandler(previousHandler);
  for (const auto& [type, message] : heldBack) {
    const QMessageLogContext context;
    if (previousHandler != nullptr) {
      previousHandler(type, context, message);
    } else {
      qt_message_output(type, context, message);
    }
  }
  heldBack.clear();
}
