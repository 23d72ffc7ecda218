/*
 * Drives a modal scan dialog as a chain of requests to a shared backend and signals that answer
 * them. Choosing a scanner opens a session, the ready report fills the unit menu, filling that
 * menu requests a unit, and the unit's answer fills the resolution and colour menus and enables
 * Scan. The session, unit and scan handlers compare the reported identifier with m_selectedScanner
 * and drop answers for a scanner that has been left. m_selectedFunctionalUnit is empty while a
 * unit's answer is awaited, and the menus and Scan depend on it. Starting and stopping browsing
 * must stay paired through m_browsing, because the backend is shared.
 */
#include "media/ScanPictureSheet.h"

#include "controls/ControlsSpinner.h"
#include "core/database/DatabasesManager.h"
#include "platform/L10n.h"
#include "platform/widgets/AlertPresenter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QUuid>
#include <QVBoxLayout>

namespace {

QString text(const QString &key)
{
    return L10n::app(key, QStringLiteral("ScanPictureSheetStrings"));
}

// One entry of the colour menu. requiredBitDepth is tested against the unit's supported depths to
// decide whether the entry is offered; bitDepth and pixelDataType are what the backend is then
// told.
struct ColorMode
{
    // Stored as the menu item's data, so a choice is found again by tag and not by row; rows shift
    // when a mode is not offered.
    int tag;
    const char *titleKey;
    int requiredBitDepth;
    int bitDepth;
    int pixelDataType;
};

// Table order is menu order. Grey and colour share depth 8 and differ in pixelDataType, so a unit
// with depths {8} gets those two and one with {1, 8} gets all three. The tags are repeated as
// literals in updateResolutionsAndColorsPopUpButton and must change together with it.
const ColorMode ColorModes[] = {
    {0, "_ScanPictureSheet_ColorMode_BlackWhite", 1, 1, 0},
    {1, "_ScanPictureSheet_ColorMode_Grayscale", 8, 8, 1},
    {2, "_ScanPictureSheet_ColorMode_Color", 8, 8, 2},
};

} // namespace

ScanPictureSheet::ScanPictureSheet(QObject *parent)
    : BaseSheet(parent)
{
}

// Covers a sheet destroyed without going through sheetWillClose, which clears both m_browsing and
// m_scanPath; after a normal close neither branch runs.
ScanPictureSheet::~ScanPictureSheet()
{
    if (m_backend && m_browsing)
        m_backend->stopBrowsing();
    if (!m_scanPath.isEmpty())
        QFile::remove(m_scanPath);
}

// Reads what the shared backend already knows and starts no browsing itself, so the answer depends
// on devices found earlier.
bool ScanPictureSheet::canScanPictureWithSheet()
{
    ScannerBackend *backend = ScannerBackend::sharedBackend();
    return backend && backend->isAvailable() && !backend->knownDevices().isEmpty();
}

// The result for other values, negative ones included, is a fixed English word and not a string
// table lookup.
QString ScanPictureSheet::titleForFunctionalUnitType(int type)
{
    switch (type) {
    case 0:
        return text(QStringLiteral("_ScanPictureSheet_Flatbed"));
    case 1:
        return text(QStringLiteral("_ScanPictureSheet_PositiveTransparency"));
    case 2:
        return text(QStringLiteral("_ScanPictureSheet_NegativTransparency"));
    case 3:
        return text(QStringLiteral("_ScanPictureSheet_DocumentFeeder"));
    default:
        return QStringLiteral("Unknown");
    }
}

QString ScanPictureSheet::titleForHeader() const
{
    return text(QStringLiteral("_ScanPictureSheet_Title"));
}

// Null before the controls are built and after the spinner is destroyed, since qobject_cast passes
// null through; callers have to check.
ControlsSpinner *ScanPictureSheet::progressIndicator() const
{
    return qobject_cast<ControlsSpinner *>(m_progressIndicator.data());
}

// The container is stored before the sheet opens so that it can be read from then on. It is a
// plain pointer that the sheet does not own, so it must outlive its use through mediaContainer().
void ScanPictureSheet::openSheetWithSheetWindow(QWidget *window, BaseObject *mediaContainer)
{
    m_mediaContainer = mediaContainer;
    openAsSheetModalForWindow(window);
}

