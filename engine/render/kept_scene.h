#pragma once
// A composition of layers (compose_layers.h) kept as a picture of its own
// and the columns of each row it covers. Drawing the same layers again is
// then one layer of long runs from a single picture, instead of working
// out afresh which layer shows where and copying short slivers of many
// cells; layers drawn on top of them go before it.

#include "engine/render/compose_layers.h"

#include "engine/render/row_pieces.h"

#include <QImage>

#include <vector>

namespace vr {

class KeptScene {
public:
    // Forgets what was kept and keeps `layers` (as ComposeLayers takes them)
    // composed onto a width x height target.
    void Compose(int width, int height, const Layer* layers, int count);
    // What was kept, as a layer at (0, 0) whose opaque runs are the covered
    // columns: drawing it on a target of the kept size gives the picture of
    // drawing the kept layers. It reads this object, which must outlive it
    // and stay unchanged meanwhile.
    Layer AsLayer() const;
    // Puts what was kept onto `target`, a surface of the kept size (anything
    // else is left alone): the same as composing AsLayer() alone, without
    // working out which columns are free.
    void DrawOn(QImage& target) const;

    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    int width_ = 0;
    int height_ = 0;
    QImage picture_;  // at least width_ x height_; only the covered columns are meaningful
    CoveredRuns covered_;
    std::vector<RowPiece> pieces_;  // the covered runs, for DrawOn
};

}  // namespace vr
