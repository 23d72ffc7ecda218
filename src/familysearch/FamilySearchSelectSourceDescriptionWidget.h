/*
 * Declares a popover for choosing a source description and the delegate that draws its rows. The
 * popover stores display texts in its model under the delegate's roles and keeps the real entries
 * beside it in m_rows. It is itself the handler's delegate, so data arrives through the overridden
 * callbacks, and the accessors expose the current state between them.
 */
#pragma once

#include "controls/AquaSelectionInfoTableView.h"
#include "core/familysearch/FamilySearchDocumentManager.h"
#include "core/familysearch/FamilySearchSourceDescriptionsListHandler.h"
#include "panes/BaseFloatingWidget.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>

#include <memory>
#include <optional>

class QStandardItemModel;

// The picker's rows: a folder as a group row with its title, a description with its title and
// citation.
class FamilySearchSelectSourceDescriptionCellView : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // Set only on folder rows. Description rows return an invalid QVariant, which reads as false.
    static constexpr int IsFolderRole = Qt::UserRole + 1;
    // Set only on description rows; an empty citation makes paint() centre the title alone.
    static constexpr int CitationRole = Qt::UserRole + 2;
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

// A popover to pick one description of the user's FamilySearch source box: the folders as
// group rows with their descriptions, narrowed by the search field; a folder row picks nothing.
class FamilySearchSelectSourceDescriptionWidget : public BaseFloatingWidget,
                                                  public FamilySearchSourceDescriptionsListHandlerDelegate
{
    Q_OBJECT
public:
    static inline const QSize ContentSize = QSize(500, 600);

    explicit FamilySearchSelectSourceDescriptionWidget(FamilySearchDocumentManager *documentManager,
                                                       QObject *parent = nullptr);
    ~FamilySearchSelectSourceDescriptionWidget() override;

    // Null when the widget was made without a document manager. The widget keeps ownership.
    FamilySearchSourceDescriptionsListHandler *sourceDescriptionsListHandler() const { return m_handler.get(); }
    // Empty when no row or a folder row is selected, so check it before use.
    std::optional<FamilySearchSourceDescription> selectedSourceDescription() const { return m_selected; }
    QList<FamilySearchSourceDescriptionsListHandler::Entry> flattenedFilteredSourceFoldersAndSourceDescriptions() const
    {
        return m_rows;
    }
    bool isUpdating() const { return m_updating; }
    AquaSelectionInfoTableView *sourceDescriptionsTableView() const { return m_table; }
    QLineEdit *searchField() const { return m_searchField; }
    QPushButton *commitButton() const { return m_commitButton; }

    void start();
    void stop();
    void updateGUI();

    void familySearchSourceDescriptionsListHandlerWillUpdateData(FamilySearchSourceDescriptionsListHandler *handler) override;
    void familySearchSourceDescriptionsListHandlerDidUpdateData(FamilySearchSourceDescriptionsListHandler *handler) override;
    void needsToReloadSourceDescriptionsList(FamilySearchSourceDescriptionsListHandler *handler) override;
    void familySearchHandlerDidEncounterError(FamilySearchBaseHandler *handler, const Error &error,
                                              bool isCriticalFinalErrorPreventingProceeding) override;

private:
    void reload();
    void selectionChanged();

    QPointer<FamilySearchDocumentManager> m_documentManager;
    std::unique_ptr<FamilySearchSourceDescriptionsListHandler> m_handler;
    // Parallel to the rows of m_model: replace it only together with a reload(), or a selected row
    // would resolve to the wrong entry.
    QList<FamilySearchSourceDescriptionsListHandler::Entry> m_rows;
    // A copy and not a pointer into m_rows, so it stays valid when m_rows is replaced during an
    // update.
    std::optional<FamilySearchSourceDescription> m_selected;
    // True from the handler's will-update call until its did-update or error call.
    bool m_updating = false;
    // These widgets live in the content view's object tree, and the model belongs to the table.
    // QPointer turns null when they are deleted, which is what the null checks in the callbacks
    // test.
    QPointer<AquaSelectionInfoTableView> m_table;
    QPointer<QStandardItemModel> m_model;
    QPointer<QLineEdit> m_searchField;
    QPointer<QPushButton> m_commitButton;
};
