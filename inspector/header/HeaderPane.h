#pragma once
// The top of the window: the disk, its size and sector size, the container of a disk image with
// the geometry it stores, the geometry in use and where it came from, the candidates the table
// fits, and the chooser of another geometry (heads 1..255, sectors 1..63), whose every change is
// checked at once.

#include "TableAccess.h"

#include <QGroupBox>
#include <optional>

class QFormLayout;
class QLabel;
class QPushButton;
class QSpinBox;

namespace vexmar::inspector {

class HeaderPane : public QGroupBox {
    Q_OBJECT

public:
    explicit HeaderPane(QWidget* parent = nullptr);

    void Show(const InspectionView& view, bool chosen);
    void Clear();
    // The values become selectable by mouse and keys; left for after the first picture.
    void LetValuesBeSelected();
    QSpinBox* HeadsBox() const { return heads; }
    QSpinBox* SectorsBox() const { return sectors; }

signals:
    // A geometry the user chose, or none to go back to the table's own.
    void GeometryChosen(std::optional<Geometry> geometry);

private:
    void SpinChanged();

    QLabel* disk;
    QLabel* size;
    QLabel* image;
    QLabel* geometry;
    QLabel* candidates;
    QSpinBox* heads;
    QSpinBox* sectors;
    QPushButton* inferred;
    QFormLayout* form;
    bool showing = false; // values set by Show, not by the user
};

} // namespace vexmar::inspector
