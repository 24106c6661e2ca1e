/*
 * Copies runs of 32-bit pixels from one picture to another. Each run is given in target
 * coordinates, from which its place in the source is worked out. CopyRowPieces asks WideKernels()
 * once per call and then takes either the AVX2 loop with its inline copies or one memcpy per
 * piece. Neither path checks bounds.
 */
#include "engine/render/row_pieces.h"

#include "engine/render/wide_kernels.h"

#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace vr {

namespace {

// The first pixel of a piece in the target and in the source.
inline std::uint32_t* TargetPixel(PixelRows target, const RowPiece& piece) {
    // Stride counts bytes, so it is applied before the cast; Column counts pixels, so it is added
    // after.
    return reinterpret_cast<std::uint32_t*>(target.Bits + piece.Row * target.Stride) + piece.Column;
}
// With the source at (20, 10), a piece at row 12, column 30 reads from source row 2, column 10.
inline const std::uint32_t* SourcePixel(ConstPixelRows source, std::int64_t x, std::int64_t y, const RowPiece& piece) {
    return reinterpret_cast<const std::uint32_t*>(source.Bits + (piece.Row - y) * source.Stride) + (piece.Column - x);
}

#if defined(__x86_64__) && defined(__GNUC__)

// Most pieces are a few dozen pixels, where a call into memcpy costs as much
// as the copy: inline copies whose last step overlaps the one before
// instead of finishing pixel by pixel.
__attribute__((target("avx2"))) inline void CopyPixelsAvx2(std::uint32_t* out, const std::uint32_t* in, std::size_t n) {
    if (n >= 8) {
        std::size_t i = 0;
        for (; i + 16 <= n; i += 16) {
            const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
            const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i + 8));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), a);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i + 8), b);
        }
        if (i + 8 <= n) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i)));
            i += 8;
        }
        // For 29 pixels the steps above cover 0 to 23 and this one 21 to 28, so three pixels are
        // written twice with equal values. Starting at n - 8 stays inside the piece only because n
        // is at least 8.
        if (i < n)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + n - 8),
                                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + n - 8)));
    } else if (n >= 4) {
        // Two loads cover 4 to 7 pixels: for 5, pixels 0 to 3 and 1 to 4.
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + n - 4));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), a);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + n - 4), b);
    } else {
        for (std::size_t i = 0; i < n; ++i) out[i] = in[i];
    }
}

// Length becomes unsigned here: zero copies nothing, but a negative one would turn into a huge
// count.
__attribute__((target("avx2"))) void CopyRowPiecesAvx2(PixelRows target, ConstPixelRows source, std::int64_t x,
                                                       std::int64_t y, const RowPiece* pieces, std::size_t count) {
    for (const RowPiece* piece = pieces; piece != pieces + count; ++piece)
        CopyPixelsAvx2(TargetPixel(target, *piece), SourcePixel(source, x, y, *piece),
                       static_cast<std::size_t>(piece->Length));
}

#else

// Lets CopyRowPieces compile where the AVX2 code is not built. It copies nothing, so WideKernels()
// must be false there.
void CopyRowPiecesAvx2(PixelRows, ConstPixelRows, std::int64_t, std::int64_t, const RowPiece*, std::size_t) {}

#endif

}  // namespace

void CopyRowPieces(PixelRows target, ConstPixelRows source, std::int64_t x, std::int64_t y, const RowPiece* pieces,
                   std::size_t count) {
    if (WideKernels()) return CopyRowPiecesAvx2(target, source, x, y, pieces, count);
    for (const RowPiece* piece = pieces; piece != pieces + count; ++piece)
        std::memcpy(TargetPixel(target, *piece), SourcePixel(source, x, y, *piece),
                    static_cast<std::size_t>(piece->Length) * sizeof(std::uint32_t));
}

}  // namespace vr
