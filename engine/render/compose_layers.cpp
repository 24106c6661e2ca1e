#include "engine/render/compose_layers.h"

#include "engine/render/row_pieces.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <vector>

namespace vr {

namespace {

// Going down from the first (highest) layer and taking only the columns no
// higher layer has covered yet gives the picture of painting the layers
// bottom up, with every pixel written at most once however many overlap.
// Nothing here tests a pixel: the layers' opaque runs say which columns
// each covers.
//
// The target is worked through in bands of rows. Each row of a band keeps
// the columns still free; the layers are taken one after the other, each
// over all the rows of the band: its runs take their free columns, which
// become pieces to copy, and the pieces are copied before the next layer.
// Going down one cell's rows, rather than across every cell on each row,
// keeps the processor's guesses right (a layer meets the free columns the
// same way row after row) and lets it fetch the cell's pixels ahead; a band
// is small enough for its rows to stay in the cache meanwhile.
constexpr std::int64_t kBandRows = 32;

// At most this many layers: the sprite table's slots.
constexpr int kMaxLayers = 128;

// The free columns of a row: sorted, disjoint [Start, End) spans, then a
// marker that starts after every column. Spans are parted by at least one
// covered column, so a row of width w never has more than (w + 1) / 2.
struct Span {
    std::int32_t Start, End;
};
constexpr std::int32_t kPastEveryColumn = INT32_MAX;

// Hands out the free columns of [a, b) (a < b) as pieces of row `row`,
// written from `out` on, and takes them out of the `count` free spans.
// Gives the end of the pieces written.
inline RowPiece* Take(Span* __restrict spans, std::int32_t& count, std::int32_t a, std::int32_t b, std::int32_t row,
                      RowPiece* __restrict out) {
    Span* first = spans;
    while (first->End <= a) ++first;  // the marker stops it
    if (first->Start >= b) return out;
    if (first[1].Start >= b) {
        // The common case: [a, b) meets one span, which loses a part of
        // itself, is split in two or goes.
        const Span span = *first;
        const std::int32_t start = std::max(a, span.Start);
        const std::int32_t end = std::min(b, span.End);
        *out++ = {row, start, end - start};
        const auto after = static_cast<std::size_t>(spans + count - first);  // spans after `first`, with the marker
        if (span.Start < a && span.End > b) {
            std::memmove(first + 2, first + 1, after * sizeof(Span));
            first[0].End = a;
            first[1] = {b, span.End};
            ++count;
        } else if (span.Start < a) {
            first->End = a;
        } else if (span.End > b) {
            first->Start = b;
        } else {
            std::memmove(first, first + 1, after * sizeof(Span));
            --count;
        }
        return out;
    }
    Span* last = first;  // after the loop: the first span past [a, b)
    do {
        const std::int32_t start = std::max(a, last->Start);
        *out++ = {row, start, std::min(b, last->End) - start};
        ++last;
    } while (last->Start < b);
    // What is left of the first and the last span replaces [first, last).
    const Span left{first->Start, a};
    const Span right{b, (last - 1)->End};
    const bool keepLeft = left.Start < left.End;
    const bool keepRight = right.Start < right.End;
    const std::int32_t kept = std::int32_t{keepLeft} + std::int32_t{keepRight};
    const auto removed = static_cast<std::int32_t>(last - first);
    if (kept != removed) {
        const Span* end = spans + count + 1;  // with the marker
        std::memmove(first + kept, last, static_cast<std::size_t>(end - last) * sizeof(Span));
        count = count + kept - removed;
    }
    if (keepLeft) *first++ = left;
    if (keepRight) *first = right;
    return out;
}

// The pieces of one layer in one band; the buffer only grows.
class PieceList {
public:
    // Where to write at most `more` pieces after the ones there; the list
    // is emptied first.
    RowPiece* Restart(std::size_t more) {
        if (more > capacity_) {
            capacity_ = std::max(more, 2 * capacity_);
            data_ = std::make_unique_for_overwrite<RowPiece[]>(capacity_);
        }
        return data_.get();
    }
    const RowPiece* Data() const { return data_.get(); }

private:
    std::unique_ptr<RowPiece[]> data_;
    std::size_t capacity_ = 0;
};

// Kept per thread from call to call, so that the buffers are allocated once.
struct Scratch {
    PieceList Pieces;
    std::vector<Span> Free;               // kBandRows rows of `stride` spans
    std::vector<std::int32_t> FreeCount;  // of each row
};

// The columns of each row of the band that no free span holds, in
// `covered` (its rows before the band already told).
void TellCovered(CoveredRuns& covered, const Scratch& scratch, std::int64_t width, std::size_t stride,
                 std::int64_t bandTop, std::int64_t bandBottom) {
    for (std::int64_t r = 0; r < bandBottom - bandTop; ++r) {
        const Span* spans = scratch.Free.data() + static_cast<std::size_t>(r) * stride;
        covered.RowStart[static_cast<std::size_t>(bandTop + r)] = static_cast<std::uint32_t>(covered.Runs.size());
        std::int32_t start = 0;  // of the covered columns before the next span
        for (std::int32_t i = 0; i < scratch.FreeCount[static_cast<std::size_t>(r)]; ++i) {
            if (spans[i].Start > start) covered.Runs.push_back({start, spans[i].Start - start});
            start = spans[i].End;
        }
        if (start < width) covered.Runs.push_back({start, static_cast<std::int32_t>(width) - start});
    }
}

// Draws rows [bandTop, bandBottom) of the target.
void ComposeBand(const PixelRows pixels, std::int64_t width, const Layer* layers, int count, std::int64_t bandTop,
                 std::int64_t bandBottom, CoveredRuns* covered) {
    thread_local Scratch scratch;
    const auto stride = static_cast<std::size_t>(width) / 2 + 3;
    scratch.Free.resize(stride * kBandRows);
    scratch.FreeCount.resize(kBandRows);
    Span* const free = scratch.Free.data();
    std::int32_t* const freeCount = scratch.FreeCount.data();

    for (std::int64_t r = 0; r < bandBottom - bandTop; ++r) {
        freeCount[r] = 1;
        free[static_cast<std::size_t>(r) * stride] = {0, static_cast<std::int32_t>(width)};
        free[static_cast<std::size_t>(r) * stride + 1] = {kPastEveryColumn, kPastEveryColumn};
    }
    for (int l = 0; l < count; ++l) {
        const Layer& layer = layers[l];
        const MaskedImageList::CellView& cell = layer.Cell;
        const std::int64_t from = std::max(bandTop, layer.Y);
        const std::int64_t to = std::min(bandBottom, layer.Y + cell.Height);
        if (from >= to) continue;
        // The runs of the band below arrive while this one is worked on (the
        // calling thread goes down the bands).
        MaskedImageList::PrefetchRuns(cell, bandBottom - layer.Y, bandBottom + kBandRows - layer.Y);
        // The runs of a row meet its free spans in at most
        // runs + spans - 1 pieces.
        std::size_t bound = cell.RowStart[to - layer.Y] - cell.RowStart[from - layer.Y];
        for (std::int64_t y = from; y < to; ++y) bound += static_cast<std::size_t>(freeCount[y - bandTop]);
        RowPiece* const pieces = scratch.Pieces.Restart(bound);
        RowPiece* out = pieces;

        const bool inside = layer.X >= 0 && layer.X + cell.Width <= width;
        const MaskedImageList::Run* const runs = cell.Runs;
        const std::uint32_t* rowStart = cell.RowStart + (from - layer.Y);
        std::int32_t* rowFreeCount = freeCount + (from - bandTop);
        Span* spans = free + static_cast<std::size_t>(from - bandTop) * stride;
        for (auto row = static_cast<std::int32_t>(from); row < to; ++row, ++rowStart, ++rowFreeCount, spans += stride) {
            const MaskedImageList::Run* run = runs + rowStart[0];
            const MaskedImageList::Run* const end = runs + rowStart[1];
            std::int32_t n = *rowFreeCount;
            if (inside) {
                const auto x = static_cast<std::int32_t>(layer.X);
                for (; run != end; ++run) out = Take(spans, n, x + run->Start, x + run->Start + run->Length, row, out);
            } else {
                for (; run != end; ++run) {
                    const std::int64_t a = std::clamp<std::int64_t>(layer.X + run->Start, 0, width);
                    const std::int64_t b = std::clamp<std::int64_t>(layer.X + run->Start + run->Length, 0, width);
                    if (a < b)
                        out = Take(spans, n, static_cast<std::int32_t>(a), static_cast<std::int32_t>(b), row, out);
                }
            }
            *rowFreeCount = n;
        }
        if (out != pieces)
            CopyRowPieces(pixels, cell.Pixels, layer.X, layer.Y, pieces, static_cast<std::size_t>(out - pieces));
    }
    if (covered) TellCovered(*covered, scratch, width, stride, bandTop, bandBottom);
}

// Gives the row after the last one drawn (0 when none was).
std::int64_t Compose(QImage& target, const Layer* layers, int count, CoveredRuns* covered) {
    const std::int64_t width = target.width();
    const std::int64_t height = target.height();
    count = std::min(count, kMaxLayers);
    if (count <= 0 || width <= 0 || height <= 0) return 0;

    std::int64_t top = height, bottom = 0;
    for (int l = 0; l < count; ++l) {
        if (layers[l].Cell.Height <= 0) continue;
        top = std::min(top, layers[l].Y);
        bottom = std::max(bottom, layers[l].Y + layers[l].Cell.Height);
    }
    top = std::max<std::int64_t>(top, 0);
    bottom = std::min(bottom, height);
    if (top >= bottom) return 0;

    const PixelRows pixels{target.bits(), target.bytesPerLine()};
    for (std::int64_t bandTop = top; bandTop < bottom; bandTop += kBandRows) {
        ComposeBand(pixels, width, layers, count, bandTop, std::min(bottom, bandTop + kBandRows), covered);
    }
    return bottom;
}

}  // namespace

void ComposeLayers(QImage& target, const Layer* layers, int count, CoveredRuns* covered) {
    if (covered) {
        covered->Runs.clear();
        covered->RowStart.assign(static_cast<std::size_t>(std::max(target.height(), 0)) + 1, 0);
    }
    const std::int64_t drawnEnd = Compose(target, layers, count, covered);
    if (covered) {
        // Rows from the last one drawn on hold no runs (those above the
        // first start at 0 already).
        std::fill(covered->RowStart.begin() + drawnEnd, covered->RowStart.end(),
                  static_cast<std::uint32_t>(covered->Runs.size()));
    }
}

}  // namespace vr
