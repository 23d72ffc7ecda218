#pragma once

#include "ConfigurationViewBaseLeafControl.h"
#include "core/charts/ChartPersonEntryRepresentation.h"

#include <QAbstractTableModel>
#include <QPointer>

#include <array>
#include <memory>

class AquaSelectionTableView;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class ConfigurationViewEntryDataListControl;

// The rows of an entry data list: a check box ("check") and the row's text.
class ConfigurationViewEntryDataListModel : public QAbstractTableModel
{
public:
    enum Column { CheckColumn, TextColumn };
    explicit ConfigurationViewEntryDataListModel(ConfigurationViewEntryDataListControl *control);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    void reload();
    void reloadTextOfRow(int row);

private:
    ConfigurationViewEntryDataListControl *m_control;
};

// Which items of a person's chart entry a chart shows: a list with a check box per item and,
// below it, the texts of the selected item, edited in the entry itself. The value is the list
// of the checked items' unique IDs.
class ConfigurationViewEntryDataListControl : public ConfigurationViewBaseLeafControl
{
    Q_OBJECT
public:
    using ConfigurationViewBaseLeafControl::ConfigurationViewBaseLeafControl;

    void teardown() override;
    void buildSubviews() override;
    void layoutSubviews() override;
    int requiredHeightForWidth(int width) override;
    void updateValueInUserInterface(const QVariant &value) override;

    std::shared_ptr<ChartPersonEntryRepresentation> personChartEntryRepresentationFromConfigurationObject() const;
    // The checked items' IDs; none when the property has no value yet.
    QStringList checkedUniqueIDs() const;
    void toggleCheckOfRow(int row);
    // Tells the configuration that an entry's text was edited in place (the checked set stays).
    void announceEditedEntry();
    int selectedRow() const;

    virtual int numberOfRows() const = 0;
    virtual QString uniqueIDOfRow(int row) const = 0;
    virtual QString textOfRow(int row) const = 0;
    virtual int requiredHeightForEditSection() const = 0;
    virtual void updateControlsInEditSection() = 0;
    // Lays out from y and answers the y below the last view.
    virtual int layoutControlsInEditSectionStartingAtYPosition(int y);

    AquaSelectionTableView *tableView() const { return m_tableView; }
    QLabel *nothingSelectedInEditSectionLabel() const { return m_placeholder; }
    ConfigurationViewEntryDataListModel *model() const { return m_model; }

protected:
    // The placeholder while nothing is selected.
    void showPlaceholder(bool show);
    QLineEdit *editSectionTextField();
    QLabel *editSectionLabelWithText(const QString &text);
    int editSectionTop() const;

private:
    QPointer<AquaSelectionTableView> m_tableView;
    ConfigurationViewEntryDataListModel *m_model = nullptr;
    QPointer<QLabel> m_placeholder;
};

// The events and facts of the entry; the edit section shows the texts the selected kind has.
class ConfigurationViewConclusionsDataControl : public ConfigurationViewEntryDataListControl
{
    Q_OBJECT
public:
    enum Pair { TypePair, DatePair, AgePair, PlacePair, DescriptionPair, CausePair, PartnerPair, ValuePair, PairCount };

    using ConfigurationViewEntryDataListControl::ConfigurationViewEntryDataListControl;
    ~ConfigurationViewConclusionsDataControl() override;
    void teardown() override;

    ChartPersonEntryRepresentation::Conclusion selectedConclusion() const;
    int numberOfRows() const override;
    QString uniqueIDOfRow(int row) const override;
    QString textOfRow(int row) const override;
    int requiredHeightForEditSection() const override { return 160; }
    void updateControlsInEditSection() override;
    int layoutControlsInEditSectionStartingAtYPosition(int y) override;
    int layoutLabelAndValueControl(QLabel *label, QWidget *value, int y, int width);

    QLabel *labelOfPair(Pair pair) const { return m_labels[pair]; }
    QLineEdit *fieldOfPair(Pair pair) const { return m_fields[pair]; }

private:
    void fieldTextDidChange(Pair pair, const QString &text);

    std::array<QPointer<QLabel>, PairCount> m_labels;
    std::array<QPointer<QLineEdit>, PairCount> m_fields;
};

// The notes of the entry; the edit section holds the selected note's text.
class ConfigurationViewNotesDataControl : public ConfigurationViewEntryDataListControl
{
    Q_OBJECT
public:
    using ConfigurationViewEntryDataListControl::ConfigurationViewEntryDataListControl;
    ~ConfigurationViewNotesDataControl() override;
    void teardown() override;

    ChartPersonEntryRepresentation::Note selectedNote() const;
    int numberOfRows() const override;
    QString uniqueIDOfRow(int row) const override;
    QString textOfRow(int row) const override;
    int requiredHeightForEditSection() const override { return 60; }
    void updateControlsInEditSection() override;
    int layoutControlsInEditSectionStartingAtYPosition(int y) override;

    QPlainTextEdit *notesContentTextField() const { return m_notesField; }

private:
    QPointer<QPlainTextEdit> m_notesField;
};
