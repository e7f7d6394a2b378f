// Menu items and the Qt actions and menus built from them.
#include "forms/menu.h"
#include "forms/form.h"
#include "dispatch.h"
#include <QMenuBar>
#include <set>

namespace forms {

Menu::Menu(Parent parent, const QString& name, int index)
    : Control(parent, name, index, HasCaption) {}

void Menu::setCaption(const QString& c) {
    bool wasSeparator = isSeparator();
    caption_ = c;
    if (!action_) return;
    // Only a change between separator and ordinary item rebuilds the form's menus; other captions
    // go straight to the existing action.
    if (wasSeparator != isSeparator()) form().rebuildMenus();
    else applyMenuProperties();
}

void Menu::setChecked(bool c) {
    checked_ = c;
    if (action_) applyMenuProperties();
}

namespace {
// Items under a parent in the order of the collection, with the elements of a menu
// array kept together in index order (run-time elements are appended at the end of
// the collection but belong after their siblings).
std::vector<Menu*> childrenOf(const Form& form, const Control* parent) {
    std::vector<Menu*> out;
    std::set<QString> arraysDone;
    const auto& all = form.controls();
    for (Control* c : all) {
        auto* m = dynamic_cast<Menu*>(c);
        if (!m || m->container() != parent) continue;
        if (!m->isArrayElement()) {
            out.push_back(m);
            continue;
        }
        // The first element met brings in its whole array, and later ones are skipped. With the
        // collection a(0), b, a(1) the result is a(0), a(1), b.
        if (!arraysDone.insert(m->name()).second) continue;
        std::vector<Menu*> elements;
        for (Control* d : all) {
            auto* e = dynamic_cast<Menu*>(d);
            if (e && e->container() == parent && e->isArrayElement() && e->name() == m->name()) elements.push_back(e);
        }
        std::stable_sort(elements.begin(), elements.end(), [](Menu* a, Menu* b) { return a->index() < b->index(); });
        out.insert(out.end(), elements.begin(), elements.end());
    }
    return out;
}
}  // namespace

std::vector<Menu*> Menu::items() const { return childrenOf(form(), this); }
std::vector<Menu*> Menu::topLevel(const Form& form) { return childrenOf(form, nullptr); }

// Builds this item and, by recursion, everything under it. An item with children becomes a submenu
// and acts through that menu's own action; one without becomes a plain action.
void Menu::build(QWidget* into) {
    auto children = items();
    if (!children.empty()) {
        submenu_ = new QMenu(into);
        action_ = submenu_->menuAction();
        into->addAction(action_);
        // An item with children raises Click as its list is about to open, so the handler runs
        // before the list is seen.
        QObject::connect(submenu_, &QMenu::aboutToShow, submenu_, [this] {
            userEvent(form(), [this] { fireClick(); });
        });
        for (Menu* m : children) m->build(submenu_);
    } else {
        action_ = new QAction(into);
        into->addAction(action_);
        QObject::connect(action_, &QAction::triggered, action_, [this] { triggered(); });
    }
    applyMenuProperties();
}

// A checked item is checkable, so Qt has already unticked it when this runs. The tick is put back
// before the handler, which may then change it through setChecked; nothing here touches the item
// afterwards.
void Menu::triggered() {
    // Qt ticks a checkable item by itself; the item's own code decides instead.
    if (action_) action_->setChecked(checked_);
    userEvent(form(), [this] { fireClick(); });
}

void Menu::applyMenuProperties() {
    if (!action_) return;
    action_->setSeparator(isSeparator());
    if (!isSeparator()) action_->setText(caption_);
    // Checkable only while checked, so a click on an unticked item cannot make Qt tick it.
    action_->setCheckable(checked_);
    action_->setChecked(checked_);
    action_->setVisible(visible());
    action_->setEnabled(enabled());
}

void Menu::applyVisible() {
    if (action_) action_->setVisible(visible());
    // Only an item without a container stands on the menu bar itself, so only its visibility
    // concerns the bar.
    if (!container()) form().menuBarChanged();
}

void Menu::applyEnabled() {
    if (action_) action_->setEnabled(enabled());
}

void Menu::widgetReleased() {
    // The connected lambdas hold this item's bare pointer. Signals are blocked before the pointers
    // are dropped, so a Qt object that lives on longer cannot call back into the item.
    if (action_) action_->blockSignals(true);
    if (submenu_) submenu_->blockSignals(true);
    action_ = nullptr;
    submenu_ = nullptr;
}

void Menu::copyPropertiesFrom(const Control& other) {
    Control::copyPropertiesFrom(other);
    if (auto* o = dynamic_cast<const Menu*>(&other)) {
        caption_ = o->caption_;
        checked_ = o->checked_;
    }
}

void Menu::resetProperties() {
    Control::resetProperties();
    caption_.clear();
    checked_ = false;
}

}  // namespace forms
