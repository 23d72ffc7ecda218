/*
 * Lets the user set a paper size and one margin for PDF pages. The margin is stored in points but
 * shown in the user's length unit, so update() divides by the unit's points and
 * marginFieldChanged() multiplies by them. loadNib() builds the controls and ends with update(),
 * which puts the stored values into them.
 */
#include "PreferencePanePDF.h"

#include "PreferencePaneControls.h"
#include "PreferencePaneRegistry.h"
#include "core/reports/ReportPageFormat.h"
#include "platform/L10n.h"
#include "platform/UserDefaults.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

ALR_REGISTER_PREFERENCE_PANE(PreferencePanePDF)

void PreferencePanePDF::loadNib()
{
    PreferencePane::loadNib();
    QWidget *view = makeContentView(QSize(460, 180));
    if (view->layout())
        return;
    QVBoxLayout *layout = PreferencePaneControls::paneLayout(view);
    auto *form = new QFormLayout;

    m_paperSizePopUp = new QComboBox(view);
    m_paperSizePopUp->setObjectName(QStringLiteral("paperSizePopUp"));
    for (int id : ReportPageFormat::standardPageSizeIds())
        m_paperSizePopUp->addItem(ReportPageFormat::paperSizeName(id), id);
    PreferencePaneControls::bindPopUpToIntegerDefault(
        m_paperSizePopUp, ReportPageFormat::StandardPaperSizeDefaultsKey, int(QPageSize::A4));
    form->addRow(L10n::app("_PreferencePanePDF_PaperSizeLabel"), m_paperSizePopUp);

    m_marginField = new QDoubleSpinBox(view);
    m_marginField->setObjectName(QStringLiteral("marginField"));
    // In the user's unit, as the chart sheet shows page margins; the range the page format
    // accepts: a quarter centimetre to three inches.
    const ReportPageFormat::LengthUnit unit = ReportPageFormat::userLengthUnit();
    m_marginField->setDecimals(unit.fractionDigits);
    // In points: 0.3 cm is 0.3 * 72 / 2.54 = 8.50 and 7.6 cm is 215.43. Dividing by pointsPerUnit
    // gives the limits in the unit shown.
    constexpr double MinimumPoints = 0.3 * 72 / 2.54, MaximumPoints = 7.6 * 72 / 2.54;
    m_marginField->setRange(MinimumPoints / unit.pointsPerUnit, MaximumPoints / unit.pointsPerUnit);
    m_marginField->setSingleStep(unit.step);
    m_marginField->setSuffix(QLatin1Char(' ') + unit.abbreviation);
    // Typing 12 would otherwise report 1 first, and that half-typed margin would be stored.
    m_marginField->setKeyboardTracking(false);
    // A margin typed beyond the range becomes the nearest one the field offers.
    m_marginField->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    // Connected after the range is set: the spin box starts at 0, so raising the minimum changes
    // its value, and a connected slot would store that minimum over the user's margin.
    connect(m_marginField, &QDoubleSpinBox::valueChanged, this,
            &PreferencePanePDF::marginFieldChanged);
    form->addRow(L10n::app("_PreferencePanePDF_MarginLabel"), m_marginField);
    layout->addLayout(form);
    layout->addWidget(
        PreferencePaneControls::explanation(L10n::app("_PreferencePanePDF_Explanation"), view));
    layout->addStretch(1);
    update();
    view->resize(view->sizeHint().expandedTo(QSize(460, 180)));
}

void PreferencePanePDF::update()
{
    PreferencePane::update();
    if (m_paperSizePopUp)
        PreferencePaneControls::selectItemWithTag(m_paperSizePopUp,
                                                  ReportPageFormat::standardPageSizeId());
    if (m_marginField) {
        // Without the blocker, setValue() would call marginFieldChanged() and write the rounded
        // margin back over the exact one.
        const QSignalBlocker blocker(m_marginField);
        const ReportPageFormat::LengthUnit unit = ReportPageFormat::userLengthUnit();
        const double scale = std::pow(10.0, unit.fractionDigits);
        // Only the left margin is read, as one field stands for all sides. With 72 points to the
        // unit and two digits, 30 points give 0.41667, then 41.667, 42 and finally 0.42.
        m_marginField->setValue(
            std::round(ReportPageFormat::standardMargins().left() / unit.pointsPerUnit * scale) / scale);
    }
}

void PreferencePanePDF::marginFieldChanged(double shown)
{
    UserDefaults::standardUserDefaults().setDouble(ReportPageFormat::StandardMarginDefaultsKey,
                                                   shown * ReportPageFormat::userLengthUnit().pointsPerUnit);
}
