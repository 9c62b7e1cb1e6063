// The small dialog of "Défi par code…": the player types or pastes a challenge's code.
#pragma once

#include "platform/CenterForm.h"

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class TRoundButton;
class TScaledLayout;

class TChallengeCodeForm : public QDialog {
    Q_OBJECT
public:
    // Sized at Scale (read each time it opens) and centred over the active window or Parent.
    explicit TChallengeCodeForm(QWidget* Parent = nullptr, TDialogScale Scale = DesignScaleOf);

    // Asks for a code; the text typed on OK (Enter), none on Annuler, Escape or the close box.
    std::optional<QString> Ask();
    // Everything Ask does before it opens the dialog: an empty field, the size and the place.
    void Prepare();

    TScaledLayout* Layout;
    QLabel* lCode;
    QLineEdit* edCode;
    TRoundButton* btOK;
    TRoundButton* btCancel;

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    TDialogScale Scale;
};
