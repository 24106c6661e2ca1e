#pragma once
// What one composition of layers put on its target (compose_layers.h): the
// covered columns of each row and their pixels. Putting the same scene on a
// target of the same size again is then one copy of long row pieces from a
// single picture, instead of working out afresh which layer shows where and
// copying short slivers of many cells.

#include "engine/render/row_pieces.h"

#include <QImage>

#include <cstdint>
#include <memory>
#include <vector>

namespace vr {

class KeptScene {
public:
    // Forgets what was kept and starts keeping a composition onto a
    // width x height target.
    void Start(int width, int height);
    // Keeps `count` pieces of `target`, already drawn, in the order given.
    // Pieces must lie inside the target of Start.
    void Keep(ConstPixelRows target, const RowPiece* pieces, std::size_t count);
    // Puts what was kept onto `target`, a surface of the size given to Start
    // (anything else is left alone).
    void DrawOn(QImage& target) const;

    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<RowPiece> pieces_;
    std::unique_ptr<std::uint32_t[]> pixels_;  // width_ x height_; only the kept pieces are meaningful
    std::size_t capacity_ = 0;                 // pixels allocated
};

}  // namespace vr
