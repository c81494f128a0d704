#include "game/Scene.h"

#include "pictures/PictureStore.h"
#include "platform/Random.h"
#include "settings/GameSettings.h"

#include <QPainter>

#include <algorithm>

const CoverMasks& Scene::masksFor(int W, int H, QSize bitmap)
{
    constexpr size_t Kept = 4; // pictures of a few sizes in turn keep their masks
    const int outline = outlineWidth();
    for (auto it = m_masks.begin(); it != m_masks.end(); ++it) {
        if ((*it)->fits(W, H, bitmap, outline)) {
            std::rotate(m_masks.begin(), it, it + 1);
            return *m_masks.front();
        }
    }
    if (m_masks.size() == Kept)
        m_masks.pop_back();
    m_masks.insert(m_masks.begin(), std::make_unique<CoverMasks>(W, H, bitmap, outline));
    return *m_masks.front();
}

double Scene::pixelRatio() const
{
    return m_picture.PictureBitmap.devicePixelRatio();
}

int Scene::outlineWidth() const
{
    return std::max(1, qRound(pixelRatio()));
}

// The copy of the picture and everything the last composition drew after it, in one pass.
void Scene::drawRecording()
{
    const QImage& picture = m_picture.PictureBitmap;
    if (picture.isNull()) {
        m_scene = QImage();
        return;
    }
    const QImage source = picture.format() == QImage::Format_RGB32
                              ? picture
                              : picture.convertToFormat(QImage::Format_RGB32);
    // Refill the same buffer when the size matches: a fresh allocation per composition
    // would cost a page fault for every page of a large picture.
    if (m_scene.size() != source.size() || m_scene.format() != QImage::Format_RGB32)
        m_scene = QImage(source.size(), QImage::Format_RGB32);
    m_scene.setDotsPerMeterX(source.dotsPerMeterX());
    m_scene.setDotsPerMeterY(source.dotsPerMeterY());
    m_scene.setDevicePixelRatio(source.devicePixelRatio());
    const CoverMasks* masks =
        m_recording.hasCovers()
            ? &masksFor(m_picture.PictureWidth, m_picture.PictureHeight, source.size())
            : nullptr;
    m_recording.render(m_scene, source, masks);
}

Scene::Composition::Composition(Scene& scene) : m_scene(scene)
{
    // The copy of the picture comes first: whatever was drawn before is gone.
    m_scene.m_fill.black = false;
    m_scene.m_recording.clear();
    ++m_scene.m_depth;
}

void Scene::Composition::finish()
{
    if (m_scene.m_depth == 1)
        m_scene.drawRecording();
    ++m_scene.m_generation;
}

void Scene::PaintBlack()
{
    m_fill.black = true;
    m_fill.fill = Qt::black;
    if (!m_scene.isNull())
        m_scene.fill(Qt::black);
    ++m_generation;
}

void Scene::DrawOver(std::function<void(QImage&)> drawing)
{
    if (m_depth > 0)
        m_recording.addDrawing(std::move(drawing));
    else
        drawing(m_scene);
}

void Scene::DrawCoverTile(int k)
{
    const QRgb colour = m_fill.fill.rgb();
    if (m_depth > 0) {
        m_recording.addCover(k, colour);
        return;
    }
    if (m_scene.isNull())
        return;
    const int W = m_picture.PictureWidth;
    const int H = m_picture.PictureHeight;
    if (m_scene.format() == QImage::Format_RGB32) {
        SceneRecording::paintCover(m_scene, masksFor(W, H, m_scene.size()), k, colour);
        return;
    }
    QPainter painter(&m_scene);
    painter.setPen(QPen(Qt::black, outlineWidth()));
    painter.setBrush(m_fill.fill);
    CoverMasks::paintShape(painter, k, W, H);
}

void Scene::DrawNoise(int n)
{
    const GameSettings& settings = m_settings;
    if (!settings.NoiseEnabled)
        return;
    if (settings.NoiseLevel == 0)
        m_fill.fill = Qt::black;
    const long long m = std::min(static_cast<long long>(settings.NoiseLevel) * 10 * n, MaxSquares);
    Random& random = m_random;
    const QRect area = m_picture.Image1;
    const bool record = m_depth > 0 && m > 0;
    const bool drawable = !m_scene.isNull() && m_scene.format() == QImage::Format_RGB32;
    // Places are drawn in window pixels, as on a screen of ratio 1, and the squares painted
    // in the picture's device pixels at the same place and size relative to the screen.
    const double ratio = pixelRatio();
    const int size = std::max(1, qRound((n + 1) * ratio));
    const int edge = outlineWidth();
    if (record)
        m_recording.addSquares(size, edge);
    for (long long i = 0; i < m; ++i) {
        const int x = qRound(random.below(area.width()) * ratio);
        const int y = qRound(random.below(area.height()) * ratio);
        const int red = random.below(256);
        const int green = random.below(256);
        const int blue = random.below(256);
        const QRgb colour = qRgb(red, green, blue);
        if (record)
            m_recording.addSquare(x, y, colour);
        else if (drawable)
            SceneRecording::paintSquare(m_scene, x, y, size, colour, edge);
        if (i == m - 1)
            m_fill.fill = QColor(colour);
    }
}
