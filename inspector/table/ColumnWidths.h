#pragma once
// Each column as wide as its widest cell and its heading. The view's own fitting to contents
// asks the delegate for every cell, which on a long chain costs the start-up more than reading
// it; here the delegate is asked once for what it adds around a text, with and without an icon,
// and each text's width is the sum of its characters' widths, with room for kerning.

class QTableView;

namespace vexmar::inspector {

class InspectionModel;

// model is the one table shows.
void FitColumns(QTableView& table, const InspectionModel& model);

} // namespace vexmar::inspector
