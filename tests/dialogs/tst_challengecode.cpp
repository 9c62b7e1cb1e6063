// The dialog of "Défi par code…": its texts, what OK, Enter, Annuler and Escape answer, and its
// size at the window's scale, read each time it opens.
#include "dialogs/ChallengeCodeDialog.h"
#include "platform/RoundButton.h"
#include "platform/ScaledLayout.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

#include <functional>

// One parent window and one form are shared by every slot. The form reads its scale through a
// lambda over Scale, so a test changes the dialog's size by setting Scale before calling Prepare.
class TestChallengeCode : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void texts();
    void answers_data();
    void answers();
    void sizedByTheScale();

private:
    // Opens the dialog and, once it runs, does Act on it; returns what Ask gave.
    std::optional<QString> AskThen(std::function<void(TChallengeCodeForm&)> Act);
    QWidget* Main = nullptr;
    TChallengeCodeForm* Form = nullptr;
    float Scale = 1.0f;
};

void TestChallengeCode::initTestCase() {
    Main = new QWidget;
    Main->setGeometry(100, 50, 800, 600);
    Main->show();
    QVERIFY(QTest::qWaitForWindowExposed(Main));
    // The callback captures this, so each Prepare reads Scale as it stands at that call rather
    // than at construction. sizedByTheScale depends on this.
    Form = new TChallengeCodeForm(Main, [this] { return Scale; });
}

void TestChallengeCode::cleanupTestCase() {
    delete Main;
}

std::optional<QString> TestChallengeCode::AskThen(std::function<void(TChallengeCodeForm&)> Act) {
    // Ask does not return until the dialog closes, so Act is queued on a zero timer to run once
    // Ask has started. QTRY_VERIFY waits until the form is really shown before touching it.
    QTimer::singleShot(0, Form, [this, Act] {
        QTRY_VERIFY(Form->isVisible());
        Act(*Form);
        // If Act left the dialog open, this closes it with -1 after 1500 ms, so a failed step ends
        // the test instead of blocking Ask.
        QTimer::singleShot(1500, Form, [this] {
            if (Form->isVisible()) Form->done(-1);
        });
    });
    return Form->Ask();
}

void TestChallengeCode::texts() {
    QCOMPARE(Form->windowTitle(), QStringLiteral("Défi par code"));
    QCOMPARE(Form->lCode->text(), QStringLiteral("Code du défi :"));
    QCOMPARE(Form->btOK->text(), QStringLiteral("OK"));
    QCOMPARE(Form->btCancel->text(), QStringLiteral("Annuler"));
}

void TestChallengeCode::answers_data() {
    QTest::addColumn<int>("how"); // 0 OK, 1 Enter, 2 Annuler, 3 Escape
    QTest::addColumn<bool>("taken");
    // OK and Enter must hand back the typed code; Annuler and Escape must give no value at all.
    QTest::newRow("OK") << 0 << true;
    QTest::newRow("Enter") << 1 << true;
    QTest::newRow("Annuler") << 2 << false;
    QTest::newRow("Escape") << 3 << false;
}

void TestChallengeCode::answers() {
    QFETCH(int, how);
    QFETCH(bool, taken);
    const std::optional<QString> code = AskThen([how](TChallengeCodeForm& F) {
        QVERIFY(F.edCode->text().isEmpty()); // each opening starts empty
        QTest::keyClicks(F.edCode, QStringLiteral("m-k3m9qz"));
        switch (how) {
        case 0:
            F.btOK->click();
            break;
        case 1:
            QTest::keyClick(F.edCode, Qt::Key_Return);
            break;
        case 2:
            F.btCancel->click();
            break;
        default:
            QTest::keyClick(F.edCode, Qt::Key_Escape);
            break;
        }
    });
    // An empty optional means refused. has_value must match taken, and the text is compared only
    // when a value came back.
    QCOMPARE(code.has_value(), taken);
    if (taken) QCOMPARE(*code, QStringLiteral("m-k3m9qz"));
}

void TestChallengeCode::sizedByTheScale() {
    QSize small, large;
    Scale = 1.0f;
    // Doubling Scale from 1 to 2 should double both sides, with 2 pixels allowed for rounding. For
    // example, a small width of 300 accepts a large width from 598 to 602.
    Form->Prepare();
    small = Form->size();
    Scale = 2.0f;
    Form->Prepare();
    large = Form->size();
    // Scale goes back to 1 so later use of the shared form sees the normal size.
    Scale = 1.0f;
    QVERIFY2(qAbs(large.width() - 2 * small.width()) <= 2,
             qPrintable(QStringLiteral("%1 %2").arg(small.width()).arg(large.width())));
    QVERIFY(qAbs(large.height() - 2 * small.height()) <= 2);
}

QTEST_MAIN(TestChallengeCode)
#include "tst_challengecode.moc"
