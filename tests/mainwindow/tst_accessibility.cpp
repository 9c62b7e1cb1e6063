// What a screen reader finds in the main window: a name for every control, the buttons' press
// actions that leave the keyboard's focus where it was, and the position in words on the board.
#include "board/BoardBox.h"
#include "mainwindow/MainWindow.h"
#include "platform/BitmapRect.h"
#include "platform/RoundButton.h"
#include "tests/TestSupport.h"
#include "tests/mainwindow/WindowFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QtTest>

namespace {
// Pawn 1 at column 4, row 4 (counted from 1), pawn 2 beside a goal it can slide onto.
const QStringList Open = {"###########", "#.........#", "#.........#", "#..1......#",
                          "#.........#", "#......2.o#", "#.........#", "###########"};

QAccessibleInterface* Accessible(QObject* Control) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(Control);
    if (!a) qFatal("no accessible interface for %s", qPrintable(Control->objectName()));
    return a;
}
QString NameOf(QObject* Control) {
    return Accessible(Control)->text(QAccessible::Name);
}
QString DescriptionOf(QObject* Control) {
    return Accessible(Control)->text(QAccessible::Description);
}
} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

    TVirelMain* W = nullptr;
    TWindowSeams Seams;

    void Load(const QStringList& Rows) {
        W->Session().SetMapSource(TLoadedMap::FromStored(0));
        W->Session().ShowMap(MapFromRows(Rows));
        Seams.Messages.Shown.clear();
    }
    void RunTicks() {
        for (int n = 0; W->Session().Sliding() && n < 10000; ++n) W->Session().Tick();
    }
    // The controls a player acts on: every button, the speed bar and the clickable icons.
    QList<QWidget*> Controls() const {
        QList<QWidget*> all;
        for (auto* b : W->findChildren<TRoundButton*>()) all << b;
        for (auto* s : W->findChildren<QSlider*>()) all << s;
        for (auto* r : W->findChildren<TBitmapRect*>())
            if (!r->testAttribute(Qt::WA_TransparentForMouseEvents)) all << r;
        return all;
    }

