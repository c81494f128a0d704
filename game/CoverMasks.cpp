#include "game/CoverMasks.h"

#include "game/CoverGeometry.h"
#include "game/CoverTile.h"

#include <QImage>
#include <QPainter>

#include <cstdint>
#include <cstring>

namespace {

constexpr std::uint8_t Untouched = 255;
constexpr std::uint8_t Fill = 128;

// Eight mask bytes at once; the mask rows are scanned a word at a time where they repeat.
std::uint64_t eightAt(const std::uint8_t* p)
{
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// The first position from x on (below end) whose byte is not value.
int skipWhile(const std::uint8_t* row, int x, int end, std::uint8_t value)
{
    const std::uint64_t pattern = 0x0101010101010101ULL * value;
    while (x + 8 <= end && eightAt(row + x) == pattern)
        x += 8;
    while (x < end && row[x] == value)
        ++x;
    return x;
}

} // namespace

void CoverMasks::paintShape(QPainter& painter, int k, int W, int H)
{
    if (k == CoverTile::Oval) {
        const QRect bounds = CoverGeometry::OvalBounds(W, H);
        // The oval covers the pixels from its left/top corner up to, not including, its
        // right/bottom corner; Qt's outline reaches one pixel past the rectangle it gets.
        const QRect pixels(bounds.topLeft(), bounds.bottomRight() - QPoint(1, 1));
        if (!pixels.isEmpty())
            painter.drawEllipse(pixels.adjusted(0, 0, -1, -1));
    } else {
        painter.drawPolygon(CoverGeometry::Triangle(k, W, H));
    }
}

CoverMasks::CoverMasks(int W, int H, QSize bitmap, int outline)
    : m_w(W), m_h(H), m_bitmap(bitmap), m_outline(outline), m_pieces(CoverTile::Count)
{
    if (bitmap.isEmpty())
        return;
    QImage mask(bitmap, QImage::Format_Grayscale8);
    mask.fill(Untouched);
    const QRect area(QPoint(0, 0), bitmap);
    for (int k = 0; k < CoverTile::Count; ++k) {
        {
            QPainter painter(&mask);
            painter.setPen(QPen(Qt::black, outline));
            painter.setBrush(QColor(Fill, Fill, Fill));
            paintShape(painter, k, W, H);
        }
        // The shape with its outline lies within its corners' bounds and the outline around.
        const QRect shape = k == CoverTile::Oval ? CoverGeometry::OvalBounds(W, H)
                                                 : CoverGeometry::Triangle(k, W, H).boundingRect();
        const int margin = outline + 1;
        const QRect bounds = shape.adjusted(-margin, -margin, margin, margin) & area;
        Piece& piece = m_pieces[k];
        piece.top = bounds.top();
        piece.rows = bounds.isEmpty() ? 0 : bounds.height();
        piece.rowStart.assign(static_cast<size_t>(piece.rows) + 1, 0);
        const int left = bounds.left(), end = bounds.left() + bounds.width();
        for (int row = 0; row < piece.rows; ++row) {
            auto* line = mask.scanLine(piece.top + row);
            piece.rowStart[row] = static_cast<int>(piece.runs.size());
            int x = skipWhile(line, left, end, Untouched);
            while (x < end) {
                const std::uint8_t value = line[x];
                const int next = skipWhile(line, x, end, value);
                if (!piece.runs.empty() && piece.rowStart[row] < int(piece.runs.size()) &&
                    piece.runs.back().x1 != x)
                    m_unbroken = false;
                piece.runs.push_back({x, next, value != Fill});
                std::memset(line + x, Untouched, static_cast<size_t>(next - x));
                x = skipWhile(line, next, end, Untouched);
            }
        }
        piece.rowStart[piece.rows] = static_cast<int>(piece.runs.size());
    }
}
