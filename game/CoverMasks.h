#pragma once

#include <QSize>

#include <vector>

class QPainter;

// One stretch of a row that a cover piece paints: its fill or its black outline.
struct CoverRun {
    int x0; // first pixel
    int x1; // one past the last pixel
    bool outline;
};

// The pixels each of the 17 cover pieces paints on a bitmap of a given size, row by row, as
// the painter itself draws them (filled shape, black outline of a given width). Found once per
// size by drawing each piece alone, so a composition can write rows as spans of cover
// colour and picture instead of painting the covers over a copy of the whole picture.
class CoverMasks {
public:
    // Pieces drawn with the geometry of a W x H picture on a bitmap of the given size, their
    // outlines the given number of pixels wide.
    CoverMasks(int W, int H, QSize bitmap, int outline = 1);

    bool fits(int W, int H, QSize bitmap, int outline) const
    {
        return W == m_w && H == m_h && bitmap == m_bitmap && outline == m_outline;
    }
    // True when every row of every piece is one unbroken stretch of runs, so that a piece
    // covers exactly the pixels from its first run's start to its last run's end.
    bool unbroken() const { return m_unbroken; }

    int top(int k) const { return m_pieces[k].top; }
    int bottom(int k) const { return m_pieces[k].top + m_pieces[k].rows; } // exclusive
    // The runs of piece k in row y, left to right; empty outside the piece.
    const CoverRun* rowBegin(int k, int y) const { return rowAt(k, y, 0); }
    const CoverRun* rowEnd(int k, int y) const { return rowAt(k, y, 1); }

    // Draws the outline and fill of piece k for a W x H picture, with the painter's pen and
    // brush: the one place that says how a cover piece looks.
    static void paintShape(QPainter& painter, int k, int W, int H);

private:
    struct Piece {
        int top = 0;
        int rows = 0;
        std::vector<int> rowStart; // rows + 1 offsets into runs
        std::vector<CoverRun> runs;
    };

    const CoverRun* rowAt(int k, int y, int end) const
    {
        const Piece& piece = m_pieces[k];
        const int row = y - piece.top;
        if (row < 0 || row >= piece.rows)
            return nullptr;
        return piece.runs.data() + piece.rowStart[row + end];
    }

    int m_w;
    int m_h;
    QSize m_bitmap;
    int m_outline;
    bool m_unbroken = true;
    std::vector<Piece> m_pieces;
};
