/*
 * Builds the contents of the two option popovers and ties their controls to the pane's
 * preferences. A user's change goes from the control to setPreferenceValue, and is skipped if the
 * preference already has that value. In the other direction refresh() reads the preferences into
 * the controls with their signals blocked, so that showing a value does not store it again. The
 * sorting box stands apart: its items depend on the grouping, so it stays empty until
 * updateSortingPopupButton fills it.
 */
#include "media/MediaListOptionsViews.h"

#include "panes/PreferenceSavingPaneController.h"
#include "platform/L10n.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QString text(const QString &key)
{
    return L10n::app(key, QStringLiteral("EditMediaPanes"));
}

// The enum value is the index into the table, so the entries must stand in the order of the Switch
// enum. The table has 15 entries, so valid values run from 0 to 14; a new switch needs its key at
// the matching place.
QString switchTitle(MediaContainerListController::Switch which)
{
    static const char *const keys[] = {
        "_MediaTypes_Persons", "_MediaTypes_Families", "_MediaTypes_PersonEvents", "_MediaTypes_FamilyEvents",
        "_MediaTypes_PersonFacts", "_MediaTypes_Sources", "_MediaTypes_Places", "_MediaTypes_ToDos",
        "_MediaTypes_PersonGroups", "_MediaTypes_Stories", "_MediaTypes_Pictures", "_MediaTypes_Videos",
        "_MediaTypes_PDFs", "_MediaTypes_Audio", "_MediaTypes_URLs",
    };
    return text(QString::fromLatin1(keys[which]));
}

// Relies on the enum listing the kinds of objects before EvaluatePictures and the kinds of media
// from there on. A switch added on the wrong side would land in the wrong column.
bool isMediaSwitch(MediaContainerListController::Switch which)
{
    return which >= MediaContainerListController::EvaluatePictures;
}

// findData gives -1 for a tag the box does not have, and setting that index leaves the box with
// nothing selected. With the sizes 48, 64, 96 and 128, a stored 80 shows an empty box.
void selectTag(QComboBox *box, int tag)
{
    const int index = box->findData(tag);
    box->setCurrentIndex(index);
}

} // namespace

