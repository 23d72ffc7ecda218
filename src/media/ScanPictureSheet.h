#pragma once

#include "media/ScannerBackend.h"
#include "panes/BaseSheet.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <functional>
#include <optional>

class BaseObject;
class ControlsSpinner;

// Scans a picture: the scanners found (the first one chosen by itself), the functional unit
// (flatbed, transparency units, document feeder), the resolution ("300 DPI"), black and white,
// grey or colour as the unit's bit depths allow, a name, and Scan. The scan is written as a
// PNG under a new name in the core's temporary folder and handed to the save target with the
// name; the file is removed afterwards and the sheet closes. Errors are alerts on the sheet,
// after which the controls come back.
class ScanPictureSheet : public BaseSheet
{
    Q_OBJECT
public:
    using SaveAction = std::function<void(const QString &path, const QString &proposedName)>;

    explicit ScanPictureSheet(QObject *parent = nullptr);
    ~ScanPictureSheet() override;

    // Scanning can work and a scanner has been found.
    static bool canScanPictureWithSheet();
    // The title of a functional unit type; "Unknown" for types above 3.
    static QString titleForFunctionalUnitType(int type);

    void openSheetWithSheetWindow(QWidget *window, BaseObject *mediaContainer);
    BaseObject *mediaContainer() const { return m_mediaContainer; }
    QObject *saveTarget() const { return m_saveTarget; }
    void setSaveTarget(QObject *target) { m_saveTarget = target; }
    const SaveAction &saveAction() const { return m_saveAction; }
    void setSaveAction(SaveAction action) { m_saveAction = std::move(action); }

    QString selectedScanner() const { return m_selectedScanner; }
    void setSelectedScanner(const QString &scanner);
    const QList<ScannerDevice> &availableScanners() const { return m_availableScanners; }
    const std::optional<ScannerFunctionalUnit> &selectedFunctionalUnit() const { return m_selectedFunctionalUnit; }

    QString nibName() const override { return QStringLiteral("ScanPictureSheet"); }
    QString titleForHeader() const override;
    int headerStyle() const override { return 0; }
    bool isResizable() const override { return false; }
    QSize minSheetSize() const override { return QSize(500, 300); }

    QComboBox *selectScannerPopUpButton() const { return m_selectScannerPopUpButton; }
    QComboBox *functionalUnitsPopUpButton() const { return m_functionalUnitsPopUpButton; }
    QComboBox *resolutionPopUpButton() const { return m_resolutionPopUpButton; }
    QComboBox *colorsPopUpButton() const { return m_colorsPopUpButton; }
    QLineEdit *proposedName() const { return m_proposedName; }
    QPushButton *scanButton() const { return m_scanButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    ControlsSpinner *progressIndicator() const;

    // Menu and button actions.
    void selectedScannerChanged();
    void selectedFunctionalUnitChanged();
    void selectedResolutionChanged();
    void selectedColorChanged();
    void scan();

protected:
    bool loadNibNamed(const QString &name) override;
    void nibDidLoad() override;
    void sheetWillClose() override;

private:
    void updateSelectScannerPopUpButton();
    void updateFunctionalUnitsPopUpButton();
    void updateResolutionsAndColorsPopUpButton();
    void setControlsEnabled(bool enabled);
    void showProgress(bool shown);
    void showError(const QString &error);

    // What the scanners report.
    void deviceAdded(const ScannerDevice &device, bool moreComing);
    void deviceRemoved(const QString &scanner, bool moreGoing);
    void sessionOpened(const QString &scanner, const QString &error);
    void deviceBecameReady(const QString &scanner, const QList<int> &types);
    void functionalUnitSelected(const QString &scanner, const ScannerFunctionalUnit &unit, const QString &error);
    void scannedToPath(const QString &scanner, const QString &path);
    void scanCompleted(const QString &scanner, const QString &error);
    void errorEncountered(const QString &scanner, const QString &error);

    QPointer<ScannerBackend> m_backend;
    bool m_browsing = false;
    QList<ScannerDevice> m_availableScanners;
    QString m_selectedScanner;
    QList<int> m_functionalUnitTypes;
    std::optional<ScannerFunctionalUnit> m_selectedFunctionalUnit;
    BaseObject *m_mediaContainer = nullptr;
    QPointer<QObject> m_saveTarget;
    SaveAction m_saveAction;
    QString m_scanPath;
    bool m_scanning = false;

    QPointer<QComboBox> m_selectScannerPopUpButton;
    QPointer<QComboBox> m_functionalUnitsPopUpButton;
    QPointer<QComboBox> m_resolutionPopUpButton;
    QPointer<QComboBox> m_colorsPopUpButton;
    QPointer<QLineEdit> m_proposedName;
    QPointer<QPushButton> m_scanButton;
    QPointer<QPushButton> m_cancelButton;
    QPointer<QWidget> m_progressIndicator;
};
