// Control arrays: elements of one kind sharing a name and its event handlers, told
// apart by their index (from 0 unless the design says otherwise). Elements beyond the
// design ones are loaded at run time as hidden copies of the first element, standing
// where it stands, and disappear when the form unloads.
#pragma once
#include "core/error.h"
#include "forms/control.h"
#include "forms/form.h"
#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

namespace forms {

class ControlArrayBase {
public:
    virtual ~ControlArrayBase();
    virtual int count() const = 0;

protected:
    ControlArrayBase(Parent parent, const QString& name);
    friend class Form;
    // The form drops run-time elements as it unloads.
    virtual void dropRuntimeElements() = 0;
    static void markRuntime(Control& c) { c.runtimeElement_ = true; }
    static bool isRuntime(const Control& c) { return c.runtimeElement_; }
    static void attach(Control& c);
    // Loading an element of a form that is not loaded loads the form first.
    void ensureFormLoaded();
    // Dropped elements are deleted once no handler of theirs can still be running.
    static void bury(std::unique_ptr<Control> c);
    Parent parent_;
    QString name_;
};

template <class T>
class ControlArray : public ControlArrayBase {
public:
    ControlArray(Parent parent, const QString& name, int designCount = 1) : ControlArrayBase(parent, name) {
        for (int k = 0; k < designCount; ++k) add(k);
    }
    ControlArray(Parent parent, const QString& name, std::initializer_list<int> designIndices)
        : ControlArrayBase(parent, name) {
        for (int k : designIndices) add(k);
    }

    // Error 340 for an index without an element.
    T& operator[](int k) const { return element(k); }
    T& operator()(int k) const { return element(k); }
    T& element(int k) const {
        auto it = elements_.find(k);
        if (it == elements_.end())
            throw core::Error(ferr::ElementMissing,
                              QStringLiteral("Control array element '%1' doesn't exist").arg(k));
        return *it->second;
    }
    bool exists(int k) const { return elements_.count(k) != 0; }
    int count() const override { return int(elements_.size()); }
    int lbound() const { return elements_.empty() ? 0 : elements_.begin()->first; }
    int ubound() const { return elements_.empty() ? -1 : elements_.rbegin()->first; }
    // Elements in ascending index.
    std::vector<T*> elements() const {
        std::vector<T*> v;
        for (auto& [k, e] : elements_) v.push_back(e.get());
        return v;
    }

    // Run-time Load of element k: a copy of the lowest element, hidden (menu items
    // keep its visibility), at its place. Error 360 when element k exists.
    T& load(int k) {
        ensureFormLoaded();
        if (exists(k))
            throw core::Error(ferr::AlreadyLoaded, QStringLiteral("Object already loaded"));
        if (elements_.empty())
            throw core::Error(ferr::ElementMissing, QStringLiteral("Control array element '0' doesn't exist"));
        const T& first = *elements_.begin()->second;
        T& e = add(k);
        e.copyPropertiesFrom(first);
        if (e.typeName() != QLatin1String("Menu")) e.setVisible(false);
        markRuntime(e);
        attach(e);
        return e;
    }
    // Unload of a run-time element; error 362 for a design element.
    void unload(int k) {
        T& e = element(k);
        if (!isRuntime(e))
            throw core::Error(ferr::CannotUnloadDesignElement,
                              QStringLiteral("Controls created at design time cannot be unloaded"));
        auto it = elements_.find(k);
        bury(std::move(it->second));
        elements_.erase(it);
    }

    // Events of every element, with the element's index.
    std::function<void(int Index)> Click, DblClick, Change, GotFocus, LostFocus;
    std::function<void(int Index, int& KeyAscii)> KeyPress;
    std::function<void(int Index, int& KeyCode, int Shift)> KeyDown, KeyUp;
    std::function<void(int Index, int Button, int Shift, int X, int Y)> MouseDown, MouseUp;

protected:
    void dropRuntimeElements() override {
        for (auto it = elements_.begin(); it != elements_.end();) {
            if (isRuntime(*it->second)) {
                bury(std::move(it->second));
                it = elements_.erase(it);
            } else {
                ++it;
            }
        }
    }

private:
    T& add(int k) {
        auto e = std::make_unique<T>(parent_, name_, k);
        T& ref = *e;
        wire(ref, k);
        elements_[k] = std::move(e);
        return ref;
    }
    void wire(T& e, int k) {
        e.Click = [this, k] { if (Click) Click(k); };
        e.DblClick = [this, k] { if (DblClick) DblClick(k); };
        e.Change = [this, k] { if (Change) Change(k); };
        e.GotFocus = [this, k] { if (GotFocus) GotFocus(k); };
        e.LostFocus = [this, k] { if (LostFocus) LostFocus(k); };
        e.KeyPress = [this, k](int& a) { if (KeyPress) KeyPress(k, a); };
        e.KeyDown = [this, k](int& c, int s) { if (KeyDown) KeyDown(k, c, s); };
        e.KeyUp = [this, k](int& c, int s) { if (KeyUp) KeyUp(k, c, s); };
        e.MouseDown = [this, k](int b, int s, int x, int y) { if (MouseDown) MouseDown(k, b, s, x, y); };
        e.MouseUp = [this, k](int b, int s, int x, int y) { if (MouseUp) MouseUp(k, b, s, x, y); };
    }
    std::map<int, std::unique_ptr<T>> elements_;
};

}  // namespace forms
