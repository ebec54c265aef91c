#pragma once

#include <QIconEngine>
#include <QPixmap>

// A button's glyph: a small bitmap drawn pixel for pixel. At any other density each of its
// pixels becomes a block of the screen's pixels, as the bitmap's own edges are, rather than
// the blend of neighbours that Qt's smooth scaling gives, which blurs a glyph of 18 pixels.
class GlyphIconEngine : public QIconEngine {
public:
    GlyphIconEngine(QPixmap normal, QPixmap disabled);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;

private:
    const QPixmap& Source(QIcon::Mode mode) const;

    QPixmap m_normal;
    QPixmap m_disabled;
};