// Builds the controls in code. Another name returns false before anything is created.
bool ScanPictureSheet::loadNibNamed(const QString &name)
{
    if (name != nibName())
        return false;
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(24, 16, 24, 10);
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    auto popup = [content](const char *objectName) {
        auto *box = new QComboBox(content);
        box->setObjectName(QString::fromLatin1(objectName));
        box->setMinimumWidth(260);
        return box;
    };
    m_selectScannerPopUpButton = popup("selectScannerPopUpButton");
    m_functionalUnitsPopUpButton = popup("functionalUnitsPopUpButton");
    m_resolutionPopUpButton = popup("resolutionPopUpButton");
    m_colorsPopUpButton = popup("colorsPopUpButton");
    m_proposedName = new QLineEdit(content);
    m_proposedName->setObjectName(QStringLiteral("proposedName"));
    m_proposedName->setPlaceholderText(text(QStringLiteral("_ScanPictureSheet_NamePlaceholder")));
    form->addRow(text(QStringLiteral("_ScanPictureSheet_ScannerLabel")), m_selectScannerPopUpButton);
    form->addRow(text(QStringLiteral("_ScanPictureSheet_UnitLabel")), m_functionalUnitsPopUpButton);
    form->addRow(text(QStringLiteral("_ScanPictureSheet_ResolutionLabel")), m_resolutionPopUpButton);
    form->addRow(text(QStringLiteral("_ScanPictureSheet_ColorLabel")), m_colorsPopUpButton);
    form->addRow(text(QStringLiteral("_ScanPictureSheet_NameLabel")), m_proposedName);
    layout->addLayout(form);
    layout->addStretch(1);

    auto *bottomBar = new QWidget;
    auto *buttons = new QHBoxLayout(bottomBar);
    buttons->setContentsMargins(20, 6, 20, 6);
    auto *spinner = new ControlsSpinner(bottomBar);
    spinner->setObjectName(QStringLiteral("progressIndicator"));
    spinner->setFixedSize(20, 20);
    spinner->hide();
    m_progressIndicator = spinner;
    buttons->addWidget(spinner);
    buttons->addStretch(1);
    m_cancelButton = new QPushButton(L10n::core(QStringLiteral("_Common_CancelButton"), QStringLiteral("CoreCommon")),
                                     bottomBar);
    // Keeps Cancel from becoming the default button when it gets focus, so Return stays with Scan.
    m_cancelButton->setAutoDefault(false);
    buttons->addWidget(m_cancelButton);
    m_scanButton = new QPushButton(text(QStringLiteral("_ScanPictureSheet_ScanButton")), bottomBar);
    m_scanButton->setDefault(true);
    buttons->addWidget(m_scanButton);

    // activated fires on a user's choice and not on setCurrentIndex or addItem. The update methods
    // can therefore refill menus without looping back here, but must call the matching "changed"
    // method themselves when a preselected entry has to take effect.
    connect(m_selectScannerPopUpButton, &QComboBox::activated, this, [this] { selectedScannerChanged(); });
    connect(m_functionalUnitsPopUpButton, &QComboBox::activated, this, [this] { selectedFunctionalUnitChanged(); });
    connect(m_resolutionPopUpButton, &QComboBox::activated, this, [this] { selectedResolutionChanged(); });
    connect(m_colorsPopUpButton, &QComboBox::activated, this, [this] { selectedColorChanged(); });
    connect(m_scanButton, &QPushButton::clicked, this, [this] { scan(); });
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { close(m_cancelButton); });
    setContentView(content);
    setBottomBarContentView(bottomBar);
    return true;
}

// Signals are connected before browsing starts so that a device reported at once is not missed. A
// device that arrives both by signal and in the known list is added once, because deviceAdded
// skips duplicates.
void ScanPictureSheet::nibDidLoad()
{
    m_availableScanners.clear();
    m_backend = ScannerBackend::sharedBackend();
    if (m_backend) {
        connect(m_backend, &ScannerBackend::deviceAdded, this, &ScanPictureSheet::deviceAdded);
        connect(m_backend, &ScannerBackend::deviceRemoved, this, &ScanPictureSheet::deviceRemoved);
        connect(m_backend, &ScannerBackend::sessionOpened, this, &ScanPictureSheet::sessionOpened);
        connect(m_backend, &ScannerBackend::deviceBecameReady, this, &ScanPictureSheet::deviceBecameReady);
        connect(m_backend, &ScannerBackend::functionalUnitSelected, this, &ScanPictureSheet::functionalUnitSelected);
        connect(m_backend, &ScannerBackend::scannedToPath, this, &ScanPictureSheet::scannedToPath);
        connect(m_backend, &ScannerBackend::scanCompleted, this, &ScanPictureSheet::scanCompleted);
        connect(m_backend, &ScannerBackend::errorEncountered, this, &ScanPictureSheet::errorEncountered);
    }
    updateSelectScannerPopUpButton();
    updateResolutionsAndColorsPopUpButton();
    // Scan stays off until functionalUnitSelected delivers a unit.
    m_scanButton->setEnabled(false);
    if (m_backend) {
        m_backend->startBrowsing();
        m_browsing = true;
        // The scanners found before this sheet, as one batch.
        const QList<ScannerDevice> known = m_backend->knownDevices();
        // The flag says whether more devices follow: three known devices pass true, true, false,
        // so the menus are rebuilt at the end of the batch and not for each device.
        for (int i = 0; i < known.size(); ++i)
            deviceAdded(known[i], i + 1 < known.size());
    }
}

