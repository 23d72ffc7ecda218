#pragma once

#include "EditVocabularySheet.h"

#include "freeform/FreeformControlsView.h"
#include "media/DropTargetImageView.h"

#include <QLabel>

class ConclusionType;

// The rows of one conclusion type list: the name with the icon, the GEDCOM tag and the switches
// the list has. Ordered lists (to-do priorities and statuses) are sorted by "order" and reordered
// by dragging a row between two others.
class ConclusionTypesTableModel : public EntityObjectsTableModel
{
    Q_OBJECT
public:
    static inline const QString RowIndexMimeType =
        QStringLiteral("application/x-arborlore.conclusiontypeindex");

    ConclusionTypesTableModel(ManagedObjectContext *context, const QString &entityName,
                              const QStringList &keys, const QStringList &titles,
                              const QString &undoActionName, bool supportsReordering,
                              QObject *parent = nullptr);

    bool supportsReordering() const { return m_supportsReordering; }
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    Qt::DropActions supportedDragActions() const override;
    Qt::DropActions supportedDropActions() const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;

private:
    int draggedRow(const QMimeData *data) const;
    QString keyOfColumn(int column) const;
    bool isBooleanColumn(int column) const;

    QStringList m_keys;
    bool m_supportsReordering = false;
};

// One list of conclusion types of the database (person events, family events, person facts,
// additional names, associate relations, to-do priorities, statuses or types): add, remove a
// user-made type after a question naming what still uses it, set or clear its icon, restore the
// standard types, and the selected type's own settings as a form below the list.
class EditConclusionTypesSheet : public EditVocabularySheet,
                                 public FreeformControlsViewDelegate,
                                 public DropTargetImageViewDelegate
{
    Q_OBJECT
public:
    static constexpr int MaximumListedObjects = 6;
    static constexpr int MinimumFormHeight = 100;
    static constexpr int BottomAreaExtraHeight = 56;

    EditConclusionTypesSheet(ManagedObjectContext *context, const QString &conclusionTypeEntityName,
                             QObject *parent = nullptr);
    ~EditConclusionTypesSheet() override;

    static const QStringList &conclusionTypeEntityNames();
    const QString &conclusionTypeEntityName() const { return m_entityName; }
    bool supportsReordering() const;
    bool supportsIsDefault() const;
    bool supportsShowPlaceholder() const;

    QString nibName() const override { return QStringLiteral("EditConclusionTypesSheet"); }
    QString titleForHeader() const override;
    bool isResizable() const override { return true; }
    QSize minSheetSize() const override { return QSize(900, 500); }
    QSize maxSheetSize() const override { return QSize(2000, 2000); }

    ConclusionType *selectedConclusionType() const { return m_selectedConclusionType; }
    FreeformControlsView *freeformControlsView() const { return m_freeformControlsView; }
    QWidget *bottomPropertiesContainerView() const { return m_bottomPropertiesContainerView; }
    DropTargetImageView *iconImageView() const { return m_iconImageView; }
    QPushButton *addIconButton() const { return m_addIconButton; }
    QPushButton *removeIconButton() const { return m_removeIconButton; }
    QPushButton *resetStandardTypesButton() const { return m_resetButton; }

    // The height of the area below the list for a form of the given height.
    static int bottomAreaHeightForFormHeight(int formHeight);
    // The delete question's informative text: the kind's text, an empty line, then up to six
    // objects that use the type, one per line.
    static QString deleteQuestionInformativeForConclusionType(const ConclusionType *type);

    void add() override;
    // Removes the selected user-made type, asking first when anything uses it.
    void remove() override;
    void removeConclusionType(ConclusionType *type);
    // Stores the picture of the file as the selected type's icon; false when it is no image.
    bool setIconFromFilePath(const QString &path);
    bool setIconFromData(const QByteArray &data);
    // The icon well's drops: a picture file or picture data for the selected type.
    bool dropTargetImageViewWantsToSetImageFromFilePath(DropTargetImageView *view,
                                                        const QString &path) override;
    bool dropTargetImageViewWantsToSetImageFromData(DropTargetImageView *view,
                                                    const QByteArray &data) override;
    void addIcon();
    void removeIcon();
    void resetStandardTypes();
    void updateSizeOfBottomPropertiesContainerViewAnimated(bool animated);

    void teardown() override;

    void freeformControlsViewRequiredHeightMightHaveChanged(FreeformControlsView *view) override;

protected:
    bool loadNibNamed(const QString &name) override;
    bool canRemoveSelectedObjects() const override;
    EntityObjectsTableModel *makeTableModel(const QString &entityName, const QStringList &keys,
                                            const QStringList &titles,
                                            const QString &undoActionName,
                                            QObject *parent) override;

private:
    void selectionDidChange();
    void showIcon();
    void returnFormToSelectedType();

    QString m_entityName;
    // The selected type lives as long as its context.
    QPointer<ManagedObjectContext> m_contextGuard;
    ConclusionType *m_selectedConclusionType = nullptr;
    QPointer<QWidget> m_bottomPropertiesContainerView;
    QPointer<QWidget> m_freeformControlsContainerView;
    QPointer<FreeformControlsView> m_freeformControlsView;
    FreeformControlsDescriptionPtr m_lentDescription;
    QPointer<DropTargetImageView> m_iconImageView;
    QPointer<QPushButton> m_addIconButton;
    QPointer<QPushButton> m_removeIconButton;
    QPointer<QPushButton> m_resetButton;
    bool m_conclusionTornDown = false;
};
