#pragma once

#include "core/model/BaseObject.h"
#include "entry/PersonGroupSelectionSheet.h"
#include "panes/BaseFunctionPaneController.h"
#include "platform/Error.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>

#include <functional>

class ProgressWindow;
class ProgressWindowProtocol;

// The Publish pane that writes the tree, or a chosen group of its persons, to a GEDCOM file or
// to a GEDZIP archive (a zip holding "gedcom.ged" and its "gedcom Media" folder). The options
// are preferences of the pane kept for each database file.
class ExportGEDCOMPane : public BaseFunctionPaneController,
                         public PersonGroupSelectionSheetDelegateProtocol
{
    Q_OBJECT
public:
    // The encoding pop-up's index → the encoding handed to the exporter.
    static const QList<int> &encodingTable();

    explicit ExportGEDCOMPane(const FunctionPaneDescriptionPtr &description);
    ~ExportGEDCOMPane() override;

    static QString displayNameWithDescription(const FunctionPaneDescription &description);
    static QImage displayIconWithDescription(const FunctionPaneDescription &description);
    static bool canBeDeferedFromMainWindow() { return false; }
    // The defaults of the options.
    static QVariant paneClassDefaultValueForKey(const QString &key);

    // "<database path>__ExportGEDCOMPane_<key>": one set of options per database file.
    QString globalKeyForKey(const QString &key) const override;
    void preferenceValueForKeyHasBeenChanged(const QString &key) override;
    void pathPaneContainerControllerDidFinishAddingPane() override;
    void teardown() override;
    int pathPaneBackgroundMode() const override { return 11; }
    bool outerScrollViewForPane() const override { return false; }

    // "personsToExport" 0: every person; 1: the chosen persons still in the tree (none when
    // nobody is chosen); anything else: none.
    ObjectList personsSelectedForExport() const;
    int personsCountToExport() const;
    void updatePersonsCountLabel();
    // Version 7.0 writes UTF-8 only: the encoding pop-up is locked to it.
    void gedcomVersionChanged();

    ObjectList selectedPersons() const;
    void setSelectedPersons(const ObjectList &persons);
    // Opens the person-group chooser as a sheet over the window; what is chosen there when it
    // closes becomes the persons to export.
    void selectPersonsToExport();
    void personGroupSelectionSheetWillClose(PersonGroupSelectionSheet *sheet) override;
    // The chooser opened last (tests).
    PersonGroupSelectionSheet *personSelectionSheet() const { return m_personSelectionSheet.get(); }

    // Shows the alert for an empty tree or an empty choice and answers false, else true.
    void checkIfGedcomExportIsPossibleWithCompletionHandler(
        const std::function<void(bool possible)> &completionHandler);
    void startGEDCOMExport();
    void startGEDZIPExport();

    struct SavedGedcomFile
    {
        Error error;
        QString gedcomFilePath;
        QString mediaFolderPath;
    };
    // Configures the exporter from the options and writes the GEDCOM file for path.
    SavedGedcomFile saveGEDCOMFileToURL(const QString &path, ProgressWindowProtocol *progressWindow,
                                        bool closeProgressWindowAfterExport);
    // Writes the GEDZIP archive at zipPath through a private work folder that is removed
    // whatever the outcome.
    Error saveGEDZIPFileToURL(const QString &zipPath, ProgressWindowProtocol *progressWindow);

    // The document's file (empty without one).
    QString documentFilePath() const;

    QLabel *personsCountToExportLabel() const { return m_personsCountToExportLabel; }
    QComboBox *gedcomVersionPopupButton() const { return m_gedcomVersionPopupButton; }
    QComboBox *characterEncodingPopupButton() const { return m_characterEncodingPopupButton; }
    QRadioButton *allPersonsRadioButton() const { return m_allPersonsRadio; }
    QRadioButton *selectedPersonsRadioButton() const { return m_selectedPersonsRadio; }
    QPushButton *selectPersonsButton() const { return m_selectPersonsButton; }
    QPushButton *exportGedcomButton() const { return m_exportGedcomButton; }
    QPushButton *exportGedZipButton() const { return m_exportGedZipButton; }
    // The pop-up or check box bound to an option key, or null.
    QWidget *controlForKey(const QString &key) const;

protected:
    QString nibName() const override { return QStringLiteral("ExportGEDCOMPane"); }
    bool manuallyCreateContentView() override;
    void nibDidLoad() override;

private:
    QComboBox *addPopup(const QString &key, const QList<QPair<QString, int>> &items);
    QCheckBox *addCheckBox(const QString &key, const QString &title);
    void refreshControlForKey(const QString &key);
    void refreshAllControls();
    QWidget *windowForSheets() const;
    // The check, the save panel for the extension, then write under a progress window.
    void runExportFlow(const QString &extension,
                       const std::function<Error(ExportGEDCOMPane *pane, const QString &path,
                                                 ProgressWindow *progress)> &write);
    void presentError(const Error &error);

    QStringList m_selectedPersonIDs;
    std::shared_ptr<PersonGroupSelectionSheet> m_personSelectionSheet;
    QPointer<QLabel> m_personsCountToExportLabel;
    QPointer<QComboBox> m_gedcomVersionPopupButton;
    QPointer<QComboBox> m_characterEncodingPopupButton;
    QPointer<QRadioButton> m_allPersonsRadio;
    QPointer<QRadioButton> m_selectedPersonsRadio;
    QPointer<QPushButton> m_selectPersonsButton;
    QPointer<QPushButton> m_exportGedcomButton;
    QPointer<QPushButton> m_exportGedZipButton;
    QHash<QString, QPointer<QWidget>> m_controls;
    QMetaObject::Connection m_contextConnection;
    bool m_refreshing = false;
    bool m_tornDown = false;
};
