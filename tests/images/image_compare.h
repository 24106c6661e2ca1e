#pragma once
// Pixel comparison for image tests: the colour (alpha ignored) of every
// pixel, with the first difference spelled out.

#include <QImage>

#include <string>

namespace vrtest {

// "" when both images have the same size and the same RGB at every pixel
// (each channel at most `tolerance` levels apart), else a description of
// the first difference.
std::string ImageDifference(const QImage& actual, const QImage& expected, int tolerance = 0);

// An RGB32 image whose pixels all differ from their neighbours, so that a
// shifted, flipped or cut image never compares equal.
QImage PatternImage(int width, int height, unsigned seed = 1);

}  // namespace vrtest
