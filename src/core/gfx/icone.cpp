#include "core/gfx/icone.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

QImage icone_programme(int taille) {
    taille = std::max(taille, 1);
    QImage image(taille, taille, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn on a 64 by 64 grid, scaled to the size asked for.
    p.scale(taille / 64.0, taille / 64.0);

    // The sea: a rounded tile, lighter towards the top.
    const QRectF tuile(2, 2, 60, 60);
    QLinearGradient mer(0, 2, 0, 62);
    mer.setColorAt(0, QColor(0x3a, 0x7c, 0xc2));
    mer.setColorAt(1, QColor(0x12, 0x34, 0x66));
    p.setPen(QPen(QColor(0x0b, 0x22, 0x44), 1.5));
    p.setBrush(mer);
    p.drawRoundedRect(tuile, 11, 11);

    // Meridians and parallels, faint, clipped to the tile.
    QPainterPath bord;
    bord.addRoundedRect(tuile, 11, 11);
    p.save();
    p.setClipPath(bord);
    p.setPen(QPen(QColor(255, 255, 255, 40), 1));
    p.setBrush(Qt::NoBrush);
    for (int i = 1; i <= 3; ++i) {
        p.drawLine(QPointF(2 + 15.0 * i, 2), QPointF(2 + 15.0 * i, 62));
        p.drawLine(QPointF(2, 2 + 15.0 * i), QPointF(62, 2 + 15.0 * i));
    }
    p.restore();

    // The land: a continent with a ragged coast, under a halo of shallow water.
    QPainterPath terre;
    terre.moveTo(8, 20);
    terre.cubicTo(14, 14, 20, 18, 25, 12);
    terre.cubicTo(31, 6, 38, 13, 44, 10);
    terre.cubicTo(50, 8, 53, 15, 50, 20);
    terre.cubicTo(47, 25, 55, 28, 56, 35);
    terre.cubicTo(57, 43, 49, 44, 47, 50);
    terre.cubicTo(44, 57, 36, 53, 32, 57);
    terre.cubicTo(27, 61, 22, 53, 24, 47);
    terre.cubicTo(25, 42, 17, 44, 13, 39);
    terre.cubicTo(9, 34, 15, 30, 10, 27);
    terre.cubicTo(6, 25, 5, 22, 8, 20);
    terre.closeSubpath();
    p.setPen(QPen(QColor(0x9f, 0xd4, 0xf0, 140), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(terre);

    // Three provinces, each in its own tint, inside the coast.
    p.save();
    p.setClipPath(terre);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x8c, 0xb8, 0x4e));
    p.drawRect(QRectF(0, 0, 64, 64));
    QPainterPath est;
    est.moveTo(33, 0);
    est.cubicTo(31, 14, 40, 22, 36, 32);
    est.lineTo(64, 36);
    est.lineTo(64, 0);
    est.closeSubpath();
    p.setBrush(QColor(0xd9, 0xc2, 0x7a));
    p.drawPath(est);
    QPainterPath sud;
    sud.moveTo(0, 38);
    sud.cubicTo(14, 36, 24, 30, 36, 32);
    sud.lineTo(64, 36);
    sud.lineTo(64, 64);
    sud.lineTo(0, 64);
    sud.closeSubpath();
    p.setBrush(QColor(0xb4, 0x8a, 0x5a));
    p.drawPath(sud);
    // The borders between them, dashed as on the game's map.
    QPen frontiere(QColor(0x5a, 0x2a, 0x12), 1.1, Qt::DashLine, Qt::RoundCap);
    frontiere.setDashPattern({2.2, 1.6});
    p.setPen(frontiere);
    p.setBrush(Qt::NoBrush);
    QPainterPath lignes;
    lignes.moveTo(33, 0);
    lignes.cubicTo(31, 14, 40, 22, 36, 32);
    lignes.lineTo(64, 36);
    lignes.moveTo(0, 38);
    lignes.cubicTo(14, 36, 24, 30, 36, 32);
    p.drawPath(lignes);
    p.restore();
    p.setPen(QPen(QColor(0x3b, 0x2c, 0x14), 1.3));
    p.drawPath(terre);

    // A city of the western province: a small keep with battlements.
    QPainterPath donjon;
    donjon.moveTo(15, 31);
    donjon.lineTo(15, 22);
    for (int i = 0; i < 3; ++i) {
        const double x = 15 + 3.4 * i;
        donjon.lineTo(x, 20);
        donjon.lineTo(x + 1.7, 20);
        donjon.lineTo(x + 1.7, 22);
        donjon.lineTo(x + 3.4, 22);
    }
    donjon.lineTo(25.2, 20);
    donjon.lineTo(25.2, 31);
    donjon.closeSubpath();
    p.setPen(QPen(QColor(0x4a, 0x0c, 0x0c), 1));
    p.setBrush(QColor(0xd0, 0x2b, 0x2b));
    p.drawPath(donjon);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x4a, 0x0c, 0x0c));
    p.drawRoundedRect(QRectF(18.8, 25.5, 2.6, 5.5), 1.2, 1.2);
    // A port on the southern coast.
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(QColor(0x1f, 0x3b, 0x6e));
    p.drawEllipse(QPointF(46.5, 50), 2.6, 2.6);
    p.end();
    return image;
}
