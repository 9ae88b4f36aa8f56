#pragma once

#include "tzprofile_export.h"

#include <QPixmap>
#include <QSize>
#include <QString>

// Icons of the catalogue and the picker's decorations, decoded once per
// file, zoom and screen ratio and shared between the nodes.
//
// A pixmap is decoded at the size it is drawn at: the file's size times the
// zoom, times the screen's device pixel ratio. On a high-density screen the
// file's "@2x" sibling, where there is one, gives the pixels. A file whose
// header claims more than tzMaxIconSide pixels a side is not decoded.

// The largest side, in pixels of the file, of an icon that is decoded.
constexpr int tzMaxIconSide = 1024;

// Loads filePath scaled by zoom (sides rounded half up, aspect kept); null
// for a missing, unreadable or oversized file.
TZPROFILE_AUTOTEST_EXPORT QPixmap tzLoadZoomedPixmap(const QString &filePath, double zoom);

// The size a pixmap takes on screen, in device-independent pixels.
TZPROFILE_AUTOTEST_EXPORT QSize tzLogicalSize(const QPixmap &pixmap);
