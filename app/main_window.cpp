#include "app/main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QMetaObject>
#include <QShortcut>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <thread>
#ifdef ZW_HAVE_XCB
#include <xcb/xcb.h>
#include <QGuiApplication>
#endif

#include "app/canvas.h"
#include "app/cylinder_keys.h"
#include "app/debug_readout.h"
#include "app/error_box.h"
#include "app/print_strips.h"
#include "app/return_key.h"
#include "app/speed_box.h"
#include "app/startup.h"
#include "app/upper_case_filter.h"
#include "model/geometry.h"
#include "model/integer.h"
#include "ui_main_window.h"
#include "view/fonts.h"

namespace {

constexpr int kControlFontPixels = 12;  // the controls' text
// What the disk order field takes for a set of one's own: every disk's number
// with a comma and a blank, and room to spare for blanks typed.
constexpr int kMostOrderCharacters = 6 * zw::kMostSetDisks;

std::size_t index(zw::Mode mode) { return mode == zw::Mode::encode ? 0 : 1; }

#ifdef ZW_HAVE_XCB
xcb_atom_t atom(xcb_connection_t* connection, std::string_view name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(name.size()), name.data());
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  const xcb_atom_t found = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return found;
}
#endif

// True for the window manager's request to close a window (its close box):
// on X11 a WM_DELETE_WINDOW client message.
bool isCloseRequest([[maybe_unused]] const QByteArray& eventType, [[maybe_unused]] void* message) {
#ifdef ZW_HAVE_XCB
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE) return false;
  const auto* client = static_cast<const xcb_client_message_event_t*>(message);
  const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || client->format != 32) return false;
  static const xcb_atom_t protocols = atom(x11->connection(), "WM_PROTOCOLS");
  static const xcb_atom_t deleteWindow = atom(x11->connection(), "WM_DELETE_WINDOW");
  return client->type == protocols && client->data.data32[0] == deleteWindow;
#else
  return false;
#endif
}

}  // namespace

class MainWindow::Port final : public zw::WindowPort {
public:
  explicit Port(MainWindow& window) : window_(window) {}

  void showFrame() override { window_.showFrame(); }
  void processEvents(std::chrono::nanoseconds atLeast) override { window_.processEvents(atLeast); }
  bool closing() const override { return window_.closeRequested_; }
  int speed() const override { return window_.ui_->speed->value(); }
  std::string text(zw::Field f) const override { return window_.field(f)->text().toStdString(); }
  // As one edit the user can take back with Ctrl+Z, as if typed over the whole
  // text: a repaired disk order or a cleaned message never loses what was typed.
  void setText(zw::Field f, const std::string& text) override {
    QLineEdit* field = window_.field(f);
    const QString value = QString::fromStdString(text);
    if (field->text() == value) return;
    field->selectAll();
    field->insert(value);
  }
  void showRunning(zw::Mode mode, bool running) override { window_.showRunning(mode, running); }

private:
  MainWindow& window_;
};

class MainWindow::Cylinder final : public zw::CylinderPort {
public:
  explicit Cylinder(MainWindow& window) : window_(window) {}

  const zw::DiskSet& diskSet() const override { return window_.set_; }
  std::string secretMessage() const override { return window_.ui_->secretMessage->text().toStdString(); }
  std::string diskOrder() const override {
    return zw::drawnOrderText(window_.set_, window_.ui_->diskOrder->text().toStdString());
  }
  void showKey(std::string_view order, zw::ShiftCode shiftCode, std::string_view line) override {
    window_.showKey(order, shiftCode, line);
  }
  void endShowing() override { window_.endShowing(); }
  // Never inside the caller: the analysis window's handler returns first.
  void decode(const std::string& order, zw::ShiftCode shiftCode, const std::string& secretLine) override {
    QTimer::singleShot(0, &window_, [w = &window_, request = DecodeRequest{order, shiftCode, secretLine}] {
      w->decodeWhenIdle(request);
    });
  }

private:
  MainWindow& window_;
};

