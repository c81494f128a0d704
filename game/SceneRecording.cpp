#include "game/SceneRecording.h"

#include "game/CoverMasks.h"
#include "game/CoverTile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

const QRgb Black = qRgb(0, 0, 0);

// The row pass writes each pixel of a large scene once and reads none back: streaming
// stores spare the read of every cache line before it is written, as a large memcpy does.
void streamCopy(QRgb* out, const QRgb* in, int count)
{
#ifdef __SSE2__
    while (count > 0 && (reinterpret_cast<std::uintptr_t>(out) & 15) != 0) {
        *out++ = *in++;
        --count;
    }
    for (; count >= 4; count -= 4, out += 4, in += 4)
        _mm_stream_si128(reinterpret_cast<__m128i*>(out),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(in)));
#endif
    std::memcpy(out, in, static_cast<size_t>(count) * sizeof(QRgb));
}

struct Extent {
    int x0, x1;
};

// One cover piece as it ends up in the scene: the last time it was drawn, in drawing order.
struct Cover {
    int k;
    QRgb colour;
    bool overSquares; // drawn after the squares that lie under it
};

// Pixels from..to (exclusive) of one row of a square whose columns run from x to
// x + size - 1, its black edges edge pixels wide; edge rows are black throughout.
void paintSquareRow(QRgb* line, int x, int size, int from, int to, bool edgeRow, QRgb colour,
                    int edge)
{
    if (from >= to)
        return;
    if (edgeRow) {
        std::fill(line + from, line + to, Black);
        return;
    }
    std::fill(line + from, line + to, colour);
    const int leftEnd = std::min(x + edge, to);
    if (from < leftEnd)
        std::fill(line + from, line + leftEnd, Black);
    const int rightStart = std::max(x + size - edge, from);
    if (rightStart < to)
        std::fill(line + rightStart, line + to, Black);
}

bool isEdgeRow(int row, int y, int size, int edge)
{
    return row < y + edge || row >= y + size - edge;
}

