#pragma once

#include "controls/AquaSelectionInfoTableView.h"
#include "core/model/BaseObject.h"
#include "panes/BaseSheet.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>

#include <memory>
#include <vector>

class GedcomImporterIssuesAnalyzer;
class GedcomUnparsableTag;

// The unparsable tags of an analysis: tag, where it occurs, how often, the chosen action and a
// sample value.
class GedcomImporterIssuesAnalyzerSheet_TagsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { TagColumn, ContextColumn, CountColumn, ActionColumn, SampleColumn, ColumnCount };
    using QAbstractTableModel::QAbstractTableModel;
    void setTags(const std::vector<std::shared_ptr<GedcomUnparsableTag>> &tags);
    GedcomUnparsableTag *tagAtRow(int row) const;
    void actionChangedAtRow(int row);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<std::shared_ptr<GedcomUnparsableTag>> m_tags;
};

// The events whose dates the importer could not read: event, the person or family it belongs
// to and the date as written.
class GedcomImporterIssuesAnalyzerSheet_EventsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { EventColumn, OwnerColumn, DateColumn, ColumnCount };
    using QAbstractTableModel::QAbstractTableModel;
    void setEvents(const ObjectList &events);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    ObjectList m_events;
};

// Shows what a GEDCOM import could not take over as it stood: the unknown or misplaced tags,
// each with a pop-up of what to do with it, and the events whose dates could not be read. The
// full report opens as text to save. Closing the sheet applies the chosen actions to the new
// database (the analyzer's resolve()). Run with openAsModal() while the import waits.
class GedcomImporterIssuesAnalyzerSheet : public BaseSheet
{
    Q_OBJECT
public:
    explicit GedcomImporterIssuesAnalyzerSheet(GedcomImporterIssuesAnalyzer *analyzer,
                                               QObject *parent = nullptr);
    ~GedcomImporterIssuesAnalyzerSheet() override;

    GedcomImporterIssuesAnalyzer *gedcomImporterIssuesAnalyzer() const { return m_analyzer; }

    // Fills the resolve pop-up for the first selected tag (disabled without one).
    void updateUnparsableDatesEditSection();
    void unparsableGedcomTagsResolveActionPopupButtonChanged(int index);
    void exportIssuesAsText(QWidget *sender);
    // Closes the sheet, lets its window go, then applies the chosen actions.
    void close(QObject *sender = nullptr) override;
    void teardown() override;

    QString nibName() const override { return QStringLiteral("GedcomImporterIssuesAnalyzerSheet"); }
    QString titleForHeader() const override;
    bool isResizable() const override { return true; }
    QSize minSheetSize() const override { return QSize(500, 400); }
    QSize maxSheetSize() const override { return QSize(2000, 2000); }
    int headerStyle() const override { return 2; }

    AquaSelectionInfoTableView *unparsableGedcomTagsTableView() const { return m_tagsTable; }
    AquaSelectionInfoTableView *unparsableDateEventsTableView() const { return m_eventsTable; }
    QComboBox *unparsableGedcomTagsResolveActionPopupButton() const { return m_actionPopup; }
    QPushButton *exportAsTextButton() const { return m_exportButton; }
    QPushButton *closeButton() const { return m_closeButton; }
    GedcomImporterIssuesAnalyzerSheet_TagsModel *tagsModel() const { return m_tagsModel; }
    GedcomImporterIssuesAnalyzerSheet_EventsModel *eventsModel() const { return m_eventsModel; }

protected:
    bool loadNibNamed(const QString &name) override;
    void nibDidLoad() override;

private:
    GedcomUnparsableTag *firstSelectedTag() const;

    GedcomImporterIssuesAnalyzer *m_analyzer = nullptr;
    QPointer<GedcomImporterIssuesAnalyzerSheet_TagsModel> m_tagsModel;
    QPointer<GedcomImporterIssuesAnalyzerSheet_EventsModel> m_eventsModel;
    QPointer<AquaSelectionInfoTableView> m_tagsTable;
    QPointer<AquaSelectionInfoTableView> m_eventsTable;
    QPointer<QComboBox> m_actionPopup;
    QPointer<QPushButton> m_exportButton;
    QPointer<QPushButton> m_closeButton;
    bool m_updatingPopup = false;
    bool m_tornDown = false;
};
