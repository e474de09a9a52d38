/*
 * Turns a drawing function into a QIcon through a custom icon engine. Normal, active and selected
 * forms are painted directly onto the target, scaled from the design size to the target rectangle;
 * disabled forms and pixmap requests go through render, which draws into an image at device
 * resolution, greys it for Disabled, and caches the pixmap under a key of size, ratio and
 * disabled-ness. The cache lives in each engine, so a cloned icon starts empty.
 */
#include "picture.h"

#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace {

constexpr QPainter::RenderHints kRenderHints =
    QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform;

class DrawnPictureEngine : public QIconEngine
{
public:
    explicit DrawnPictureEngine(const PictureDrawing &drawing) : m_drawing(drawing) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        if (mode != QIcon::Disabled) {
            // Straight onto the target, in its own resolution: nothing to keep between paints.
            if (rect.isEmpty() || isNull())
                return;
            painter->save();
            painter->setRenderHints(kRenderHints);
            painter->translate(rect.topLeft());
            // A 16x16 design in a 32x24 rectangle scales by 2 across and 1.5 down.
            painter->scale(qreal(rect.width()) / m_drawing.designSize.width(),
                           qreal(rect.height()) / m_drawing.designSize.height());
            m_drawing.draw(*painter);
            painter->restore();
            return;
        }
        // Disabled: the cached grey pixmap, made at the target's device pixel ratio so it stays
        // sharp.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const QPixmap drawn = render(rect.size(), mode, ratio);
        painter->drawPixmap(rect, drawn);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        return render(size, mode, 1.0);
    }

    // QIcon::pixmap(size, ratio) asks for the size in device pixels, already multiplied by the
    // ratio.
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State, qreal scale) override
    {
        // A non-positive scale would divide by zero or give a negative size; it is treated as 1.
        if (scale <= 0)
            scale = 1.0;
        // A 48x48 device-pixel request at scale 1.5 renders a 32x32 logical pixmap whose image is
        // 48x48.
        return render((QSizeF(size) / scale).toSize(), mode, scale);
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override { return size; }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        const QSize size = m_drawing.designSize;
        return size.isEmpty() ? QList<QSize>() : QList<QSize>{size};
    }

    bool isNull() override { return !m_drawing.draw || m_drawing.designSize.isEmpty(); }
    QString key() const override { return QStringLiteral("DrawnPicture"); }
    // The copy shares the drawing but starts with an empty cache.
    QIconEngine *clone() const override { return new DrawnPictureEngine(m_drawing); }

private:
    QPixmap render(const QSize &size, QIcon::Mode mode, qreal ratio)
    {
        if (size.isEmpty() || isNull())
            return {};
        const QString key = QStringLiteral("%1x%2@%3/%4")
                                .arg(size.width())
                                .arg(size.height())
                                .arg(ratio)
                                .arg(mode == QIcon::Disabled ? 1 : 0);
        if (const auto found = m_cache.constFind(key); found != m_cache.constEnd())
            return *found;

        QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHints(kRenderHints);
            painter.scale(qreal(image.width()) / m_drawing.designSize.width(),
                          qreal(image.height()) / m_drawing.designSize.height());
            m_drawing.draw(painter);
        }
        if (mode == QIcon::Disabled)
            image = greyed(image);
        QPixmap pixmap = QPixmap::fromImage(std::move(image));
        // Lets the pixmap paint at its logical size, not its pixel size.
        pixmap.setDevicePixelRatio(ratio);
        m_cache.insert(key, pixmap);
        return pixmap;
    }

    // Grey of the same brightness, lightened towards the silver background.
    static QImage greyed(QImage image)
    {
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const int alpha = qAlpha(line[x]);
                if (alpha == 0)
                    continue;
                // Unpremultiplied first, so a half-transparent pixel's brightness is that of its
                // colour, not darkened by its alpha.
                const int grey = qGray(qUnpremultiply(line[x]));
                // Maps grey 0..255 onto 128..255, e.g. black becomes 128 and grey 100 becomes 178.
                const int light = 128 + grey / 2;
                line[x] = qPremultiply(qRgba(light, light, light, alpha));
            }
        }
        return image;
    }

    PictureDrawing m_drawing;
    QHash<QString, QPixmap> m_cache;
};

} // namespace

QIcon DrawnPicture(const PictureDrawing &drawing)
{
    return QIcon(new DrawnPictureEngine(drawing));
}

QPen PicturePen(const QColor &color, qreal width, Qt::PenCapStyle cap, Qt::PenJoinStyle join)
{
    QPen pen(color, width, Qt::SolidLine, cap, join);
    // SVG's default miter limit of 4 stroke widths across the join is 2 pen widths from the
    // corner, the way QPen measures it.
    pen.setMiterLimit(2.0);
    return pen;
}
