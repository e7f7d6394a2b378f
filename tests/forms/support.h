// What every forms test shares: a QApplication on the offscreen platform, and a
// fixture that installs the scripted UI host (an unexpected box fails the test) and
// leaves no form loaded behind.
#pragma once
#include "forms/application.h"
#include "forms/scriptedui.h"
#include <QString>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class FormsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    forms::ScriptedUiHost ui;
};

// The folder the screenshots are written to.
QString screenshotDir();
