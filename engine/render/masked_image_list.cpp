/*
 * Finds the opaque runs of an image once, when it is added, and draws by copying those runs
 * clipped to the target. Add builds the run table and the row index that Draw and PrefetchRuns
 * walk, and GetBitmap is Draw onto a fresh surface. The cell size has to be set before adding,
 * since Add fits the image to it and a change of size drops the cells. Whatever alters the cells
 * also takes a new stamp.
 */
#include "engine/render/masked_image_list.h"

#include "engine/images/surface.h"
#include "engine/render/blit.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace vr {

void MaskedImageList::Changed() {
    // One counter for every list: a list emptied and filled again, or one
    // assigned over another, never shows a stamp that stood for other cells.
    static std::atomic<std::uint64_t> next{1};
    // Relaxed order is enough, as the number only has to be unique. Counting starts at 1, so the 0
    // of a list that never changed is not handed out.
    stamp_ = next.fetch_add(1, std::memory_order_relaxed);
}

void MaskedImageList::Clear() {
    cells_.clear();
    Changed();
}

void MaskedImageList::SetSize(int width, int height) {
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    Clear();
}

int MaskedImageList::Add(const QImage& image, QRgb key) {
    Cell cell;
    cell.Image = ResizeSurface(image, width_, height_);
    cell.Rows.reserve(static_cast<std::size_t>(std::max(height_, 0)) + 1);
    // Pixels are compared as whole 32-bit values, so the key needs the alpha byte 0xFF to match an
    // opaque pixel.
    key |= 0xFF000000u;
    for (int y = 0; y < cell.Image.height(); ++y) {
        cell.Rows.push_back(static_cast<std::uint32_t>(cell.Runs.size()));
        const auto* row = reinterpret_cast<const QRgb*>(cell.Image.constScanLine(y));
        int x = 0;
        // Skips key pixels, then measures the stretch up to the next one. With K for the key, a
        // row K K a b K c gives the runs {2, 2} and {5, 1}; a row of nothing but K gives none.
        while (x < width_) {
            while (x < width_ && row[x] == key) ++x;
            const int start = x;
            while (x < width_ && row[x] != key) ++x;
            if (x > start) cell.Runs.push_back({start, x - start});
        }
    }
    // One entry past the last row, so that Rows[y + 1] also ends the runs of the bottom row.
    cell.Rows.push_back(static_cast<std::uint32_t>(cell.Runs.size()));
    // The pointer outlives the move into cells_ because moving a QImage hands over its pixel data
    // without copying it.
    cell.Bits = cell.Image.constBits();
    cell.Stride = cell.Image.bytesPerLine();
    cell.Height = cell.Image.height();
    cells_.push_back(std::move(cell));
    Changed();
    return Count() - 1;
}

void MaskedImageList::Draw(QImage& target, int index, int x, int y) const {
    if (index < 0 || index >= Count() || target.isNull()) return;
    const Cell& cell = cells_[static_cast<std::size_t>(index)];
    if (cell.Image.isNull()) return;
    MakeSurface(target);
    // In 64 bits: a position near either end of the int range must not wrap.
    const std::int64_t left = x, top = y;
    const std::int64_t firstRow = std::max<std::int64_t>(0, -top);
    const std::int64_t lastRow = std::min<std::int64_t>(cell.Image.height(), target.height() - top);
    // Columns of the cell that land on the target.
    const std::int64_t from = std::max<std::int64_t>(0, -left);
    const std::int64_t to = std::min<std::int64_t>(cell.Image.width(), target.width() - left);
    if (from >= to) return;
    for (std::int64_t row = firstRow; row < lastRow; ++row) {
        const auto* in = reinterpret_cast<const QRgb*>(cell.Image.constScanLine(static_cast<int>(row)));
        auto* out = reinterpret_cast<QRgb*>(target.scanLine(static_cast<int>(row + top)));
        const Run* run = cell.Runs.data() + cell.Rows[static_cast<std::size_t>(row)];
        const Run* end = cell.Runs.data() + cell.Rows[static_cast<std::size_t>(row) + 1];
        for (; run != end; ++run) {
            const std::int64_t start = std::max<std::int64_t>(run->Start, from);
            const std::int64_t stop = std::min<std::int64_t>(run->Start + run->Length, to);
            if (start < stop)
                std::memcpy(out + (left + start), in + start, static_cast<std::size_t>(stop - start) * sizeof(QRgb));
        }
    }
}

void MaskedImageList::PrefetchRuns(const CellView& cell, std::int64_t from, std::int64_t to) {
    from = std::max<std::int64_t>(from, 0);
    to = std::min(to, cell.Height);
    // Also stops here for the empty view of an absent cell, whose Height is 0, before its null
    // RowStart is read.
    if (from >= to) return;
    constexpr std::ptrdiff_t kLine = 64;
    const auto* rows = reinterpret_cast<const char*>(cell.RowStart + from);
    const auto* rowsEnd = reinterpret_cast<const char*>(cell.RowStart + to + 1);
    for (; rows < rowsEnd; rows += kLine) __builtin_prefetch(rows);
    const auto* runs = reinterpret_cast<const char*>(cell.Runs + cell.RowStart[from]);
    const auto* runsEnd = reinterpret_cast<const char*>(cell.Runs + cell.RowStart[to]);
    for (; runs < runsEnd; runs += kLine) __builtin_prefetch(runs);
}

QImage MaskedImageList::GetBitmap(int index) const {
    QImage image = NewSurface(width_, height_);
    Draw(image, index, 0, 0);
    return image;
}

}  // namespace vr
