// Places the children of a scaled layout from their design rectangles and the layout's size.
#include "platform/ScaledLayout.h"

#include <QResizeEvent>

#include <algorithm>
#include <cmath>

TScaledLayout::TScaledLayout(QSizeF DesignSize, QWidget* Parent)
    : QWidget(Parent), Design(DesignSize) {}

// Current width over design width, e.g. 600 over 400 gives 1.5; a design width of zero or less
// gives 1 rather than dividing by it.
double TScaledLayout::FactorX() const {
    return Design.width() > 0 ? width() / Design.width() : 1.0;
}

double TScaledLayout::FactorY() const {
    return Design.height() > 0 ? height() / Design.height() : 1.0;
}

// A linear search; each widget appears at most once, because Add updates an existing entry instead
// of adding a second one.
TScaledLayout::TItem* TScaledLayout::Find(QWidget* W) {
    for (auto& item : Items)
        if (item.W == W) return &item;
    return nullptr;
}

const TScaledLayout::TItem* TScaledLayout::Find(QWidget* W) const {
    for (const auto& item : Items)
        if (item.W == W) return &item;
    return nullptr;
}

// Null widgets are ignored; placing a widget again replaces its rectangle, font size and floating
// flag but keeps its ScaleY, while a new entry starts at 1.
void TScaledLayout::Add(QWidget* W, const QRectF& Rect, double FontSize, bool Floating) {
    if (!W) return;
    if (TItem* item = Find(W)) {
        item->Rect = Rect;
        item->FontSize = FontSize;
        item->Floating = Floating;
    } else {
        Items.push_back({W, Rect, FontSize, 1.0, Floating});
    }
    Relayout();
}

void TScaledLayout::Place(QWidget* W, const QRectF& Rect, double FontSize) {
    Add(W, Rect, FontSize, false);
}

void TScaledLayout::PlaceFloating(QWidget* W, const QRectF& Rect, double FontSize) {
    Add(W, Rect, FontSize, true);
}

void TScaledLayout::SetDesignRect(QWidget* W, const QRectF& Rect) {
    if (TItem* item = Find(W)) {
        item->Rect = Rect;
        Relayout();
    }
}

QRectF TScaledLayout::DesignRect(QWidget* W) const {
    const TItem* item = Find(W);
    return item ? item->Rect : QRectF();
}

void TScaledLayout::SetFontSize(QWidget* W, double FontSize) {
    if (TItem* item = Find(W)) {
        item->FontSize = FontSize;
        Relayout();
    }
}

// The layout is redone only when the scale actually changes.
void TScaledLayout::SetScaleY(QWidget* W, double ScaleY) {
    if (TItem* item = Find(W); item && item->ScaleY != ScaleY) {
        item->ScaleY = ScaleY;
        Relayout();
    }
}

double TScaledLayout::ScaleY(QWidget* W) const {
    const TItem* item = Find(W);
    return item ? item->ScaleY : 1.0;
}

// Pixel size from the vertical factor, at least 1; stretch is Fx / Fy in percent, clamped to Qt's
// 1 to 4000. FontSize 12 with Fx 1.5 and Fy 1 gives 12 pixels at stretch 150; Fy of zero or less
// keeps stretch 100.
QFont ScaledFont(QFont Font, double FontSize, double Fx, double Fy) {
    Font.setPixelSize(std::max(1, int(std::lround(FontSize * Fy))));
    const int stretch = Fy > 0 ? int(std::lround(100.0 * Fx / Fy)) : 100;
    Font.setStretch(std::clamp(stretch, 1, 4000));
    return Font;
}

void TScaledLayout::Relayout() {
    // Nothing to place until the layout has a size; the first resize places everything.
    if (width() <= 0 || height() <= 0) return;
    // Factors that apply inside each placed widget: the layout's, times the vertical scales of
    // the widget and of the widgets around it.
    struct TFactors {
        double X, Y;
    };
    // Items are placed in the order they were added, so a child inherits its parent's factors only
    // if the parent was placed earlier; otherwise it uses the layout's own factors.
    QHash<const QWidget*, TFactors> inside;
    const TFactors own{FactorX(), FactorY()};
    for (auto& item : Items) {
        QWidget* w = item.W;
        if (!w) continue;
        TFactors f = own;
        // Floating widgets always use the layout's own factors, whatever their parent.
        if (!item.Floating) {
            const auto it = inside.constFind(w->parentWidget());
            if (it != inside.constEnd()) f = *it;
        }
        const QRectF& r = item.Rect;
        // ScaleY stretches only the height, not the top edge: top 10, height 20, factor 2 and
        // ScaleY 1.5 give top 20 and height 60. The stretched factor is then passed on to the
        // widget's children.
        const double fy = f.Y * item.ScaleY;
        // Both edges are rounded, not the width, so neighbours sharing a design edge meet without
        // a pixel gap.
        const int left = int(std::lround(r.left() * f.X));
        const int top = int(std::lround(r.top() * f.Y));
        const int right = int(std::lround(r.right() * f.X));
        const int bottom = top + int(std::lround(r.height() * fy));
        QRect g(left, top, std::max(0, right - left), std::max(0, bottom - top));
        // The rectangle is computed in this layout's coordinates and then moved into the floating
        // widget's parent.
        if (item.Floating && w->parentWidget())
            g.moveTopLeft(mapTo(w->parentWidget(), g.topLeft()));
        w->setGeometry(g);
        if (item.FontSize > 0) {
            const QFont font = ScaledFont(w->font(), item.FontSize, f.X, fy);
            // The font is set only when it differs, so repeated layouts do not send needless font
            // changes.
            if (font != w->font()) w->setFont(font);
        }
        inside.insert(w, {f.X, fy});
    }
}

void TScaledLayout::resizeEvent(QResizeEvent* Event) {
    // The base handler runs first, then children follow the new size.
    QWidget::resizeEvent(Event);
    Relayout();
}
