/*
 * Builds a QIcon whose engine renders an SVG file into pixmaps at exactly the size and pixel ratio
 * asked for. The renderer is made the first time a pixmap or the available sizes are needed. Every
 * request goes through render(), which caches results keyed on size, ratio and whether the mode is
 * Disabled. Disabled pictures are recoloured grey after rendering. Each clone() starts with its
 * own empty cache and renderer.
 */
#include "svgpicture.h"

#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <memory>

namespace {

class SvgPictureEngine : public QIconEngine
{
public:
    explicit SvgPictureEngine(const QString &fileName) : m_fileName(fileName) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        // The device's ratio makes the pixmap have one pixel per device pixel of the rect; without
        // a device, 1.0 is used.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const QPixmap drawn = render(rect.size(), mode, ratio);
        painter->drawPixmap(rect, drawn);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        return render(size, mode, 1.0);
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State, qreal scale) override
    {
        return render(size, mode, scale);
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override { return size; }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        const QSize size = renderer().defaultSize();
        // A file that cannot be read, or an SVG with no size, yields no sizes.
        return size.isEmpty() ? QList<QSize>() : QList<QSize>{size};
    }

    bool isNull() override { return m_fileName.isEmpty(); }
    QString key() const override { return QStringLiteral("SvgPicture"); }
    QIconEngine *clone() const override { return new SvgPictureEngine(m_fileName); }

private:
    QSvgRenderer &renderer()
    {
        if (!m_renderer)
            m_renderer = std::make_unique<QSvgRenderer>(m_fileName);
        return *m_renderer;
    }

    QPixmap render(const QSize &size, QIcon::Mode mode, qreal ratio)
    {
        if (size.isEmpty())
            return {};
        // A disabled 32×32 picture at ratio 2 is keyed "32x32@2/1". Normal, Active and Selected
        // share an entry.
        const QString key = QStringLiteral("%1x%2@%3/%4")
                                .arg(size.width())
                                .arg(size.height())
                                .arg(ratio)
                                .arg(mode == QIcon::Disabled ? 1 : 0);
        if (const auto found = m_cache.constFind(key); found != m_cache.constEnd())
            return *found;

        // Sized in device pixels: 32×32 at ratio 1.5 gives 48×48. The painter's scope ends before
        // the image is recoloured or converted.
        QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            renderer().render(&painter);
        }
        if (mode == QIcon::Disabled)
            image = greyed(image);
        QPixmap pixmap = QPixmap::fromImage(std::move(image));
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
                // Unpremultiplied first, so a half-transparent pixel is measured at its true
                // brightness. Black (0) becomes 128, and white stays 255.
                const int grey = qGray(qUnpremultiply(line[x]));
                const int light = 128 + grey / 2;
                line[x] = qPremultiply(qRgba(light, light, light, alpha));
            }
        }
        return image;
    }

    QString m_fileName;
    std::unique_ptr<QSvgRenderer> m_renderer;
    QHash<QString, QPixmap> m_cache;
};

} // namespace

QIcon SvgPicture(const QString &fileName)
{
    return QIcon(new SvgPictureEngine(fileName));
}
