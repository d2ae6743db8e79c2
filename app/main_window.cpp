#include "app/main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QMetaObject>
#include <algorithm>
#include <thread>

#include "app/canvas.h"
#include "app/debug_readout.h"
#include "app/error_box.h"
#include "app/return_key.h"
#include "app/speed_box.h"
#include "app/upper_case_filter.h"
#include "generated/icon_sizes.h"
#include "model/alphabets.h"
#include "model/geometry.h"
#include "model/integer.h"
#include "ui_main_window.h"
#include "view/fonts.h"

// The texture and the icons are compiled into a static library, whose
// resources must be registered before anything reads them.
static void loadResources() { Q_INIT_RESOURCE(resources); }

namespace {

constexpr int kControlFontPixels = 12;  // the controls' text

}  // namespace

QIcon zidirirazIcon() {
  loadResources();
  QIcon icon;
  for (const int side : zw::kIconSizes) {
    icon.addFile(QStringLiteral(":/icon/zidiriraz-%1.png").arg(side), QSize(side, side));
  }
  return icon;
}

MainWindow::MainWindow(zw::State& state, std::chrono::nanoseconds hold, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::MainWindow>()), state_(state), drive_(*this, state, hold) {
  loadResources();
  ui_->setupUi(this);
  setFont(zw::font(kControlFontPixels));
  setFixedSize(size());
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);

  for (QLineEdit* field : {ui_->plainMessage, ui_->diskOrder, ui_->secretMessage}) UpperCaseFilter::install(field);
  ReturnKeyFilter::install(this);
  texture_ = QImage(QStringLiteral(":/texture.bmp"));
  ui_->canvas->setSource(frame_);

  connect(ui_->canvas, &Canvas::systemPaint, this, &MainWindow::systemPaint);
  // Handlers may wait in line before they run (handle), so each takes its
  // arguments by value.
  connect(ui_->canvas, &Canvas::pressed, this, [this](int x, int y) { handle([this, x, y] { diskClicked(x, y); }); });
  // A pointer move only sets the pointer's shape: it never nests, so it need
  // not wait behind the clicks.
  connect(ui_->canvas, &Canvas::moved, this, [this](int x, int y) {
    if (closeRequested_) return;
    guarded([this, x, y] { pointerMoved(x, y); });
    writeReadout();
  });
  connect(ui_->shuffle, &QPushButton::clicked, this, [this] { handle([this] { drive_.shuffle(); }); });
  connect(ui_->encode, &QPushButton::clicked, this, [this] { handle([this] { drive_.run(zw::Mode::encode); }); });
  connect(ui_->decode, &QPushButton::clicked, this, [this] { handle([this] { drive_.run(zw::Mode::decode); }); });
  connect(ui_->cylinderForward, &QPushButton::clicked, this,
          [this] { handle([this] { drive_.turnCylinder(zw::Direction::up); }); });
  connect(ui_->cylinderBackward, &QPushButton::clicked, this,
          [this] { handle([this] { drive_.turnCylinder(zw::Direction::down); }); });
  connect(ui_->apply, &QPushButton::clicked, this, [this] { handle([this] { drive_.apply(); }); });
}

MainWindow::~MainWindow() = default;

void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!shown_) {
    shown_ = true;
    handle([this] { onFirstShow(); });
  }
}

void MainWindow::onFirstShow() {
  const auto geometry = zw::Geometry::forSize(ui_->canvas->width(), ui_->canvas->height());
  tiles_.build(geometry.columnWidth, ui_->canvas->devicePixelRatioF());
  state_.reset();
}

// While handlers run, closing is put off until the outermost returns; but it
// must not wait for them: every step and run ends after the frame it shows
// (they ask closing()), clicks waiting their turn are dropped, and an open
// error box is closed, so the window goes within a frame or two.
void MainWindow::closeEvent(QCloseEvent* event) {
  if (handlerQueue_.depth() == 0) {
    event->accept();
    return;
  }
  closeRequested_ = true;
  handlerQueue_.dropWaiting();
  if (openErrorBox_ != nullptr) openErrorBox_->done(QMessageBox::Ok);
  event->ignore();
}

void MainWindow::handle(std::function<void()> handler) {
  if (closeRequested_) return;
  handlerQueue_.submit([this, h = std::move(handler)] { guarded(h); });
  writeReadout();
  if (handlerQueue_.depth() > 0) return;
  reportedInChain_.reset();
  if (closeRequested_) {
    closeRequested_ = false;
    close();
  }
}