MainWindow::MainWindow(zw::State& state, std::chrono::nanoseconds hold, QWidget* parent, const zw::DiskSet& disks)
    : QWidget(parent),
      ui_(std::make_unique<Ui::MainWindow>()),
      state_(state),
      set_(disks),
      port_(std::make_unique<Port>(*this)),
      cylinder_(std::make_unique<Cylinder>(*this)),
      drive_(*port_, state, hold, disks),
      handlerQueue_([this] { return drive_.aborting(); }) {
  registerResources();
  ui_->setupUi(this);
  restCaptions_ = {ui_->encode->text(), ui_->decode->text()};
  labels_ = {tr("Eingang"), tr("Ausgang")};
  setFont(zw::font(kControlFontPixels));
  setFixedSize(size());
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);

  if (!set_.namedByLetters()) {
    tiles_ = zw::Tiles(zw::scaledTile);
    // The layout's limits are the M-94 set's: a letter a disk, 25 disk letters.
    for (QLineEdit* message : {ui_->plainMessage, ui_->secretMessage}) message->setMaxLength(set_.disks());
    ui_->diskOrder->setMaxLength(kMostOrderCharacters);
    ui_->diskOrder->setText(QString::fromStdString(zw::defaultOrderText(set_)));
    ui_->diskOrder->setCursorPosition(0);
  }
  CylinderReadout readout = ui_->canvas->readout();
  readout.disks = set_.disks();
  ui_->canvas->setReadout(readout);
  for (QLineEdit* field : {ui_->plainMessage, ui_->diskOrder, ui_->secretMessage}) UpperCaseFilter::install(field);
  ReturnKeyFilter::install(this);
  texture_ = resourceImage(QStringLiteral(":/texture.bmp"), "bmp");
  ui_->canvas->setSource(frame_);

  connect(ui_->canvas, &Canvas::systemPaint, this, &MainWindow::systemPaint);
  // Handlers may wait in line before they run (handle), so each takes its
  // arguments by value.
  connect(ui_->canvas, &Canvas::pressed, this, [this](int x, int y) { handle([this, x, y] { diskClicked(x, y); }); });
  connect(ui_->canvas, &Canvas::turnRequested, this,
          [this](int k, zw::Direction d) { handle([this, k, d] { drive_.turnDisk(k, d); }); });
  installPaneKeys(this, ui_->canvas);
  auto* print = new QShortcut(QKeySequence::Print, this);
  connect(print, &QShortcut::activated, this, [this] {
    handle([this] {
      const std::string typed = ui_->diskOrder->text().toStdString();
      if (set_.namedByLetters()) {
        printStrips(this, zw::drawnDiskOrder(typed));
      } else {
        printStrips(this, set_,
                    zw::usableOrder(set_, typed).value_or(*zw::usableOrder(set_, zw::defaultOrderText(set_))));
      }
    });
  });
  // A pointer move only sets the pointer's shape: it never nests, so it need
  // not wait behind the clicks.
  connect(ui_->canvas, &Canvas::moved, this, [this](int x, int y) {
    if (closeRequested_) return;
    guarded([this, x, y] { pointerMoved(x, y); });
    writeReadout();
  });
  connect(ui_->shuffle, &QPushButton::clicked, this, [this] { handle([this] { drive_.shuffle(); }); });
  connect(ui_->encode, &QPushButton::clicked, this,
          [this] { handleRunButton([this] { drive_.run(zw::Mode::encode); }); });
  connect(ui_->decode, &QPushButton::clicked, this,
          [this] { handleRunButton([this] { drive_.run(zw::Mode::decode); }); });
  connect(ui_->cylinderForward, &QPushButton::clicked, this,
          [this] { handleRunButton([this] { drive_.turnCylinder(zw::Direction::up); }); });
  connect(ui_->cylinderBackward, &QPushButton::clicked, this,
          [this] { handleRunButton([this] { drive_.turnCylinder(zw::Direction::down); }); });
  connect(ui_->apply, &QPushButton::clicked, this, [this] { handle([this] { drive_.apply(); }); });
  // No control of the window takes F9; opening the analysis window needs no
  // handler, since it leaves the cylinder alone.
  connect(new QShortcut(QKeySequence(Qt::Key_F9), this), &QShortcut::activated, this, &MainWindow::analysisRequested);
}

// The port users go first, while everything they reach through the ports
// stands; the rest in the members' order.
MainWindow::~MainWindow() { portUsers_.clear(); }

zw::CylinderPort& MainWindow::cylinder() const { return *cylinder_; }

