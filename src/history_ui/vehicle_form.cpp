/*
 * Builds the vehicle and fitter dialog and converts between its fields and a history::Vehicle.
 * setVehicle fills the four vehicle fields and vehicle reads them back; neither touches the fitter
 * or the label on top, which the caller sets and reads through the public members.
 */
#include "history_ui/vehicle_form.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {
// Seven digits: a car's odometer in kilometres.
constexpr int OdometerDigits = 7;
// A VIN has 17 characters; older frames have fewer.
constexpr int VinLength = 17;
} // namespace

TVehicleForm::TVehicleForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("VehicleForm"));
    setWindowTitle(tr("Vehicle and job"));
    auto *layout = new QVBoxLayout(this);
    JobLabel = new QLabel(this);
    JobLabel->setObjectName(QStringLiteral("JobLabel"));
    // Plain text, so that nothing in the label is taken as markup.
    JobLabel->setTextFormat(Qt::PlainText);
    JobLabel->setWordWrap(true);
    layout->addWidget(JobLabel);

    auto *fields = new QFormLayout;
    auto edit = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    PlateEdit = edit("PlateEdit");
    VinEdit = edit("VinEdit");
    VinEdit->setMaxLength(VinLength);
    MakeModelEdit = edit("MakeModelEdit");
    OdometerEdit = edit("OdometerEdit");
    // Typing is held to between none and seven digits, at most 9999999, which fits the int that
    // vehicle converts to.
    OdometerEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,%1}").arg(OdometerDigits)), OdometerEdit));
    FitterEdit = edit("FitterEdit");
    fields->addRow(tr("Plate:"), PlateEdit);
    fields->addRow(tr("VIN:"), VinEdit);
    fields->addRow(tr("Make and model:"), MakeModelEdit);
    fields->addRow(tr("Odometer (km):"), OdometerEdit);
    fields->addRow(tr("Fitter:"), FitterEdit);
    layout->addLayout(fields);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    OKBtn = new QPushButton(tr("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    // Enter in a field then presses OK.
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(tr("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // The height is taken last, when the layout holds all its rows.
    resize(420, sizeHint().height());
}

// A missing odometer gives an empty field rather than a 0, which would read back as a real value.
void TVehicleForm::setVehicle(const history::Vehicle &vehicle)
{
    PlateEdit->setText(vehicle.plate);
    VinEdit->setText(vehicle.vin);
    MakeModelEdit->setText(vehicle.makeModel);
    OdometerEdit->setText(vehicle.odometerKm ? QString::number(*vehicle.odometerKm) : QString());
}

history::Vehicle TVehicleForm::vehicle() const
{
    history::Vehicle v;
    v.plate = PlateEdit->text().trimmed();
    // The VIN is also put in upper case: " ab12 " becomes "AB12".
    v.vin = VinEdit->text().trimmed().toUpper();
    v.makeModel = MakeModelEdit->text().trimmed();
    bool ok = false;
    const int km = OdometerEdit->text().trimmed().toInt(&ok);
    // An empty field fails the conversion and leaves the odometer unset, while a typed 0 is kept
    // as 0.
    if (ok)
        v.odometerKm = km;
    return v;
}
