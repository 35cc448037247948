#include "HeaderPane.h"

#include "ViewText.h"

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
        return QStringLiteral("none; the table stores no CHS tuple to infer from");
    }
    if (geometry.candidates.empty()) {
        return QStringLiteral("none; no geometry fits more than half of the %1 stored tuples")
            .arg(geometry.pairs);
    }
    return QStringLiteral("%1 (fitting %2 of the %3 stored tuples)")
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
    label->setAccessibleName(text.isEmpty() ? name : name + QStringLiteral(": ") + text);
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
    : QGroupBox(QStringLiteral("Disk"), parent)
    , disk(ValueLabel(QStringLiteral("Disk"), this))
    , size(ValueLabel(QStringLiteral("Size"), this))
    , image(ValueLabel(QStringLiteral("Image"), this))
    , geometry(ValueLabel(QStringLiteral("Geometry used"), this))
    , candidates(ValueLabel(QStringLiteral("Candidate geometries"), this))
    , heads(CountBox(static_cast<int>(kMostHeads), QStringLiteral("Heads"), this))
    , sectors(CountBox(static_cast<int>(kMostSectors), QStringLiteral("Sectors per track"), this))
    , inferred(new QPushButton(QStringLiteral("&Table's geometry"), this))
    , form(new QFormLayout(this)) {
    setAccessibleName(QStringLiteral("Disk"));
    inferred->setAccessibleName(QStringLiteral("Use the table's own geometry"));
    inferred->setEnabled(false);
    form->addRow(QStringLiteral("Disk:"), disk);
    form->addRow(QStringLiteral("Size:"), size);
    form->addRow(QStringLiteral("Image:"), image);
    form->addRow(QStringLiteral("Geometry:"), geometry);
    form->addRow(QStringLiteral("Candidates:"), candidates);
    auto* chooser = new QHBoxLayout;
    auto* headsLabel = new QLabel(QStringLiteral("&Heads:"), this);
    headsLabel->setBuddy(heads);
    auto* sectorsLabel = new QLabel(QStringLiteral("S&ectors per track:"), this);
    sectorsLabel->setBuddy(sectors);
    chooser->addWidget(headsLabel);
    chooser->addWidget(heads);
    chooser->addSpacing(12);
    chooser->addWidget(sectorsLabel);
    chooser->addWidget(sectors);
    chooser->addSpacing(12);
    chooser->addWidget(inferred);
    chooser->addStretch();
    form->addRow(QStringLiteral("Check against:"), chooser);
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
    ShowValue(disk, QStringLiteral("none open; Ctrl+O opens an image, Ctrl+D a disk"));
    for (QLabel* label : {size, image, geometry, candidates}) {
        ShowValue(label, {});
    }
    form->setRowVisible(image, false);
    heads->setEnabled(false);
    sectors->setEnabled(false);
    inferred->setEnabled(false);
}

void HeaderPane::Show(const InspectionView& view, bool chosen) {
    ShowValue(disk,
              QString::fromStdString(view.path) + QStringLiteral(" (label %1, identifier %2)")
                                                      .arg(QString::fromStdString(view.label),
                                                           QString::fromStdString(view.diskId)));
    ShowValue(size, QStringLiteral("%1 in %2 sectors of %3 bytes")
                        .arg(SizeText(view.sectors * view.sectorSize))
                        .arg(view.sectors)
                        .arg(view.sectorSize));
    // A raw disk or a device has no container to name.
    form->setRowVisible(image, !view.image.empty());
    ShowValue(image, QStringLiteral("%1; it stores %2")
                         .arg(QString::fromStdString(view.image),
                              QString::fromStdString(view.imageGeometries)));
    ShowValue(geometry, QStringLiteral("%1 heads, %2 sectors per track (%3)")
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
