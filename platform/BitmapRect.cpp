// Paints an icon rectangle: its bitmap stretched, dimmed when its button is disabled.
#include "platform/BitmapRect.h"

#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>

namespace {

// What a screen reader sees of an icon: a picture, or a button when it answers clicks, which
// its press action clicks without taking the keyboard's focus.
class TAccessibleBitmapRect : public QAccessibleWidget {
public:
    // The role is fixed here, from whether the rect takes mouse input. actionNames and doAction
    // check again on each call.
    explicit TAccessibleBitmapRect(TBitmapRect* Target)
        : QAccessibleWidget(Target,
                            Clickable(Target) ? QAccessible::Button : QAccessible::Graphic) {}

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (Clickable(Rect()) && Rect()->isEnabled()) names.prepend(pressAction());
        return names;
    }
    void doAction(const QString& Name) override {
        if (Name == pressAction()) {
            // Sends the same Clicked signal as a left mouse press, without moving focus. When the
            // rect is disabled or lets clicks through, the press is consumed and not passed to the
            // base class.
            if (Clickable(Rect()) && Rect()->isEnabled()) emit Rect()->Clicked();
            return;
        }
        QAccessibleWidget::doAction(Name);
    }

private:
    static bool Clickable(const TBitmapRect* R) {
        return !R->testAttribute(Qt::WA_TransparentForMouseEvents);
    }
    TBitmapRect* Rect() const { return static_cast<TBitmapRect*>(widget()); }
};

// Qt asks this factory for every class. Returning null for any other class lets the other
// factories and the default handle it.
QAccessibleInterface* BitmapRectAccessible(const QString& ClassName, QObject* Object) {
    if (ClassName == QLatin1String("TBitmapRect") && Object && Object->isWidgetType())
        return new TAccessibleBitmapRect(static_cast<TBitmapRect*>(Object));
    return nullptr;
}

} // namespace

TBitmapRect::TBitmapRect(QWidget* Parent, bool HitTest) : QWidget(Parent) {
    // Runs only once per process, at the first construction, so the factory is installed once.
    static const bool accessible = (QAccessible::installFactory(&BitmapRectAccessible), true);
    (void)accessible;
    // Without HitTest, clicks go through to the widget below, and screen readers see a picture.
    setAttribute(Qt::WA_TransparentForMouseEvents, !HitTest);
    if (HitTest) setCursor(Qt::PointingHandCursor);
}

void TBitmapRect::SetBitmap(const QPixmap& Bitmap) {
    Fill = Bitmap;
    update();
}

void TBitmapRect::SetRotationAngle(qreal Degrees) {
    Angle = Degrees;
    update();
}

void TBitmapRect::paintEvent(QPaintEvent*) {
    // With no bitmap, nothing is painted and the parent shows through.
    if (Fill.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) p.setOpacity(0.4);
    const QRectF box = rect();
    // Rotates about the centre: it moves the origin there, turns, then moves it back.
    if (Angle != 0) {
        p.translate(box.center());
        p.rotate(Angle);
        p.translate(-box.center());
    }
    // The whole pixmap is stretched to the widget's rect, even if the proportions differ.
    p.drawPixmap(box, Fill, QRectF(Fill.rect()));
}

void TBitmapRect::mousePressEvent(QMouseEvent* Event) {
    // Every button press is accepted, so none reaches the parent. Only the left button emits
    // Clicked.
    if (Event->button() == Qt::LeftButton) emit Clicked();
    Event->accept();
}
