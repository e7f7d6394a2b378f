// A menu item: a title on the form's menu bar, an item of a submenu, or a separator
// (caption "-"). Items are members of the form's controls collection, with type name
// "Menu"; they have a caption but no font, position or direction of their own (the
// bar follows the form's direction).
#pragma once
#include "forms/control.h"
#include <QAction>
#include <QMenu>
#include <QPointer>
#include <vector>

namespace forms {

class Menu : public Control {
public:
    // A title on the bar: Menu(form, "mnuFile"); an item: Menu(mnuFile, "mnuExit").
    Menu(Parent parent, const QString& name, int index = -1);
    QString typeName() const override { return QStringLiteral("Menu"); }

    QString caption() const override { return caption_; }
    void setCaption(const QString& c) override;
    bool isSeparator() const { return caption_ == QLatin1String("-"); }
    bool checked() const { return checked_; }
    void setChecked(bool c);

    // The items under this one, in the order of the controls collection.
    std::vector<Menu*> items() const;

    // The titles of the form's menu bar, in order.
    static std::vector<Menu*> topLevel(const Form& form);

    QAction* action() const { return action_; }
    QMenu* submenu() const { return submenu_; }

    void copyPropertiesFrom(const Control& other) override;
    void resetProperties() override;

protected:
    QWidget* createWidget(QWidget* parentWidget) override { return nullptr; }
    void widgetReleased() override;
    void applyVisible() override;
    void applyEnabled() override;

private:
    friend class Form;
    void applyMenuProperties();
    // Builds this item's action (and submenu) into a menu bar or menu.
    void build(QWidget* into);
    void triggered();
    QString caption_;
    bool checked_ = false;
    QPointer<QAction> action_;
    QPointer<QMenu> submenu_;
};

}  // namespace forms
