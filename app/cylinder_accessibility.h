// What a screen reader hears of the cylinder picture, through Qt's
// accessibility interface: its name, which says when a run is going; its
// description, which names the chosen disk (the one the keys turn), that
// disk's letters in the reading row and in the exit row, and the Eingang and
// Ausgang rows; and the busy state while a run goes on, whose change tells
// when it ends. The window hands over what it knows (CylinderReadout); the
// canvas keeps it, and the interface made here reads it from there.
#pragma once

#include <QString>

#include "model/constants.h"

struct CylinderReadout {
  QString diskOrder;  // as the frame draws it: 25 disk letters, or a set's disk numbers separated by commas
  QString entryRow;   // Eingang: the reading row's letters, one a disk
  QString exitRow;    // Ausgang: the exit row's letters, one a disk
  bool running = false;
  int disks = zw::kDisks;  // on the axle: those of the M-94 set, or of a set of one's own
};

QString cylinderName(const CylinderReadout& readout);
QString cylinderDescription(const CylinderReadout& readout, int chosen);

// Makes Qt's accessibility give every Canvas the interface of this file.
void installCylinderAccessibility();
