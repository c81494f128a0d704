#include "game/SceneRecording.h"

#include "game/CoverMasks.h"
#include "game/CoverTile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

const QRgb Black = qRgb(0, 0, 0);

// The row pass writes each pixel of a large scene once and reads none back: streaming
// stores spare the read of every cache line before it is written, as a large memcpy does.
// Four stores a round: one a round leaves the store unit waiting on the loop.
void streamCopy(QRgb* out, const QRgb* in, int count)
{
#ifdef __SSE2__
    while (count > 0 && (reinterpret_cast<std::uintptr_t>(out) & 15) != 0) {
        *out++ = *in++;
        --count;
    }
    for (; count >= 16; count -= 16, out += 16, in += 16) {
        const auto* from = reinterpret_cast<const __m128i*>(in);
        auto* to = reinterpret_cast<__m128i*>(out);
        const __m128i a = _mm_loadu_si128(from), b = _mm_loadu_si128(from + 1);
        const __m128i c = _mm_loadu_si128(from + 2), d = _mm_loadu_si128(from + 3);
        _mm_stream_si128(to, a);
        _mm_stream_si128(to + 1, b);
        _mm_stream_si128(to + 2, c);
        _mm_stream_si128(to + 3, d);
    }
#endif
    std::memcpy(out, in, static_cast<size_t>(count) * sizeof(QRgb));
}

// Covers fill most of a row in the cache: four stores a round, as in streamCopy; the loop
// std::fill becomes makes one and takes over twice as long.
void fillPixels(QRgb* out, QRgb* end, QRgb colour)
{
#ifdef __SSE2__
    const __m128i pixels = _mm_set1_epi32(static_cast<int>(colour));
    for (; end - out >= 16; out += 16) {
        auto* to = reinterpret_cast<__m128i*>(out);
        _mm_storeu_si128(to, pixels);
        _mm_storeu_si128(to + 1, pixels);
        _mm_storeu_si128(to + 2, pixels);
        _mm_storeu_si128(to + 3, pixels);
    }
    for (; end - out >= 4; out += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), pixels);
#endif
    std::fill(out, end, colour);
}

// Rows are painted in bands small enough to stay in the cache while every step is painted
// into them, and then streamed out: squares drawn over covers cost no read of the scene.
constexpr size_t BandBytes = 256 * 1024;

struct Extent {
    int x0, x1;
};

// Pixels from..to (exclusive) of one row of a square whose columns run from x to
// x + size - 1, its black edges edge pixels wide; edge rows are black throughout.
void paintSquareRow(QRgb* line, int x, int size, int from, int to, bool edgeRow, QRgb colour,
                    int edge)
{
    if (from >= to)
        return;
    if (edgeRow) {
        fillPixels(line + from, line + to, Black);
        return;
    }
    fillPixels(line + from, line + to, colour);
    const int leftEnd = std::min(x + edge, to);
    if (from < leftEnd)
        fillPixels(line + from, line + leftEnd, Black);
    const int rightStart = std::max(x + size - edge, from);
    if (rightStart < to)
        fillPixels(line + rightStart, line + to, Black);
}

bool isEdgeRow(int row, int y, int size, int edge)
{
    return row < y + edge || row >= y + size - edge;
}

void paintRuns(QRgb* line, const CoverRun* run, const CoverRun* end, QRgb colour)
{
    for (; run != end; ++run)
        fillPixels(line + run->x0, line + run->x1, run->outline ? Black : colour);
}

// Sorts a handful of extents by their start.
void sortExtents(Extent* first, Extent* last)
{
    for (Extent* i = first + 1; i < last; ++i) {
        const Extent e = *i;
        Extent* j = i;
        for (; j > first && (j - 1)->x0 > e.x0; --j)
            *j = *(j - 1);
        *j = e;
    }
}

} // namespace

void SceneRecording::clear()
{
    m_steps.clear();
    m_squares.clear();
    m_drawings.clear();
    m_hasCovers = false;
}

void SceneRecording::addCover(int k, QRgb colour)
{
    Step step{Kind::Cover};
    step.k = k;
    step.colour = colour;
    m_steps.push_back(step);
    m_hasCovers = true;
}

void SceneRecording::addSquares(int size, int edge)
{
    Step step{Kind::Squares};
    step.size = size;
    step.edge = edge;
    step.first = m_squares.size();
    m_steps.push_back(step);
}

void SceneRecording::addDrawing(std::function<void(QImage&)> drawing)
{
    Step step{Kind::Drawing};
    step.first = m_drawings.size();
    m_drawings.push_back(std::move(drawing));
    m_steps.push_back(step);
}

