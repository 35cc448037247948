#pragma once
// How the user is told that something went wrong, and the one place where a failure of an
// action becomes the error box. No exception ever leaves an event handler.

#include "NumberText.h"

#include <QString>
#include <exception>
#include <string_view>
#include <utility>

namespace vexmar {

// The program's title: the executable's name up to its first full stop, the rest lower-cased.
QString ApplicationTitle(const QString& executablePath);

// Both boxes are captioned with the title set once at start.
void SetTitle(const QString& title);

// Both boxes are modal and wait until the user closes them.
void ShowMessageBox(std::string_view message);
void ShowErrorBox(const QString& message);

// Runs an action; a failure is shown in the error box. Returns whether the action completed.
template <typename Action> bool RunReported(Action&& action) {
    try {
        std::forward<Action>(action)();
        return true;
    } catch (const vexmar::NumberError& failure) {
        // Message(), not what(): a field's text, and so the message quoting it, may hold NUL.
        const std::string& message = failure.Message();
        ShowErrorBox(
            QString::fromLocal8Bit(message.data(), static_cast<qsizetype>(message.size())));
    } catch (const std::exception& failure) {
        ShowErrorBox(QString::fromLocal8Bit(failure.what()));
    } catch (...) {
        ShowErrorBox(QString());
    }
    return false;
}

} // namespace vexmar
