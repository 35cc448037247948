#pragma once
// The one order in which every window turns its form description into what the user sees. A
// window made from a form derives from FormWindow<QWidget> or FormWindow<QDialog>, builds its
// form with SetUpForm and gives only the steps that are its own; the order is the same for all:
//   1. the group boxes' built-in frames;
//   2. the controls whose form description gives them a font of their own (SetOwnFonts);
//   3. the form font, with every control scaled when its text height is not the designed one,
//      and the client size too unless the window sizes itself (ScalesClientSize);
//   4. the window's own fitting of texts (FitTexts);
//   5. its size: fixed at what the steps before made, unless the window says otherwise
//      (SetFinalSize);
//   6. once it has been shown the first time, before anything of it is painted: the window's
//      fitting of texts that its size does not depend on (FitShownTexts). Showing has already
//      sent the mapping to the X server, so this does not hold it back.
// A window that every start shows is laid out as it is made, its controls made in the form
// font already, so that each field lays its text out once. Any other is laid out at its first
// showing: nobody sees it before, and most starts of the program never show it.

#include "FormScaling.h"

#include <QWidget>

namespace vexmar {

class FormSteps {
public:
    // Runs steps 1 to 5, in the order above.
    void LayOut(QWidget& window);

protected:
    ~FormSteps() = default;

    // Runs the last step, the first time only.
    void FitOnceShown();

private:
    virtual void SetOwnFonts() {}
    virtual bool ScalesClientSize() const { return true; }
    virtual void FitTexts() {}
    virtual void SetFinalSize() = 0;
    virtual void FitShownTexts() {}

    bool fittedShown_ = false;
};

enum class FirstLayout { AsMade, AtFirstShowing };

template <typename Window> class FormWindow : public Window, private FormSteps {
public:
    void setVisible(bool visible) override {
        if (visible) {
            LayOutOnce();
        }
        Window::setVisible(visible);
        if (visible) {
            FitOnceShown();
        }
    }

protected:
    explicit FormWindow(QWidget* parent)
        : Window(parent) {}

    // Builds the generated form `ui` into the window and lays it out when `when` says.
    template <typename Form> void SetUpForm(Form& ui, FirstLayout when) {
        if (when == FirstLayout::AsMade) {
            this->setFont(FormFont(*this));
        }
        ui.setupUi(this);
        if (when == FirstLayout::AsMade) {
            LayOutOnce();
        }
    }

private:
    void SetFinalSize() override { this->setFixedSize(this->size()); }

    void LayOutOnce() {
        if (!laidOut_) {
            laidOut_ = true;
            LayOut(*this);
        }
    }

    bool laidOut_ = false;
};

} // namespace vexmar
