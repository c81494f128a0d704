#pragma once

#include <QImage>

#include <functional>
#include <vector>

class CoverMasks;

// What a composition draws after its copy of the picture, in drawing order: cover pieces in
// their fill colour, interference squares and other drawings (the caption). A composition
// that a later one replaces is never drawn; the last one is drawn once, a band of rows at a
// time: each row starts as spans of picture and cover colour, the later steps are painted
// over it while the band is in the cache, and the band is written out whole.
class SceneRecording {
public:
    void clear();
    bool hasCovers() const { return m_hasCovers; }

    void addCover(int k, QRgb colour);
    // Starts a run of squares of size x size pixels with black edges edge pixels wide;
    // addSquare() adds to it.
    void addSquares(int size, int edge = 1);
    void addSquare(int x, int y, QRgb colour)
    {
        m_squares.push_back({x, y, colour});
        ++m_steps.back().count;
    }
    void addDrawing(std::function<void(QImage&)> drawing);

    // Writes the picture (Format_RGB32, the scene's size) and everything recorded into the
    // scene. Masks are read only when covers were recorded.
    void render(QImage& scene, const QImage& picture, const CoverMasks* masks) const;

    // Paints piece k at once in one colour, its outline black.
    static void paintCover(QImage& scene, const CoverMasks& masks, int k, QRgb colour);
    // A square of size x size pixels at (x, y): the outermost edge pixels black, inside the
    // colour, cut off at the scene's border.
    static void paintSquare(QImage& scene, int x, int y, int size, QRgb colour, int edge = 1);

private:
    enum class Kind { Cover, Squares, Drawing };
    struct Step {
        Kind kind;
        int k = 0;                   // cover: its piece
        QRgb colour = 0;             // cover: its fill colour
        int size = 0;                // squares: their size
        int edge = 1;                // squares: the width of their black edge
        size_t first = 0, count = 0; // squares: their place in m_squares; drawing: its index
    };
    struct Square {
        int x, y;
        QRgb colour;
    };

    // The scene's rows in bands of a few rows each.
    struct Bands {
        int width = 0, height = 0;
        int rows = 1;  // per band
        int count = 0; // of bands
    };
    struct BandIndex;

    void paintSquares(QImage& scene, const Step& step) const;
    BandIndex indexByBand(const Step& squares, const Bands& bands) const;
    // The squares of a run that lie in band b, into that band's rows.
    void paintSquaresInBand(const Step& squares, const BandIndex& index, int b, const Bands& bands,
                            QRgb* band) const;

    std::vector<Step> m_steps;
    std::vector<Square> m_squares;
    std::vector<std::function<void(QImage&)>> m_drawings;
    bool m_hasCovers = false;
};