private slots:
    void init() {
        W = Seams.NewWindow();
        W->show();
        QVERIFY(QTest::qWaitForWindowExposed(W));
    }
    void cleanup() {
        delete W;
        W = nullptr;
    }

    void names_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        const QList<QPair<const char*, const char*>> rows = {
            {"btLoadPopup", "Liste des exemples"},
            {"btPackPopup", "Liste des tableaux du pack"},
            {"btSolution", "Solution"},
            {"tbSpeed", "Vitesse"},
            {"rFast", "Plus rapide"},
            {"rSlow", "Plus lent"},
            {"lbCount", "Coups"},
            {"pbBoard", "Plateau"},
            {"sbCell", "Mur ou sol"},
            {"sbPawn", "Pion"},
            {"sbGoal", "But"},
            {"sbStop", "Stop"},
            {"sbTurn", "Virage"},
            {"sbButton", "Bouton"},
            {"sbDoor", "Porte"},
            // Buttons with a text of their own are read by it, without its accelerator mark.
            {"btLoad", "Charger"},
            {"btUndo", "Annuler"},
            {"btNew", "Nouveau"},
        };
        for (const auto& [control, name] : rows)
            QTest::newRow(control) << QString::fromUtf8(control) << QString::fromUtf8(name);
    }
    void names() {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QCOMPARE(NameOf(Child<QWidget>(W, qPrintable(control))), name);
    }

    // No control is left to be read by the letter or symbol it draws.
    void everyControlHasAName() {
        const QList<QWidget*> controls = Controls();
        QVERIFY(controls.size() >= 24); // 21 buttons, the speed bar, the rabbit and the snail
        for (QWidget* c : controls)
            QVERIFY2(NameOf(c).size() > 1, qPrintable(c->objectName() + ": " + NameOf(c)));
    }

    void roles() {
        QCOMPARE(Accessible(Child<QWidget>(W, "rFast"))->role(), QAccessible::Button);
        QCOMPARE(Accessible(Child<QWidget>(W, "btLoadPopup"))->role(), QAccessible::Button);
        QCOMPARE(Accessible(Child<QWidget>(W, "tbSpeed"))->role(), QAccessible::Slider);
        // A picture on a button is only a picture.
        QCOMPARE(Accessible(Child<QWidget>(W, "rUndo"))->role(), QAccessible::Graphic);
    }

    // The buttons are reached through their press actions; none of them takes the focus, so
    // every key still reaches the board.
    void pressActionsKeepTheFocus() {
        W->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(W));
        QWidget* focus = QApplication::focusWidget();
        for (QWidget* c : Controls()) QCOMPARE(c->focusPolicy(), Qt::NoFocus);

        Load(Open);
        auto* speed = Child<QSlider>(W, "tbSpeed");
        Accessible(Child<QWidget>(W, "rSlow"))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(speed->value(), speed->maximum());
        Accessible(Child<QWidget>(W, "rFast"))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(speed->value(), speed->minimum());

        QTest::keyClick(W, Qt::Key_Left);
        RunTicks();
        QCOMPARE(W->Session().Game().MoveCount(), 1);
        QAccessibleActionInterface* undo =
            Accessible(Child<QWidget>(W, "btUndo"))->actionInterface();
        QVERIFY(undo->actionNames().contains(QAccessibleActionInterface::pressAction()));
        QVERIFY(!undo->actionNames().contains(QAccessibleActionInterface::setFocusAction()));
        undo->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(W->Session().Game().MoveCount(), 0);

        auto* menu = W->findChild<QMenu*>(QStringLiteral("pmLoad"));
        Accessible(Child<QWidget>(W, "btLoadPopup"))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(menu->isVisible());
        menu->close();
        QCOMPARE(QApplication::focusWidget(), focus);
        // A key still moves the pawn.
        QTest::keyClick(W, Qt::Key_Up);
        RunTicks();
        QCOMPARE(W->Session().Game().MoveCount(), 1);
    }

    // After each move the board says where things stand, and the counter what it counts.
    void boardSaysThePosition() {
        Load(Open);
        QAccessibleInterface* board = Accessible(Child<QWidget>(W, "pbBoard"));
        QTRY_COMPARE(board->text(QAccessible::Description),
                     QStringLiteral("Pion 1 sélectionné, colonne 4, ligne 4 ; 0 pion sur 2 sur "
                                    "un but ; 0 coup"));
        QTest::keyClick(W, Qt::Key_Up);
        RunTicks();
        QTRY_COMPARE(board->text(QAccessible::Description),
                     QStringLiteral("Pion 1 sélectionné, colonne 4, ligne 2 ; 0 pion sur 2 sur "
                                    "un but ; 1 coup"));
        QTest::keyClick(W, Qt::Key_Space);
        QTest::keyClick(W, Qt::Key_Right);
        RunTicks();
        QTRY_COMPARE(board->text(QAccessible::Description),
                     QStringLiteral("Pion 2 sélectionné, colonne 10, ligne 6 ; 1 pion sur 2 sur "
                                    "un but ; 2 coups"));
        QCOMPARE(DescriptionOf(Child<QWidget>(W, "lbCount")), QStringLiteral("2"));
        W->btUndoClick();
        RunTicks();
        QTRY_COMPARE(board->text(QAccessible::Description),
                     QStringLiteral("Pion 2 sélectionné, colonne 8, ligne 6 ; 0 pion sur 2 sur "
                                    "un but ; 1 coup"));
        QCOMPARE(DescriptionOf(Child<QWidget>(W, "lbCount")), QStringLiteral("1"));
    }

    // The solution button tells how long the stored solution is.
    void solutionLength() {
        TMap m = MapFromRows(Open);
        m.Solution = QStringLiteral("1R1D2U");
        W->Session().SetMapSource(TLoadedMap::FromStored(0));
        W->Session().ShowMap(m);
        QCOMPARE(DescriptionOf(Child<QWidget>(W, "btSolution")), QStringLiteral("(3 coups)"));
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
