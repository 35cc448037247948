#include "HeaderPane.h"

#include "ViewText.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QWheelEvent>

namespace vexmar::inspector {
namespace {

// The property that keeps what a value label shows, for its accessible name.
const char* const kWhat = "vexmarWhat";

QString CandidatesText(const GeometryView& geometry) {
    if (geometry.pairs == 0) {
        return QCoreApplication::translate("HeaderPane",
                                           "none; the table stores no CHS tuple to infer from");
    }
    if (geometry.candidates.empty()) {
        return QCoreApplication::translate(
                   "HeaderPane", "none; no geometry fits more than half of the %1 stored tuples")
            .arg(geometry.pairs);
    }
    return QCoreApplication::translate("HeaderPane", "%1 (fitting %2 of the %3 stored tuples)")
        .arg(QString::fromStdString(geometry.candidates))
        .arg(geometry.fitted)
        .arg(geometry.pairs);
}

// Plain at first: a selectable label lays its text out as a rich text document, again at every
// width the window's layout tries, which costs the start-up about two thirds of what painting
// the table's visible cells costs.
QLabel* ValueLabel(const QString& what, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    label->setProperty(kWhat, what);
    label->setAccessibleName(what);
    return label;
}

// A wheel turned over the window on its way elsewhere changes no geometry: the box takes the
// wheel only while it has the keyboard focus, and never takes the focus from the wheel.
class CountSpinBox final : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    void wheelEvent(QWheelEvent* event) override {
        if (hasFocus()) {
            QSpinBox::wheelEvent(event);
        } else {
            event->ignore();
        }
    }
};

// A screen reader reads a label by its accessible name alone: the name says what the value is,
// and the value itself.
void ShowValue(QLabel* label, const QString& text) {
    const QString name = label->property(kWhat).toString();
    label->setText(text);
    label->setAccessibleName(
        text.isEmpty() ? name
                       : QCoreApplication::translate("HeaderPane", "%1: %2").arg(name, text));
}

QSpinBox* CountBox(int most, const QString& accessibleName, QWidget* parent) {
    auto* box = new CountSpinBox(parent);
    box->setFocusPolicy(Qt::StrongFocus);
    box->setRange(1, most);
    box->setAccessibleName(accessibleName);
    box->setEnabled(false);
    return box;
}

} // namespace

HeaderPane::HeaderPane(QWidget* parent)
    : QGroupBox(tr("Disk"), parent)
    , disk(ValueLabel(tr("Disk"), this))
    , size(ValueLabel(tr("Size"), this))
    , image(ValueLabel(tr("Image"), this))
    , geometry(ValueLabel(tr("Geometry used"), this))
    , candidates(ValueLabel(tr("Candidate geometries"), this))
    , heads(CountBox(static_cast<int>(kMostHeads), tr("Heads"), this))
    , sectors(CountBox(static_cast<int>(kMostSectors), tr("Sectors per track"), this))
    , inferred(new QPushButton(tr("&Table's geometry"), this))
    , form(new QFormLayout(this)) {
    setAccessibleName(tr("Disk"));
    inferred->setAccessibleName(tr("Use the table's own geometry"));
    inferred->setEnabled(false);
    form->addRow(tr("Disk:"), disk);
    form->addRow(tr("Size:"), size);
    form->addRow(tr("Image:"), image);
    form->addRow(tr("Geometry:"), geometry);
    form->addRow(tr("Candidates:"), candidates);
    auto* chooser = new QHBoxLayout;
    auto* headsLabel = new QLabel(tr("He&ads:"), this);
    headsLabel->setBuddy(heads);
    auto* sectorsLabel = new QLabel(tr("&Sectors per track:"), this);
    sectorsLabel->setBuddy(sectors);
    chooser->addWidget(headsLabel);
    chooser->addWidget(heads);
    chooser->addSpacing(12);
    chooser->addWidget(sectorsLabel);
    chooser->addWidget(sectors);
    chooser->addSpacing(12);
    chooser->addWidget(inferred);
    chooser->addStretch();
    form->addRow(tr("Check against:"), chooser);
    connect(heads, &QSpinBox::valueChanged, this, &HeaderPane::SpinChanged);
    connect(sectors, &QSpinBox::valueChanged, this, &HeaderPane::SpinChanged);
    connect(inferred, &QPushButton::clicked, this, [this] { emit GeometryChosen(std::nullopt); });
    Clear();
}

void HeaderPane::LetValuesBeSelected() {
    for (QLabel* label : {disk, size, image, geometry, candidates}) {
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
}

void HeaderPane::Clear() {
    ShowValue(disk, tr("none open; Ctrl+O opens an image, Ctrl+D a disk"));
    for (QLabel* label : {size, image, geometry, candidates}) {
        ShowValue(label, {});
    }
    form->setRowVisible(image, false);
    heads->setEnabled(false);
    sectors->setEnabled(false);
    inferred->setEnabled(false);
}

void HeaderPane::Show(const InspectionView& view, bool chosen) {
    ShowValue(disk, tr("%1 (label %2, identifier %3)")
                        .arg(QString::fromStdString(view.path), QString::fromStdString(view.label),
                             QString::fromStdString(view.diskId)));
    ShowValue(size, tr("%1 in %2 sectors of %3 bytes")
                        .arg(SizeText(view.sectors * view.sectorSize))
                        .arg(view.sectors)
                        .arg(view.sectorSize));
    // A raw disk or a device has no container to name.
    form->setRowVisible(image, !view.image.empty());
    ShowValue(image, tr("%1; it stores %2")
                         .arg(QString::fromStdString(view.image),
                              QString::fromStdString(view.imageGeometries)));
    ShowValue(geometry, tr("%1 heads, %2 sectors per track (%3)")
                            .arg(view.geometry.used.heads)
                            .arg(view.geometry.used.sectors)
                            .arg(QString::fromStdString(view.geometry.originText)));
    ShowValue(candidates, CandidatesText(view.geometry));
    showing = true;
    heads->setValue(static_cast<int>(view.geometry.used.heads));
    sectors->setValue(static_cast<int>(view.geometry.used.sectors));
    showing = false;
    heads->setEnabled(true);
    sectors->setEnabled(true);
    inferred->setEnabled(chosen);
}

void HeaderPane::SpinChanged() {
    if (!showing) {
        emit GeometryChosen(Geometry{static_cast<std::uint32_t>(heads->value()),
                                     static_cast<std::uint32_t>(sectors->value())});
    }
}

} // namespace vexmar::inspector
