#pragma once

#include "controls/AquaSelectionInfoTableView.h"
#include "core/familysearch/FamilySearchSourceFolderHandler.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QWidget>

#include <memory>
#include <optional>

class BaseFloatingWidget;
class FamilySearchDocumentManager;
class FamilySearchSourceFoldersView;
class QMenu;

// A folder row: the title and the number of descriptions.
class FamilySearchSourceFoldersSourceFolderCellView : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

// A description row: the title, the citation and a context button with the row's actions.
class FamilySearchSourceFoldersSourceDescriptionCellView : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit FamilySearchSourceFoldersSourceDescriptionCellView(FamilySearchSourceFoldersView *view);
    static QRect contextButtonRect(const QRect &cellRect);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    QPointer<FamilySearchSourceFoldersView> m_view;
};

// The drag of descriptions from one folder: {"sourceFolderID": text, "sourceDescriptionIDs":
// [text]}, as JSON. Read back strictly: at most 64 KB, exactly these two keys, strings only,
// every ID a plain identifier of the service, at least one description.
struct FamilySearchSourceDescriptionsDrag
{
    static inline const QString MimeType = QStringLiteral("FamilySearchSourceFoldersViewSourceDescriptionsDragAndDropType");
    static constexpr int MaximumBytes = 64 * 1024;
    QString sourceFolderID;
    QStringList sourceDescriptionIDs;

    QByteArray toData() const;
    static std::optional<FamilySearchSourceDescriptionsDrag> fromData(const QByteArray &data);
};

// The user's FamilySearch source box: folders on the left with their counts, the selected
// folder's descriptions on the right, the buttons for folders and descriptions below, and
// descriptions dragged onto another folder to move them there.
class FamilySearchSourceFoldersView : public QWidget, public FamilySearchSourceFolderHandlerDelegate
{
    Q_OBJECT
public:
    FamilySearchSourceFoldersView(const QRect &frame, FamilySearchDocumentManager *documentManager,
                                  QWidget *parent = nullptr);
    ~FamilySearchSourceFoldersView() override;

    FamilySearchDocumentManager *documentManager() const { return m_documentManager; }
    FamilySearchSourceFolderHandler *sourceFolderHandler() const { return m_handler.get(); }
    QList<FamilySearchSourceFolder> sourceFoldersToDisplay() const { return m_folders; }
    QList<FamilySearchSourceDescription> sourceDescriptionsToDisplay() const { return m_descriptions; }
    bool isUpdating() const { return m_updating; }

    AquaSelectionInfoTableView *sourceFoldersTableView() const { return m_foldersTable; }
    AquaSelectionInfoTableView *sourceDescriptionsTableView() const { return m_descriptionsTable; }
    QPushButton *newSourceFolderButton() const { return m_newFolderButton; }
    QPushButton *renameSourceFolderButton() const { return m_renameFolderButton; }
    QPushButton *deleteSourceFolderButton() const { return m_deleteFolderButton; }
    QPushButton *addSourceDescriptionButton() const { return m_addDescriptionButton; }
    QPushButton *copyLocalSourceToFamilySearchButton() const { return m_copyLocalSourceButton; }

    void start();
    void stop();
    void teardown();

    void newSourceFolder();
    void updateSourceFolder();
    void deleteSourceFolder();
    void addSourceDescription();
    void copyLocalSourceToFamilySearch(QWidget *sender);
    void selectLocalSourceWidgetDidCommit(BaseFloatingWidget *widget);
    void editSourceDescription(const FamilySearchSourceDescription &description);
    void deleteSourceDescription(const FamilySearchSourceDescription &description);
    void copyFamilySearchSourceToLocal(const FamilySearchSourceDescription &description);
    void restoreSelectionInSourceFoldersTableView();

    // The context menu of a description row (the items its flags allow); the caller owns it.
    QMenu *menuForSourceDescriptionAtRow(int row, QWidget *anchor);
    bool allowedToCopyFamilySearchSourceToLocal(const FamilySearchSourceDescription &description) const;
    // Drag and drop: what a drag of those description rows carries (empty: refused), whether a
    // drop onto a folder row is taken, and the drop itself.
    QByteArray dragDataForSourceDescriptionRows(const QList<int> &rows) const;
    bool validateDrop(const QByteArray &data, int folderRow) const;
    bool acceptDrop(const QByteArray &data, int folderRow);

    void familySearchSourceFolderHandlerWillUpdateSourceFolders(FamilySearchSourceFolderHandler *handler) override;
    void familySearchSourceFolderHandlerDidUpdateSourceFolders(FamilySearchSourceFolderHandler *handler) override;
    void familySearchSourceFolderHandlerWillUpdateSourceDescriptions(FamilySearchSourceFolderHandler *handler) override;
    void familySearchSourceFolderHandlerDidUpdateSourceDescriptions(FamilySearchSourceFolderHandler *handler) override;
    void selectedFamilySearchSourceFolderChanged(FamilySearchSourceFolderHandler *handler) override;
    void needsToReloadSourceFoldersList(FamilySearchSourceFolderHandler *handler) override;
    void needsToReloadSourceDescriptionsList(FamilySearchSourceFolderHandler *handler) override;
    void familySearchHandlerDidEncounterError(FamilySearchBaseHandler *handler, const Error &error,
                                              bool isCriticalFinalErrorPreventingProceeding) override;
    void familySearchHandlerWantsToAskTheUserAQuestion(FamilySearchBaseHandler *handler, const Question &question,
                                                       std::function<void(int answer)> completionHandler) override;

private:
    void build();
    void updateGUI();
    void reloadFolders();
    void reloadDescriptions();
    void folderSelectionChanged();
    void setDescriptionsEmptyText();
    void showAgent(const FamilySearchSourceDescription &description, QWidget *anchor, const QPoint &at);
    void showWebsite(const FamilySearchSourceDescription &description, QWidget *anchor, const QPoint &at);

    QPointer<FamilySearchDocumentManager> m_documentManager;
    std::unique_ptr<FamilySearchSourceFolderHandler> m_handler;
    QList<FamilySearchSourceFolder> m_folders;
    QList<FamilySearchSourceDescription> m_descriptions;
    bool m_updating = false;
    bool m_restoringSelection = false;
    QPointer<AquaSelectionInfoTableView> m_foldersTable;
    QPointer<AquaSelectionInfoTableView> m_descriptionsTable;
    QPointer<QAbstractListModel> m_foldersModel;
    QPointer<QAbstractListModel> m_descriptionsModel;
    QPointer<QPushButton> m_newFolderButton;
    QPointer<QPushButton> m_renameFolderButton;
    QPointer<QPushButton> m_deleteFolderButton;
    QPointer<QPushButton> m_addDescriptionButton;
    QPointer<QPushButton> m_copyLocalSourceButton;
    std::weak_ptr<BaseFloatingWidget> m_sourceSelectionWidget;
    bool m_tornDown = false;
};