// Order matters: the running scan is cancelled and the session closed while m_selectedScanner
// still names the scanner, and the signals are cut before the state is cleared, so later reports
// do not reach a closed sheet.
void ScanPictureSheet::sheetWillClose()
{
    if (m_backend) {
        if (m_scanning)
            m_backend->cancelScan(m_selectedScanner);
        if (m_browsing)
            m_backend->stopBrowsing();
        // Stops the destructor from ending browsing a second time, which would unbalance the count
        // of a backend shared with others.
        m_browsing = false;
        if (!m_selectedScanner.isEmpty())
            m_backend->requestCloseSession(m_selectedScanner);
        disconnect(m_backend, nullptr, this, nullptr);
    }
    m_selectedScanner.clear();
    m_selectedFunctionalUnit.reset();
    if (!m_scanPath.isEmpty())
        QFile::remove(m_scanPath);
    m_scanPath.clear();
}

// --- menus ------------------------------------------------------------------------------------

void ScanPictureSheet::updateSelectScannerPopUpButton()
{
    QComboBox *popup = m_selectScannerPopUpButton;
    if (!popup)
        return;
    popup->clear();
    if (!m_availableScanners.isEmpty()) {
        // The empty identifier is the item's data, so choosing this entry reaches
        // setSelectedScanner with an empty string and closes the open session.
        popup->addItem(text(QStringLiteral("_ScanPictureSheet_NoScannerSelectedMenuItem")), QString());
        for (const ScannerDevice &scanner : std::as_const(m_availableScanners))
            if (!scanner.name.isNull())
                popup->addItem(scanner.name, scanner.identifier);
        popup->setEnabled(true);
    } else {
        popup->addItem(text(QStringLiteral("_ScanPictureSheet_NoScannerFoundMenuItem")));
        popup->setEnabled(false);
    }
    // findData gives -1 for a selected scanner that is not listed, for example one with a null
    // name; the menu then falls back to row 0.
    if (!m_selectedScanner.isEmpty())
        popup->setCurrentIndex(std::max(0, popup->findData(m_selectedScanner)));
    updateFunctionalUnitsPopUpButton();
}

void ScanPictureSheet::selectedScannerChanged()
{
    if (m_selectScannerPopUpButton)
        setSelectedScanner(m_selectScannerPopUpButton->currentData().toString());
}

// Switching from A to B closes A, records B, then opens B. B is recorded before the open request
// so that its answers pass the identifier check, while late answers from A fail it. An empty
// identifier just closes the old session.
void ScanPictureSheet::setSelectedScanner(const QString &scanner)
{
    // Choosing the same scanner again must not close and reopen its session.
    if (scanner == m_selectedScanner)
        return;
    if (m_backend && !m_selectedScanner.isEmpty())
        m_backend->requestCloseSession(m_selectedScanner);
    m_selectedScanner = scanner;
    // The types belong to the previous scanner. With the list empty, the rebuild below leaves the
    // unit menu disabled and requests no unit until deviceBecameReady brings new types.
    m_functionalUnitTypes.clear();
    m_selectedFunctionalUnit.reset();
    if (m_backend && !scanner.isEmpty()) {
        m_backend->requestOpenSession(scanner);
        showProgress(true);
    } else {
        showProgress(false);
    }
    updateSelectScannerPopUpButton();
    updateResolutionsAndColorsPopUpButton();
}

void ScanPictureSheet::updateFunctionalUnitsPopUpButton()
{
    QComboBox *popup = m_functionalUnitsPopUpButton;
    if (!popup)
        return;
    m_selectedFunctionalUnit.reset();
    popup->clear();
    if (m_selectedScanner.isEmpty()) {
        popup->setEnabled(false);
    } else {
        for (int type : std::as_const(m_functionalUnitTypes))
            popup->addItem(titleForFunctionalUnitType(type), type);
        popup->setEnabled(popup->count() > 0);
    }
    // Adding the first item makes it current without sending activated, so the request for that
    // unit has to be started here.
    selectedFunctionalUnitChanged();
}

