#pragma once

#include "game/CoverTile.h"

#include <QWidget>
#include <array>
#include <cstdint>

// A small map of the 17 cover pieces in their places on the picture: the quiz master sees
// at a glance which parts the room cannot see yet.
class CoverMap : public QWidget {
public:
    static const QColor CoveredColor;
    static const QColor OpenColor;

    explicit CoverMap(QWidget* parent = nullptr);

    void setCovered(const std::array<std::uint8_t, CoverTile::Count>& covered);
    QSize sizeHint() const override { return {160, 120}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<std::uint8_t, CoverTile::Count> m_covered{};
};
