#pragma once
// The shape of a picture: the pixels that are not of its key colour, the
// colour of its bottom-left pixel. A shaped window takes this region as its
// mask, so the key colour around the picture is not part of the window.

#include <QImage>
#include <QRegion>

namespace vr {

// The union of the one-pixel-high runs of pixels whose colour (alpha left
// aside) differs from the bottom-left pixel's. Empty for an empty picture.
QRegion CreateBmpRgn(const QImage& picture);
// The same region; both names are in use.
inline QRegion CreateBmpRgnEx(const QImage& picture) { return CreateBmpRgn(picture); }

}  // namespace vr
