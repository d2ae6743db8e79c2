// The main window's controls, found by the object names the layout gives them,
// for tests that drive the window as a user would.
#pragma once

#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <stdexcept>
#include <string>

#include "app/canvas.h"
#include "app/speed_box.h"

// The child of `parent` called `name`; a name the layout does not have fails the test.
template <class W>
W* child(const QObject& parent, const char* name) {
  W* w = parent.findChild<W*>(QString::fromLatin1(name));
  if (w == nullptr) throw std::logic_error(std::string("the window has no such control: ") + name);
  return w;
}

struct Controls {
  explicit Controls(const QObject& window)
      : canvas(child<Canvas>(window, "canvas")),
        diskOrder(child<QLineEdit>(window, "diskOrder")),
        shiftCode(child<QLineEdit>(window, "shiftCode")),
        plainMessage(child<QLineEdit>(window, "plainMessage")),
        secretMessage(child<QLineEdit>(window, "secretMessage")),
        speed(child<SpeedBox>(window, "speed")),
        shuffle(child<QPushButton>(window, "shuffle")),
        apply(child<QPushButton>(window, "apply")),
        cylinderForward(child<QPushButton>(window, "cylinderForward")),
        cylinderBackward(child<QPushButton>(window, "cylinderBackward")),
        encode(child<QPushButton>(window, "encode")),
        decode(child<QPushButton>(window, "decode")) {}

  Canvas* canvas;
  QLineEdit* diskOrder;
  QLineEdit* shiftCode;
  QLineEdit* plainMessage;
  QLineEdit* secretMessage;
  SpeedBox* speed;
  QPushButton* shuffle;
  QPushButton* apply;
  QPushButton* cylinderForward;
  QPushButton* cylinderBackward;
  QPushButton* encode;
  QPushButton* decode;
};
