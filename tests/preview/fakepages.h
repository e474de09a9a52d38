#pragma once

#include "pagesource.h"
#include "safesave.h"

#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>

#include <functional>
#include <stdexcept>

// Pages the preview tests can recognise: each page has a block in its own colour at (100, 100)
// to (200, 200) and a black bar one unit wide at x = 301 from y = 0 to 100. The page size and
// what printing does are chosen by the test.
class FakePages : public report::PageSource
{
public:
    explicit FakePages(int count, QSizeF size = {767, 1097}) : m_count(count), m_size(size) {}

    static QColor pageColour(int index) { return QColor::fromHsv((index * 97) % 360, 255, 200); }

    int pageCount() const override { return m_count; }
    QSizeF pageSize() const override { return m_size; }

    void drawPage(int index, QPainter &painter) const override
    {
        ++drawCalls;
        lastDrawn = index;
        lastClip = painter.hasClipping() ? painter.clipBoundingRect() : QRectF();
        painter.fillRect(QRectF(100, 100, 100, 100), pageColour(index));
        painter.fillRect(QRectF(301, 0, 1, 100), Qt::black);
    }

    using report::PageSource::print;
    bool print(report::PrinterAccess &) const override
    {
        ++printCalls;
        const QCursor *cursor = QGuiApplication::overrideCursor();
        cursorWhilePrinting = cursor ? cursor->shape() : Qt::ArrowCursor;
        if (failure)
            failure();
        return true;
    }

    // A small stand-in for the PDF, written by the same safe writer: its first line names the
    // page count.
    void writePdf(const QString &fileName) const override
    {
        ++pdfWrites;
        report::saveFile(QFile::encodeName(fileName).toStdString(), [this](QIODevice &device) {
            device.write(QByteArray("fake PDF of ") + QByteArray::number(m_count) + " pages\n");
            if (failure)
                failure();
        });
    }

    // Called by print() and while writing the PDF; throw from it to make either fail.
    std::function<void()> failure;

    mutable int drawCalls = 0;
    mutable int lastDrawn = -1;
    mutable QRectF lastClip;
    mutable int printCalls = 0;
    mutable int pdfWrites = 0;
    mutable Qt::CursorShape cursorWhilePrinting = Qt::ArrowCursor;

private:
    int m_count;
    QSizeF m_size;
};