// Forgets the old unit and asks for the one now shown in the menu; functionalUnitSelected receives
// the answer. Scan is disabled before the request goes out, so an answer that comes immediately
// can enable it without being overruled.
void ScanPictureSheet::selectedFunctionalUnitChanged()
{
    m_selectedFunctionalUnit.reset();
    if (m_scanButton)
        m_scanButton->setEnabled(false);
    if (m_backend && !m_selectedScanner.isEmpty() && m_functionalUnitsPopUpButton
        && m_functionalUnitsPopUpButton->currentIndex() >= 0)
        m_backend->requestSelectFunctionalUnit(m_selectedScanner, m_functionalUnitsPopUpButton->currentData().toInt());
    updateResolutionsAndColorsPopUpButton();
}

// Refills both menus from m_selectedFunctionalUnit. Without a unit or a scanner the two menus and
// the name field are emptied or disabled, which is the state while an answer is awaited.
void ScanPictureSheet::updateResolutionsAndColorsPopUpButton()
{
    if (!m_resolutionPopUpButton || !m_colorsPopUpButton || !m_proposedName)
        return;
    m_resolutionPopUpButton->clear();
    m_colorsPopUpButton->clear();
    if (!m_selectedFunctionalUnit || m_selectedScanner.isEmpty()) {
        m_resolutionPopUpButton->setEnabled(false);
        m_colorsPopUpButton->setEnabled(false);
        m_proposedName->setEnabled(false);
        return;
    }
    // A reference into the stored unit, not a copy: selectedResolutionChanged below writes its
    // resolution through the same object.
    const ScannerFunctionalUnit &unit = *m_selectedFunctionalUnit;
    if (!unit.supportedResolutions.isEmpty()) {
        QList<int> resolutions = unit.supportedResolutions;
        std::sort(resolutions.begin(), resolutions.end());
        for (int dpi : resolutions)
            m_resolutionPopUpButton->addItem(text(QStringLiteral("_ScanPictureSheet_ResolutionFormat")).arg(dpi), dpi);
        m_resolutionPopUpButton->setEnabled(true);
        m_proposedName->setEnabled(true);
        const int current = m_resolutionPopUpButton->findData(unit.resolution);
        // A current resolution that is not offered: the nearest one above it, else the last.
        int index = current;
        // With 75, 150, 300 and 600 offered, a current value of 200 is not found and picks index 2
        // (300); a current value of 1200 has nothing above it and keeps index 3 (600).
        if (index < 0) {
            index = resolutions.size() - 1;
            for (int i = 0; i < resolutions.size(); ++i)
                if (resolutions[i] >= unit.resolution) {
                    index = i;
                    break;
                }
        }
        m_resolutionPopUpButton->setCurrentIndex(index);
        // setCurrentIndex sends no activated, so the preselected value is passed to the backend
        // explicitly. This matters when the fallback chose a value other than the unit's own.
        selectedResolutionChanged();
    }
    if (unit.supportedBitDepths.isEmpty())
        return;
    for (const ColorMode &mode : ColorModes)
        if (unit.supportedBitDepths.contains(mode.requiredBitDepth))
            m_colorsPopUpButton->addItem(text(QString::fromLatin1(mode.titleKey)), mode.tag);
    m_colorsPopUpButton->setEnabled(m_colorsPopUpButton->count() > 0);
    // Depth 1 with type 0 is tag 0, depth 8 with type 1 is tag 1, and every other pair counts as
    // colour, so 8 with 2 and 16 with 1 both give tag 2.
    const int tag = unit.bitDepth == 1 && unit.pixelDataType == 0   ? 0
                    : unit.bitDepth == 8 && unit.pixelDataType == 1 ? 1
                                                                    : 2;
    m_colorsPopUpButton->setCurrentIndex(std::max(0, m_colorsPopUpButton->findData(tag)));
}

void ScanPictureSheet::selectedResolutionChanged()
{
    if (!m_backend || m_selectedScanner.isEmpty() || !m_resolutionPopUpButton || !m_selectedFunctionalUnit)
        return;
    const int dpi = m_resolutionPopUpButton->currentData().toInt();
    // An empty menu has no current data, which converts to 0; no resolution is sent then.
    if (dpi == 0)
        return;
    // The local copy is kept in step with the backend, so refilling the menu from it shows the
    // chosen value again.
    m_selectedFunctionalUnit->resolution = dpi;
    m_backend->setResolution(m_selectedScanner, dpi);
}

