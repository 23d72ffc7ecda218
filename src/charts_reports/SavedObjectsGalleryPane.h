#pragma once

#include "controls/ButtonBarButton.h"
#include "controls/ErrorBadgeLayer.h"
#include "panes/BaseFunctionPaneController.h"
#include "panes/CustomSaveSheetController.h"

#include <QAbstractListModel>
#include <QListView>
#include <QPointer>
#include <QStyledItemDelegate>

#include <memory>

class BaseObject;

// The design the two galleries of stored charts and stored reports share: a grid of the stored
// objects of one entity, oldest first, each with its thumbnail, title and date; Edit (or a double
// click) opens the selected one in its editor, Rename names it anew, Remove deletes the
// selection after a question that can be switched off. The grid follows every change of the
// stored objects; without any it shows a badge instead. A read-only database shows the grid
// without buttons, selection or double click.
class SavedObjectsGalleryPane : public BaseFunctionPaneController, public CustomSaveSheetControllerDelegate
{
    Q_OBJECT
public:
    // What tells the twins apart.
    struct Texts
    {
        QString entityName;      // "SavedChart"
        QString iconName;        // "SavedChartsMaskIcon"
        QString editorPaneName;  // "EditChartPane"
        QString editorAttribute; // "savedChart"
        const char *emptyKey;
        const char *editKey;
        const char *removeKey;
        const char *renameKey;
        const char *renameMessageKey;
        const char *renameInformativeKey;
        const char *deleteMessageKey;
        QString suppressDeleteAlertKey;
    };

    static constexpr QSize ItemSize{220, 210};

    SavedObjectsGalleryPane(const FunctionPaneDescriptionPtr &description, const Texts &texts);
    ~SavedObjectsGalleryPane() override;

    void pathPaneContainerControllerDidFinishAddingPane() override;
    void layoutMarginsChanged() override;
    void populateBottomButtonBar(ButtonBar *bar) override;
    void teardown() override;

    // The stored objects shown, oldest first, and the selected ones.
    QList<BaseObject *> currentObjects() const { return m_current; }
    QList<BaseObject *> selectedObjects() const { return m_selection; }
    void setSelectedObjects(const QList<BaseObject *> &objects);
    void updateObjects();
    void updateButtomBarButtons();
    void updateCollectionViewContentInsets();

    // Actions.
    void edit();
    void rename();
    void deleteSelectedWithSafetyQuestion();
    void deleteSelectedNow();
    void itemHasBeenDoubleClicked(BaseObject *object);
    void saveChanges(CustomSaveSheetController *sheet) override;

    QListView *collectionView() const { return m_collectionView; }
    ErrorBadgeLayer *errorBadgeLayer() const { return m_errorBadgeLayer; }
    ButtonBarButton *editButton() const { return m_editButton; }
    ButtonBarButton *removeButton() const { return m_removeButton; }
    ButtonBarButton *renameButton() const { return m_renameButton; }
    CustomSaveSheetController *renameSheet() const { return m_renameSheet.get(); }

protected:
    bool manuallyCreateContentView() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Model;
    QString text(const char *key) const;
    // The document or its database is read-only.
    bool isReadOnly() const;
    void selectionChangedInView();

    Texts m_texts;
    QPointer<QListView> m_collectionView;
    Model *m_model = nullptr;
    QList<BaseObject *> m_current;
    QList<BaseObject *> m_selection;
    QPointer<ErrorBadgeLayer> m_errorBadgeLayer;
    QPointer<ButtonBarButton> m_editButton, m_removeButton, m_renameButton;
    std::shared_ptr<CustomSaveSheetController> m_renameSheet;
    bool m_refreshScheduled = false;
    bool m_updatingSelection = false;
    bool m_galleryTornDown = false;
};

// Draws one stored object of a gallery: the thumbnail, the title and the date below it, and the
// selection as a rounded tint behind them.
class SavedObjectsGalleryItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
