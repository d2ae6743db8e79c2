// The paint box: shows the last composed frame and reports the mouse. It
// composes nothing itself; a paint the system asks for is handed to the window
// through `systemPaint`; a frame the window composed is shown with `present`.
// Frames come at the box's device pixel ratio and are drawn one to one.
// While the keyboard is on it (F6, app/cylinder_keys.h) it marks the chosen
// disk over the frame and asks for turns of it; otherwise it shows the frame
// as composed, pixel for pixel.
#pragma once

#include <QImage>
#include <QWidget>

#include "app/cylinder_accessibility.h"
#include "turning/drive.h"

class Canvas : public QWidget {
  Q_OBJECT

public:
  explicit Canvas(QWidget* parent = nullptr);

  // The frame this box shows; it must outlive the box.
  void setSource(const QImage& frame) { frame_ = &frame; }

  // Puts the source frame on the screen before returning; composes nothing.
  void present();

  int chosenDisk() const { return chosen_; }  // the disk the keys turn, column 0..N-1

  // What the picture shows, for a screen reader (app/cylinder_accessibility.h).
  void setReadout(const CylinderReadout& readout);
  const CylinderReadout& readout() const { return readout_; }

signals:
  void systemPaint();  // the system wants a fresh frame; the window calls present or leaves the old one
  void pressed(int x, int y);
  void moved(int x, int y);
  void turnRequested(int column, zw::Direction direction);  // Up or Down on the chosen disk
  void chosenDiskChanged(int column);

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  const QImage* frame_ = nullptr;
  bool fresh_ = false;
  int chosen_ = 0;
  CylinderReadout readout_;

  void describe();  // the accessible name and description from the readout
};
