/*
 * Closes the register and shows the same form object again: the second showing must read the table
 * afresh, turn codes into words, and still move between members, edit and save, leaving one audit
 * row.
 */
#include "register_fixture.h"
#include "forms/simulate.h"
namespace {
using namespace forms;
TEST_F(RegisterTest, ProbeReopen)
{
    open();
    form->mnuExit_Click();
    EXPECT_FALSE(form->isLoaded());
    exec("update members set title='Mx' where name='Fatima'");
    form->show();
    EXPECT_TRUE(form->isLoaded());
    EXPECT_EQ(gridColumn(3), QStringList({"Mx", "Dr", ""}));
    EXPECT_EQ(box(2).text(), "Mx");
    EXPECT_EQ(box(1).text(), "Female");
    form->cmdNext_Click();
    EXPECT_EQ(box(0).text(), "Ahmad");
    EXPECT_EQ(status(), "Record: 2");
    form->cmdEdit_Click();
    box(2).setText("Prof");
    ui.expectMsgBox(vbYes);
    form->cmdUpdate_Click();
    EXPECT_TRUE(ui.verifyAllUsed());
    EXPECT_EQ(count("select count(*) from audit_members"), 1);
}
}
