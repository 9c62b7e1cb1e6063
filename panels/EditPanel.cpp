// The editor's panel at its design places (70 × 516 units), its tools one under the other.
#include "panels/EditPanel.h"

#include "platform/BitmapRect.h"
#include "platform/FocusFrame.h"
#include "platform/ImageList.h"
#include "platform/RoundButton.h"
#include "platform/ScaledLayout.h"

#include <QButtonGroup>

namespace {
// Each tool: its name, its button's letter and place, its picture's place on the button, and
// that picture's cell (none for the pawn, whose picture keeps its size).
struct TToolPlace {
    const char* Name;
    // The cell kind it puts down, as a screen reader says it.
    const char* Spoken;
    const char* Picture;
    const char* Letter;
    // Top-left corner in LayoutEdit's design units. Each button is 50 × 50 units.
    QPointF At;
    QRectF PictureRect;
    // An index into Images::Cell(); -1 makes FetchPictures skip the picture.
    int Cell;
};
constexpr QRectF CellPicture(4, 4, 42, 42);
// The row index is each tool's button id and its TEditTool value: SelectedTool casts the checked
// id to TEditTool, SelectTool indexes Buttons by the tool, and FetchPictures takes
// Pictures[etPawn], so rows must keep that order.
const TToolPlace ToolPlaces[] = {
    {"sbCell", "Mur ou sol", "rCell", "c", {10, 12}, CellPicture, Images::ciWallVoid},
    {"sbPawn", "Pion", "rPawn", "p", {9, 70}, {6, 6, 40, 40}, -1},
    {"sbGoal", "But", "rGoal", "g", {10, 128}, CellPicture, Images::ciGoal},
    {"sbStop", "Stop", "rStop", "s", {10, 188}, CellPicture, Images::ciStop},
    {"sbTurn", "Virage", "rTurn", "t", {10, 248}, CellPicture, Images::ciTurnA},
    {"sbButton", "Bouton", "rButton", "b", {10, 308}, CellPicture, Images::ciButton},
    {"sbDoor", "Porte", "rDoor", "d", {10, 368}, CellPicture, Images::ciDoorDown},
};
} // namespace

TEditPanel::TEditPanel(TScaledLayout& ScaledLayout, double TextSize)
    : QWidget(&ScaledLayout), Layout(ScaledLayout) {
    setAutoFillBackground(true);
    QPalette panel = palette();
    panel.setColor(QPalette::Window, QColor(0xEC, 0xF3, 0xFB));
    setPalette(panel);
    Layout.Place(this, {0, 0, 70, 516});

    btNew = new TRoundButton(QStringLiteral("&Nouveau"), this);
    btNew->TextPlace = TRoundButton::tpBottom;
    btNew->setObjectName(QStringLiteral("btNew"));
    Layout.Place(btNew, {6, 7, 58, 53}, TextSize);
    rNew = new TBitmapRect(btNew);
    rNew->setObjectName(QStringLiteral("rNew"));
    Layout.Place(rNew, {14, 4, 30, 30});

    LayoutEdit = new QWidget(this);
    LayoutEdit->setObjectName(QStringLiteral("LayoutEdit"));
    // The tool coordinates in ToolPlaces are relative to this strip. It begins at 64, below the
    // New button, whose bottom is at 7 + 53 = 60.
    Layout.Place(LayoutEdit, {0, 64, 70, 430});
    PaletteGroup = new QButtonGroup(this);
    PaletteGroup->setObjectName(QStringLiteral("PaletteGroup"));
    PaletteGroup->setExclusive(true);
    for (size_t i = 0; i < std::size(ToolPlaces); ++i) {
        const TToolPlace& t = ToolPlaces[i];
        auto* b = new TRoundButton(QLatin1String(t.Letter), LayoutEdit);
        b->setObjectName(QLatin1String(t.Name));
        b->setAccessibleName(QString::fromUtf8(t.Spoken));
        b->setCheckable(true);
        // The id i is what checkedId returns to SelectedTool.
        PaletteGroup->addButton(b, int(i));
        Layout.Place(b, {t.At, QSizeF(50, 50)}, TextSize);
        Pictures[i] = new TBitmapRect(b);
        Pictures[i]->setObjectName(QLatin1String(t.Picture));
        Layout.Place(Pictures[i], t.PictureRect);
        // The frame is moved before ToolPressed is emitted, so handlers see it already in place.
        // Checking a button with setChecked does not emit clicked, so SelectTool moves neither the
        // frame nor emits the signal.
        connect(b, &QAbstractButton::clicked, this, [this, b] {
            sbClick(b);
            emit ToolPressed();
        });
        Buttons[i] = b;
    }
    rFocus = new TFocusFrame(LayoutEdit);
    rFocus->setObjectName(QStringLiteral("rFocus"));
    // The frame starts 3 units outside the first button: (10 − 3, 12 − 3), and its side is 50 + 6
    // = 56.
    Layout.Place(rFocus, {7, 9, 56, 56});
    hide();
}

TEditTool TEditPanel::SelectedTool() const {
    const int id = PaletteGroup->checkedId();
    // An exclusive group starts with nothing checked, and checkedId is then -1. That case, or any
    // id outside the table, gives etCell.
    return id >= 0 && id < int(std::size(ToolPlaces)) ? TEditTool(id) : etCell;
}

void TEditPanel::SelectTool(TEditTool Tool) {
    Buttons[Tool]->setChecked(true);
}

void TEditPanel::sbClick(TRoundButton* Tool) {
    QRectF r = Layout.DesignRect(rFocus);
    // Only the top follows the clicked button, keeping the 3-unit margin (goal at 128 gives 125).
    // The left edge stays at 7.
    r.moveTop(Layout.DesignRect(Tool).top() - 3);
    Layout.SetDesignRect(rFocus, r);
}

void TEditPanel::FetchPictures(int CellSize, qreal Ratio) {
    TBitmapRect* pawn = Pictures[etPawn];
    // The pawn is drawn once at a fixed 104 × 104, whatever CellSize is, so it stays outside the
    // size check below.
    if (pawn->Bitmap().isNull())
        pawn->SetBitmap(Images::Pawn().Bitmap(Images::piPawnG, QSize(104, 104), Ratio));
    // Repeating the same CellSize redraws nothing. A change of Ratio alone does not redraw either.
    if (PictureSize == CellSize) return;
    PictureSize = CellSize;
    const QSize cell(CellSize, CellSize);
    rNew->SetBitmap(Images::Cell().Bitmap(Images::ciVoid, cell, Ratio));
    for (size_t i = 0; i < std::size(ToolPlaces); ++i)
        if (ToolPlaces[i].Cell >= 0)
            Pictures[i]->SetBitmap(Images::Cell().Bitmap(ToolPlaces[i].Cell, cell, Ratio));
}