MediaListMediaTypesView::MediaListMediaTypesView(PreferenceSavingPaneController *pane,
                                                 const QList<MediaContainerListController::Switch> &switches,
                                                 QWidget *parent)
    : QWidget(parent)
    , m_pane(pane)
{
    setObjectName(QStringLiteral("selectMediaTypesWidgetView"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(14, 12, 14, 12);
    grid->setHorizontalSpacing(24);
    auto *objectsTitle = new QLabel(text(QStringLiteral("_MediaTypes_ObjectsTitle")), this);
    auto *mediaTitle = new QLabel(text(QStringLiteral("_MediaTypes_MediaTitle")), this);
    QFont bold = objectsTitle->font();
    bold.setBold(true);
    objectsTitle->setFont(bold);
    mediaTitle->setFont(bold);
    grid->addWidget(objectsTitle, 0, 0);
    grid->addWidget(mediaTitle, 0, 1);
    // The two columns count their rows separately, from 1 because the titles take row 0. Persons,
    // pictures, families in this order go to row 1 left, row 1 right and row 2 left.
    int objectRow = 1;
    int mediaRow = 1;
    for (MediaContainerListController::Switch which : switches) {
        auto *box = new QCheckBox(switchTitle(which), this);
        box->setObjectName(MediaContainerListController::keyForSwitch(which));
        const bool media = isMediaSwitch(which);
        grid->addWidget(box, media ? mediaRow++ : objectRow++, media ? 1 : 0);
        const QString key = MediaContainerListController::keyForSwitch(which);
        connect(box, &QCheckBox::toggled, this, [this, key](bool on) {
            // The pane is held in a QPointer and may be gone by the time of the click. The
            // comparison avoids storing a value the preference already has.
            if (m_pane && m_pane->preferenceValue(key).toBool() != on)
                m_pane->setPreferenceValue(key, on);
        });
        m_boxes.append({which, box});
    }
    // The first row below the longer column takes the spare height, so the boxes stay together at
    // the top. With two object rows and one media row that is row 3.
    grid->setRowStretch(std::max(objectRow, mediaRow), 1);
    refresh();
}

// Gives null for a switch that was not in the list handed to the constructor.
QCheckBox *MediaListMediaTypesView::checkBoxForSwitch(MediaContainerListController::Switch which) const
{
    for (const auto &[s, box] : m_boxes)
        if (s == which)
            return box;
    return nullptr;
}

void MediaListMediaTypesView::refresh()
{
    if (!m_pane)
        return;
    for (const auto &[which, box] : m_boxes) {
        // Without the blocker, setChecked would emit toggled and run the slot that writes
        // preferences while they are being read.
        const QSignalBlocker blocker(box);
        box->setChecked(m_pane->preferenceValue(MediaContainerListController::keyForSwitch(which)).toBool());
    }
}

// The options are bits of Option joined with |. A control whose bit is missing is not created: its
// pointer and getter stay null, and refresh() passes over it.
MediaListSortingAndGroupingView::MediaListSortingAndGroupingView(PreferenceSavingPaneController *pane, int options,
                                                                 QWidget *parent)
    : QWidget(parent)
    , m_pane(pane)
{
    setObjectName(QStringLiteral("selectSortingAndGroupingWidgetView"));
    auto *form = new QFormLayout(this);
    form->setContentsMargins(14, 12, 14, 12);
    // The one way from these controls to the preferences. It does nothing while refresh() runs,
    // once the pane is gone, or when the value is unchanged. The slots capture a copy of it, since
    // this local variable ends with the constructor.
    auto store = [this](const QString &key, const QVariant &value) {
        if (m_pane && !m_refreshing && m_pane->preferenceValue(key) != value)
            m_pane->setPreferenceValue(key, value);
    };

    m_grouping = new QComboBox(this);
    m_grouping->setObjectName(QStringLiteral("groupingPopupButton"));
    for (int mode : MediaContainerListController::possibleGroupingModes())
        m_grouping->addItem(MediaContainerListController::localizedTitleForGroupingMode(mode), mode);
    form->addRow(text(QStringLiteral("_SortingAndGrouping_Grouping")), m_grouping);
    // activated comes from a choice by the user and not from setCurrentIndex, and it also comes
    // when the current item is chosen again; store then finds the value unchanged.
    connect(m_grouping, &QComboBox::activated, this,
            [this, store](int index) { store(QStringLiteral("groupingMode"), m_grouping->itemData(index).toInt()); });

    m_separateEvents = new QCheckBox(text(QStringLiteral("_SortingAndGrouping_SeparateEvents")), this);
    m_separateEvents->setObjectName(QStringLiteral("separateGroupsForEventsButton"));
    form->addRow(QString(), m_separateEvents);
    connect(m_separateEvents, &QCheckBox::toggled, this,
            [store](bool on) { store(QStringLiteral("separateEventsFromGroups"), on); });

    // Left without items here, and the refresh() below does not fill it either. The owner has to
    // call updateSortingPopupButton.
    m_sorting = new QComboBox(this);
    m_sorting->setObjectName(QStringLiteral("sortingPopupButton"));
    form->addRow(text(QStringLiteral("_SortingAndGrouping_Sorting")), m_sorting);
    connect(m_sorting, &QComboBox::activated, this,
            [this, store](int index) { store(QStringLiteral("sortingMode"), m_sorting->itemData(index).toInt()); });

    if (options & ColoringChoice) {
        m_coloring = new QComboBox(this);
        m_coloring->setObjectName(QStringLiteral("coloringPopupButton"));
        for (int mode : {int(MediaContainerListController::NoColoring), int(MediaContainerListController::ColorByMediaKind)})
            m_coloring->addItem(MediaContainerListController::localizedTitleForColoringMode(mode), mode);
        form->addRow(text(QStringLiteral("_SortingAndGrouping_Coloring")), m_coloring);
        connect(m_coloring, &QComboBox::activated, this,
                [this, store](int index) { store(QStringLiteral("coloringMode"), m_coloring->itemData(index).toInt()); });
    }
    if (options & SizeChoice) {
        m_size = new QComboBox(this);
        m_size->setObjectName(QStringLiteral("itemSizePopupButton"));
        // The number is both the item's tag and the value stored for nonGroupItemHeight, so
        // changing one here leaves preferences stored with the old number without a matching item.
        const std::pair<int, const char *> sizes[] = {{48, "_SortingAndGrouping_Size_Small"},
                                                      {64, "_SortingAndGrouping_Size_Medium"},
                                                      {96, "_SortingAndGrouping_Size_Large"},
                                                      {128, "_SortingAndGrouping_Size_Huge"}};
        for (const auto &[height, key] : sizes)
            m_size->addItem(text(QString::fromLatin1(key)), height);
        form->addRow(text(QStringLiteral("_SortingAndGrouping_Size")), m_size);
        connect(m_size, &QComboBox::activated, this,
                [this, store](int index) { store(QStringLiteral("nonGroupItemHeight"), m_size->itemData(index).toInt()); });
    }
    m_fullWidth = new QCheckBox(text(QStringLiteral("_SortingAndGrouping_FullWidth")), this);
    m_fullWidth->setObjectName(QStringLiteral("fullWidthButton"));
    form->addRow(QString(), m_fullWidth);
    connect(m_fullWidth, &QCheckBox::toggled, this,
            [store](bool on) { store(QStringLiteral("topLevelGroupsAreAlwaysFullWidth"), on); });
    if (options & SpacingChoice) {
        m_spacing = new QDoubleSpinBox(this);
        m_spacing->setObjectName(QStringLiteral("spacingField"));
        // This lifts the spin box's initial 0 to 0.5 and emits valueChanged. The connection has to
        // come afterwards, or merely building the view would overwrite the stored spacing with
        // 0.5.
        m_spacing->setRange(0.5, 3.0);
        m_spacing->setSingleStep(0.25);
        m_spacing->setDecimals(2);
        form->addRow(text(QStringLiteral("_SortingAndGrouping_Spacing")), m_spacing);
        connect(m_spacing, &QDoubleSpinBox::valueChanged, this,
                [store](double value) { store(QStringLiteral("spacingFactor"), value); });
    }
    refresh();
}

// Call this when the grouping changes. A sorting mode that the new grouping does not offer leaves
// the box without a selection, and the preference itself is not touched.
void MediaListSortingAndGroupingView::updateSortingPopupButton(int groupingMode, int sortingMode)
{
    // Clearing and refilling moves the current index several times; the blocker keeps listeners
    // from seeing these steps.
    const QSignalBlocker blocker(m_sorting);
    m_sorting->clear();
    for (int mode : MediaContainerListController::possibleSortingModesForGroupingMode(groupingMode))
        m_sorting->addItem(MediaContainerListController::localizedTitleForSortingMode(mode), mode);
    selectTag(m_sorting, sortingMode);
}

void MediaListSortingAndGroupingView::refresh()
{
    if (!m_pane)
        return;
    // Makes store ignore whatever reaches it until the end of the method, in addition to the
    // blockers on the single controls.
    m_refreshing = true;
    const int grouping = m_pane->preferenceValue(QStringLiteral("groupingMode")).toInt();
    {
        const QSignalBlocker blocker(m_grouping);
        // Grouping 2 is grouping 1 without separate event groups.
        selectTag(m_grouping, grouping == MediaContainerListController::GroupByObjectWithEvents
                                  ? int(MediaContainerListController::GroupByObject)
                                  : grouping);
    }
    {
        // The braces end the life of the blocker, so the control's signals work again right after
        // its value is set.
        const QSignalBlocker blocker(m_separateEvents);
        m_separateEvents->setChecked(m_pane->preferenceValue(QStringLiteral("separateEventsFromGroups")).toBool());
    }
    if (m_coloring) {
        const QSignalBlocker blocker(m_coloring);
        selectTag(m_coloring, m_pane->preferenceValue(QStringLiteral("coloringMode")).toInt());
    }
    if (m_size) {
        const QSignalBlocker blocker(m_size);
        selectTag(m_size, m_pane->preferenceValue(QStringLiteral("nonGroupItemHeight")).toInt());
    }
    {
        const QSignalBlocker blocker(m_fullWidth);
        m_fullWidth->setChecked(m_pane->preferenceValue(QStringLiteral("topLevelGroupsAreAlwaysFullWidth")).toBool());
    }
    if (m_spacing) {
        const QSignalBlocker blocker(m_spacing);
        // The spin box clamps to its range: a stored 4 is shown as 3.00, while the preference
        // keeps its 4 because no signal gets out.
        m_spacing->setValue(m_pane->preferenceValue(QStringLiteral("spacingFactor")).toDouble());
    }
    // Has to be reset on the way out, or later changes by the user would not be stored.
    m_refreshing = false;
}