void ScanPictureSheet::selectedColorChanged()
{
    if (!m_backend || m_selectedScanner.isEmpty() || !m_colorsPopUpButton || !m_selectedFunctionalUnit)
        return;
    const int tag = m_colorsPopUpButton->currentData().toInt();
    // An empty menu also yields tag 0, which is black and white. The depth test rejects it,
    // because a unit that supports depth 1 would have put that entry in the menu.
    for (const ColorMode &mode : ColorModes)
        if (mode.tag == tag && m_selectedFunctionalUnit->supportedBitDepths.contains(mode.requiredBitDepth)) {
            m_selectedFunctionalUnit->bitDepth = mode.bitDepth;
            m_selectedFunctionalUnit->pixelDataType = mode.pixelDataType;
            m_backend->setColorMode(m_selectedScanner, mode.bitDepth, mode.pixelDataType);
        }
}

// --- scanning ---------------------------------------------------------------------------------

void ScanPictureSheet::setControlsEnabled(bool enabled)
{
    for (QWidget *control : {static_cast<QWidget *>(m_scanButton.data()), static_cast<QWidget *>(m_selectScannerPopUpButton.data()),
                             static_cast<QWidget *>(m_functionalUnitsPopUpButton.data()),
                             static_cast<QWidget *>(m_resolutionPopUpButton.data()),
                             static_cast<QWidget *>(m_colorsPopUpButton.data()), static_cast<QWidget *>(m_proposedName.data())})
        if (control)
            control->setEnabled(enabled);
    // The scanner menu is the exception: with no scanners it shows just the "none found" entry and
    // stays disabled.
    if (enabled && m_selectScannerPopUpButton)
        m_selectScannerPopUpButton->setEnabled(!m_availableScanners.isEmpty());
}

void ScanPictureSheet::showProgress(bool shown)
{
    if (ControlsSpinner *spinner = progressIndicator()) {
        spinner->setVisible(shown);
        if (shown)
            spinner->startAnimation();
        else
            spinner->stopAnimation();
    }
}

// Starts one scan at a time; a second click while m_scanning is set does nothing. The flag and the
// path are set before the request because scannedToPath compares the reported path with
// m_scanPath.
void ScanPictureSheet::scan()
{
    if (!m_backend || m_selectedScanner.isEmpty() || !m_selectedFunctionalUnit || m_scanning)
        return;
    // Focus is taken away before the controls are disabled, and just when it lies inside this
    // sheet; a focused widget in another window keeps it.
    if (QWidget *focus = QApplication::focusWidget(); focus && sheet() && sheet()->isAncestorOf(focus))
        focus->clearFocus();
    showProgress(true);
    setControlsEnabled(false);
    m_scanning = true;
    // The UUID gives each scan its own file name, so a report about an earlier scan cannot match
    // the current path.
    m_scanPath = QDir(DatabasesManager::pathToArborloreTempFolder())
                     .filePath(QStringLiteral("Scan-") + QUuid::createUuid().toString(QUuid::WithoutBraces)
                               + QStringLiteral(".png"));
    m_backend->requestScan(m_selectedScanner, m_scanPath);
}

// Attaches the alert to the sheet, or to the window the sheet belongs to when there is no sheet.
void ScanPictureSheet::showError(const QString &error)
{
    auto alert = std::make_shared<AlertPresenter>();
    alert->setAlertStyle(AlertPresenter::Style::Warning);
    alert->setMessageText(text(QStringLiteral("_ScanPictureSheet_ErrorMessage")));
    alert->setInformativeText(error);
    alert->addButtonWithTitle(L10n::core(QStringLiteral("_Common_OKButton"), QStringLiteral("CoreCommon")));
    alert->beginSheetModalForWindow(sheet() ? static_cast<QWidget *>(sheet()) : windowForSheet(),
                                    [alert](int) mutable {
                                        alert->teardown();
                                        alert.reset();
                                    });
}

// --- what the scanners report -------------------------------------------------------------------

void ScanPictureSheet::deviceAdded(const ScannerDevice &device, bool moreComing)
{
    if (m_availableScanners.contains(device))
        return;
    m_availableScanners.append(device);
    if (moreComing)
        return;
    if (m_selectedScanner.isEmpty())
        setSelectedScanner(device.identifier);
    else
        updateSelectScannerPopUpButton();
}

