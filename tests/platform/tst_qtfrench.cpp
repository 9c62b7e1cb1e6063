// Qt's own texts in French once the game has installed Qt's translation, whatever the locale.
#include "platform/QtFrench.h"

#include <QAction>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QtTest>

#include <memory>

class TestQtFrench : public QObject {
    Q_OBJECT

    // The menu's commands as a player reads them: no accelerator marks, no shortcut column.
    static QStringList Commands(const QMenu& Menu) {
        QStringList texts;
        for (const QAction* a : Menu.actions()) {
            if (a->isSeparator()) continue;
            QString t = a->text().section(QLatin1Char('\t'), 0, 0);
            texts << t.remove(QLatin1Char('&'));
        }
        return texts;
    }

private slots:
    // A text field's standard context menu, as the file browser's fields show it.
    void lineEditMenuReadsInFrench() {
        // The system's language does not matter: the game is French.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QVERIFY(InstallQtFrench(*QCoreApplication::instance()));
        QLineEdit edit(QStringLiteral("carte"));
        const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QCOMPARE(Commands(*menu), QStringList({"Annuler", "Rétablir", "Couper", "Copier", "Coller",
                                               "Supprimer", "Tout sélectionner"}));
    }
};

QTEST_MAIN(TestQtFrench)
#include "tst_qtfrench.moc"
