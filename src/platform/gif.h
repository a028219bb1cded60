// Qt reads GIF files but does not write them; the installation's pictures are real GIFs.
#pragma once

#include <QImage>
#include <QString>

namespace platform {

// Writes `image` as a GIF (256 colours, the first fully transparent colour kept as the
// transparent one). Returns false when the file cannot be written.
bool save_gif(const QImage& image, const QString& path);

}  // namespace platform
