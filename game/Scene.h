#pragma once

#include "game/CoverMasks.h"
#include "game/SceneFill.h"
#include "game/SceneRecording.h"

#include <QColor>
#include <QImage>

#include <functional>
#include <memory>
#include <vector>

class Random;
struct GameSettings;
struct PictureStore;

// Draws what the audience sees: the current picture, the cover pieces that still hide it,
// the interference squares and what is drawn over them (the caption).
//
// The fill colour lasts from one composition to the next (in the game's state, SceneFill);
// covers are filled with whatever colour was set last (a square's random colour, the caption pass's
// background, black at creation and at a new game).
//
// A composition records what it draws and draws it only when the outermost composition
// ends: an inner composition (run by a box that changes) replaces all that was drawn before
// it, so only the last one and what the outer one draws after it are ever seen. The random
// numbers, fill colours and caption passes of every composition still happen in order.
class Scene {
public:
    Scene(const PictureStore& picture, const GameSettings& settings, Random& random,
          SceneFill& fill)
        : m_picture(picture), m_settings(settings), m_random(random), m_fill(fill)
    {
    }

    // One composition of the whole scene anew from the picture: whatever was drawn before
    // it is gone. Compositions may run inside one another; the scene is drawn when the
    // outermost one finishes.
    class Composition {
    public:
        explicit Composition(Scene& scene);
        ~Composition() { --m_scene.m_depth; }
        Composition(const Composition&) = delete;
        Composition& operator=(const Composition&) = delete;
        // Everything of this composition has been drawn: counts it, and draws the scene
        // when it is the outermost.
        void finish();

    private:
        Scene& m_scene;
    };

    void DrawCoverTile(int k);
    void DrawNoise(int n);
    // The level is not bounded, but ten times the level times n squares per composition
    // froze the game for hours at the largest levels; far fewer already hide the whole area.
    static constexpr long long MaxSquares = 250000;
    // Paints the whole scene black with a black fill colour, as a new game does.
    void PaintBlack();
    // Whether the scene shows that black, until the next composition.
    bool ShowsBlack() const { return m_fill.black; }
    // Draws over the scene: at once outside a composition, else in its turn when the
    // composition is drawn.
    void DrawOver(std::function<void(QImage&)> drawing);

    const QImage& SceneBitmap() const { return m_scene; }
    QImage& SceneBitmap() { return m_scene; }
    QColor FillColor() const { return m_fill.fill; }
    void SetFillColor(const QColor& colour) { m_fill.fill = colour; }
    // Counts compositions, so that a view repaints only when something new was drawn.
    unsigned long Generation() const { return m_generation; }

private:
    const CoverMasks& masksFor(int W, int H, QSize bitmap);
    // Device pixels per window pixel of the picture: covers, outlines and squares keep their
    // size relative to the screen.
    double pixelRatio() const;
    int outlineWidth() const;
    void drawRecording();

    const PictureStore& m_picture;
    const GameSettings& m_settings;
    Random& m_random;
    SceneFill& m_fill;
    QImage m_scene;
    unsigned long m_generation = 0;
    int m_depth = 0; // compositions running, the inner ones included
    SceneRecording m_recording;
    std::vector<std::unique_ptr<CoverMasks>> m_masks; // the sizes used last, latest first
};
