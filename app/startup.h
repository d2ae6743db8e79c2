// Start-up: the program's resources, its title and its icon, which main and
// the window take from here. Reading the command line is left to
// app/options.h, the window to app/main_window.h.
#pragma once

#include <QIcon>
#include <QString>

inline const QString kTitle = QStringLiteral("Zidiriraz-Walze");

// The texture and the icons are compiled into a static library, whose
// resources must be registered before anything reads them; registering twice
// does no harm.
void registerResources();

// The program's icon, an orange star polyhedron, in every size we ship.
QIcon applicationIcon();
