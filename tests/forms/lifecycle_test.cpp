// Loading, showing, hiding and unloading forms; shared and second instances.
#include "forms/forms.h"
#include "forms/qtuihost.h"
#include "forms/simulate.h"
#include "support.h"
#include <QApplication>
#include <QTimer>

using namespace forms;

namespace {

// A small form counts its loads and unloads and can refuse to unload, and the tests drive it
// through every stage from load to release. They separate what belongs to the object, such as its
// counters, which survive an unload, from the control contents, which design() sets again at the
// next load. Modal behaviour is tested both with a scripted host that answers in place and with a
// real nested event loop. Several tests delete a form from inside its own handler and afterwards
// look only at the list of loaded forms.
class frmCounter : public Form {
public:
    frmCounter() : Form("frmCounter") {}
    TextBox txtName{this, "txtName"};
    CommandButton cmdOK{this, "cmdOK"};
    int loads = 0;
    int unloads = 0;
    int keptAcrossUnloads = 0;
    // Makes Form_Unload() set Cancel, which keeps the form loaded. The attempt still counts in
    // unloads.
    bool cancelUnload = false;
    bool OK = false;

    void Form_Load() override { ++loads; }
    void Form_Unload(int& Cancel) override {
        ++unloads;
        if (cancelUnload) Cancel = 1;
    }

protected:
    void design() override {
        setCaption("Counter");
        setClientSize(3000, 1500);
        txtName.move(120, 120, 2000, 285);
        txtName.setText("design text");
        cmdOK.move(120, 600, 1000, 375);
        cmdOK.setCaption("&OK");
    }
};

}  // namespace

TEST_F(FormsTest, UnloadKeepsVariablesAndTheNextShowLoadsAgainFromTheDesign) {
    frmCounter f;
    f.show();
    // A plain member, set to contrast with the text and visibility changed next: the 7 survives
    // the unload, while the box returns to its design text and is visible again.
    f.keptAcrossUnloads = 7;
    f.txtName.setText("typed at run time");
    f.txtName.setVisible(false);
    ASSERT_TRUE(f.unload());
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(f.window(), nullptr);
    EXPECT_EQ(f.txtName.widget(), nullptr);
    EXPECT_TRUE(loadedForms().empty());

    f.show();
    EXPECT_EQ(f.loads, 2);
    EXPECT_EQ(f.unloads, 1);
    EXPECT_EQ(f.keptAcrossUnloads, 7);
    EXPECT_EQ(f.txtName.text(), "design text");
    EXPECT_TRUE(f.txtName.visible());
    ASSERT_NE(f.txtName.widget(), nullptr);
}

TEST_F(FormsTest, UnloadFromInsideTheUnloadEventsUnloadsOnce) {
    // Both events call unload() again while an unload is already running. The nested calls must
    // neither recurse nor repeat an event, so each counter ends at 1, whether the unload came from
    // code or from the close box.
    struct frmSelfUnload : frmCounter {
        int queries = 0;
        void Form_QueryUnload(int&, int) override {
            ++queries;
            unload();
        }
        void Form_Unload(int& Cancel) override {
            // The base version is called for its counter, which the override would otherwise
            // bypass.
            frmCounter::Form_Unload(Cancel);
            unload();
        }
    };
    for (bool byCloseBox : {false, true}) {
        frmSelfUnload f;
        f.show();
        if (byCloseBox) sim::closeBox(f);
        else EXPECT_TRUE(f.unload());
        EXPECT_FALSE(f.isLoaded());
        EXPECT_EQ(f.queries, 1);
        EXPECT_EQ(f.unloads, 1);
        f.show();                          // and the next show loads it again
        EXPECT_EQ(f.loads, 2);
        f.unload();
        DoEvents();
    }
}

