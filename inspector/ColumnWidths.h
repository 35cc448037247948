#pragma once
// Each column as wide as its widest cell and its heading. The view's own fitting to contents
// asks the delegate for every cell, which on a long chain costs the start-up more than reading
// it; here the delegate is asked once for what it adds around a text, with and without an icon,
// and the texts are measured by the font.

class QTableView;

namespace vexmar::inspector {

void FitColumns(QTableView& table);

} // namespace vexmar::inspector
