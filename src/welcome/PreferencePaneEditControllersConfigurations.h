#pragma once

#include "PreferencePane.h"
#include "controls/AquaSelectionOutlineView.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QSet>
#include <QStringList>

class BaseEditControllerConfiguration;
class PreferencePaneEditControllersConfigurations;
class QComboBox;
class QMimeData;
class QPushButton;

// The cards outline: drags carry the card's class name under the pane's own type and are
// accepted only from this outline, between the cards of a section.
class PreferencePaneEditControllersConfigurationsOutlineView : public AquaSelectionOutlineView
{
    Q_OBJECT
public:
    PreferencePaneEditControllersConfigurationsOutlineView(
        PreferencePaneEditControllersConfigurations *pane, QWidget *parent = nullptr);

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // The section and child index a drop at the point goes to; an empty section for the root
    // level or the middle of a row.
    QPair<QString, int> dropTargetAt(const QPoint &point) const;
    PreferencePaneEditControllersConfigurations *m_pane;
};

// Sections are the top-level rows (internal id 0), their cards the children (internal id =
// section row + 1).
class PreferencePaneEditControllersConfigurations_Model : public QAbstractItemModel
{
    Q_OBJECT
public:
    enum Column { TitleColumn, EnabledColumn, PlacementColumn, ColumnCount };
    explicit PreferencePaneEditControllersConfigurations_Model(
        PreferencePaneEditControllersConfigurations *pane);
    void reload() { beginResetModel(); endResetModel(); }
    // The item (section identifier or card class name) of an index, and back.
    QString itemForIndex(const QModelIndex &index) const;
    QModelIndex indexForItem(const QString &item, int column = 0) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

private:
    PreferencePaneEditControllersConfigurations *m_pane;
};

// Preferences → Editor: pick a configurable editor, switch its cards on and off, drag them
// between and within sections, choose each card's column; and the image mode of the five object
// headers. The pane edits the user's layout of the editor (a configuration kept for the user),
// which it takes anew on every rebuild and hands back before it lets it go.
class PreferencePaneEditControllersConfigurations : public PreferencePane
{
    Q_OBJECT
public:
    static inline const QString ContentControllerClassNamePasteboardType =
        QStringLiteral("application/x-arborlore.contentControllerClassName");

    // The five header rows: object kind and header controller class.
    struct HeaderRow
    {
        QString entityName;
        QString headerControllerClassName;
        QString labelKey;
    };
    static const QList<HeaderRow> &headerRows();

    PreferencePaneEditControllersConfigurations();
    ~PreferencePaneEditControllersConfigurations() override;
    void teardown() override;

    void loadNib() override;
    void update() override;

    void rebuild();
    // Selects the editor of that class (and rebuilds); an editor that is not configurable
    // changes nothing.
    Q_INVOKABLE void selectContentControllerConfigurationWithClassName(const QString &className);
    void selectedContentControllerChanged();
    void reset();
    void updateHeaderImagePopupButtons();
    // Stores the selected mode of one of the five pop-ups; any other sender does nothing.
    void headerImagePopupButtonChanged(QComboBox *sender);

    const QStringList &editableContentControllerClassNames() const { return m_editableClassNames; }
    QString currentContentControllerClass() const { return m_currentClass; }
    BaseEditControllerConfiguration *currentConfiguration() const { return m_configuration; }
    const QStringList &sectionIdentifiers() const { return m_sectionIdentifiers; }
    const QHash<QString, QStringList> &sectionIdentifiersToContentControllersMap() const
    {
        return m_sectionsMap;
    }
    const QSet<QString> &enabledContentControllers() const { return m_enabled; }
    bool isSection(const QString &item) const { return m_sectionIdentifiers.contains(item); }

    // The outline's columns, by item.
    QString titleForItem(const QString &item) const;
    void setContentControllerEnabled(const QString &className, bool enabled);
    // The titles of the placement pop-up of a card (empty for a section) and the selected one.
    QStringList placementTitlesForItem(const QString &item) const;
    int placementIndexForItem(const QString &item) const;
    // Index i of the card's columns; false (nothing changes) at or beyond their number.
    bool choosePlacement(const QString &item, int index);

    // Drag and drop. A card gives its class name under the pane's type; a section gives none.
    QMimeData *pasteboardWriterForItem(const QString &item) const;
    // A move into a section at a child index (the root level, or -1, is refused).
    bool validateDrop(const QString &proposedItem, int childIndex) const;
    bool acceptDrop(const QMimeData *data, const QString &item, int childIndex);

    QComboBox *contentControllerToEditPopup() const { return m_editorPopup; }
    AquaSelectionOutlineView *outlineView() const { return m_outline; }
    QComboBox *headerImagesPopupButton(const QString &entityName) const;
    QPushButton *resetButton() const { return m_resetButton; }

private:
    void returnCurrentConfiguration();
    void updateHeaderImagePopupButton(QComboBox *popUp, const QString &entityName,
                                      const QString &headerControllerClassName);
    void updatePlacementPopUps();

    QStringList m_editableClassNames;
    QString m_currentClass;
    BaseEditControllerConfiguration *m_configuration = nullptr;
    QStringList m_sectionIdentifiers;
    QHash<QString, QStringList> m_sectionsMap;
    QSet<QString> m_enabled;

    QComboBox *m_editorPopup = nullptr;
    PreferencePaneEditControllersConfigurationsOutlineView *m_outline = nullptr;
    PreferencePaneEditControllersConfigurations_Model *m_model = nullptr;
    QHash<QString, QComboBox *> m_headerPopups;
    QPushButton *m_resetButton = nullptr;
};
