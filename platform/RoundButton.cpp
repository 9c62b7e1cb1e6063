// Paints the game's rounded buttons and their split-button arrows.
#include "platform/RoundButton.h"

#include "platform/DropDownArrow.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

// Focus is refused so clicks never take focus from the game's other widgets, and WA_Hover makes Qt
// repaint the button when the mouse enters or leaves it.
TRoundButton::TRoundButton(const QString& Text, QWidget* Parent) : QAbstractButton(Parent) {
    setText(Text);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
}

// The text's advance plus 16 pixels by the font's line height plus 10; a text 40 pixels wide in a
// 15-pixel font gives 56 by 25.
QSize TRoundButton::sizeHint() const {
    const QFontMetrics fm(font());
    return QSize(fm.horizontalAdvance(text()) + 16, fm.height() + 10);
}

// Traces the outline clockwise from the top edge, turning each corner whose bit is set in Corners
// into a quarter arc of diameter 2 * Radius and leaving the others square; the start sits Radius
// to the right only when the top-left corner is rounded, so the closing arc meets it.
QPainterPath RoundedPath(const QRectF& R, double Radius, int Corners) {
    QPainterPath p;
    const double d = 2 * Radius;
    using B = TRoundButton;
    p.moveTo(R.left() + ((Corners & B::rcTopLeft) ? Radius : 0), R.top());
    if (Corners & B::rcTopRight) {
        p.lineTo(R.right() - Radius, R.top());
        // Qt measures angles counter-clockwise from three o'clock, so starting at 90 with a sweep
        // of -90 runs clockwise from the top of the corner's ellipse to its right side.
        p.arcTo(R.right() - d, R.top(), d, d, 90, -90);
    } else {
        p.lineTo(R.topRight());
    }
    if (Corners & B::rcBottomRight) {
        p.lineTo(R.right(), R.bottom() - Radius);
        p.arcTo(R.right() - d, R.bottom() - d, d, d, 0, -90);
    } else {
        p.lineTo(R.bottomRight());
    }
    if (Corners & B::rcBottomLeft) {
        p.lineTo(R.left() + Radius, R.bottom());
        p.arcTo(R.left(), R.bottom() - d, d, d, 270, -90);
    } else {
        p.lineTo(R.bottomLeft());
    }
    if (Corners & B::rcTopLeft) {
        p.lineTo(R.left(), R.top() + Radius);
        p.arcTo(R.left(), R.top(), d, d, 180, -90);
    }
    p.closeSubpath();
    return p;
}

// Hovered picks the fill and the border colour in paintEvent, so a repaint is scheduled here.
void TRoundButton::enterEvent(QEnterEvent* Event) {
    Hovered = true;
    update();
    QAbstractButton::enterEvent(Event);
}

void TRoundButton::leaveEvent(QEvent* Event) {
    Hovered = false;
    update();
    QAbstractButton::leaveEvent(Event);
}

void TRoundButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Insetting by half a pixel puts the 1-pixel border on pixel centres, keeping it sharp and
    // inside the widget.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Radius is given for a 32-pixel button and grows with the height: Radius 4 on a 48-pixel
    // button gives 6, never below 1.
    const double radius = std::max(1.0, Radius * height() / 32.0);
    const QPainterPath path = RoundedPath(r, radius, Corners);

    const bool enabled = isEnabled();
    // A checked button is drawn like a pressed one.
    const bool down = isDown() || isChecked();
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    if (down) {
        fill.setColorAt(0, QColor(0xC4, 0xDD, 0xF5));
        fill.setColorAt(1, QColor(0xA9, 0xCC, 0xEE));
    } else if (Hovered && enabled) {
        fill.setColorAt(0, QColor(0xF4, 0xF9, 0xFE));
        fill.setColorAt(1, QColor(0xD9, 0xEA, 0xFA));
    } else {
        fill.setColorAt(0, QColor(0xFD, 0xFD, 0xFD));
        fill.setColorAt(1, QColor(0xE6, 0xE6, 0xE6));
    }
    p.fillPath(path, fill);
    p.setPen(QPen(
        enabled && (Hovered || down) ? QColor(0x3C, 0x7F, 0xB1) : QColor(0xA0, 0xA0, 0xA0), 1.0));
    p.drawPath(path);

    const QColor ink = enabled ? QColor(0x20, 0x20, 0x20) : QColor(0xA0, 0xA0, 0xA0);
    // A drop-down arrow replaces the text entirely.
    if (DownArrow) {
        DrawDropDownArrow(p, QRectF(rect()), font(), ink);
        return;
    }
    if (text().isEmpty()) return;
    p.setPen(ink);
    p.setFont(font());
    // A tenth of the height, at least 2: a 30-pixel button gets 3.
    const double pad = std::max(2.0, height() / 10.0);
    QRectF textBox = QRectF(rect()).adjusted(pad, 0, -pad, 0);
    int align = Qt::AlignCenter;
    if (TextPlace == tpRight) align = Qt::AlignRight | Qt::AlignVCenter;
    // Bottom text keeps only 1 pixel at the sides and rises half a pad from the lower edge.
    if (TextPlace == tpBottom) {
        textBox = QRectF(rect()).adjusted(1, 0, -1, -pad / 2);
        align = Qt::AlignHCenter | Qt::AlignBottom;
    }
    style()->drawItemText(&p, textBox.toRect(), align | Qt::TextShowMnemonic, palette(), enabled,
                          text());
}
