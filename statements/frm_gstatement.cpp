// The family statement window: the twin of the member statement over the transactions
// table, without a member box or an archives list. Show reports its failures as the
// member statement does ("error " and the description) and leaves nothing half-shown.
#include "statements/frm_gstatement.h"
#include "statements/excel_export.h"
#include "statements/report_layouts.h"
#include "statements/statement_window.h"
#include "core/convert.h"
#include "core/error.h"
#include "forms/constants.h"
#include "forms/uihost.h"
#include "localisation/localize_form.h"
#include "startup/engine_state.h"

using namespace forms;
using statements::StatementKind;

namespace {

const QString NoDate = QStringLiteral("-");

struct TypeChoice {
    const char* type;
    StatementKind kind;
    const char* english;
    const char* arabic;       // its blanks are part of the title
};

const TypeChoice Types[] = {
    {"debit", StatementKind::Expenses, "Statement of Expenses", " كشف حساب المصاريف "},
    {"credit", StatementKind::Revenues, "Statement of Revenues", " كشف حساب العوائد "},
    {"both", StatementKind::Both, "Statement of Revenues & Expenses", " كشف حساب العوائد و المصاريف"},
};

StatementKind kindOf(const QString& type)
{
    for (const TypeChoice& t : Types)
        if (type == QLatin1String(t.type)) return t.kind;
    return StatementKind::Expenses;
}

}  // namespace