TEST_F(FormsTest, FormUnloadCancelKeepsTheFormLoaded) {
    frmCounter f;
    f.show();
    f.cancelUnload = true;
    EXPECT_FALSE(f.unload());
    EXPECT_TRUE(f.isLoaded());
    EXPECT_TRUE(f.isVisible());
    // Lifting the refusal shows that a cancelled unload leaves the form able to unload later.
    f.cancelUnload = false;
    EXPECT_TRUE(f.unload());
}

TEST_F(FormsTest, LoadWithoutShowThenSetAControlThenShow) {
    frmCounter f;
    f.load();
    EXPECT_TRUE(f.isLoaded());
    EXPECT_FALSE(f.isVisible());
    f.txtName.setText("preset");
    // The form is already loaded, so show() does not run the design again; a second load would
    // replace "preset" with the design text.
    f.show();
    EXPECT_EQ(f.loads, 1);
    EXPECT_EQ(f.txtName.text(), "preset");
}

TEST_F(FormsTest, ReleasingALoadedNeverShownInstanceRunsNoUnload) {
    int unloadsSeen = 0;
    {
        struct frmProbe : frmCounter {
            // The count lives outside the form, because it is checked after the inner block has
            // destroyed the instance.
            int* seen;
            explicit frmProbe(int* s) : seen(s) {}
            void Form_Unload(int&) override { ++*seen; }
        } second(&unloadsSeen);
        second.load();
        // The caption proves that load() ran the design, so the release that follows is that of a
        // truly loaded form.
        EXPECT_EQ(second.cmdOK.caption(), "&OK");
        EXPECT_EQ(loadedForms().size(), 1u);
    }
    EXPECT_EQ(unloadsSeen, 0);
    EXPECT_TRUE(loadedForms().empty());
}

TEST_F(FormsTest, ModalShowReturnsOnHideAndOnTheCloseBox) {
    // The real nested loop, ended by code from the loop itself.
    struct LoopHost : ScriptedUiHost {
        // Replaces the scripted answer with Qt's own modal loop, while the rest of the scripted
        // host stays in use.
        void runModal(Form& f) override { qtHost.runModal(f); }
        QtUiHost qtHost;
    } host;
    host.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
    ScopedUiHost use(host);

    frmCounter opener;
    opener.show();
    frmCounter dialog;
    bool blockedOthers = false;
    // Queued before show(), which blocks; the timer can only fire once the nested loop is running.
    // That is also the moment to check that the dialog is the active modal window.
    QTimer::singleShot(0, [&] {
        blockedOthers = QApplication::activeModalWidget() == dialog.window();
        dialog.OK = true;
        dialog.hide();
    });
    dialog.show(vbModal);
    EXPECT_TRUE(blockedOthers);
    EXPECT_TRUE(dialog.OK);
    // Hiding ends the modal show but keeps the form loaded, so its members and controls can still
    // be read. The close box, tried next, unloads it and leaves OK false.
    EXPECT_TRUE(dialog.isLoaded());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.isShownModally());

    frmCounter closed;
    QTimer::singleShot(0, [&] { closed.window()->close(); });
    closed.show(vbModal);
    EXPECT_FALSE(closed.isLoaded());
    EXPECT_FALSE(closed.OK);
    EXPECT_EQ(closed.unloads, 1);
}

TEST_F(FormsTest, AModalFormReleasedByItsOwnHandlerEndsItsShow) {
    struct LoopHost : ScriptedUiHost {
        void runModal(Form& f) override { qtHost.runModal(f); }
        QtUiHost qtHost;
    } host;
    host.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
    ScopedUiHost use(host);

    auto* dialog = new frmCounter;
    // The form is destroyed while its click handler and its modal loop are still on the stack.
    // show() must return all the same, and the pointer is not used after that.
    dialog->cmdOK.Click = [dialog] { delete dialog; };
    QTimer::singleShot(0, [dialog] { sim::click(dialog->cmdOK); });
    dialog->show(vbModal);
    EXPECT_TRUE(loadedForms().empty());
    DoEvents();
}

