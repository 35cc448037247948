#include "ToolIcons.h"

namespace vexmar::inspector {

QIcon ToolIcon(const QString& name) {
    QIcon bundled;
    // Drawn from one vector icon at the sizes toolbars take, twice those for high resolutions.
    for (const int side : {16, 24, 32, 48}) {
        bundled.addFile(QStringLiteral(":/icons/%1-%2.png").arg(name).arg(side), QSize(side, side));
    }
    return QIcon::fromTheme(name, bundled);
}

} // namespace vexmar::inspector
