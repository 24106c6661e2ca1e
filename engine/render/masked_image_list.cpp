#include "engine/render/masked_image_list.h"

#include "engine/images/surface.h"
#include "engine/render/blit.h"

#include <algorithm>
#include <cstring>

namespace vr {

void MaskedImageList::SetSize(int width, int height) {
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    cells_.clear();
}

int MaskedImageList::Add(const QImage& image, QRgb key) {
    Cell cell;
    cell.Image = ResizeSurface(image, width_, height_);
    cell.Rows.reserve(static_cast<std::size_t>(std::max(height_, 0)) + 1);
    key |= 0xFF000000u;
    for (int y = 0; y < cell.Image.height(); ++y) {
        cell.Rows.push_back(static_cast<std::uint32_t>(cell.Runs.size()));
        const auto* row = reinterpret_cast<const QRgb*>(cell.Image.constScanLine(y));
        int x = 0;
        while (x < width_) {
            while (x < width_ && row[x] == key) ++x;
            const int start = x;
            while (x < width_ && row[x] != key) ++x;
            if (x > start) cell.Runs.push_back({start, x - start});
        }
    }
    cell.Rows.push_back(static_cast<std::uint32_t>(cell.Runs.size()));
    cell.Bits = cell.Image.constBits();
    cell.Stride = cell.Image.bytesPerLine();
    cell.Height = cell.Image.height();
    cells_.push_back(std::move(cell));
    return Count() - 1;
}

void MaskedImageList::Draw(QImage& target, int index, int x, int y) const {
    if (index < 0 || index >= Count() || target.isNull()) return;
    const Cell& cell = cells_[static_cast<std::size_t>(index)];
    if (cell.Image.isNull()) return;
    MakeSurface(target);
    const int firstRow = std::max(0, -y);
    const int lastRow = std::min(cell.Image.height(), target.height() - y);
    // Columns of the cell that land on the target.
    const int from = std::max(0, -x);
    const int to = std::min(cell.Image.width(), target.width() - x);
    if (from >= to) return;
    for (int row = firstRow; row < lastRow; ++row) {
        const auto* in = reinterpret_cast<const QRgb*>(cell.Image.constScanLine(row));
        auto* out = reinterpret_cast<QRgb*>(target.scanLine(row + y));
        const Run* run = cell.Runs.data() + cell.Rows[static_cast<std::size_t>(row)];
        const Run* end = cell.Runs.data() + cell.Rows[static_cast<std::size_t>(row) + 1];
        for (; run != end; ++run) {
            const int start = std::max(run->Start, from);
            const int stop = std::min(run->Start + run->Length, to);
            if (start < stop)
                std::memcpy(out + (x + start), in + start, static_cast<std::size_t>(stop - start) * sizeof(QRgb));
        }
    }
}

QImage MaskedImageList::GetBitmap(int index) const {
    QImage image = NewSurface(width_, height_);
    Draw(image, index, 0, 0);
    return image;
}

}  // namespace vr
