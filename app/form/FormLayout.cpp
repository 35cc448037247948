/*
 * Runs the layout steps that windows override; only the step after showing guards itself against a
 * second run.
 */
#include "FormLayout.h"

#include "GroupBoxFrame.h"

namespace vexmar {

void FormSteps::LayOut(QWidget& window) {
    DrawGroupBoxFramesBuiltIn(window);
    SetOwnFonts();
    ApplyFormFont(window, ScalesClientSize());
    FitTexts();
    SetFinalSize();
}

void FormSteps::FitOnceShown() {
    if (!fittedShown_) {
        fittedShown_ = true;
        FitShownTexts();
    }
}

} // namespace vexmar
