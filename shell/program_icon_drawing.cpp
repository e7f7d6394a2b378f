// The program's icon, drawn at build time: a white house, the family's estate, with a
// ledger's entries in its wall, under a golden crescent, on a green tile. It runs as
// a small tool of the build that writes one PNG for each size it is given into the
// folder it is given; the shell library carries them as resources. Below 24 pixels the
// lines would blur into grey, so the small sizes draw a door in their place.
#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <cstdio>

namespace {

const QColor kTileTop(0x24, 0x7a, 0x5c);
const QColor kTileBottom(0x12, 0x4d, 0x39);
const QColor kHouse(0xfb, 0xfa, 0xf4);
const QColor kInk(0x17, 0x5a, 0x43);
const QColor kGold(0xf2, 0xb9, 0x32);

QImage draw(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Everything is laid out on a grid of 32 units, scaled to the size drawn.
    p.scale(size / 32.0, size / 32.0);

    QLinearGradient tile(0, 0, 0, 32);
    tile.setColorAt(0, kTileTop);
    tile.setColorAt(1, kTileBottom);
    p.setPen(Qt::NoPen);
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 6, 6);

    // The crescent: a disc with a smaller one taken out of its upper right.
    QPainterPath moon;
    moon.addEllipse(QPointF(24.5, 7.5), 5, 5);
    QPainterPath bite;
    bite.addEllipse(QPointF(26.6, 5.6), 4.2, 4.2);
    p.setBrush(kGold);
    p.drawPath(moon.subtracted(bite));

    // The house: the roof overhangs a wall that stands on the tile's lower edge.
    QPainterPath house;
    house.moveTo(3, 16.5);
    house.lineTo(14.5, 6);
    house.lineTo(26, 16.5);
    house.lineTo(23.5, 16.5);
    house.lineTo(23.5, 27.5);
    house.lineTo(5.5, 27.5);
    house.lineTo(5.5, 16.5);
    house.closeSubpath();
    p.setBrush(kHouse);
    p.drawPath(house);

    p.setBrush(kInk);
    if (size < 24) {
        p.drawRect(QRectF(12, 20, 5, 7.5));
        return image;
    }
    // The ledger: three entries in the wall, each a description and an amount.
    const qreal line = size < 48 ? 1.5 : 1.1;
    for (int k = 0; k < 3; ++k) {
        const qreal y = 18.5 + k * 2.8;
        p.drawRect(QRectF(8, y, 7.5, line));
        p.drawRect(QRectF(17, y, 4, line));
    }
    return image;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <folder> <size in pixels>...\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (int a = 2; a < argc; ++a) {
        const int size = QString::fromLocal8Bit(argv[a]).toInt();
        if (size < 1) {
            std::fprintf(stderr, "not a size: %s\n", argv[a]);
            return 2;
        }
        const QString path = QStringLiteral("%1/program_icon_%2.png").arg(folder).arg(size);
        if (!draw(size).save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
