#include "captions/CaptionPainter.h"

#include "captions/CaptionFile.h"
#include "captions/CaptionFont.h"
#include "game/Scene.h"
#include "pictures/PictureStore.h"
#include "settings/GameSettings.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

// The top of line i: its own size times 1.5 per line, halves going to the even neighbour.
// Sizes come from files and may be anything; a top beyond a quarter of the integer range
// lies far outside any bitmap, so it is held there, and adding the offset cannot overflow.
int CaptionLineTop(int fontSize, int i)
{
    constexpr double Far = 1 << 29;
    return static_cast<int>(std::clamp(std::nearbyint(fontSize * 1.5 * i), -Far, Far));
}

namespace {

struct DrawnLine {
    int index;
    CaptionLine line;
};

// How far every line moves down so that the caption does not start under the fields: none
// when no line starts under them, else the distance that puts the first line just below.
int DistanceBelow(const QRect& fields, const std::vector<DrawnLine>& lines, int dx, int dy,
                  QPainter& painter, const QString& fontName)
{
    if (fields.isEmpty() || lines.empty())
        return 0;
    const int x = dx + 25;
    if (x < fields.left() || x > fields.right())
        return 0;
    bool hidden = false;
    for (const DrawnLine& entry : lines) {
        const int size = entry.line.Style.FontSize;
        painter.setFont(captionDisplayFont(fontName, size));
        const int top = dy + CaptionLineTop(size, entry.index);
        if (top <= fields.bottom() && top + painter.fontMetrics().height() > fields.top())
            hidden = true;
    }
    const DrawnLine& first = lines.front();
    const int firstTop = dy + CaptionLineTop(first.line.Style.FontSize, first.index);
    return hidden ? std::max(0, fields.bottom() + 1 - firstTop) : 0;
}

} // namespace

void CaptionPainter::DrawCaption(const QString& picturePath, const QRect& fields)
{
    const GameSettings& settings = m_settings;
    Scene& scene = m_scene;
    // The caption pass sets the default caption background as the fill colour even when
    // there is no caption to draw; later covers take that colour.
    scene.SetFillColor(toQColor(settings.CaptionBackColor));

    m_captionFilePath = ::CaptionFilePath(picturePath);
    // Without a picture there is no caption, as in the caption editor; a file beside the
    // placeholder or ".jp0" in the working folder is not one.
    if (NamesNoPicture(picturePath))
        return;
    const std::optional<QStringList> lines = m_cache.lines(m_captionFilePath);
    if (!lines)
        return;

    // A picture larger than the window starts left of or above it; the caption starts at
    // the window's visible edge instead.
    const QRect area = m_picture.Image1;
    const int dx = area.left() < 0 ? -area.left() : 0;
    const int dy = area.top() < 0 ? -area.top() : 0;

    std::vector<DrawnLine> drawn;
    const CaptionStyle defaults = DefaultCaptionStyle(settings);
    for (int i = 0; i < lines->size(); ++i) {
        CaptionLine line = ParseCaptionLine(lines->at(i), defaults);
        if (line.Text.isEmpty())
            continue;
        scene.SetFillColor(toQColor(line.Style.BackColor));
        drawn.push_back({i, std::move(line)});
    }
    if (drawn.empty())
        return;

    // The fields in the picture's own coordinates.
    const QRect hiding = fields.translated(-area.topLeft());

    // The lines are drawn when the scene is: at once, or at the end of the composition.
    scene.DrawOver([drawn = std::move(drawn), dx, dy, hiding,
                    fontName = settings.CaptionFontName](QImage& bitmap) {
        // Without a picture there is nothing to draw on.
        if (bitmap.isNull())
            return;
        // On a scene made for a screen's device pixels the painter works in window pixels,
        // so the caption keeps its size relative to the screen and is drawn sharp.
        QPainter painter(&bitmap);
        const qreal height = bitmap.deviceIndependentSize().height();
        const int down = DistanceBelow(hiding, drawn, dx, dy, painter, fontName);
        for (const DrawnLine& entry : drawn) {
            const CaptionLine& line = entry.line;
            const QString text = VisibleCaptionText(line.Text);
            painter.setFont(captionDisplayFont(fontName, line.Style.FontSize));
            const QFontMetrics metrics = painter.fontMetrics();
            const QPoint topLeft(dx + 25,
                                 dy + down + CaptionLineTop(line.Style.FontSize, entry.index));
            // A line starting below the bitmap draws nothing; a long caption file has many.
            if (topLeft.y() >= height)
                continue;
            if (!IsTransparentCaptionLine(line))
                painter.fillRect(
                    QRect(topLeft, QSize(metrics.horizontalAdvance(text), metrics.height())),
                    toQColor(line.Style.BackColor));
            painter.setPen(toQColor(line.Style.FontColor));
            painter.drawText(topLeft.x(), topLeft.y() + metrics.ascent(), text);
        }
    });
}
