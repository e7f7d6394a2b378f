// frmUniversalGrid: editing in place. "Modify" switches a double click from sorting to
// editing; an editor (a text box for the three texts, the kind list for gtype, the
// date picker for ddate) opens over the cell and, as it closes, writes its text into
// the grid only. The grid is the one store of an edit until the user leaves the row and
// answers the save prompt.
#include "browser/browser_texts.h"
#include "browser/change_texts.h"
#include "browser/frm_universal_grid.h"
#include "core/app.h"
#include "core/clock.h"
#include "core/convert.h"
#include "core/error.h"
#include "core/format.h"
#include "common/skip_errors.h"
#include "startup/engine_state.h"
#include <QTableView>

namespace browser {

using namespace forms;
using engine::ArabicMode;

namespace {

// Runs one step of the double click; an error is shown and the next step runs.
template <class F>
void reportingStep(F step)
{
    try {
        step();
    } catch (const core::Error& e) {
        MsgBox(QString::number(e.number()) + " -> " + e.description());
    }
}

struct CellPlace { int left = 0, top = 0, width = 0, height = 0; };

// The current cell's rectangle in the form's twips, as the grid's view draws it: the
// vertical scroll bar, which stands on the left of a right-to-left grid, is allowed for.
CellPlace currentCellPlace(grid::MSHFlexGrid& grid, Control& editor)
{
    auto* view = qobject_cast<QTableView*>(grid.widget());
    QWidget* host = editor.widget() ? editor.widget()->parentWidget() : nullptr;
    if (!view || !host)
        return {grid.left() + grid.cellLeft(), grid.top() + grid.cellTop(), grid.cellWidth(), grid.cellHeight()};
    const QModelIndex index = view->model()->index(grid.row() - grid.fixedRows(), grid.col() - grid.fixedCols());
    const QRect r = view->visualRect(index);
    const QPoint at = view->viewport()->mapTo(host, r.topLeft());
    return {toTwips(at.x()), toTwips(at.y()), toTwips(r.width()), toTwips(r.height())};
}

}  // namespace

void frmUniversalGrid::wireChangeEvents()
{
    Text1.KeyDown = [this](int& k, int s) { Text1_KeyDown(k, s); };
    Text1.KeyPress = [this](int& k) { Text1_KeyPress(k); };
    Text1.LostFocus = [this] { Text1_LostFocus(); };
    Combo1.LostFocus = [this] { Combo1_LostFocus(); };
    dtpDate.LostFocus = [this] { dtpDate_LostFocus(); };
    DGrid.LostFocus = [this] { DGrid_LostFocus(); };
}

void frmUniversalGrid::mnuModify_Click()
{
    mnuModify.setChecked(!mnuModify.checked());
    const char* message = mnuModify.checked() ? (ArabicMode ? text::ChangesNowAr : text::ChangesNowEn)
                                              : (ArabicMode ? text::SortingNowAr : text::SortingNowEn);
    MsgBox(QString::fromUtf8(message), vbOKOnly);
}

void frmUniversalGrid::openCellEditor()
{
    if (FGrid.rows() <= FGrid.fixedRows() || FGrid.cols() <= FGrid.fixedCols())
        return;
    // A double click on the heading row names no cell.
    if (FGrid.mouseRow() >= 0 && FGrid.mouseRow() < FGrid.fixedRows())
        return;
    QString field, cellText;
    reportingStep([&] {
        field = FGrid.fieldName(FGrid.col());
        cellText = FGrid.text();
    });
    if (!IsGeneralTable(BaseTable)) {
        MsgBox(QString::fromUtf8(text::CannotChangeHere), vbOKOnly);
        return;
    }
    if (!IsEditableColumn(field)) {
        MsgBox(QString::fromUtf8(text::CannotChangeThisColumn), vbOKOnly);
        return;
    }
    reportingStep([&] { Text1.setRightToLeft(FGrid.rightToLeft()); });
    EditRow = int16_t(FGrid.row());
    EditCol = int16_t(FGrid.col());
    int type = -1;
    reportingStep([&] { type = datPrimaryRS.field(field).type(); });

    if (type == db::adDate) {
        reportingStep([&] {
            const CellPlace at = currentCellPlace(FGrid, dtpDate);
            dtpDate.setFont(FGrid.font());
            dtpDate.setVisible(true);
            dtpDate.move(at.left, at.top, at.width, at.height);
            const core::Variant typed(cellText);
            dtpDate.setValue(core::IsDate(typed) ? core::CDate(typed) : core::today());
            dtpDate.zOrder(0);
            dtpDate.setFocus();
        });
        return;
    }
    const bool textual = type == db::adInteger || type == db::adCurrency || type == 129 || type == 130 ||
                         type == db::adVarWChar;
    if (!textual)
        return;
    if (DeCodedColumn(field)) {
        reportingStep([&] {
            const CellPlace at = currentCellPlace(FGrid, Combo1);
            Combo1.setFont(FGrid.font());
            Combo1.setVisible(true);
            Combo1.move(at.left, at.top, at.width);
            // Every kind in the interface language, revenues and expenses alike; the box
            // opens on the first of them, as the kind list always has.
            Combo1.clear();
            engine::SqlText = "select detail" + engine::LanguageCode + " from details";
            db::Recordset kinds;
            kinds.open(engine::SqlText, &engine::DbConnection, db::adOpenStatic, db::adLockReadOnly);
            for (; !kinds.eof(); kinds.moveNext()) {
                const core::Variant v = kinds.field(0).value();
                if (!v.isNull())
                    Combo1.addItem(core::CStr(v));
            }
            kinds.close();
            if (Combo1.listCount() > 0)
                Combo1.setListIndex(0);
            Combo1.selectAll();
            Combo1.zOrder(0);
            Combo1.setFocus();
        });
        return;
    }
    reportingStep([&] {
        const CellPlace at = currentCellPlace(FGrid, Text1);
        Text1.setFont(FGrid.font());
        Text1.setVisible(true);
        Text1.move(at.left, at.top, at.width, at.height);
        Text1.setFocus();
        Text1.zOrder(0);
        Text1.setText(cellText);
        Text1.setSelStart(0);
        Text1.setSelLength(int(cellText.size()));
    });
}

void frmUniversalGrid::closeEditor(Control& editor, const QString& text, bool changed)
{
    engine::skipErrors([&] {
        const int row = FGrid.row(), col = FGrid.col();
        FGrid.setTextMatrix(EditRow, EditCol, text);
        editor.setVisible(false);
        FGrid.setRow(row);
        FGrid.setCol(col);
    });
    editor.setVisible(false);
    // A row that is no longer dirty (saved, reloaded) starts a fresh set of edits. An
    // unchanged edit keeps the earlier edits of the row: they are still to be saved.
    if (!RowDirty)
        EditedFields.clear();
    if (changed)
        engine::skipErrors([&] { EditedFields.insert(FGrid.fieldName(EditCol)); });
    RowDirty = !EditedFields.empty();
}

void frmUniversalGrid::Text1_LostFocus()
{
    if (!Text1.visible())
        return;
    const QString typed = Text1.text();
    Text1.setSelStart(0);
    closeEditor(Text1, typed, typed != ClickedCellText);
}

void frmUniversalGrid::Combo1_LostFocus()
{
    if (!Combo1.visible())
        return;
    const QString picked = Combo1.text();
    closeEditor(Combo1, picked, picked != ClickedCellText);
}

void frmUniversalGrid::dtpDate_LostFocus()
{
    if (!dtpDate.visible())
        return;
    const core::DateTime picked = dtpDate.value();
    const core::Variant before(ClickedCellText);
    const bool changed = !core::IsDate(before) || core::CDate(before) != picked;
    closeEditor(dtpDate, core::Format(core::Variant(picked), "yyyy/mm/dd"), changed);
}

void frmUniversalGrid::Text1_KeyDown(int& KeyCode, int Shift)
{
    if (KeyCode != vbKeyReturn)
        return;
    engine::skipErrors([&] {
        FGrid.setTextMatrix(FGrid.row(), FGrid.col(), Text1.text());
        if (FGrid.row() < FGrid.rows() - 1)
            FGrid.setRow(FGrid.row() + 1);
        FGrid.setFocus();
    });
    Text1.setVisible(false);
}

void frmUniversalGrid::Text1_KeyPress(int& KeyAscii)
{
    if (KeyAscii != vbKeyReturn)
        return;
    engine::skipErrors([&] { FGrid.setFocus(); });
    KeyAscii = 0;
}

void frmUniversalGrid::ConfirmSaveChanges()
{
    if (MsgBox(engine::SavePrompt, vbYesNo) == vbYes) {
        const bool saved = UpdateRow();
        MsgBox(QString::fromUtf8(saved ? text::UpdateSuccessful : text::UpdateError), vbOKOnly);
    } else {
        // Pending changes go first: cancelling them afterwards would redraw the rows
        // just read and formatted as raw texts.
        engine::skipErrors([&] { datPrimaryRS.cancelBatch(); });
        cmdRefresh_Click();
    }
    RowDirty = false;
    EditedFields.clear();
}

}  // namespace browser
