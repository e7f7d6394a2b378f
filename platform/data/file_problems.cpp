// The texts of the file problems and the tests behind them.
#include "file_problems.h"
#include "core/two_languages.h"
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>
#include <unistd.h>

namespace db {

namespace {

// Builds one message in both languages. The English text needs a %1, which is replaced by the path
// here; the Arabic texts carry no marker and end in a colon, because their path travels separately
// as the third argument. An Arabic text with its own %1 would not be filled in by this function.
QString both(const QString& english, const QString& arabic, const QString& path)
{
    return core::inBothLanguages(english.arg(path), arabic, path);
}

}  // namespace

// Turns a problem into the text shown to the user. The path is only quoted, never opened or
// checked, so the caller decides what it names.
QString describeFileProblem(FileProblem problem, const QString& path)
{
    // There is no default label: each case returns, and a value without a case falls through to
    // the bare path at the end. A new FileProblem therefore needs its own case to get a text.
    switch (problem) {
    case FileProblem::Empty:
        return both(QStringLiteral("The database file '%1' is empty: it was left by a start that was stopped before "
                                   "the database was made, and holds no data. This is not a password problem; "
                                   "remove the empty file and start again."),
                    QStringLiteral("ملف قاعدة البيانات فارغ ولا يحوي أي بيانات، فقد توقف البرنامج قبل أن يكمل إنشاءه. "
                                   "المشكلة ليست في كلمة السر؛ احذف الملف الفارغ ثم شغّل البرنامج من جديد:"),
                    path);
    case FileProblem::Incomplete:
        return both(QStringLiteral("The database file '%1' is incomplete: its size is not that of a whole database "
                                   "file, so it was cut short or damaged. This is not a password problem; use the "
                                   "backup copy."),
                    QStringLiteral("ملف قاعدة البيانات ناقص أو تالف، فحجمه ليس حجم ملف قاعدة بيانات كامل. "
                                   "المشكلة ليست في كلمة السر؛ استعمل النسخة الاحتياطية:"),
                    path);
    // One text covers two causes, since a wrong key and a file that is no database both reach
    // fileProblemOf as SQLITE_NOTADB and cannot be told apart by that code.
    case FileProblem::NotOpenable:
        return both(QStringLiteral("Not a valid password, or '%1' is not a database file of this program."),
                    QStringLiteral("كلمة السر غير صحيحة، أو أن الملف ليس قاعدة بيانات لهذا البرنامج:"), path);
    case FileProblem::Damaged:
        return both(QStringLiteral("The database file '%1' is damaged: the engine found its contents inconsistent. "
                                   "Nothing more was written; use the backup copy."),
                    QStringLiteral("ملف قاعدة البيانات تالف ومحتواه غير متسق، ولم يُكتب فيه شيء آخر. "
                                   "استعمل النسخة الاحتياطية:"),
                    path);
    case FileProblem::DiskFull:
        return both(QStringLiteral("The disk that holds the database file '%1' is full: the change was not saved. "
                                   "Free some space on it and try again."),
                    QStringLiteral("القرص الذي يحمل ملف قاعدة البيانات ممتلئ، ولم يُحفظ التغيير. "
                                   "أفرغ بعض المساحة ثم أعد المحاولة:"),
                    path);
    case FileProblem::ReadOnlyFile:
        return both(QStringLiteral("The database file '%1' is read-only for this program: nothing can be saved in it. "
                                   "Give its owner the right to write it."),
                    QStringLiteral("ملف قاعدة البيانات للقراءة فقط، فلا يمكن حفظ أي شيء فيه. "
                                   "امنح مالكه صلاحية الكتابة فيه:"),
                    path);
    case FileProblem::Unreadable:
        return both(QStringLiteral("The database file '%1' may not be read by this user: its permissions keep it out. "
                                   "Give this user the right to read and write the file, or start the program as a "
                                   "user who has it."),
                    QStringLiteral("لا يملك هذا المستخدم صلاحية قراءة ملف قاعدة البيانات. امنحه صلاحية القراءة والكتابة "
                                   "فيه، أو شغّل البرنامج باسم مستخدم يملكها:"),
                    path);
    // The one case whose text speaks of a folder: path must be the folder here, not the database
    // file inside it.
    case FileProblem::ReadOnlyFolder:
        return both(QStringLiteral("The folder '%1' does not let this program create files, and the database needs "
                                   "to write there (the file itself, its journal and its copies). Give the folder "
                                   "write permission, or move the program to a folder that has it."),
                    QStringLiteral("لا يسمح هذا المجلد للبرنامج بإنشاء ملفات فيه، وقاعدة البيانات تحتاج إلى الكتابة فيه "
                                   "(الملف نفسه وسجله ونسخه). امنح المجلد صلاحية الكتابة أو انقل البرنامج إلى مجلد يسمح بها:"),
                    path);
    case FileProblem::DiskError:
        return both(QStringLiteral("The system could not read or write the database file '%1' (a disk error). "
                                   "Nothing more was saved."),
                    QStringLiteral("تعذرت القراءة من ملف قاعدة البيانات أو الكتابة فيه بسبب خطأ في القرص، "
                                   "ولم يُحفظ شيء آخر:"),
                    path);
    }
    return path;
}

// The base error gets the finished text under one error number for every problem, so problem_ is
// what lets a handler tell the kinds apart without reading the message.
FileRefused::FileRefused(FileProblem problem, const QString& path)
    : core::Error(core::err::EngineRefused, describeFileProblem(problem, path)), problem_(problem)
{
}

// Answers by really creating a file, which also takes in read-only mounts and access lists that
// permission bits alone would not show.
bool folderAcceptsFiles(const QString& folder)
{
    // mkstemp writes the chosen name over the six X's, so the buffer must be writable, and
    // afterwards it holds the real name that unlink needs.
    QByteArray probe = QFile::encodeName(folder + QStringLiteral("/.tolvane-write-test-XXXXXX"));
    const int fd = ::mkstemp(probe.data());
    // Any failure counts as a refusal, a folder that does not exist included.
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.constData());
    return true;
}

// Sorts an engine result code into a file problem. Empty, Incomplete and Unreadable never come
// from here. For ReadOnlyFolder only the kind is returned, so a caller wanting its text has to
// supply the folder itself.
std::optional<FileProblem> fileProblemOf(int sqliteCode, const QString& path)
{
    // Extended codes keep the primary code in their low byte: SQLITE_IOERR_WRITE is 778, and 778 &
    // 0xff gives 10, SQLITE_IOERR. Without the mask such codes would drop to the default.
    switch (sqliteCode & 0xff) {
    case SQLITE_FULL:
        return FileProblem::DiskFull;
    case SQLITE_CORRUPT:
        return FileProblem::Damaged;
    case SQLITE_NOTADB:
        return FileProblem::NotOpenable;
    case SQLITE_READONLY:
        return FileProblem::ReadOnlyFile;
    // This case touches the disk: it probes the file's folder, so "/data/a.db" tests "/data". If a
    // file can be made there, the folder is not to blame and a disk error is reported.
    case SQLITE_CANTOPEN:
        // With the file open, the engine fails to open only what it makes beside it.
        return folderAcceptsFiles(QFileInfo(path).absolutePath()) ? FileProblem::DiskError : FileProblem::ReadOnlyFolder;
    case SQLITE_IOERR:
        return FileProblem::DiskError;
    // Codes that say nothing about the file's state, such as SQLITE_BUSY or SQLITE_CONSTRAINT,
    // give no problem, and the caller must report them in its own way.
    default:
        return std::nullopt;
    }
}

}  // namespace db
