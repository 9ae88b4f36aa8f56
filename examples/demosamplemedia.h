#pragma once

#include <QString>
#include <QStringList>

// Media for the screenshots, made with ffmpeg's test sources: two videos and
// a sound recording under the names a user's folders would hold.
namespace DemoSampleMedia {

// The files, made under folder; empty when ffmpeg cannot make them.
QStringList create(const QString &folder);

} // namespace DemoSampleMedia