// Losing the selected scanner is handled at once, even when more removals follow; for others the
// menu waits for the last one. No close request is sent and no other scanner is selected in its
// place.
void ScanPictureSheet::deviceRemoved(const QString &scanner, bool moreGoing)
{
    m_availableScanners.removeIf([&](const ScannerDevice &device) { return device.identifier == scanner; });
    if (scanner == m_selectedScanner) {
        // Its session went with it.
        m_selectedScanner.clear();
        m_functionalUnitTypes.clear();
        m_selectedFunctionalUnit.reset();
        m_scanning = false;
        showProgress(false);
        // Must come before the two updates: it enables everything, and they then disable the unit,
        // resolution and colour menus, the name field and Scan, because nothing is selected any
        // more.
        setControlsEnabled(true);
        updateSelectScannerPopUpButton();
        updateResolutionsAndColorsPopUpButton();
    } else if (!moreGoing) {
        updateSelectScannerPopUpButton();
    }
}

// An empty error means success. The spinner keeps running after that, since the units are not
// known until deviceBecameReady.
void ScanPictureSheet::sessionOpened(const QString &scanner, const QString &error)
{
    if (scanner != m_selectedScanner)
        return;
    if (!error.isEmpty()) {
        showProgress(false);
        showError(error);
        return;
    }
    showProgress(true);
}

// Storing the types and rebuilding the menu also requests the first unit, so a ready scanner gets
// as far as an enabled Scan button without any user action.
void ScanPictureSheet::deviceBecameReady(const QString &scanner, const QList<int> &types)
{
    if (scanner != m_selectedScanner)
        return;
    m_functionalUnitTypes = types;
    updateFunctionalUnitsPopUpButton();
    showProgress(false);
}

void ScanPictureSheet::functionalUnitSelected(const QString &scanner, const ScannerFunctionalUnit &unit,
                                              const QString &error)
{
    if (scanner != m_selectedScanner)
        return;
    if (!error.isEmpty()) {
        showError(error);
        return;
    }
    // Only the unit the menu shows now counts.
    if (!m_functionalUnitsPopUpButton || m_functionalUnitsPopUpButton->currentData().toInt() != unit.type)
        return;
    // Stored before the menus are refilled, because the refill reads it and would otherwise
    // disable them.
    m_selectedFunctionalUnit = unit;
    updateResolutionsAndColorsPopUpButton();
    if (m_scanButton)
        m_scanButton->setEnabled(true);
}

// The save action runs synchronously and must be finished with the file when it returns, as the
// file is deleted right after. If the save target has been destroyed or no action is set, the scan
// is discarded.
void ScanPictureSheet::scannedToPath(const QString &scanner, const QString &path)
{
    if (scanner != m_selectedScanner || path != m_scanPath)
        return;
    if (m_saveTarget && m_saveAction)
        m_saveAction(path, m_proposedName ? m_proposedName->text() : QString());
    QFile::remove(path);
    // Cleared so that neither closing nor destruction tries to remove the file again.
    m_scanPath.clear();
}

void ScanPictureSheet::scanCompleted(const QString &scanner, const QString &error)
{
    if (scanner != m_selectedScanner)
        return;
    // Reset before the close below, so that sheetWillClose does not cancel a scan that has already
    // finished.
    m_scanning = false;
    if (!error.isEmpty())
        return;
    showProgress(false);
    // An alert on the sheet keeps it open.
    bool alertShown = false;
    // The search covers all descendants of the sheet. Boxes that exist but are hidden do not
    // count, so a dismissed alert does not hold the sheet open.
    if (sheet())
        for (QMessageBox *box : sheet()->findChildren<QMessageBox *>())
            alertShown = alertShown || box->isVisible();
    if (sheet() && !alertShown) {
        // Marks a completed scan; the Cancel button closes without setting a result here.
        setModalSessionResult(1);
        close(m_scanButton);
    } else {
        setControlsEnabled(true);
    }
}

void ScanPictureSheet::errorEncountered(const QString &scanner, const QString &error)
{
    if (scanner != m_selectedScanner)
        return;
    showError(error);
    showProgress(false);
    setControlsEnabled(true);
    // setControlsEnabled has just turned Scan on regardless of state; it may stay on only if a
    // unit has been delivered, since scan() does nothing without one.
    if (m_scanButton)
        m_scanButton->setEnabled(m_selectedFunctionalUnit.has_value());
}
