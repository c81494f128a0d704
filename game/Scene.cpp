#include "game/Scene.h"

#include "game/Game.h"

#include <QPainter>
#include <cstring>

QPolygon Scene::CoverTriangle(int k, int W, int H)
{
    const int W2 = W / 2, W4 = W / 4, W34 = (3 * W) / 4;
    const int H2 = H / 2, H4 = H / 4, H34 = (3 * H) / 4;
    // The sixteen border points in clockwise order from the middle of the top edge;
    // sector k runs from point k - 1 to point k.
    const QPoint border[17] = {
        {W2, 0}, {W34, 0}, {W, 0},   {W, H4}, {W, H2}, {W, H34}, {W, H},  {W34, H}, {W2, H},
        {W4, H}, {0, H},   {0, H34}, {0, H2}, {0, H4}, {0, 0},   {W4, 0}, {W2, 0},
    };
    QPolygon triangle;
    triangle << QPoint(W2, H2) << border[k - 1] << border[k];
    return triangle;
}

QRect Scene::OvalBounds(int W, int H)
{
    const int W2 = W / 2, W8 = W / 8, H2 = H / 2, H8 = H / 8;
    return QRect(QPoint(W2 - W8, H2 - H8), QPoint(W2 + W8, H2 + H8));
}

void Scene::copyPicture()
{
    const QImage& picture = m_game.picture.PictureBitmap;
    // Refill the same buffer when the size matches: a fresh allocation per composition
    // would cost a page fault for every page of a large picture.
    if (m_scene.size() == picture.size() && m_scene.format() == picture.format() &&
        !picture.isNull()) {
        const qsizetype bytes = picture.sizeInBytes();
        std::memcpy(m_scene.bits(), picture.constBits(), static_cast<size_t>(bytes));
    } else {
        m_scene = picture.copy();
    }
}

void Scene::ComposeScene(bool sync)
{
    copyPicture();
    RevealState& reveal = m_game.revealState;
    int n = 0;
    for (int k = 0; k < CoverTile::Count; ++k) {
        if (reveal.Covered[k] == 1) {
            ++n;
            DrawCoverTile(k);
            if (sync)
                m_game.tiles.setTicked(k, false);
        } else if (sync) {
            m_game.tiles.setTicked(k, true);
        }
    }
    DrawNoise(n);
    m_game.scoreboard.UpdatePointsField();
    if (n == 0 || m_game.settings.CaptionAtOnce) {
        reveal.FullView = true;
        m_game.captions.DrawCaption(m_game.settings.CurrentPicturePath);
    }
    ++m_generation;
    m_game.notifyChanged();
}

void Scene::PaintBlack()
{
    m_fill = Qt::black;
    if (!m_scene.isNull())
        m_scene.fill(Qt::black);
    ++m_generation;
    m_game.notifyChanged();
}

void Scene::DrawCoverTile(int k)
{
    if (m_scene.isNull())
        return;
    const int W = m_game.picture.PictureWidth;
    const int H = m_game.picture.PictureHeight;
    QPainter painter(&m_scene);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(m_fill);
    if (k == CoverTile::Oval) {
        const QRect bounds = OvalBounds(W, H);
        // The oval covers the pixels from its left/top corner up to, not including, its
        // right/bottom corner; Qt's outline reaches one pixel past the rectangle it gets.
        const QRect pixels(bounds.topLeft(), bounds.bottomRight() - QPoint(1, 1));
        if (!pixels.isEmpty())
            painter.drawEllipse(pixels.adjusted(0, 0, -1, -1));
    } else {
        painter.drawPolygon(CoverTriangle(k, W, H));
    }
}

namespace {

// A square of size x size pixels at (x, y): outermost pixels black, inside the colour,
// clipped at the picture's border.
void fillSquare(QImage& image, int x, int y, int size, QRgb colour)
{
    const int right = std::min(x + size, image.width());
    const int bottom = std::min(y + size, image.height());
    const QRgb black = qRgb(0, 0, 0);
    for (int row = std::max(y, 0); row < bottom; ++row) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
        const bool edgeRow = row == y || row == y + size - 1;
        for (int column = std::max(x, 0); column < right; ++column) {
            const bool edge = edgeRow || column == x || column == x + size - 1;
            line[column] = edge ? black : colour;
        }
    }
}

} // namespace

void Scene::DrawNoise(int n)
{
    const GameSettings& settings = m_game.settings;
    if (!settings.NoiseEnabled)
        return;
    if (settings.NoiseLevel == 0)
        m_fill = Qt::black;
    const long long m = static_cast<long long>(settings.NoiseLevel) * 10 * n;
    Random& random = m_game.random;
    const QRect area = m_game.picture.Image1;
    const bool drawable = !m_scene.isNull();
    for (long long i = 0; i < m; ++i) {
        const int x = random.below(area.width());
        const int y = random.below(area.height());
        const int red = random.below(256);
        const int green = random.below(256);
        const int blue = random.below(256);
        m_fill = QColor(red, green, blue);
        if (drawable)
            fillSquare(m_scene, x, y, n + 1, qRgb(red, green, blue));
    }
}