void SceneRecording::paintCover(QImage& scene, const CoverMasks& masks, int k, QRgb colour)
{
    for (int y = masks.top(k); y < masks.bottom(k); ++y)
        paintRuns(reinterpret_cast<QRgb*>(scene.scanLine(y)), masks.rowBegin(k, y),
                  masks.rowEnd(k, y), colour);
}

void SceneRecording::paintSquare(QImage& scene, int x, int y, int size, QRgb colour, int edge)
{
    const int from = std::max(x, 0), to = std::min(x + size, scene.width());
    const int top = std::max(y, 0), bottom = std::min(y + size, scene.height());
    if (from >= to || top >= bottom)
        return;
    uchar* const bits = scene.bits();
    for (int row = top; row < bottom; ++row)
        paintSquareRow(reinterpret_cast<QRgb*>(bits + scene.bytesPerLine() * row), x, size, from,
                       to, isEdgeRow(row, y, size, edge), colour, edge);
}

void SceneRecording::paintSquares(QImage& scene, const Step& step) const
{
    for (size_t i = step.first; i < step.first + step.count; ++i)
        paintSquare(scene, m_squares[i].x, m_squares[i].y, step.size, m_squares[i].colour,
                    step.edge);
}

// Which squares of one run lie in each band, in drawing order; a square across a band's
// border is in both.
struct SceneRecording::BandIndex {
    std::vector<int> start; // per band, its first entry in squares; one more at the end
    std::vector<int> squares;
};

SceneRecording::BandIndex SceneRecording::indexByBand(const Step& step, const Bands& bands) const
{
    BandIndex index;
    index.start.assign(static_cast<size_t>(bands.count) + 1, 0);
    const auto bandsOf = [&](const Square& square, int& first, int& last) {
        const int top = std::max(square.y, 0),
                  bottom = std::min(square.y + step.size, bands.height);
        if (square.x + step.size <= 0 || square.x >= bands.width || top >= bottom)
            return false;
        first = top / bands.rows;
        last = (bottom - 1) / bands.rows;
        return true;
    };
    int first = 0, last = 0;
    for (size_t i = step.first; i < step.first + step.count; ++i)
        if (bandsOf(m_squares[i], first, last))
            for (int b = first; b <= last; ++b)
                ++index.start[static_cast<size_t>(b) + 1];
    for (size_t b = 1; b < index.start.size(); ++b)
        index.start[b] += index.start[b - 1];
    index.squares.resize(static_cast<size_t>(index.start.back()));
    std::vector<int> next(index.start.begin(), index.start.end() - 1);
    for (size_t i = step.first; i < step.first + step.count; ++i)
        if (bandsOf(m_squares[i], first, last))
            for (int b = first; b <= last; ++b)
                index.squares[static_cast<size_t>(next[static_cast<size_t>(b)]++)] =
                    static_cast<int>(i);
    return index;
}

void SceneRecording::paintSquaresInBand(const Step& step, const BandIndex& index, int b,
                                        const Bands& bands, QRgb* band) const
{
    const int top = b * bands.rows, bottom = std::min(top + bands.rows, bands.height);
    const int size = step.size;
    for (int j = index.start[static_cast<size_t>(b)]; j < index.start[static_cast<size_t>(b) + 1];
         ++j) {
        const Square& square =
            m_squares[static_cast<size_t>(index.squares[static_cast<size_t>(j)])];
        const int from = std::max(square.x, 0), to = std::min(square.x + size, bands.width);
        for (int row = std::max(square.y, top); row < std::min(square.y + size, bottom); ++row)
            paintSquareRow(band + static_cast<size_t>(row - top) * bands.width, square.x, size,
                           from, to, isEdgeRow(row, square.y, size, step.edge), square.colour,
                           step.edge);
    }
}

