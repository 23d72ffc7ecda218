#pragma once

#include "core/media/MediaContainerListController.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QList>
#include <QPointer>
#include <QWidget>

class PreferenceSavingPaneController;

// The contents of the media-types popover of the media panes: a check box per kind of object
// and per kind of media, each bound to the pane's preference of its switch
// ("evaluatePersons", ...).
class MediaListMediaTypesView : public QWidget
{
    Q_OBJECT
public:
    MediaListMediaTypesView(PreferenceSavingPaneController *pane,
                            const QList<MediaContainerListController::Switch> &switches, QWidget *parent = nullptr);
    QCheckBox *checkBoxForSwitch(MediaContainerListController::Switch which) const;
    // Shows the preferences as they are now.
    void refresh();

private:
    QPointer<PreferenceSavingPaneController> m_pane;
    QList<QPair<MediaContainerListController::Switch, QCheckBox *>> m_boxes;
};

// The contents of the sorting-and-grouping popover: grouping, the separate-events switch,
// sorting and the layout choices of the pane, bound to its preferences.
class MediaListSortingAndGroupingView : public QWidget
{
    Q_OBJECT
public:
    enum Option { ColoringChoice = 0x1, SpacingChoice = 0x2, SizeChoice = 0x4 };
    MediaListSortingAndGroupingView(PreferenceSavingPaneController *pane, int options, QWidget *parent = nullptr);

    QComboBox *groupingPopupButton() const { return m_grouping; }
    QCheckBox *separateGroupsForEventsButton() const { return m_separateEvents; }
    QComboBox *sortingPopupButton() const { return m_sorting; }
    QComboBox *coloringPopupButton() const { return m_coloring; }
    QComboBox *sizePopupButton() const { return m_size; }
    QCheckBox *fullWidthButton() const { return m_fullWidth; }
    QDoubleSpinBox *spacingField() const { return m_spacing; }

    // One item per sorting of the grouping, tagged with the mode; the current one selected.
    void updateSortingPopupButton(int groupingMode, int sortingMode);
    // Shows the preferences as they are now.
    void refresh();

private:
    QPointer<PreferenceSavingPaneController> m_pane;
    QComboBox *m_grouping = nullptr;
    QCheckBox *m_separateEvents = nullptr;
    QComboBox *m_sorting = nullptr;
    QComboBox *m_coloring = nullptr;
    QComboBox *m_size = nullptr;
    QCheckBox *m_fullWidth = nullptr;
    QDoubleSpinBox *m_spacing = nullptr;
    bool m_refreshing = false;
};
