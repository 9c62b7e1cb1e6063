// The play screen's caption and counters, and the document's questions.
#include "session/PlayTexts.h"

#include <QFileInfo>

QString MapCaption(const QString& MapTitle, const QString& FileName, bool InPack,
                   const QString& PackTitle, const QString& PackFileName) {
    auto withoutExtension = [](const QString& name) {
        const QFileInfo fi(name);
        const QString dir = fi.path();
        const QString base = fi.completeBaseName();
        return dir == QStringLiteral(".") ? base : dir + u'/' + base;
    };
    const QString sep = QStringLiteral("  ●  ");
    QString t = MapTitle;
    if (t.isEmpty())
        t = FileName.isEmpty() ? QStringLiteral("Nouveau tableau") : withoutExtension(FileName);
    if (InPack) t = (PackTitle.isEmpty() ? withoutExtension(PackFileName) : PackTitle) + sep + t;
    return CaptionHead + t;
}

QString MoveCountText(int MoveCount) {
    return QStringLiteral("%1").arg(qMax(MoveCount, 0), 3, 10, QChar(u'0'));
}

QString SolutionCountText(const QString& Solution) {
    if (Solution.isEmpty()) return QStringLiteral("(?)");
    return QStringLiteral("(%1 coups)").arg(Solution.size() / 2);
}

QString ReplaceFileQuestion(const QString& Name) {
    return Name + QStringLiteral(" existe déjà,\r\nvoulez-vous le remplacer ?");
}

QString GeneratingText() {
    return QStringLiteral("🎲 Création du défi…");
}