void SceneRecording::render(QImage& scene, const QImage& picture, const CoverMasks* masks) const
{
    // Drawings (the caption) need the whole scene: they and every step after the first of
    // them are painted in order once all rows are written.
    size_t banded = 0;
    while (banded < m_steps.size() && m_steps[banded].kind != Kind::Drawing)
        ++banded;
    // The covers drawn before anything else are where each row starts from, with picture
    // pixels only where none of them lies. A piece counts as drawn the last time: an
    // earlier drawing of the same piece lies wholly under that.
    size_t lead = 0;
    while (lead < banded && m_steps[lead].kind == Kind::Cover)
        ++lead;
    std::array<size_t, CoverTile::Count> last{};
    for (size_t i = 0; i < lead; ++i)
        last[m_steps[i].k] = i;
    // A leading piece drawn again after the squares is painted only then; until then its
    // pixels are neither picture nor cover colour.
    std::array<bool, CoverTile::Count> redrawn{};
    for (size_t i = lead; i < banded; ++i)
        if (m_steps[i].kind == Kind::Cover)
            redrawn[m_steps[i].k] = true;
    std::vector<const Step*> base;
    for (size_t i = 0; i < lead; ++i)
        if (last[m_steps[i].k] == i)
            base.push_back(&m_steps[i]);

    Bands bands;
    bands.width = picture.width();
    bands.height = picture.height();
    bands.rows = std::clamp(static_cast<int>(BandBytes / (static_cast<size_t>(bands.width) * 4)), 1,
                            std::max(bands.height, 1));
    bands.count = (bands.height + bands.rows - 1) / bands.rows;
    std::vector<BandIndex> squaresByBand;
    for (size_t i = lead; i < banded; ++i)
        if (m_steps[i].kind == Kind::Squares)
            squaresByBand.push_back(indexByBand(m_steps[i], bands));

    const int width = bands.width;
    const auto band =
        std::make_unique_for_overwrite<QRgb[]>(static_cast<size_t>(bands.rows) * width);
    std::vector<char> assembled(static_cast<size_t>(bands.rows));
    std::array<Extent, CoverTile::Count> extents;
    uchar* const sceneBits = scene.bits();
    const uchar* const pictureBits = picture.constBits();
    const qsizetype sceneStride = scene.bytesPerLine(), pictureStride = picture.bytesPerLine();
    for (int b = 0; b < bands.count; ++b) {
        const int top = b * bands.rows, bottom = std::min(top + bands.rows, bands.height);
        // Whether a step after the leading covers paints in this band.
        bool painted = false;
        size_t run = 0;
        for (size_t i = lead; i < banded && !painted; ++i) {
            const Step& step = m_steps[i];
            if (step.kind == Kind::Cover)
                painted = masks->top(step.k) < bottom && masks->bottom(step.k) > top;
            else
                painted = squaresByBand[run].start[static_cast<size_t>(b)] <
                          squaresByBand[run].start[static_cast<size_t>(b) + 1];
            if (step.kind == Kind::Squares)
                ++run;
        }

        for (int y = top; y < bottom; ++y) {
            QRgb* const row = band.get() + static_cast<size_t>(y - top) * width;
            const auto* source = reinterpret_cast<const QRgb*>(pictureBits + pictureStride * y);
            int count = 0;
            for (const Step* cover : base) {
                const CoverRun* begin = masks->rowBegin(cover->k, y);
                const CoverRun* end = masks->rowEnd(cover->k, y);
                if (begin != end)
                    extents[count++] = {begin->x0, (end - 1)->x1};
            }
            assembled[static_cast<size_t>(y - top)] = painted || count > 0;
            if (count == 0) {
                if (painted)
                    std::memcpy(row, source, static_cast<size_t>(width) * sizeof(QRgb));
                else
                    streamCopy(reinterpret_cast<QRgb*>(sceneBits + sceneStride * y), source, width);
                continue;
            }
            if (masks->unbroken()) {
                sortExtents(extents.data(), extents.data() + count);
                int x = 0;
                for (int i = 0; i < count; ++i) {
                    if (extents[i].x0 > x)
                        std::memcpy(row + x, source + x,
                                    static_cast<size_t>(extents[i].x0 - x) * sizeof(QRgb));
                    x = std::max(x, extents[i].x1);
                }
                if (x < width)
                    std::memcpy(row + x, source + x, static_cast<size_t>(width - x) * sizeof(QRgb));
            } else {
                std::memcpy(row, source, static_cast<size_t>(width) * sizeof(QRgb));
            }
            for (const Step* cover : base)
                if (!redrawn[cover->k])
                    paintRuns(row, masks->rowBegin(cover->k, y), masks->rowEnd(cover->k, y),
                              cover->colour);
        }

        run = 0;
        for (size_t i = lead; i < banded && painted; ++i) {
            const Step& step = m_steps[i];
            if (step.kind == Kind::Squares) {
                paintSquaresInBand(step, squaresByBand[run++], b, bands, band.get());
                continue;
            }
            for (int y = std::max(top, masks->top(step.k));
                 y < std::min(bottom, masks->bottom(step.k)); ++y)
                paintRuns(band.get() + static_cast<size_t>(y - top) * width,
                          masks->rowBegin(step.k, y), masks->rowEnd(step.k, y), step.colour);
        }

        for (int y = top; y < bottom; ++y)
            if (assembled[static_cast<size_t>(y - top)])
                streamCopy(reinterpret_cast<QRgb*>(sceneBits + sceneStride * y),
                           band.get() + static_cast<size_t>(y - top) * width, width);
    }
#ifdef __SSE2__
    _mm_sfence();
#endif

    for (size_t i = banded; i < m_steps.size(); ++i) {
        const Step& step = m_steps[i];
        if (step.kind == Kind::Cover)
            paintCover(scene, *masks, step.k, step.colour);
        else if (step.kind == Kind::Squares)
            paintSquares(scene, step);
        else
            m_drawings[step.first](scene);
    }
}
