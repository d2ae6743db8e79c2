// The paint box: shows the last composed frame and reports the mouse. It
// composes nothing itself; a paint the system asks for is handed to the window
// through `systemMalen`; a frame the window composed is shown with `zeigen`.
// Frames come at the box's device pixel ratio and are drawn one to one.
#pragma once

#include <QImage>
#include <QWidget>

class Malflaeche : public QWidget {
  Q_OBJECT

public:
  explicit Malflaeche(QWidget* parent = nullptr);

  // The frame this box shows; it must outlive the box.
  void quelle(const QImage& bild) { bild_ = &bild; }

  // Puts the source frame on the screen before returning; composes nothing.
  void zeigen();

signals:
  void systemMalen();  // the system wants a fresh frame; the window calls zeigen or leaves the old one
  void maus(int x, int y);
  void bewegt(int x, int y);

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

private:
  const QImage* bild_ = nullptr;
  bool frisch_ = false;
};