void paintRuns(QRgb* line, const CoverRun* run, const CoverRun* end, QRgb colour)
{
    for (; run != end; ++run)
        std::fill(line + run->x0, line + run->x1, run->outline ? Black : colour);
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

void SceneRecording::addSquare(int x, int y, QRgb colour)
{
    m_squares.push_back({x, y, colour});
    ++m_steps.back().count;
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

// The plain order: the picture, then every step over it.
void SceneRecording::paintInOrder(QImage& scene, const QImage& picture,
                                  const CoverMasks* masks) const
{
    const size_t rowBytes = static_cast<size_t>(picture.width()) * 4;
    for (int y = 0; y < picture.height(); ++y)
        std::memcpy(scene.scanLine(y), picture.constScanLine(y), rowBytes);
    for (const Step& step : m_steps) {
        switch (step.kind) {
        case Kind::Cover:
            paintCover(scene, *masks, step.k, step.colour);
            break;
        case Kind::Squares:
            paintSquares(scene, step);
            break;
        case Kind::Drawing:
            m_drawings[step.first](scene);
            break;
        }
    }
}

void SceneRecording::render(QImage& scene, const QImage& picture, const CoverMasks* masks) const
{
    // The common orders: covers; then perhaps squares and covers over them (the outer
    // composition going on after its last inner one); then only squares and drawings.
    size_t lead = 0;
    while (lead < m_steps.size() && m_steps[lead].kind == Kind::Cover)
        ++lead;
    const Step* under = nullptr;
    size_t rest = lead;
    if (rest < m_steps.size() && m_steps[rest].kind == Kind::Squares) {
        size_t after = rest + 1;
        while (after < m_steps.size() && m_steps[after].kind == Kind::Cover)
            ++after;
        if (after > rest + 1) {
            under = &m_steps[rest];
            rest = after;
        }
    }
    const bool laterCovers = std::any_of(m_steps.begin() + static_cast<long>(rest), m_steps.end(),
                                         [](const Step& s) { return s.kind == Kind::Cover; });
    if (laterCovers || (m_hasCovers && !masks->unbroken())) {
        paintInOrder(scene, picture, masks);
        return;
    }

    // Each piece as drawn last; an earlier drawing of the same piece lies wholly under it.
    std::vector<Cover> covers;
    std::array<int, CoverTile::Count> last{};
    last.fill(-1);
    const size_t coverEnd = under ? rest : lead;
    for (size_t i = 0; i < coverEnd; ++i) {
        if (m_steps[i].kind == Kind::Cover)
            last[m_steps[i].k] = static_cast<int>(i);
    }
    for (size_t i = 0; i < coverEnd; ++i) {
        const Step& step = m_steps[i];
        if (step.kind == Kind::Cover && last[step.k] == static_cast<int>(i))
            covers.push_back({step.k, step.colour, under && i > lead});
    }

    // Row by row: the picture where no cover lies, each cover's runs in drawing order.
    const int width = picture.width(), height = picture.height();
    std::vector<int> overStart; // per row, its stretches covered over the squares
    std::vector<Extent> over;
    if (under)
        overStart.reserve(static_cast<size_t>(height) + 1);
    std::vector<QRgb> row(static_cast<size_t>(width));
    std::array<Extent, CoverTile::Count> extents;
    std::array<Extent, CoverTile::Count> overExtents;
    uchar* const sceneBits = scene.bits();
    const uchar* const pictureBits = picture.constBits();
    const qsizetype sceneStride = scene.bytesPerLine(), pictureStride = picture.bytesPerLine();
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(sceneBits + sceneStride * y);
        const auto* source = reinterpret_cast<const QRgb*>(pictureBits + pictureStride * y);
        int count = 0, overCount = 0;
        for (const Cover& cover : covers) {
            const CoverRun* begin = masks->rowBegin(cover.k, y);
            const CoverRun* end = masks->rowEnd(cover.k, y);
            if (begin == end)
                continue;
            extents[count++] = {begin->x0, (end - 1)->x1};
            if (cover.overSquares)
                overExtents[overCount++] = {begin->x0, (end - 1)->x1};
        }
        if (count == 0) {
            streamCopy(line, source, width);
        } else {
            // The row is put together in a small buffer that stays in the cache, then
            // streamed out whole: no cache line of the scene is read or written twice.
            QRgb* const assembled = row.data();
            sortExtents(extents.data(), extents.data() + count);
            int x = 0;
            for (int i = 0; i < count; ++i) {
                if (extents[i].x0 > x)
                    std::memcpy(assembled + x, source + x,
                                static_cast<size_t>(extents[i].x0 - x) * sizeof(QRgb));
                x = std::max(x, extents[i].x1);
            }
            if (x < width)
                std::memcpy(assembled + x, source + x,
                            static_cast<size_t>(width - x) * sizeof(QRgb));
            for (const Cover& cover : covers)
                paintRuns(assembled, masks->rowBegin(cover.k, y), masks->rowEnd(cover.k, y),
                          cover.colour);
            streamCopy(line, assembled, width);
        }
        if (under) {
            overStart.push_back(static_cast<int>(over.size()));
            sortExtents(overExtents.data(), overExtents.data() + overCount);
            for (int i = 0; i < overCount; ++i) {
                if (!over.empty() && static_cast<int>(over.size()) > overStart.back() &&
                    overExtents[i].x0 <= over.back().x1)
                    over.back().x1 = std::max(over.back().x1, overExtents[i].x1);
                else
                    over.push_back(overExtents[i]);
            }
        }
    }

#ifdef __SSE2__
    _mm_sfence();
#endif

    // The squares under the later covers show only where those covers leave them room.
    if (under) {
        overStart.push_back(static_cast<int>(over.size()));
        for (size_t i = under->first; i < under->first + under->count; ++i) {
            const Square& square = m_squares[i];
            const int size = under->size;
            const int from = std::max(square.x, 0), to = std::min(square.x + size, width);
            for (int row = std::max(square.y, 0); row < std::min(square.y + size, height); ++row) {
                auto* line = reinterpret_cast<QRgb*>(sceneBits + sceneStride * row);
                const bool edgeRow = isEdgeRow(row, square.y, size, under->edge);
                int x = from;
                for (int j = overStart[row]; j < overStart[row + 1] && x < to; ++j) {
                    const Extent& covered = over[static_cast<size_t>(j)];
                    if (covered.x1 <= x)
                        continue;
                    paintSquareRow(line, square.x, size, x, std::min(covered.x0, to), edgeRow,
                                   square.colour, under->edge);
                    x = std::max(x, covered.x1);
                }
                paintSquareRow(line, square.x, size, x, to, edgeRow, square.colour, under->edge);
            }
        }
    }

    for (size_t i = rest; i < m_steps.size(); ++i) {
        const Step& step = m_steps[i];
        if (step.kind == Kind::Squares)
            paintSquares(scene, step);
        else if (step.kind == Kind::Drawing)
            m_drawings[step.first](scene);
    }
}
