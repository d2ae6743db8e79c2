// The paint box: shows the last composed frame and reports the mouse. It
// composes nothing itself; a paint the system asks for is handed to the window
// through `systemPaint`; a frame the window composed is shown with `present`.
// Frames come at the box's device pixel ratio and are drawn one to one.
#pragma once

#include <QImage>
#include <QWidget>

class Canvas : public QWidget {
  Q_OBJECT

public:
  explicit Canvas(QWidget* parent = nullptr);

  // The frame this box shows; it must outlive the box.
  void setSource(const QImage& frame) { frame_ = &frame; }

  // Puts the source frame on the screen before returning; composes nothing.
  void present();

signals:
  void systemPaint();  // the system wants a fresh frame; the window calls present or leaves the old one
  void pressed(int x, int y);
  void moved(int x, int y);

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

private:
  const QImage* frame_ = nullptr;
  bool fresh_ = false;
};
