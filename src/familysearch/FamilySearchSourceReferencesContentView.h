/*
 * Declares a view that sets a local person's source citations beside FamilySearch source
 * references, and the row delegates for its two tables. The view owns a source references handler
 * and also implements that handler's delegate interface, so update notices, errors, questions and
 * requests for a reason arrive back in the view. Each side has its own table, item model and
 * reload method. One delegate class serves both sides, told apart by a flag that its subclass
 * sets.
 */
#pragma once

#include "controls/AquaSelectionInfoTableView.h"
#include "core/familysearch/FamilySearchSourceReferencesHandler.h"
#include "familysearch/FamilySearchBaseContentView.h"

#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>

#include <memory>

class BaseFloatingWidget;
class FamilySearchSourceReferencesContentView;
class Person;
class QMenu;
class QStandardItemModel;
class Source;

// A row of the local citations or of the FamilySearch references: title, details (and tags) and
// a context button that opens the row's menu.
class FamilySearchSourceReferencesLocalSourceRelationCellView : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // The flag defaults to the local side, so a delegate made with the view alone is one for local
    // citations.
    explicit FamilySearchSourceReferencesLocalSourceRelationCellView(FamilySearchSourceReferencesContentView *view,
                                                                     bool familySearchSide = false);
    // Static and dependent on the cell rectangle alone, so painting and mouse handling can work
    // out the same button area without any stored geometry.
    static QRect contextButtonRect(const QRect &cellRect);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // A button drawn into a cell is no widget and sends no signals. The item view passes the
    // cell's mouse events here instead, and returning true tells it that the event has been used
    // up.
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    // Becomes null when the view is destroyed, so a delegate that lives longer must test it before
    // use.
    QPointer<FamilySearchSourceReferencesContentView> m_view;
    bool m_familySearchSide;
};

// Adds no behaviour of its own: it passes true for the FamilySearch side, and painting, sizing and
// event handling are inherited.
class FamilySearchSourceReferencesFamilySearchSourceReferenceCellView
    : public FamilySearchSourceReferencesLocalSourceRelationCellView
{
    Q_OBJECT
public:
    explicit FamilySearchSourceReferencesFamilySearchSourceReferenceCellView(FamilySearchSourceReferencesContentView *view)
        : FamilySearchSourceReferencesLocalSourceRelationCellView(view, true)
    {
    }
};

