// The hostile texts fed to every typed field, and a photograph of the whole file (every
// table and its row count) so that a test can say which one row a value was allowed to
// add and that nothing else moved.
#pragma once
#include "shell_fixture.h"
#include <QString>
#include <map>
#include <vector>

namespace hostile {

struct Hostile {
    const char* what;
    QString text;
};

// Quotes, a statement's end with a drop, brackets, ampersands, a very long text, Arabic
// with its marks, control characters, a NUL, direction overrides, path separators, the
// wildcards of LIKE in both dialects and the markers of formatted texts.
const std::vector<Hostile>& texts();

// What an amount, a count or a date box may be given that is not a plain number: the
// texts above and the numbers that parsers stumble over.
const std::vector<Hostile>& numbers();

using Tables = std::map<QString, long long>;

// Every table of the open file with its row count, but the engine's own, whose
// sequence numbers move with any insert.
Tables tables();
// The tables are those of `before`, each with its count moved by `added` (0 elsewhere).
void expectOnly(const Tables& before, const std::map<QString, long long>& added = {});
// One value of a query on the shared connection, straight from the file.
core::Variant value(const QString& sql, const db::Params& params = {});
long long count(const QString& sql, const db::Params& params = {});

// The main window's ground in English, as the forms' English messages are checked.
class HostileTest : public shell_test::ShellTest {
public:
    void SetUp() override;
};

// A text as it reads in a failure: the control characters and marks made visible.
std::string shown(const QString& text);

}  // namespace hostile
