#pragma once

#include "core/maintenance/PlausibilityAnalyzer.h"
#include "panes/BaseFloatingWidget.h"

#include "controls/AquaSelectionInfoTableView.h"

#include <QPointer>
#include <QPushButton>

#include <vector>

class AquaSelectionInfoTableView;
class ManagedObjectContext;
class PlausibilityWidget;
class QPushButton;
class QStandardItemModel;

class PlausibilityWidgetDelegate
{
public:
    virtual ~PlausibilityWidgetDelegate() = default;
    // Optional: implementsDidCreateToDos() answers whether it is answered.
    virtual bool implementsDidCreateToDos() const { return false; }
    virtual void plausibilityWidgetDidCreateToDos(PlausibilityWidget *, const ObjectList &toDos) { Q_UNUSED(toDos) }
};

// A popover listing the plausibility warnings of some objects. The selected warnings can be
// ignored for good (their check is excluded on each object they concern) or turned into
// to-dos; both are undoable steps of the database and neither is offered in a read-only one.
//
// The class operations answer whether there are warnings at all, for the glow of the panes'
// buttons; they keep a small cache keyed by the objects and the database's change count, so a
// bar that updates often analyses only after a change.
class PlausibilityWidget : public BaseFloatingWidget
{
    Q_OBJECT
public:
    static inline const QSize ContentSize = QSize(460, 360);
    static constexpr int MinimumContentHeight = 120;
    static constexpr int ButtonsRowHeight = 56;

    PlausibilityWidget(const ObjectList &objectsToAnalyze, ManagedObjectContext *context,
                       PlausibilityWidgetDelegate *delegate, QObject *parent = nullptr);
    ~PlausibilityWidget() override;

    static std::vector<PlausibilityResult> plausibilityResultsForObjects(const ObjectList &objects,
                                                                         ManagedObjectContext *context);
    static bool hasAnyPlausibilityResultsForObjects(const ObjectList &objects, ManagedObjectContext *context);
    // How many analyses the cache has run (for tests of the cache).
    static int uncachedAnalysisCount();

    QString nibName() const override { return QStringLiteral("PlausibilityWidget"); }
    void teardown() override;

    const std::vector<PlausibilityResult> &results() const { return m_results; }
    const ObjectList &objectsToAnalyze() const { return m_objectsToAnalyze; }
    AquaSelectionInfoTableView *resultsTableView() const { return m_resultsTableView; }
    QPushButton *ignoreResultButton() const { return m_ignoreResultButton; }
    QPushButton *createToDosFromResultsButton() const { return m_createToDosFromResultsButton; }
    QString emptyListInformativeString() const { return m_emptyText; }

    void update();
    std::vector<PlausibilityResult> selectedResults() const;
    void selectResultsAtRows(const QList<int> &rows);
    void ignoreSelectedResult();
    void createToDosFromResults();
    // The row height of a result's text at a table width.
    static int heightOfRowForDescription(const QString &description, int tableWidth, const QFont &font);

    // For the nib.
    void setNibOutlets(AquaSelectionInfoTableView *table, QPushButton *ignore, QPushButton *createToDos);

protected:
    void nibDidLoad() override;
    void widgetDidOpen() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillTable();
    void updateRowHeights();

    ObjectList m_objectsToAnalyze;
    ManagedObjectContext *m_managedObjectContext = nullptr;
    PlausibilityWidgetDelegate *m_delegate = nullptr;
    std::vector<PlausibilityResult> m_results;
    QPointer<AquaSelectionInfoTableView> m_resultsTableView;
    QPointer<QPushButton> m_ignoreResultButton;
    QPointer<QPushButton> m_createToDosFromResultsButton;
    QStandardItemModel *m_model = nullptr;
    QString m_emptyText;
    bool m_widgetTornDown = false;
};
