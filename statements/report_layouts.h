// The five printed layouts of the statements and the table browser, as stored data:
// "ledger" (member statement), "MonthlyLedger" (member statement by month), "general"
// (family statement), "MonthlyGeneral" (family statement by month) and "ledgerall"
// (all share rows, from the browser). Each is one shared instance for the whole run,
// made on first use; what a caller or a formatter sets on it stays until set again.
#pragma once
#include "report/layout.h"
#include <QString>
#include <QStringList>

namespace statements {

// The shared instance of the layout of this name (letter case ignored), made from the
// stored layout on first use; null for a name that is no layout.
report::Report* SharedLayout(const QString& name);
report::Report& ledger();
report::Report& MonthlyLedger();
report::Report& general();
report::Report& MonthlyGeneral();
report::Report& ledgerall();

// A fresh copy of the stored layout (nothing set on it yet).
report::Report StoredLayout(const QString& name);
QStringList LayoutNames();

// Drops the shared instances, so the next use starts from the stored layouts (tests).
void ResetSharedLayouts();

}  // namespace statements
