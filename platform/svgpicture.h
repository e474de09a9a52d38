#pragma once

#include <QIcon>
#include <QString>

// A picture drawn from an SVG file (usually a resource) at whatever size and device pixel ratio it
// is painted at, so it stays sharp at any screen scale. The file is read on first use. The
// disabled form is the same drawing in grey. Unlike QIcon(fileName), it loads no icon engine or
// image format plugin.
QIcon SvgPicture(const QString &fileName);
