// A control inside a frame or picture box is mirrored across that container, since its
// Left is measured there; for the full-width button strips this is the same as the form.
// Option buttons, grids, list boxes, status bars, lines and menus keep their places.
#include "localisation/mirror_controls.h"
#include "forms/control.h"
#include "forms/form.h"
#include "common/skip_errors.h"
#include "startup/engine_state.h"
#include <QSet>
#include <array>

namespace engine {

namespace {

bool moves(const QString& typeName)
{
    static const QSet<QString> kinds{"CommandButton", "Label",      "CheckBox", "TextBox",  "DTPicker",
                                     "Frame",         "PictureBox", "Image",    "ComboBox"};
    return kinds.contains(typeName);
}

enum Nav { First, Previous, Next, Last };

int navigationSlot(const QString& name)
{
    if (name == "cmdFirst") return First;
    if (name == "cmdPrevious") return Previous;
    if (name == "cmdNext") return Next;
    if (name == "cmdLast") return Last;
    return -1;
}

struct NavButton {
    bool found = false;
    size_t place = 0;     // in the form's controls collection
    int32_t left = 0;     // after mirroring
};

}  // namespace

void MirrorControls(forms::Form& form)
{
    std::array<NavButton, 4> nav{};
    const auto& controls = form.controls();
    for (size_t place = 0; place < controls.size(); ++place) {
        forms::Control* c = controls[place];
        if (!moves(c->typeName()))
            continue;
        skipErrors([&] {
            const int inner = c->container() ? c->container()->innerWidth() : form.scaleWidth();
            c->setLeft(inner - (c->left() + c->width()));
        });
        if (c->typeName() == "Label" || c->typeName() == "TextBox")
            skipErrors([&] { c->setAlignment(ArabicMode ? forms::vbRightJustify : forms::vbLeftJustify); });
        skipErrors([&] {
            const int slot = navigationSlot(c->name());
            if (slot >= 0)
                nav[slot] = {true, place, c->left()};
        });
    }

    // Mirroring reverses the navigation buttons' order; swapping their places in pairs
    // puts First, Previous, Next, Last back from left to right.
    if (!(nav[First].found && nav[Previous].found && nav[Next].found && nav[Last].found))
        return;
    auto place = [&](Nav n, Nav takesLeftOf) {
        skipErrors([&] { controls[nav[n].place]->setLeft(nav[takesLeftOf].left); });
    };
    place(Last, First);
    place(First, Last);
    place(Next, Previous);
    place(Previous, Next);
}

}  // namespace engine