QRect MainWindow::controlsOnScreen() const {
  return {ui_->controlBar->mapToGlobal(QPoint(0, 0)), ui_->controlBar->size()};
}

void MainWindow::adoptPortUser(std::unique_ptr<QObject> user) { portUsers_.push_back(std::move(user)); }

void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!shown_) {
    shown_ = true;
    handle([this] { onFirstShow(); });
  }
}

void MainWindow::onFirstShow() {
  const auto geometry = zw::Geometry::forSize(ui_->canvas->width(), ui_->canvas->height(), set_.disks());
  tiles_.build(geometry.columnWidth, ui_->canvas->devicePixelRatioF());
  state_.reset();
}

// While handlers run, closing is put off until the outermost returns; but it
// must not wait for them: every step and run ends after the frame it shows
// (they ask closing()), clicks waiting their turn are dropped, and an open
// error box is closed, so the window goes within a frame or two.
void MainWindow::closeEvent(QCloseEvent* event) {
  if (handlerQueue_.depth() == 0) {
    closeRequested_ = true;  // nothing asked for before the close, a decode queued by the analysis window too, starts
    event->accept();
    emit closed();
    return;
  }
  requestClose();
  event->ignore();
}

void MainWindow::requestClose() {
  closeRequested_ = true;
  handlerQueue_.dropWaiting();
  if (openErrorBox_ != nullptr) openErrorBox_->done(QMessageBox::Ok);
}

// While the error box is open, Qt drops the close box's request to the main
// window before it becomes an event, as it drops input to a window that a
// modal box blocks. The request still comes by: as the window system's message.
bool MainWindow::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
  if (openErrorBox_ != nullptr && isCloseRequest(eventType, message)) {
    requestClose();
    return true;
  }
  return QWidget::nativeEvent(eventType, message, result);
}

void MainWindow::handle(std::function<void()> handler) {
  if (closeRequested_) return;
  // A handler works on the fields' key and the disks as they stand.
  endShowing();
  handlerQueue_.submit([this, h = std::move(handler)] { guarded(h); });
  writeReadout();
  if (handlerQueue_.depth() > 0) return;
  errors_.chainEnded();
  if (closeRequested_) {
    closeRequested_ = false;
    close();
  }
}

// While a run goes on these buttons are its abort, which must not wait behind
// the clicks in line: it is taken at once, and the clicks follow the run's end.
void MainWindow::handleRunButton(std::function<void()> handler) {
  if (closeRequested_) return;
  if (drive_.abortRun()) {
    writeReadout();
    return;
  }
  handle(std::move(handler));
}

void MainWindow::guarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    if (const auto report = errors_.handlerFailed(error)) showError(*report);
  }
}

void MainWindow::showError(const ErrorPolicy::Report& report) {
  // One box at a time, as the open one already tells the user; none once the
  // user has asked to close.
  if (openErrorBox_ != nullptr || closeRequested_) return;
  ErrorBox box(kTitle, report.messageFormat, report.userText, this);
  openErrorBox_ = &box;
  box.exec();
  openErrorBox_ = nullptr;
  activateWindow();  // without a window manager the focus would stay on the root window
}

// A paint the system asked for: compose a fresh frame. When the shift code is
// no number the old picture stays, and the box, if the policy wants one, comes
// after this paint has finished.
void MainWindow::systemPaint() {
  try {
    newFrame();
  } catch (const zw::ConversionError& error) {
    if (const auto report = errors_.paintFailed(error, openErrorBox_ != nullptr)) {
      QMetaObject::invokeMethod(
          this, [this, r = *report] { handle([this, r] { showError(r); }); }, Qt::QueuedConnection);
    }
  }
}

void MainWindow::showFrame() {
  newFrame();
  ui_->canvas->present();
}

// Composes into the frame on the screen. What can fail, a shift code that is
// no number, fails in frameSettings before a pixel changes, so a failing frame
// leaves the picture on the screen as it was. The frame has the paint box's
// device pixels, so it is sharp on a screen of any density.
void MainWindow::newFrame() {
  const std::string diskOrderText = shownKey_ ? shownKey_->order : ui_->diskOrder->text().toStdString();
  const std::string shiftCodeText = shownKey_ ? std::to_string(shownKey_->shiftCode.signedFor(zw::Mode::encode))
                                              : ui_->shiftCode->text().toStdString();
  const zw::CylinderSettings settings = zw::cylinderSettings(set_, diskOrderText, shiftCodeText);
  zw::prepareForDensity(frame_, tiles_, ui_->canvas->size(), ui_->canvas->devicePixelRatioF());
  // The M-94 set's order is drawn as typed, without a copy on every frame.
  if (set_.namedByLetters()) {
    composeFrame(settings, zw::drawnDiskOrder(diskOrderText));
  } else {
    composeFrame(settings, zw::drawnOrderText(set_, diskOrderText));
  }
}

