// Builds the dialog that asks for a challenge's code.
#include "dialogs/ChallengeCodeDialog.h"

#include "platform/RoundButton.h"
#include "platform/ScaledLayout.h"
#include "rules/Messages.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>

namespace {
// Size of the form at design scale; the Place rectangles below use the same units.
constexpr double DesignWidth = 260;
constexpr double DesignHeight = 104;
const QColor FormColor = QColor::fromRgba(0xFCD7E8F8);
// Codes are short: a level's is 8 characters, a daily one 10; room for spaces around them.
constexpr int MaxCodeLength = 32;
} // namespace

// The buttons' ModalResult values and their clicked connections give done() the same codes that
// keyPressEvent uses, so Ask sees mrOk from the OK button or from Enter.
TChallengeCodeForm::TChallengeCodeForm(QWidget* Parent, TDialogScale DialogScale)
    : QDialog(Parent, DialogFormFlags), Scale(std::move(DialogScale)) {
    setWindowTitle(QStringLiteral("Défi par code"));
    setObjectName(QStringLiteral("ChallengeCodeForm"));
    Layout = SetUpDialogForm(this, FormColor, QSizeF(DesignWidth, DesignHeight));
    lCode = new QLabel(QStringLiteral("Code du défi :"), Layout);
    lCode->setTextFormat(Qt::PlainText);
    edCode = new QLineEdit(Layout);
    edCode->setMaxLength(MaxCodeLength);
    edCode->setAccessibleName(QStringLiteral("Code du défi"));
    lCode->setBuddy(edCode);
    btOK = new TRoundButton(QStringLiteral("OK"), Layout);
    btCancel = new TRoundButton(QStringLiteral("Annuler"), Layout);
    btOK->ModalResult = mrOk;
    btCancel->ModalResult = mrCancel;
    connect(btOK, &QAbstractButton::clicked, this, [this] { done(mrOk); });
    connect(btCancel, &QAbstractButton::clicked, this, [this] { done(mrCancel); });
    lCode->setObjectName(QStringLiteral("lCode"));
    edCode->setObjectName(QStringLiteral("edCode"));
    btOK->setObjectName(QStringLiteral("btOK"));
    btCancel->setObjectName(QStringLiteral("btCancel"));

    // Rectangles are in design units with a font size of 12; the two buttons share a row, Annuler
    // starting 10 units after OK ends (88 + 75 = 163, then 173).
    Layout->Place(lCode, {12, 10, 236, 20}, 12);
    Layout->Place(edCode, {12, 34, 236, 26}, 12);
    Layout->Place(btOK, {88, 70, 75, 25}, 12);
    Layout->Place(btCancel, {173, 70, 75, 25}, 12);
}

void TChallengeCodeForm::Prepare() {
    // Clearing first means a code typed before a cancel never shows up again at the next opening.
    edCode->clear();
    CenterForm(this, Layout, Scale());
    edCode->setFocus();
}

std::optional<QString> TChallengeCodeForm::Ask() {
    Prepare();
    // Any result other than mrOk, including the one from the window's close box, gives no text.
    if (exec() != mrOk) return std::nullopt;
    return edCode->text();
}

void TChallengeCodeForm::keyPressEvent(QKeyEvent* Event) {
    // Enter is OK and Escape is Annuler, whatever has the focus; the buttons take none.
    if (!(Event->modifiers() & ~Qt::KeypadModifier)) {
        switch (Event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            done(mrOk);
            return;
        case Qt::Key_Escape:
            done(mrCancel);
            return;
        default:
            break;
        }
    }
    // Every other key, and any modified one, keeps QDialog's own handling.
    QDialog::keyPressEvent(Event);
}

void TChallengeCodeForm::resizeEvent(QResizeEvent* Event) {
    QDialog::resizeEvent(Event);
    // The scaled layout is kept covering the whole client area after every resize.
    Layout->setGeometry(rect());
}