TEST_F(FormsTest, ModalShowGoesThroughTheSeamAndAnUnexpectedModalFormFails) {
    frmCounter dialog;
    // The script runs in place of the user when the named form is shown modally. It has to hide
    // the form, as a user's OK would.
    ui.expectModal("frmCounter", [](Form& f) {
        auto& d = static_cast<frmCounter&>(f);
        d.txtName.setText("answered");
        d.OK = true;
        d.hide();
    });
    dialog.show(vbModal);
    EXPECT_TRUE(dialog.OK);
    EXPECT_EQ(dialog.txtName.text(), "answered");

    QStringList failures;
    // Failures are collected here instead of failing this test, since the second form is shown
    // without a script on purpose and must cause exactly one.
    ui.onFailure = [&](const QString& m) { failures << m; };
    frmCounter unexpected;
    unexpected.show(vbModal);
    EXPECT_EQ(failures.size(), 1);
    EXPECT_FALSE(unexpected.isVisible());
}

TEST_F(FormsTest, ModalShowOfAVisibleFormIsError400) {
    frmCounter f;
    f.show();
    try {
        f.show(vbModal);
        FAIL() << "no error";
    } catch (const core::Error& e) {
        EXPECT_EQ(e.number(), 400);
    }
}

TEST_F(FormsTest, TheSharedInstanceIsOneObjectThatKeepsItsState) {
    frmCounter& a = shared<frmCounter>();
    a.show();
    a.txtName.setText("state");
    frmCounter& b = shared<frmCounter>();
    EXPECT_EQ(&a, &b);
    b.show();
    // The second show finds the form still loaded, so Form_Load() does not run again and the typed
    // text stays.
    EXPECT_EQ(b.loads, 1);
    EXPECT_EQ(b.txtName.text(), "state");
    releaseShared<frmCounter>();
    EXPECT_FALSE(sharedExists<frmCounter>());
    EXPECT_TRUE(loadedForms().empty());
}

TEST_F(FormsTest, LoadedFormsAreListedInLoadOrder) {
    frmCounter a, b, c;
    // Loaded in another order than declared, so the list b, a, c can only come from the load
    // order. Showing a form loads it, which is how a and c get in.
    b.load();
    a.show();
    c.show();
    ASSERT_EQ(loadedForms().size(), 3u);
    EXPECT_EQ(loadedForms()[0], &b);
    EXPECT_EQ(loadedForms()[1], &a);
    EXPECT_EQ(loadedForms()[2], &c);
    a.unload();
    EXPECT_EQ(loadedForms().size(), 2u);
}

TEST_F(FormsTest, AShowRunsLoadResizeActivateAndThenTheFirstGotFocus) {
    struct frmOrder : frmCounter {
        QStringList log;
        // The focus handler is attached in the constructor, before the first show, so that the
        // opening GotFocus is caught as well.
        frmOrder() {
            txtName.GotFocus = [this] { log << "GotFocus"; };
        }
        void Form_Load() override { log << "Load"; }
        void Form_Resize() override { log << "Resize"; }
        void Form_Activate() override { log << "Activate"; }
        void Form_QueryUnload(int&, int UnloadMode) override { log << "QueryUnload " + QString::number(UnloadMode); }
        void Form_Unload(int&) override { log << "Unload"; }
    } f;
    f.show();
    sim::closeBox(f);
    // The close box reports unload mode 0. The focus comes last in the opening, after Activate,
    // and closing adds no further focus event.
    EXPECT_EQ(f.log, QStringList({"Load", "Resize", "Activate", "GotFocus", "QueryUnload 0", "Unload"}));
    EXPECT_FALSE(f.isLoaded());
}

TEST_F(FormsTest, AFormMayBeReleasedFromItsOwnHandler) {
    auto* f = new frmCounter;
    f->show();
    f->cmdOK.Click = [f] { delete f; };
    sim::click(f->cmdOK);
    // Lets events that are still queued run after the deletion, so that one reaching for the dead
    // form would show up here.
    DoEvents();
    EXPECT_TRUE(loadedForms().empty());
}
