// frmUniversalGrid: reading the rows again and the search by transaction number. The
// search reads the typed text as a number and compares values: the text itself never
// becomes part of a query or a criterion.
#include "browser/frm_universal_grid.h"
#include "browser/typed_number.h"
#include "browser/browser_texts.h"
#include "browser/hourglass.h"
#include "core/convert.h"
#include "core/error.h"
#include "common/skip_errors.h"
#include "startup/engine_state.h"
#include <cmath>
#include <optional>

namespace browser {

using namespace forms;

namespace {

bool sameNumber(const core::Variant& value, double wanted)
{
    if (value.isNull() || value.isEmpty())
        return false;
    try {
        return core::CDbl(value) == wanted;
    } catch (const core::Error&) {
        return false;
    }
}

}  // namespace

void frmUniversalGrid::cmdRefresh_Click()
{
    std::optional<core::Error> failed;
    {
        Hourglass busy;
        FGrid.setDataSource(nullptr);
        // The rows are read again under the filter in force, which is the last filter
        // choice's, or none after a load, a date view or an archive switch: a refresh
        // adds no restriction of its own.
        try {
            datPrimaryRS.requery();
        } catch (const core::Error& e) {
            failed = e;
        }
        // Bound again, the grid shows raw texts: the rows read, or the rows kept when
        // the reading failed, are formatted either way.
        FGrid.setDataSource(&datPrimaryRS);
        engine::skipErrors([&] {
            if (engine::ArabicMode)
                FgridHeading(FGrid, datPrimaryRS);
            FormatGrid(FGrid);
        });
        if (!failed) {
            const long n = datPrimaryRS.recordCount();
            Label1.setCaption(engine::ArabicMode ? QString::fromUtf8(text::RefreshCountAr) + QString::number(n)
                                                 : QString::fromUtf8(text::CountEn) + QString::number(n));
        }
    }
    if (failed)
        MsgBox(failed->description(), vbOKOnly);
}

void frmUniversalGrid::txtNumber_KeyPress(int& KeyAscii)
{
    if (KeyAscii == vbKeyReturn)
        btnSearch_Click();
}

int frmUniversalGrid::gridRowForView(int viewRow) const
{
    return FGrid.gridRowOf(viewRow);
}

void frmUniversalGrid::btnSearch_Click()
{
    if (!datPrimaryRS.isOpen() || datPrimaryRS.recordCount() < 1)
        return;
    if (datPrimaryRS.eof())
        datPrimaryRS.moveFirst();
    const long remembered = datPrimaryRS.absolutePosition();
    // A number no transaction can carry (a fraction, beyond a 32-bit integer) is kept as
    // given, so that it is simply not found.
    const std::optional<double> wanted = TypedNumber(txtNumber.text());
    if (!wanted) {
        MsgBox(QString::fromUtf8(text::UseNumbers), vbOKOnly);
        txtNumber.setFocus();
        txtNumber.setSelStart(0);
        txtNumber.setSelLength(int(txtNumber.text().size()));
        return;
    }
    int field = -1;
    for (int f = 0; f < datPrimaryRS.fieldCount(); ++f)
        if (datPrimaryRS.field(f).name().compare("transactionid", Qt::CaseInsensitive) == 0)
            field = f;
    const int start = std::max(0, datPrimaryRS.currentViewRow());
    const int count = datPrimaryRS.viewCount();
    int found = -1;
    if (field >= 0)
        for (int r = start; r < count && found < 0; ++r)
            if (sameNumber(datPrimaryRS.viewValue(r, field), *wanted))
                found = r;
    if (found < 0) {
        MsgBox(QString::fromUtf8(text::NotFound), vbOKOnly);
        if (remembered > 0)
            datPrimaryRS.setAbsolutePosition(remembered);
        return;
    }
    datPrimaryRS.setAbsolutePosition(found + 1);
    // A sorted grid shows the found row elsewhere than its place among the rows held.
    const int gridRow = gridRowForView(found);
    if (gridRow >= FGrid.fixedRows())
        FGrid.setTopRow(gridRow);
}

}  // namespace browser