void MainWindow::composeFrame(const zw::CylinderSettings& settings, std::string_view drawnOrder) {
  zw::State& disks = shownKey_ ? shownKey_->disks : state_;
  zw::compose(frame_, zw::frameInputs(settings, tiles_, texture_, labels_), disks, cache_);
  errors_.frameComposed();
  // What the picture shows, which a showing's start or end changes as well.
  const CylinderReadout& shown = ui_->canvas->readout();
  const QString diskOrder = QString::fromLatin1(drawnOrder);
  const QString entryRow = QString::fromStdString(disks.entryRow);
  const QString exitRow = QString::fromStdString(disks.exitRow);
  if (shown.diskOrder != diskOrder || shown.entryRow != entryRow || shown.exitRow != exitRow) {
    CylinderReadout readout = shown;
    readout.diskOrder = diskOrder;
    readout.entryRow = entryRow;
    readout.exitRow = exitRow;
    ui_->canvas->setReadout(readout);
  }
}

// Only at rest: a handler that runs owns the picture. The columns beyond the
// line show their disks where they stand.
void MainWindow::showKey(std::string_view order, zw::ShiftCode shiftCode, std::string_view line) {
  if (closeRequested_ || !shown_ || handlerQueue_.depth() > 0) return;
  const std::optional<zw::DiskOrder> disks = zw::usableOrder(set_, order);
  if (!disks) return;
  ShownKey shown{std::string(order), shiftCode, state_};
  for (std::size_t k = 0; k < line.size() && k < disks->size(); ++k) {
    const std::string_view alphabet = set_.alphabet((*disks)[k]);
    const std::size_t position = alphabet.find(line[k]);
    if (position != std::string_view::npos) shown.disks.positions[k] = static_cast<std::int32_t>(position);
    shown.disks.turnOffsets[k] = 0.0;
  }
  shownKey_ = std::move(shown);
  showFrame();
}

void MainWindow::endShowing() {
  if (!shownKey_) return;
  shownKey_.reset();
  ui_->canvas->update();  // a system paint: a frame from the fields and the disks, errors as the policy says
}

// A run in progress, a disk in mid-step or an open error box go first: the
// run stops after its step, as Abbruch stops it, and the request comes back
// a frame later until nothing runs.
void MainWindow::decodeWhenIdle(const DecodeRequest& request) {
  if (closeRequested_) return;
  if (handlerQueue_.depth() > 0) {
    drive_.abortRun();
    QTimer::singleShot(std::chrono::duration_cast<std::chrono::milliseconds>(zw::kFrameHold), this,
                       [this, request] { decodeWhenIdle(request); });
    return;
  }
  handle([this, request] {
    if (!request.order.empty()) port_->setText(zw::Field::diskOrder, request.order);
    port_->setText(zw::Field::shiftCode, std::to_string(request.shiftCode.signedFor(zw::Mode::decode)));
    port_->setText(zw::Field::secretMessage, request.secretLine);
    drive_.run(zw::Mode::decode);
  });
}

void MainWindow::diskClicked(int x, int y) { drive_.diskClicked(x, y, ui_->canvas->width(), ui_->canvas->height()); }

void MainWindow::pointerMoved(int x, int) {
  const bool hand = zw::Drive::pointerOverDisk(x, ui_->canvas->width(), set_.disks());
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

void MainWindow::showRunning(zw::Mode mode, bool running) {
  runButton(mode)->setText(running ? tr("Abbruch") : restCaptions_[index(mode)]);
  CylinderReadout readout = ui_->canvas->readout();
  readout.running = running;
  ui_->canvas->setReadout(readout);
}

void MainWindow::writeReadout() const { writeDebugReadout(state_, set_.disks(), handlerQueue_.depth(), *this); }