frmGStatement::frmGStatement() : Form(QStringLiteral("frmGStatement"))
{
    Option1.Click = [this](int Index) { Option1_Click(Index); };
    mnuMonthly.Click = [this] { mnuMonthly_Click(); };
    btnDateSelect.Click = [this] { btnDateSelect_Click(); };
    cmdShow.Click = [this] { cmdShow_Click(); };
    cmdExcell.Click = [this] { cmdExcell_Click(); };
    mnuFont.Click = [this] { mnuFont_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    mnuExit.Click = [this] { mnuExit_Click(); };
}

void frmGStatement::design()
{
    setCaption(QStringLiteral("Reports"));
    setClientSize(6240, 2940);
    setBorderStyle(vbFixedSingle);
    setMinButton(false);
    setMaxButton(false);
    centreOnScreen();

    Frame1.move(240, 240, 2760, 1575);
    Frame1.setCaption(QStringLiteral("Financial Statement"));
    Frame1.setToolTipText(QStringLiteral("نوع الكشف : مه أوعليه"));
    const char* options[] = {"Expenses", "Revenues", "Both"};
    for (int i = 0; i < 3; ++i) {
        Option1[i].move(240, 330 + 390 * i, 2280, 315);
        Option1[i].setCaption(QString::fromLatin1(options[i]));
    }
    Option1[0].setValue(true);   // the kind the window starts with

    btnDateSelect.move(3120, 300, 1335, 375);
    btnDateSelect.setCaption(QStringLiteral("Dates"));
    Label2.move(3120, 840, 735, 285);
    Label2.setCaption(QStringLiteral("From"));
    DateFrom.move(3900, 840, 2100, 285);
    DateFrom.setCaption(NoDate);
    Label1.move(3120, 1200, 735, 285);
    Label1.setCaption(QStringLiteral("To"));
    DateTo.move(3900, 1200, 2100, 285);
    DateTo.setCaption(NoDate);
    Label3.move(3120, 1560, 2880, 285);
    Label3.setCaption(QString());

    cmdShow.move(240, 2160, 1455, 495);
    cmdShow.setCaption(QStringLiteral("Show"));
    cmdShow.setDefault(true);
    cmdExcell.move(1920, 2160, 1455, 495);
    cmdExcell.setCaption(QStringLiteral("Export"));
    Command3.move(4545, 2160, 1455, 495);
    Command3.setCaption(QStringLiteral("Exit"));
    Command3.setCancel(true);

    mnuType.setCaption(QStringLiteral("Type"));
    mnuMonthly.setCaption(QStringLiteral("Monthly"));
    mnuFont.setCaption(QStringLiteral("Font"));
    mnuExit.setCaption(QStringLiteral("Exit"));
}

void frmGStatement::Form_Load()
{
    engine::LocalizeForm(*this);
    MonthlyMode = false;
    DatesChosen = false;
    range_.reset();
    DateFrom.setCaption(NoDate);
    DateTo.setCaption(NoDate);
    StatementTable = QStringLiteral("general");
    StatementType = QStringLiteral("debit");
    Option1_Click(0);
}

void frmGStatement::Form_Unload(int&)
{
    statements::CloseIfOpen(StatementRecordset);
}

void frmGStatement::Option1_Click(int Index)
{
    Label3.setCaption(QString());
    if (Index >= 0 && Index <= 2) {
        const TypeChoice& t = Types[Index];
        StatementType = QString::fromLatin1(t.type);
        StatementTitle = engine::ArabicMode ? QString::fromUtf8(t.arabic) : QString::fromLatin1(t.english);
    }
    BuildFamilyStatementQuery();
}

void frmGStatement::mnuMonthly_Click()
{
    mnuMonthly.setChecked(!mnuMonthly.checked());
    MonthlyMode = mnuMonthly.checked();
    BuildFamilyStatementQuery();
}

void frmGStatement::btnDateSelect_Click()
{
    statements::ChooseDateRange(range_, DateFrom, DateTo);
    DatesChosen = range_.has_value();
    BuildFamilyStatementQuery();
}

void frmGStatement::BuildFamilyStatementQuery()
{
    const statements::StatementQuery q = statements::familyStatementQuery(
        kindOf(StatementType), MonthlyMode, DatesChosen ? range_ : std::nullopt, engine::LanguageCode,
        engine::ArabicMode);
    engine::SqlText = q.sql;
    queryParams_ = q.params;
    queryTypes_ = q.types();
}

QString frmGStatement::heading() const
{
    const QString name = engine::DeceasedName.isNull() || engine::DeceasedName.isEmpty()
                             ? QString() : core::CStr(engine::DeceasedName);
    if (engine::ArabicMode)
        return QStringLiteral("تولفان الشيخ/ ") + QStringLiteral(" ") + name + QStringLiteral(" ") +
               QStringLiteral("رحمه الله");
    return QStringLiteral("Tolvane Accounting") + QStringLiteral(" ") + QStringLiteral("the revered") +
           QStringLiteral(" ") + name + QStringLiteral(" ") + QStringLiteral("God bless his soul");
}

void frmGStatement::cmdShow_Click()
{
    if (StatementType.isEmpty()) {
        MsgBox(statements::NoStatementTypeMessage(), vbOKOnly);
        return;
    }
    try {
        statements::CloseIfOpen(StatementRecordset);
        BuildFamilyStatementQuery();
        statements::openStatement(StatementRecordset, engine::SqlText, queryParams_, queryTypes_,
                                  engine::DbConnection);
        const long rows = StatementRecordset.recordCount();
        Label3.setCaption(QString::number(rows));
        if (rows == 0) {
            MsgBox(statements::NoneToShowMessage(), vbOKOnly);
            StatementRecordset.close();
            return;
        }
        QString shownTitle = StatementTitle;
        if (DatesChosen)
            shownTitle += QStringLiteral("\r\n") + statements::RangeText(DatesChosen, DateFrom, DateTo);
        report::Report& layout = MonthlyMode ? statements::MonthlyGeneral() : statements::general();
        // A window title holds one line.
        QString caption = shownTitle;
        caption.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        statements::PreviewStatement(layout, StatementRecordset, caption,
                                     heading() + QStringLiteral("\r\n") + shownTitle);
    } catch (const core::Error& e) {
        statements::CloseIfOpen(StatementRecordset);
        MsgBox(QStringLiteral("error ") + e.description());
    }
}

void frmGStatement::cmdExcell_Click()
{
    if (!statements::FamilyExportAllowed(StatementRecordset, &cmdShow)) return;
    statements::ExportRecordsetToExcel(StatementRecordset, StatementTitle, CommonDialog1);
}

void frmGStatement::mnuFont_Click() { statements::ChooseReportFont(CommonDialog1); }

void frmGStatement::Command3_Click() { unload(); }

void frmGStatement::mnuExit_Click() { unload(); }
