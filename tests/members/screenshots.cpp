// Writes pictures of the members register, in English and in Arabic (mirrored), on a
// small seeded register, into the folder given on the command line, for looking at.
#include "core/app.h"
#include "core/regional.h"
#include "forms/forms.h"
#include "forms/scriptedui.h"
#include "forms/screenshot.h"
#include "members/frm_members.h"
#include "startup/connection_strings.h"
#include "startup/create_db.h"
#include "startup/engine_state.h"
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Fills the members table through the open connection, so the database must be created and opened
// first. All the members are valid and have the same last update.
void seed()
{
    struct M { const char* name; int sex; const char* title; int relation; int y, m, d; int group; };
    const M members[] = {
        {"Fatima Al-Hassan", 2, "", 1, 1960, 5, 1, 1}, {"Ahmad", 1, "Dr", 2, 1985, 3, 10, 2},
        {"Sara", 2, "", 3, 1990, 7, 20, 2},           {"Omar", 1, "", 2, 1992, 11, 2, 3},
        {"Layla", 2, "", 3, 1996, 1, 30, 3},
    };
    for (const M& m : members)
        engine::DbConnection.execute(
            "insert into members (name, sex, title, relation, dob, [group], valid, lastupdate) values (?,?,?,?,?,?,true,?)",
            {db::Param::text(QString::fromUtf8(m.name)), db::Param::integer(m.sex),
             db::Param::text(*m.title ? core::Variant(m.title) : core::Variant::null()), db::Param::integer(m.relation),
             db::Param::date(core::Variant(core::DateTime::fromParts(m.y, m.m, m.d))), db::Param::integer(m.group),
             db::Param::date(core::Variant(core::DateTime::fromParts(2024, 1, 2, 14, 5, 9)))});
}

}  // namespace

// Returns 1 when the database cannot be made or a picture cannot be saved, otherwise 0.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    core::RegionalSettings::setCurrent(core::RegionalSettings::dayFirst());
    // The database lives in a temporary folder that is removed when main returns, after the
    // connection has been closed.
    QTemporaryDir dir;
    core::App::setPath(dir.path());
    // The scripted host stands in for the person at the screen and has to be in place before a
    // form is shown.
    forms::ScriptedUiHost ui;
    forms::ScopedUiHost scoped(ui);
    if (!engine::CreateDb("shots", "shots-key"))
        return 1;
    engine::DbConnection.open(engine::ConnectionStringFor(core::App::join(dir.path(), "shots.mdb"), "shots-key"));
    // An empty name would make the register ask for it on opening.
    engine::DeceasedName = core::Variant("unknown");
    seed();
    bool ok = true;
    for (int pass = 0; pass < 3; ++pass) {
        const bool arabic = pass > 0;
        // The language is set before the form is built, and each pass builds a new one.
        engine::ArabicMode = arabic;
        // The last pass in a user's large bold font, as the localiser applies it.
        if (pass == 2) {
            // These settings are global and are not put back, so the pass that uses them must stay
            // last.
            engine::UserFontName = "DejaVu Sans";
            engine::UserFontSize = 12;
            engine::UserFontBold = true;
        }
        const QString suffix = pass == 0 ? "en" : pass == 1 ? "ar" : "ar_large";
        members::frmMembers form;
        form.show();
        // Pending events are handled first, so that the picture shows the form drawn.
        forms::DoEvents();
        const QString file = QDir(out).filePath("frmMembers_" + suffix + ".png");
        // The call stands before ok, so a failed picture does not stop the later ones from being
        // written.
        ok = forms::saveScreenshot(form, file) && ok;
        form.cmdNext_Click();
        form.cmdEdit_Click();
        // Clicking the relation box opens its list, so the second picture shows the editor in use.
        form.txtFields_Click(3);
        forms::DoEvents();
        ok = forms::saveScreenshot(form, QDir(out).filePath("frmMembers_edit_" + suffix + ".png")) && ok;
        // The edit is cancelled before unloading, so the passes leave the seeded members as they
        // were.
        form.cmdCancel_Click();
        form.unload();
        std::printf("%s\n", qPrintable(file));
    }
    engine::DbConnection.close();
    return ok ? 0 : 1;
}
