// The Excel export and the statements' checks before it.
#include "statements/excel_export.h"
#include "core/error.h"
#include "data/constants.h"
#include "data/recordset.h"
#include "forms/commondialog.h"
#include "forms/constants.h"
#include "forms/control.h"
#include "forms/form.h"
#include "forms/uihost.h"
#include "xlsx/workbook.h"
#include <QFileInfo>

namespace statements {

// Turns an open recordset into a workbook in memory, asks where to save it and writes it there.
// The checks are separate functions that callers run beforehand; the export repeats only the test
// for an open recordset, so an empty one would give a sheet of headings alone. Texts shown to the
// user come from the small message functions, while failures go through showError. A Hourglass
// object spans the whole export and puts the pointer back on every way out.
QString NoStatementTypeMessage() { return QStringLiteral("You have to select statement type يجب إختيار نوع كشف الحساب"); }
QString NotShownMessage() { return QStringLiteral("You have to chose first.   يجب عليك الإطلاع على المحتوى أولاً"); }
QString NoneToExportMessage() { return QStringLiteral("Sorry! There is none to show.  المعذره ولكن لا يوجد أي معلومات للتصدير"); }
QString NoneToExportBrowserMessage() { return QStringLiteral("Sorry! There is none to show.  المعذره ولكن لا يوجد أي معلومات لللتصدير"); }
QString ExportCompleteMessage() { return QStringLiteral("Export complete..   تم التصدير بنجاح"); }
QString ExportCancelledMessage() { return QStringLiteral("Cancelled.. تم الإلغاء"); }

namespace {
// Pairs of caption and pattern split by bars; the first pair matches the default extension set
// before the dialog opens.
const QString Filter = QStringLiteral("Excel Files (*.xlsx)|*.xlsx|Text (*.txt)|*.txt|All Files (*.*)|*.*");
const QString ReplacePrompt = QStringLiteral("The file already exists. Replace it?  الملف موجود، هل تريد استبداله؟");

void focus(forms::Control* c) {
    if (!c) return;
    try {
        c->setFocus();
    } catch (...) {
        // a control that cannot take the focus now keeps the message's effect
    }
}

// Number 0 is used for a std::exception, which carries no number of its own, so its text reads "0
// -> ...".
void showError(long number, const QString& description) {
    forms::MsgBox(QString::number(number) + QStringLiteral(" -> ") + description);
}

// A recordset whose state cannot be read counts as closed, so the checks refuse with a message
// instead of throwing.
bool isOpen(db::Recordset& rs) {
    try {
        return rs.isOpen();
    } catch (...) {
        return false;
    }
}

// One typed cell per value, by the value's kind and the field's type.
void writeValue(xlsx::Workbook& book, int row, int column, const core::Variant& v, int fieldType) {
    using core::VarType;
    switch (v.type()) {
    case VarType::Empty:
    case VarType::Null: return;   // blank
    case VarType::Boolean: book.writeBoolean(row, column, v.asBool()); return;
    case VarType::Currency: book.writeCurrency(row, column, v.asCurrency()); return;
    case VarType::Integer:
    case VarType::Long:
    case VarType::Byte:
        // A yes/no field may deliver its value as an integer: -1 or 1 then becomes a true cell and
        // 0 a false one. The same -1 from any other field stays the number -1.
        if (fieldType == db::adBoolean) book.writeBoolean(row, column, v.asInt() != 0);
        else book.writeNumber(row, column, double(v.asInt()));
        return;
    case VarType::Single:
    case VarType::Double: book.writeNumber(row, column, v.asDouble()); return;
    case VarType::Date: book.writeDate(row, column, v.asDate()); return;
    case VarType::String: book.writeText(row, column, v.asString()); return;
    }
}

// Sets the pointer on construction and restores it on destruction, so early returns need no
// clean-up. set() swallows exceptions because the destructor calls it, and an exception leaving a
// destructor would end the program. A null form makes every call a no-op.
class Hourglass {
public:
    explicit Hourglass(forms::Form* form) : form_(form) { set(forms::vbHourglass); }
    ~Hourglass() { set(forms::vbDefault); }
    void set(int pointer) {
        if (!form_) return;
        try {
            form_->setMousePointer(pointer);
        } catch (...) {
        }
    }

private:
    forms::Form* form_;
};
}  // namespace

bool CheckStatementType(const QString& statementType, forms::Control* focusOnRefusal) {
    if (!statementType.isEmpty()) return true;
    forms::MsgBox(NoStatementTypeMessage());
    focus(focusOnRefusal);
    return false;
}

bool CheckStatementShown(db::Recordset& recordset, forms::Control* focusOnRefusal) {
    if (isOpen(recordset)) return true;
    forms::MsgBox(NotShownMessage());
    focus(focusOnRefusal);
    return false;
}

bool CheckHasRowsToExport(db::Recordset& recordset, const QString& message) {
    long count = 0;
    try {
        // A closed recordset or a failing count both end as 0, and so does the refusal below; a
        // negative count is refused too, as only 1 or more passes.
        count = isOpen(recordset) ? recordset.recordCount() : 0;
    } catch (...) {
        count = 0;
    }
    if (count >= 1) return true;
    forms::MsgBox(message);
    return false;
}

bool MemberExportAllowed(const QString& statementType, db::Recordset& recordset, forms::Control* typeOption,
                         forms::Control* showButton) {
    // && stops at the first refusal, so the user sees one message at a time, and rows are counted
    // only once the recordset is known to be open.
    return CheckStatementType(statementType, typeOption) && CheckStatementShown(recordset, showButton) &&
           CheckHasRowsToExport(recordset);
}

bool FamilyExportAllowed(db::Recordset& recordset, forms::Control* showButton) {
    return CheckStatementShown(recordset, showButton) && CheckHasRowsToExport(recordset);
}

QString SafeFileName(const QString& name) {
    QString out = name;
    // Characters are replaced one for one, so the length stays the same: "a/b" becomes "a_b".
    for (QChar& c : out) {
        // A direction override or isolate would let a name show itself as another
        // (".exe" read backwards as "gpj."); the joiners Arabic names need stay.
        const char16_t u = c.unicode();
        const bool reorders = (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control || reorders) c = u'_';
    }
    return out;
}

void ExportRecordsetToExcel(db::Recordset& recordset, const QString& defaultFileName, forms::CommonDialog& dialog,
                            const ExportOptions& options) {
    forms::Form* form = nullptr;
    try {
        // If the form cannot be had, it stays null and the export runs without changing the
        // pointer.
        form = &dialog.form();
    } catch (...) {
    }
    Hourglass pointer(form);

    // The workbook is made in memory first; nothing touches the disk before the dialog.
    xlsx::Workbook book;
    try {
        // Thrown into this function's own catch below, so a closed recordset is reported in the
        // same form as any other failure.
        if (!recordset.isOpen()) throw core::Error(core::err::ObjectClosed);
        const int fields = recordset.fieldCount();
        std::vector<int> types;
        for (int i = 0; i < fields; ++i) {
            book.writeText(0, i, recordset.field(i).name(), true);
            // Types are collected in column order, so types[i] belongs to field i in the loop over
            // the rows.
            types.push_back(recordset.field(i).type());
        }
        // Every row from the first, read without moving the recordset.
        const int rows = recordset.viewCount();
        // Sheet rows count from 0 and row 0 holds the field names, so recordset row 0 goes to
        // sheet row 1.
        for (int r = 0; r < rows; ++r)
            for (int i = 0; i < fields; ++i) writeValue(book, r + 1, i, recordset.viewValue(r, i), types[size_t(i)]);
    } catch (const core::Error& e) {
        showError(e.number(), e.description());
        return;
    } catch (const std::exception& e) {
        showError(0, QString::fromUtf8(e.what()));
        return;
    }

    dialog.setFileName(SafeFileName(defaultFileName));
    dialog.setFilter(Filter);
    dialog.setDefaultExt(QStringLiteral("xlsx"));
    // The workbook is already built here, so the normal pointer returns while the user chooses a
    // file, unless the caller asked to keep the hourglass.
    if (!options.hourglassDuringDialog) pointer.set(forms::vbDefault);
    // With this set, Cancel arrives as a DialogCancelled error, which the catch below tells apart
    // from real failures and passes over in silence.
    dialog.setCancelError(true);
    QString path;
    try {
        dialog.showSave();
        path = dialog.fileName();
    } catch (const core::Error& e) {
        if (e.number() != forms::ferr::DialogCancelled) showError(e.number(), e.description());
        return;
    }
    if (path.isEmpty()) return;

    // Any answer but Yes stops before the file is touched. Unlike Cancel in the dialog, this end
    // does show the cancelled message.
    if (QFileInfo::exists(path)) {
        if (forms::MsgBox(ReplacePrompt, forms::vbYesNo | forms::vbQuestion) != forms::vbYes) {
            forms::MsgBox(ExportCancelledMessage());
            return;
        }
    }
    pointer.set(forms::vbHourglass);
    const xlsx::Result result = book.save(path);
    // The pointer goes back before either message box opens; the destructor's later reset then
    // changes nothing.
    pointer.set(forms::vbDefault);
    if (result.ok()) forms::MsgBox(ExportCompleteMessage());
    else showError(result.code, result.description);
}

}  // namespace statements
