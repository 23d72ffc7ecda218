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
#include <QPageSize>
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
        m_paperSizePopUp->addItem(QPageSize::name(QPageSize::PageSizeId(id)), id);
    PreferencePaneControls::bindPopUpToIntegerDefault(
        m_paperSizePopUp, ReportPageFormat::StandardPaperSizeDefaultsKey, int(QPageSize::A4));
    form->addRow(L10n::app("_PreferencePanePDF_PaperSizeLabel"), m_paperSizePopUp);

    m_marginField = new QDoubleSpinBox(view);
    m_marginField->setObjectName(QStringLiteral("marginField"));
    // The range the page format accepts: a quarter centimetre to three inches.
    m_marginField->setRange(0.3, 7.6);
    m_marginField->setDecimals(1);
    m_marginField->setSingleStep(0.1);
    m_marginField->setSuffix(L10n::app("_PreferencePanePDF_CentimetresSuffix"));
    m_marginField->setKeyboardTracking(false);
    // A margin typed beyond the range becomes the nearest one the field offers.
    m_marginField->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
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
        const QSignalBlocker blocker(m_marginField);
        m_marginField->setValue(
            std::round(ReportPageFormat::standardMargins().left() / PointsPerCentimetre * 10) / 10);
    }
}

void PreferencePanePDF::marginFieldChanged(double centimetres)
{
    UserDefaults::standardUserDefaults().setDouble(ReportPageFormat::StandardMarginDefaultsKey,
                                                   centimetres * PointsPerCentimetre);
}
