// A small database made from a schema shaped like the program's own tables, in a
// temporary folder, with a connection open on it.
#pragma once
#include "data/data.h"
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace fixture {

db::Schema schema();
QString connectionString(const QString& path, const QString& password);
QByteArray fileBytes(const QString& path);

class DataTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The values of one column of a query, in order, as text (Null as "<null>").
    QStringList column(const QString& sql, const QString& field, const db::Params& params = {});
    long count(const QString& table);

    QTemporaryDir dir;
    QString path;
    QString password = QStringLiteral("pa;ss'word");
    QString connString;
    db::Connection cn;
};

QString show(const core::Variant& v);

// The number of the core::Error that f raises (its description into *description), 0 when none.
long errorOf(const std::function<void()>& f, QString* description = nullptr);

}  // namespace fixture
