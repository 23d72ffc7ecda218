#pragma once

#include "core/maintenance/FindPlaceGeoNameIDController.h"
#include "panes/BaseFunctionPaneController.h"

#include <functional>

class PathPaneDocument;
class QPushButton;

// The background of one row of the maintenance pane: rows with an odd index are shaded, every
// row has a separator line along its bottom edge.
class DatabaseMantenancePaneFunctionBackgroundView : public QWidget
{
    Q_OBJECT
public:
    explicit DatabaseMantenancePaneFunctionBackgroundView(QWidget *parent = nullptr) : QWidget(parent) {}
    qint64 index() const { return m_index; }
    void setIndex(qint64 index);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qint64 m_index = 0;
};

// The Edit category's maintenance tools for the open database, one row each (title,
// description, buttons, picture): search and replace, the editors of the custom types and
// templates, geographic IDs of places, merging, exporting and removing a subtree, the dates
// that cannot be read, date and name formats, empty entries, families with switched partners,
// the duplicate search and media optimisation. Buttons that would write refuse a read-only
// database with the document's read-only alert; a tool that is not part of this program yet
// has its button disabled.
class DatabaseMaintenancePane : public BaseFunctionPaneController, public FindPlaceGeoNameIDControllerDelegate
{
    Q_OBJECT
public:
    static constexpr int RowHeight = 150;
    static constexpr int RowCount = 18;

    // What the pane asks of the document it shows (filled by the application at start-up):
    // run a document command ("openMergeDatabasesSheet", ...) with the sender, tell whether the
    // command exists in this program, and show the read-only alert.
    struct DocumentHooks
    {
        std::function<bool(PathPaneDocument *document, QWidget *sender, const QString &action)> perform;
        std::function<bool(const QString &action)> isAvailable;
        std::function<void(PathPaneDocument *document, QWidget *window)> showReadOnlyAlert;
    };
    static void setDocumentHooks(DocumentHooks hooks);

    explicit DatabaseMaintenancePane(const FunctionPaneDescriptionPtr &description);
    ~DatabaseMaintenancePane() override;

    static QString displayNameWithDescription(const FunctionPaneDescription &description);
    static QImage displayIconWithDescription(const FunctionPaneDescription &description);
    int pathPaneBackgroundMode() const override { return 10; }
    void pathPaneContainerControllerDidFinishAddingPane() override;
    void layoutMarginsChanged() override;

    // The rows' views, in order, and the buttons of a row.
    QWidget *rowsView() const { return m_rowsView; }
    QList<DatabaseMantenancePaneFunctionBackgroundView *> rows() const { return m_rows; }
    QList<QPushButton *> buttonsOfRow(int row) const;
    // The action name of a button ("openDateFormats", ...).
    static QString actionOfButton(const QPushButton *button);
    // Whether the row writes to the database and so refuses a read-only one.
    static bool rowRefusesReadOnlyDatabase(int row);

    // FindPlaceGeoNameIDControllerDelegate
    std::shared_ptr<ProgressWindowProtocol>
    findPlaceGeoNameIDControllerDidStartAndRequestsProgressWindow(FindPlaceGeoNameIDController *controller) override;
    void findPlaceGeoNameIDControllerDidStop(FindPlaceGeoNameIDController *controller,
                                             std::shared_ptr<ProgressWindowProtocol> progressWindow,
                                             const QString &localizedCompletionMessage,
                                             const QString &completionInformative) override;

protected:
    bool manuallyCreateContentView() override;

private:
    void addFunctionWithTitleKey(const QString &titleKey, const QString &descriptionKey, const QString &imageName,
                                 const QStringList &buttonNameKeys, const QStringList &actions, int index);
    void performAction(const QString &action, QPushButton *sender);
    bool isActionAvailable(const QString &action) const;
    void openConclusionTypes(const QString &entityName);
    void openSheetNamed(const QString &className, const QString &entityName = {});
    void openSearchAndReplace();
    void findGeoNameIDs();
    void openDocumentCommand(const QString &command, QPushButton *sender);
    template<typename Dialog>
    void openPaneForPaneClass();
    QWidget *windowForSheets() const;
    void showReadOnlyAlert();

    // Pictures and descriptions follow the appearance.
    void updateImages();

    QWidget *m_rowsView = nullptr;
    class QScrollArea *m_scrollArea = nullptr;
    QList<std::pair<class QLabel *, QString>> m_images;
    QList<class QLabel *> m_descriptions;
    // Held while it runs.
    std::unique_ptr<FindPlaceGeoNameIDController> m_findGeoNameIDs;
    QList<DatabaseMantenancePaneFunctionBackgroundView *> m_rows;
    QList<QList<QPushButton *>> m_buttons;
};
