#pragma once

#include "PreferencePane.h"
#include "controls/AquaSelectionTableView.h"

#include <QAbstractTableModel>
#include <QVariantList>

#include <functional>

class PreferencePaneDateFormats;
class QComboBox;
class QPushButton;

// The table of parse formats: drags carry the row's index under a type of this pane and are
// accepted only from this table, between rows.
class PreferencePaneDateFormatsTableView : public AquaSelectionTableView
{
    Q_OBJECT
public:
    explicit PreferencePaneDateFormatsTableView(QWidget *parent = nullptr);

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};

class PreferencePaneDateFormats_Model : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { RowIndexColumn = 0, FormatStringColumn = 1, SampleColumn = 2 };
    explicit PreferencePaneDateFormats_Model(PreferencePaneDateFormats *pane);
    void reload() { beginResetModel(); endResetModel(); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;

private:
    PreferencePaneDateFormats *m_pane;
};

// Preferences → Dates: the ordered parse formats with a sample of what each accepts, add,
// remove, edit, drag to reorder, the standard formats, and the language dates are written in.
// Every change goes straight to the date parser; while a database is being converted the
// formats cannot be changed.
class PreferencePaneDateFormats : public PreferencePane
{
    Q_OBJECT
public:
    static inline const QString DateIndexPasteboardType =
        QStringLiteral("application/x-arborlore-dateindex");
    // Above this many persons in the open databases a progress window shows the re-evaluation.
    static constexpr int PersonCountForProgressWindow = 5000;

    PreferencePaneDateFormats();
    ~PreferencePaneDateFormats() override;
    void teardown() override;
    void loadNib() override;

    // Replaces the migration check (tests); an empty handler restores DatabaseConverter's.
    static void setIsAnyDatabaseCurrentlyMigratingHandler(std::function<bool()> handler);
    static bool isAnyDatabaseCurrentlyMigrating();

    const QVariantList &parseDateFormatDictionaries() const { return m_formats; }
    void readParseDateFormatsFromPrefs();
    void saveParseDateFormatsToPrefs();
    void add();
    void remove();
    void setStandard();
    void standardStringFromDateLanguagePopupButtonChanged(int index);
    void updateStandardStringFromDateLanguagePopupButton();
    bool setFormatStringForRow(int row, const QString &formatString);
    // Moves the entry at index to a drop above row (0 ≤ index < count, 0 ≤ row ≤ count);
    // false when refused.
    bool acceptDropOfIndex(int index, int aboveRow);

    PreferencePaneDateFormatsTableView *parseDateFormatsTableView() const { return m_tableView; }
    QPushButton *removeButton() const { return m_removeButton; }
    QComboBox *standardStringFromDateLanguagePopupButton() const { return m_languagePopup; }
    PreferencePaneDateFormats_Model *model() const { return m_model; }
    // How many times the re-evaluation was shown in a progress window.
    int progressWindowsShown() const { return m_progressWindowsShown; }

private:
    void updateRemoveButton();

    QVariantList m_formats;
    PreferencePaneDateFormatsTableView *m_tableView = nullptr;
    PreferencePaneDateFormats_Model *m_model = nullptr;
    QPushButton *m_removeButton = nullptr;
    QPushButton *m_addButton = nullptr;
    QPushButton *m_standardButton = nullptr;
    QComboBox *m_languagePopup = nullptr;
    int m_progressWindowsShown = 0;
    bool m_tornDown = false;
};
