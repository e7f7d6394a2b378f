// The input is checked in the calendar it is typed in, so a Hijri day that no Gregorian
// month has (29/2/1445) converts; a text that is no date there gets the bad-date note.
#include "shell/frm_date_conversion.h"
#include "core/clock.h"
#include "core/error.h"
#include "forms/constants.h"
#include "localisation/localize_form.h"
#include "shell/date_conversion.h"
#include "startup/engine_state.h"

using namespace forms;

namespace {

// Converts the date typed in Text1 between the two calendars and shows the result in Label2. Each
// button passes convert() a source and a target calendar; convert() calls ConvertDateString() and
// turns its error into the bad-date display. The combo box handlers only store the chosen form in
// DateFormat, which the next conversion reads, so a new choice does not rewrite a result already
// shown.
constexpr int NotePanel = 3;

}  // namespace

frmDateConversion::frmDateConversion() : Form(QStringLiteral("frmDateConversion"))
{
    cmdGregorian.Click = [this] { cmdGregorian_Click(); };
    cmdHijri.Click = [this] { cmdHijri_Click(); };
    ComboDateFormats.Click = [this] { ComboDateFormats_Click(); };
    ComboDateFormats.Change = [this] { ComboDateFormats_Change(); };
}

void frmDateConversion::design()
{
    setCaption(QStringLiteral("Date Conversion"));
    setBorderStyle(vbFixedSingle);
    setMaxButton(false);
    setClientSize(5415, 3135);
    centreOnScreen();

    cmdHijri.move(240, 240, 1335, 420);
    cmdHijri.setCaption(QStringLiteral("Hijri"));
    cmdHijri.setTabIndex(0);
    ComboDateFormats.move(1800, 285, 1815, 315);
    ComboDateFormats.setTabIndex(3);
    cmdGregorian.move(3840, 240, 1335, 420);
    cmdGregorian.setCaption(QStringLiteral("Gregorian"));
    cmdGregorian.setTabIndex(2);

    Frame1.move(240, 840, 4935, 1815);
    // Label1, Text1 and Label2 belong to Frame1, so their positions count from the frame's corner,
    // not the window's.
    Label1.move(240, 240, 4455, 300);
    Label1.setCaption(QStringLiteral("dd/mm/yyyy"));
    Label1.setAlignment(vbCenter);
    Text1.move(240, 600, 4455, 375);
    Text1.setAlignment(vbCenter);
    Text1.setTabIndex(1);
    Label2.move(240, 1140, 4455, 420);
    Label2.setAlignment(vbCenter);
    Label2.setCaption(QString());

    StatusBar1.addPanel(sbrDate, QString(), 1800);
    StatusBar1.addPanel(sbrTime);
    StatusBar1.addPanel(sbrText);
    // Panels are counted from 1 in the order they were added: date, time, then this text panel as
    // number 3. Adding one ahead of it means changing NotePanel too.
    StatusBar1.panel(NotePanel).setAutoSize(1);
    StatusBar1.followForm();
}

void frmDateConversion::Form_Load()
{
    engine::LocalizeForm(*this);
    // Today is written in the same d/m/yyyy form that readCalendarDate() accepts, for example
    // 5/3/2024, so the Hijri button works without any typing.
    Text1.setText(shell::writeCalendarDate(core::today(), shell::GregorianCalendar, QStringLiteral("Short Date")));
    ComboDateFormats.clear();
    // The entries must keep the same order in both languages, since the choice is read by its
    // position and not by its words.
    if (engine::ArabicMode) {
        for (const char* item : {"قصير", "طويل", "عادي"})
            ComboDateFormats.addItem(QString::fromUtf8(item));
    } else {
        for (const char* item : {"Short Date", "Long Date", "General Format"})
            ComboDateFormats.addItem(QString::fromUtf8(item));
    }
    ComboDateFormats.setText(ComboDateFormats.list(0));
    ComboDateFormats.setListIndex(0);
    // Called directly, so DateFormat is set before the first conversion whether or not the lines
    // above raise an event.
    ComboDateFormats_Click();
}

void frmDateConversion::ComboDateFormats_Click()
{
    // Only position 0 gives the short form; every other list index gives the long one.
    DateFormat = ComboDateFormats.listIndex() == 0 ? QStringLiteral("Short Date") : QStringLiteral("Long Date");
}

void frmDateConversion::ComboDateFormats_Change()
{
    ComboDateFormats_Click();
}

void frmDateConversion::cmdGregorian_Click()
{
    // The button names the target, so the typed text is taken as a date of the other calendar.
    convert(shell::HijriCalendar, shell::GregorianCalendar);
}

void frmDateConversion::cmdHijri_Click()
{
    convert(shell::GregorianCalendar, shell::HijriCalendar);
}

QString frmDateConversion::ConvertDateString(const QString& text, short source, short target, const QString& format)
{
    const auto day = shell::readCalendarDate(text, source);
    if (!day)
        throw core::Error(core::err::TypeMismatch);
    const QString written = shell::writeCalendarDate(*day, target, format);
    // An empty text is how writeCalendarDate() reports a year outside 1 to 9999 in the target
    // calendar; it becomes the same error as an unreadable date.
    if (written.isEmpty())
        throw core::Error(core::err::TypeMismatch);
    return written;
}

void frmDateConversion::convert(short source, short target)
{
    try {
        Label2.setCaption(ConvertDateString(Text1.text(), source, target, DateFormat));
    } catch (const core::Error&) {
        showBadDate();
    }
}

void frmDateConversion::showBadDate()
{
    // Both branches replace the earlier result, so an old date never stands beside a rejected
    // input. English puts a note in the result label as well, Arabic leaves that label blank.
    if (engine::ArabicMode) {
        Label2.setCaption(QString());
        StatusBar1.panel(NotePanel).setText(QString::fromUtf8("أدخل تاريخاً صحيحاً"));
    } else {
        Label2.setCaption(QStringLiteral("Bad Date"));
        StatusBar1.panel(NotePanel).setText(QStringLiteral("Enter a valid date"));
    }
}
