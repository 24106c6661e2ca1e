#pragma once
// A list of equally sized cells, each an image and a key colour: pixels of
// the key colour are transparent. Each cell keeps its opaque pixels as runs
// per row, found once when it is added, so drawing a cell copies whole runs
// and never tests a pixel.

#include "engine/render/row_pieces.h"

#include <QImage>

#include <cstdint>
#include <vector>

namespace vr {

class MaskedImageList {
public:
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Count() const { return static_cast<int>(cells_.size()); }

    // Sets the cell size; a different size empties the list.
    void SetSize(int width, int height);
    void Clear();

    // Differs from any earlier stamp of any list once the cells change
    // (added, emptied, resized): drawing code may keep what it worked out
    // from the cells while the stamp stays. A copy of a list has its stamp.
    std::uint64_t Stamp() const { return stamp_; }

    // Adds `image` (cut or extended to the cell size) with `key` (0xFFRRGGBB)
    // as its transparent colour; gives the cell's index.
    int Add(const QImage& image, QRgb key);

    // Draws cell `index` with its top-left corner at (x, y) onto `target`,
    // leaving out the transparent pixels and whatever falls outside. An
    // index outside the list draws nothing.
    void Draw(QImage& target, int index, int x, int y) const;

    // A fresh image of the cell size, black, with cell `index` drawn on it
    // (black only, when there is no such cell).
    QImage GetBitmap(int index) const;

    // The opaque pixels of each cell row, as runs of columns.
    struct Run {
        std::int32_t Start;
        std::int32_t Length;
    };
    // A cell as drawing code reads it: Width x Height pixels, and the runs
    // Runs[RowStart[y]] up to Runs[RowStart[y + 1]] on row y.
    struct CellView {
        ConstPixelRows Pixels;
        const Run* Runs;
        const std::uint32_t* RowStart;
        std::int64_t Width, Height;
    };
    // Cell `index`; no rows for a cell that is not there.
    CellView View(int index) const {
        if (index < 0 || index >= Count()) return {{nullptr, 0}, nullptr, nullptr, 0, 0};
        const Cell& cell = cells_[static_cast<std::size_t>(index)];
        return {{cell.Bits, cell.Stride}, cell.Runs.data(), cell.Rows.data(), cell.Image.width(), cell.Height};
    }

    // Asks the processor to fetch the runs of rows [from, to) of `cell`
    // into its caches; rows that are not there are left out.
    static void PrefetchRuns(const CellView& cell, std::int64_t from, std::int64_t to);

private:
    struct Cell {
        QImage Image;
        std::vector<Run> Runs;               // opaque runs, row by row
        std::vector<std::uint32_t> Rows;     // Runs[Rows[y] .. Rows[y + 1]) lie on row y
        const std::uint8_t* Bits = nullptr;  // Image's pixels, for reading rows without a call
        std::ptrdiff_t Stride = 0;
        int Height = 0;
    };

    void Changed();

    int width_ = 0;
    int height_ = 0;
    std::vector<Cell> cells_;
    std::uint64_t stamp_ = 0;
};

}  // namespace vr
