// The statement windows' common layout and handlers.
#include "statements/statement_form.h"
#include "statements/statement_window.h"
#include "forms/constants.h"
#include "startup/engine_state.h"

using namespace forms;

namespace {
// Carries the half of the work that both statement windows share: it wires the clicks, lays out
// the common controls and keeps the month mode, the range and the built query. A changed choice
// updates its flag and calls the virtual rebuildQuery; the derived window composes the query and
// hands it to keepQuery, and openStatement later runs it. The SQL text sits in the global
// engine::SqlText while its parameters and types stay in the form, so a window must build its own
// query just before opening it.
const QString NoDate = QStringLiteral("-");
}

StatementForm::StatementForm(const QString& name) : Form(name)
{
    // The handlers call the virtual methods at click time, when the derived window is complete, so
    // its overrides run.
    Option1.Click = [this](int Index) { Option1_Click(Index); };
    mnuMonthly.Click = [this] { mnuMonthly_Click(); };
    btnDateSelect.Click = [this] { btnDateSelect_Click(); };
    cmdShow.Click = [this] { cmdShow_Click(); };
    cmdExcell.Click = [this] { cmdExcell_Click(); };
    mnuFont.Click = [this] { mnuFont_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    mnuExit.Click = [this] { mnuExit_Click(); };
}

void StatementForm::designCommonParts(int top)
{
    setCaption(QStringLiteral("Reports"));
    // The height follows the start of the controls: 720 gives 3420 and 240 gives 2940. The lowest
    // buttons end at top + 2415, which leaves a margin of 285.
    setClientSize(6240, top + 2700);
    setBorderStyle(vbFixedSingle);
    setMinButton(false);
    setMaxButton(false);
    centreOnScreen();

    Frame1.move(240, top, 2760, 1575);
    Frame1.setCaption(QStringLiteral("Financial Statement"));
    Frame1.setToolTipText(QStringLiteral("نوع الكشف : مه أوعليه"));
    const char* options[] = {"Expenses", "Revenues", "Both"};
    for (int i = 0; i < 3; ++i) {
        // Positions are relative to the frame: the rows start at 330, 720 and 1110, and the last
        // ends at 1425, inside the frame's 1575.
        Option1[i].move(240, 330 + 390 * i, 2280, 315);
        Option1[i].setCaption(QString::fromLatin1(options[i]));
    }
    // Has to agree with Option1_Click(0), which both windows call as they load.
    Option1[0].setValue(true);   // the kind the window starts with

    btnDateSelect.move(3120, top + 60, 1335, 375);
    btnDateSelect.setCaption(QStringLiteral("Dates"));
    Label2.move(3120, top + 600, 735, 285);
    Label2.setCaption(QStringLiteral("From"));
    DateFrom.move(3900, top + 600, 2100, 285);
    DateFrom.setCaption(NoDate);
    Label1.move(3120, top + 960, 735, 285);
    Label1.setCaption(QStringLiteral("To"));
    DateTo.move(3900, top + 960, 2100, 285);
    DateTo.setCaption(NoDate);
    Label3.move(3120, top + 1320, 2880, 285);
    Label3.setCaption(QString());

    cmdShow.move(240, top + 1920, 1455, 495);
    cmdShow.setCaption(QStringLiteral("Show"));
    cmdShow.setDefault(true);
    cmdExcell.move(1920, top + 1920, 1455, 495);
    cmdExcell.setCaption(QStringLiteral("Export"));
    Command3.move(4545, top + 1920, 1455, 495);
    Command3.setCaption(QStringLiteral("Exit"));
    Command3.setCancel(true);

    mnuType.setCaption(QStringLiteral("Type"));
    mnuMonthly.setCaption(QStringLiteral("Monthly"));
    mnuFont.setCaption(QStringLiteral("Font"));
    mnuExit.setCaption(QStringLiteral("Exit"));
}

void StatementForm::resetChoices()
{
    MonthlyMode = false;
    DatesChosen = false;
    range_.reset();
    DateFrom.setCaption(NoDate);
    DateTo.setCaption(NoDate);
}

void StatementForm::Form_Unload(int&)
{
    // Rows stay open after a Show for the sake of Export, so unloading the window is where they
    // are finally released.
    statements::CloseIfOpen(StatementRecordset);
}

void StatementForm::mnuMonthly_Click()
{
    // The menu's check mark is toggled first and MonthlyMode is read back from it, so the two
    // match before the query is rebuilt.
    mnuMonthly.setChecked(!mnuMonthly.checked());
    MonthlyMode = mnuMonthly.checked();
    rebuildQuery();
}

void StatementForm::btnDateSelect_Click()
{
    statements::ChooseDateRange(range_, DateFrom, DateTo);
    // The flag is derived from the range itself, so it is true exactly when a range is held after
    // the dialog.
    DatesChosen = range_.has_value();
    rebuildQuery();
}

std::optional<statements::DateRange> StatementForm::chosenRange() const
{
    // With the flag off no range reaches the query, even if one is still stored.
    return DatesChosen ? range_ : std::nullopt;
}

void StatementForm::keepQuery(const statements::StatementQuery& q)
{
    // Text, parameters and field types belong to one query and are replaced together; a mix of old
    // and new would not fit at opening.
    engine::SqlText = q.sql;
    queryParams_ = q.params;
    queryTypes_ = q.types();
}

long StatementForm::openStatement()
{
    statements::openStatement(StatementRecordset, engine::SqlText, queryParams_, queryTypes_, engine::DbConnection);
    const long rows = StatementRecordset.recordCount();
    // The count is shown for an empty result too, as "0"; the caller decides what zero rows mean.
    Label3.setCaption(QString::number(rows));
    return rows;
}

void StatementForm::mnuFont_Click() { statements::ChooseReportFont(CommonDialog1); }

void StatementForm::Command3_Click() { unload(); }

void StatementForm::mnuExit_Click() { unload(); }
