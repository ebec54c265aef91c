#include "platform/vcl/qt/GlyphIconEngine.h"

#include <QPainter>

GlyphIconEngine::GlyphIconEngine(QPixmap normal, QPixmap disabled)
    : m_normal(std::move(normal))
    , m_disabled(std::move(disabled))
{
}

const QPixmap& GlyphIconEngine::Source(QIcon::Mode mode) const
{
    return mode == QIcon::Disabled && !m_disabled.isNull() ? m_disabled : m_normal;
}

void GlyphIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawPixmap(rect, scaledPixmap(rect.size() * scale, mode, state, scale));
}

QPixmap GlyphIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return scaledPixmap(size, mode, state, 1.0);
}

// size is in the screen's pixels.
QPixmap GlyphIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale)
{
    const QPixmap& source = Source(mode);
    if (source.isNull() || size.isEmpty())
        return {};
    QPixmap scaled = source.size() == size ? source : source.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    scaled.setDevicePixelRatio(scale);
    return scaled;
}

QSize GlyphIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State)
{
    return size;
}

QIconEngine* GlyphIconEngine::clone() const
{
    return new GlyphIconEngine(m_normal, m_disabled);
}