// A person's sources side by side: the local person's citations on the left, the person's
// source references on FamilySearch on the right, each row with its menu, and the buttons that
// attach a local source, a description of the source box or a new one.
class FamilySearchSourceReferencesContentView : public FamilySearchBaseContentView,
                                                public FamilySearchSourceReferencesHandlerDelegate
{
    Q_OBJECT
public:
    FamilySearchSourceReferencesContentView(const QRect &frame, FamilySearchDocumentManager *documentManager,
                                            QWidget *parent = nullptr);
    ~FamilySearchSourceReferencesContentView() override;
    void teardown() override;

    // Lends the handler out; the view keeps ownership, so callers must not delete it or hold it
    // longer than the view.
    FamilySearchSourceReferencesHandler *sourceReferencesHandler() const { return m_handler.get(); }
    // The list is a copy, but its pointers lead to the same relations the view uses. A caller's
    // copy does not follow a later change of the list.
    QList<SourceRelation *> localSourceRelationsToDisplay() const { return m_relations; }
    // Holds values rather than pointers, so a caller's copy of the list keeps its entries when the
    // view replaces its own.
    QList<FamilySearchSourceReference> familySearchSourceReferencesToDisplay() const { return m_references; }
    bool isUpdating() const { return m_updating; }

    Person *localSourceContainer() const;
    void setLocalSourceContainer(Person *person);
    QString familySearchIDIfNoLocalSourceContainer() const;
    void setFamilySearchIDIfNoLocalSourceContainer(const QString &familySearchID);

    // The widget accessors read guarded pointers and give null while the widget is not built or
    // after Qt has deleted it.
    AquaSelectionInfoTableView *localSourcesTableView() const { return m_localTable; }
    AquaSelectionInfoTableView *familySearchSourceReferencesTableView() const { return m_familySearchTable; }
    QPushButton *attachLocalSourceButton() const { return m_attachLocalButton; }
    QPushButton *attachExistingFamilySearchSourceButton() const { return m_attachExistingButton; }
    QPushButton *attachNewFamilySearchSourceButton() const { return m_attachNewButton; }

    void attachLocalSource(QWidget *sender);
    void attachExistingFamilySearchSource(QWidget *sender);
    void attachNewFamilySearchSource();
    void editLocalSource(Source *source);
    void deleteSourceRelation(SourceRelation *relation);
    void copyLocalSourceToFamilySearchAndAttach(SourceRelation *relation);
    // The place to open from is given as a widget and a rectangle, because a row's painted button
    // has no widget of its own to anchor to.
    void editTags(const FamilySearchSourceReference &reference, QWidget *anchor, const QRect &at);

    // The row menus (the items their flags allow); the caller owns them.
    QMenu *menuForLocalSourceRelationAtRow(int row);
    QMenu *menuForFamilySearchSourceReferenceAtRow(int row, QWidget *anchor, const QRect &at);
    void updateGUI();

    // Each side has its own pair of notices, one before and one after the change, so one table can
    // be handled without touching the other.
    void familySearchSourceReferencesHandlerWillUpdateLocalSourceRelations(FamilySearchSourceReferencesHandler *) override;
    void familySearchSourceReferencesHandlerDidUpdateLocalSourceRelations(FamilySearchSourceReferencesHandler *) override;
    void familySearchSourceReferencesHandlerWillUpdateFamilySearchSourceReferences(FamilySearchSourceReferencesHandler *) override;
    void familySearchSourceReferencesHandlerDidUpdateFamilySearchSourceReferences(FamilySearchSourceReferencesHandler *) override;
    void familySearchHandlerDidEncounterError(FamilySearchBaseHandler *handler, const Error &error,
                                              bool isCriticalFinalErrorPreventingProceeding) override;
    // The answer goes back through the callback and not as a return value, so the question may
    // stay open after this method has returned.
    void familySearchHandlerWantsToAskTheUserAQuestion(FamilySearchBaseHandler *handler, const Question &question,
                                                       std::function<void(int answer)> completionHandler) override;
    // The flag is needed because an empty reason is ambiguous: empty with false means continue
    // without a reason, empty with true means the change was cancelled.
    void familySearchHandlerWantsReasonForChange(FamilySearchBaseHandler *handler, const QString &changeDescription,
                                                 std::function<void(const QString &reason, bool cancelled)> completionHandler) override;

private:
    void build();
    void reloadLocal();
    void reloadFamilySearch();

    // Declared before the other members and therefore destroyed after them. Nothing that runs
    // while the handler is being destroyed may rely on the lists or widget pointers below.
    std::unique_ptr<FamilySearchSourceReferencesHandler> m_handler;
    // Plain pointers that are neither owned nor guarded here: deleting a relation does not clear
    // its entry.
    QList<SourceRelation *> m_relations;
    QList<FamilySearchSourceReference> m_references;
    bool m_updating = false;
    bool m_writingNewDescription = false;
    QPointer<AquaSelectionInfoTableView> m_localTable;
    QPointer<AquaSelectionInfoTableView> m_familySearchTable;
    QPointer<QStandardItemModel> m_localModel;
    QPointer<QStandardItemModel> m_familySearchModel;
    QPointer<QPushButton> m_attachLocalButton;
    QPointer<QPushButton> m_attachExistingButton;
    QPointer<QPushButton> m_attachNewButton;
    // A weak reference does not keep the floating widget alive. Lock it before each use and expect
    // null once its last owner has let go.
    std::weak_ptr<BaseFloatingWidget> m_openWidget;
    bool m_contentTornDown = false;
};