void MainWindow::guarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const zw::ConversionError& error) {
    const QString text = QString::fromStdString(error.text());
    silencedErrorText_ = text;
    // Handlers nested in one another, or waiting their turn, all fail on the
    // same broken shift code at their next frame: one box says it. A box for
    // each would keep the user from mending the field through a burst of them.
    if (reportedInChain_ == text) return;
    reportedInChain_ = text;
    showError(QString::fromStdString(zw::ConversionError::message("%1")), text);
  } catch (const std::exception& error) {
    showError(QString::fromStdString(error.what()), std::nullopt);
  }
}

void MainWindow::showError(const QString& messageFormat, const std::optional<QString>& userText) {
  // One box at a time, as the open one already tells the user; none once the
  // user has asked to close.
  if (openErrorBox_ != nullptr || closeRequested_) return;
  ErrorBox box(kTitle, messageFormat, userText, this);
  openErrorBox_ = &box;
  box.exec();
  openErrorBox_ = nullptr;
  activateWindow();  // without a window manager the focus would stay on the root window
}

// A paint the system asked for: compose a fresh frame. When the shift code is
// no number the old picture stays, and the box comes once per bad text, after
// this paint has finished; closing a box repaints the window, and that repaint
// must not bring the same box back.
void MainWindow::systemPaint() {
  try {
    newFrame();
  } catch (const zw::ConversionError& error) {
    const QString text = QString::fromStdString(error.text());
    if (openErrorBox_ != nullptr || text == silencedErrorText_) return;
    silencedErrorText_ = text;
    const QString messageFormat = QString::fromStdString(zw::ConversionError::message("%1"));
    QMetaObject::invokeMethod(
        this, [this, messageFormat, text] { handle([this, messageFormat, text] { showError(messageFormat, text); }); },
        Qt::QueuedConnection);
  }
}

void MainWindow::showFrame() {
  newFrame();
  ui_->canvas->present();
}

// Composes into the spare buffer and swaps it in only when the frame completed,
// so a failing frame leaves the picture on the screen as it was. The frame has
// the paint box's device pixels, so it is sharp on a screen of any density.
void MainWindow::newFrame() {
  zw::prepareForDensity(spareFrame_, tiles_, ui_->canvas->size(), ui_->canvas->devicePixelRatioF());
  composeFrame(spareFrame_);
  std::swap(frame_, spareFrame_);
}

void MainWindow::composeFrame(QImage& frame) {
  const std::string diskOrder = drive_.readDiskOrder();
  const std::int32_t shiftCode = zw::integer(ui_->shiftCode->text().toStdString());
  const std::string entryRowBefore = state_.entryRow;
  const std::string exitRowBefore = state_.exitRow;
  zw::compose(frame, {zw::diskAlphabets(), diskOrder, zw::effectiveShift(shiftCode), tiles_, texture_}, state_, cache_);
  silencedErrorText_.clear();
  if (state_.entryRow != entryRowBefore || state_.exitRow != exitRowBefore) {
    ui_->canvas->setAccessibleDescription(
        tr("Eingang %1, Ausgang %2")
            .arg(QString::fromStdString(state_.entryRow), QString::fromStdString(state_.exitRow)));
  }
}

void MainWindow::diskClicked(int x, int y) { drive_.diskClicked(x, y, ui_->canvas->width(), ui_->canvas->height()); }

void MainWindow::pointerMoved(int x, int) {
  const bool hand = zw::Drive::pointerOverDisk(x, ui_->canvas->width());
  ui_->canvas->setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void MainWindow::processEvents(std::chrono::nanoseconds atLeast) {
  QElapsedTimer timer;
  timer.start();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  while (!closeRequested_ && timer.nsecsElapsed() < atLeast.count()) {
    const auto remaining = std::chrono::nanoseconds(atLeast.count() - timer.nsecsElapsed());
    std::this_thread::sleep_for(std::min<std::chrono::nanoseconds>(remaining, std::chrono::milliseconds(1)));
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
}

int MainWindow::speed() const { return ui_->speed->value(); }

QLineEdit* MainWindow::field(zw::Field field) const {
  switch (field) {
    case zw::Field::shiftCode: return ui_->shiftCode;
    case zw::Field::plainMessage: return ui_->plainMessage;
    case zw::Field::secretMessage: return ui_->secretMessage;
    case zw::Field::diskOrder: return ui_->diskOrder;
  }
  return ui_->shiftCode;
}

QPushButton* MainWindow::runButton(zw::Mode mode) const { return mode == zw::Mode::encode ? ui_->encode : ui_->decode; }

std::string MainWindow::text(zw::Field f) const { return field(f)->text().toStdString(); }

void MainWindow::setText(zw::Field f, const std::string& text) { field(f)->setText(QString::fromStdString(text)); }

void MainWindow::setCaption(zw::Mode mode, const std::string& text) {
  runButton(mode)->setText(QString::fromStdString(text));
}

void MainWindow::writeReadout() const { writeDebugReadout(state_, handlerQueue_.depth(), *ui_->encode, *ui_->decode); }
