// The statements' report formatter.
#include "statements/format_report.h"
#include "data/constants.h"
#include "data/recordset.h"
#include "localisation/translate.h"
#include "startup/engine_state.h"
#include <QCoreApplication>

namespace statements {

namespace {
void userFont(report::Control& c) {
    c.font.size = engine::UserFontSize;
    c.font.name = engine::UserFontName;
    c.font.bold = engine::UserFontBold;
    c.colour = uint32_t(engine::UserFontColor);
    // Every caption, box and sum grows to fit its text at the user's size.
    c.canGrow = true;
}

// The type of the bound field, or 0 when the recordset cannot tell.
int fieldType(db::Recordset& recordset, const QString& field) {
    try {
        if (!recordset.isOpen() || !recordset.hasField(field)) return 0;
        return recordset.field(field).type();
    } catch (...) {
        return 0;
    }
}
}  // namespace

void ApplyUserFontAndCaptions(report::Report& layout) {
    for (report::Section& section : layout.sections())
        for (report::Control& c : section.controls) {
            switch (c.kind) {
            case report::ControlKind::Label:
                // Translated from the stored caption, so that a shared layout prepared
                // in Arabic prints English captions again after a switch of language.
                // The caption codes have no dictionary entry and stay as they are.
                if (!c.designCaption.isEmpty()) c.caption = c.designCaption;
                if (engine::ArabicMode) c.caption = engine::Translate(c.caption);
                userFont(c);
                break;
            case report::ControlKind::TextBox:
                userFont(c);
                c.rightToLeft = engine::ArabicMode;
                break;
            case report::ControlKind::Function: userFont(c); break;
            case report::ControlKind::Line:
            case report::ControlKind::Image: break;
            }
        }
}

report::DataFormat DateFieldFormat(const QString& field) {
    report::DataFormat format;
    format.kind = report::DataFormat::Kind::Date;
    format.pattern = field.compare(QLatin1String("enteredon"), Qt::CaseInsensitive) == 0
                         ? QStringLiteral("hh:mm:ss yyyy/mm/dd")
                         : QStringLiteral("yyyy/mm/dd");
    return format;
}

void FormatReport(report::Report& layout, db::Recordset& recordset) {
    // The stored 1000-twip side margins leave too little of A4 for the widest layouts.
    layout.margins().left = 300;
    layout.margins().right = 300;
    ApplyUserFontAndCaptions(layout);
    for (report::Section& section : layout.sections()) {
        for (report::Control& c : section.controls) {
            if (c.kind != report::ControlKind::TextBox) continue;
            const int type = fieldType(recordset, c.dataField);
            if (type == db::adDate) {
                c.format = DateFieldFormat(c.dataField);
            } else if (type == db::adBoolean) {
                c.format = {};
                c.format.kind = report::DataFormat::Kind::YesNo;
                const bool creditOrDebit = c.dataField.compare(QLatin1String("creditordebit"), Qt::CaseInsensitive) == 0;
                if (engine::ArabicMode) {
                    c.format.trueText = creditOrDebit ? QStringLiteral("له") : QStringLiteral("نعم");
                    c.format.falseText = creditOrDebit ? QStringLiteral("عليه") : QStringLiteral("لا");
                } else {
                    c.format.trueText = creditOrDebit ? QStringLiteral("(+)") : QStringLiteral("YES");
                    c.format.falseText = creditOrDebit ? QStringLiteral("(-)") : QStringLiteral("NO");
                }
            }
        }
        // The window stays responsive while a large layout is formatted.
        QCoreApplication::processEvents();
    }
}

}  // namespace statements
