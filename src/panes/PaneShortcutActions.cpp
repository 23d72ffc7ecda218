/*
 * Turns a menu choice into a request to the host to present another pane. A triggered item calls
 * its action method, which asks the host for the person or family at that moment and hands it to
 * presentFunctionPane, through openPane or, for the relationship chart, directly. The pop-up
 * button and its menu are built on request and held by guarded pointers, since a bar may own and
 * delete them. After teardown() the host is gone, so the actions do nothing and no new button is
 * made.
 */
#include "PaneShortcutActions.h"

#include "controls/ButtonBarPopUpButton.h"

#include "platform/CommonColorsHelper.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_GeometryHelper.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QMenu>
#include <QPixmap>

#include <cmath>

// The host is borrowed, not owned: it must stay alive until teardown() has run.
PaneShortcutActions::PaneShortcutActions(PaneShortcutActionsHost *host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
}

PaneShortcutActions::~PaneShortcutActions()
{
    // Harmless after an explicit teardown(): the pointers are already null by then.
    teardown();
}

// Presents the pane with at most one attribute. An invalid value leaves the key out, so the pane
// still opens, only without a person or family.
void PaneShortcutActions::openPane(const QString &paneName, const QString &key,
                                   const QVariant &value)
{
    if (!m_host || !m_host->isFunctionPaneAvailable(paneName))
        return;
    QVariantMap attributes;
    if (value.isValid())
        attributes.insert(key, value);
    m_host->presentFunctionPane(paneName, attributes);
}

// Defines one action per use, differing in the pane and in the attribute key under which that pane
// gets the person. m_host is tested here too, because the argument is worked out before openPane
// makes its own test.
#define ALR_PERSON_ACTION(method, pane, key)                                                      \
    void PaneShortcutActions::method(QObject *)                                                   \
    {                                                                                             \
        openPane(pane, QStringLiteral(key),                                                       \
                 m_host ? m_host->personToUseForChartAndReportBottomBarButtons() : QVariant());   \
    }

ALR_PERSON_ACTION(showInInteractiveTreePane, InteractiveTreePane, "rootObject")
ALR_PERSON_ACTION(createTreeChart, TreeChartPane, "personObject")
ALR_PERSON_ACTION(createHourglassChart, HourglassChartPane, "personObject")
ALR_PERSON_ACTION(showAncestorChart, AncestorChartPane, "personObject")
ALR_PERSON_ACTION(createDescendantChart, DescendantChartPane, "personObject")
ALR_PERSON_ACTION(createFanChart, FanChartPane, "personObject")
ALR_PERSON_ACTION(createGenogramChart, GenogramChartPane, "personObject")
ALR_PERSON_ACTION(showVirtualTreeChart, VirtualTreeDiagramPane, "personObject")
ALR_PERSON_ACTION(createPersonReport, PersonReportPane, "personObject")
ALR_PERSON_ACTION(showWebSearch, WebSearchPane, "personObject")

#undef ALR_PERSON_ACTION

void PaneShortcutActions::createRelationshipChart(QObject *)
{
    // Not through openPane, which takes one attribute: this chart gets two persons, and either is
    // left out when invalid.
    if (!m_host || !m_host->isFunctionPaneAvailable(RelationshipChartPane))
        return;
    QVariantMap attributes;
    const QVariant start = m_host->startPersonOfTree();
    const QVariant target = m_host->personToUseForChartAndReportBottomBarButtons();
    if (start.isValid())
        attributes.insert(QStringLiteral("startPersonObject"), start);
    if (target.isValid())
        attributes.insert(QStringLiteral("targetPersonObject"), target);
    m_host->presentFunctionPane(RelationshipChartPane, attributes);
}

void PaneShortcutActions::createFamilyGroupReport(QObject *)
{
    openPane(FamilyGroupReportPane, QStringLiteral("familyObject"),
             m_host ? m_host->familyToUseForChartAndReportBottomBarButtons() : QVariant());
}

QImage PaneShortcutActions::resizeImageForFurtherViewsMenu(const QImage &image)
{
    if (image.isNull())
        return image;
    // Rounding down keeps the image within the square, and the minimum of 1 keeps a thin one from
    // vanishing: 100 by 3 fits as 24 by 0.72 and becomes 24 by 1.
    const QSizeF fitted = TQDrawing_GeometryHelper::proportionallyScaleSize(
        image.size(), QSizeF(MenuImageSide, MenuImageSide));
    const QSize size(std::max(1, int(std::floor(fitted.width()))),
                     std::max(1, int(std::floor(fitted.height()))));
    // The proportions are already settled in size, so scaled() must hit it exactly and not fit the
    // image a second time.
    return TQDrawing_ImagesHelper::imageConfiguredAsTemplate(
        image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), true);
}

QAction *PaneShortcutActions::addMenuItem(const QString &title, const QString &maskIcon,
                                          const QString &paneName,
                                          void (PaneShortcutActions::*action)(QObject *))
{
    QAction *item = m_furtherViewsMenu->addAction(title);
    const QImage image = resizeImageForFurtherViewsMenu(
        TQDrawing_ImagesHelper::imageNamed(maskIcon, QSize(MenuImageSide, MenuImageSide)));
    // Without an image the item stays as text alone.
    if (!image.isNull()) {
        // A template image takes the menu's text colour.
        item->setIcon(QPixmap::fromImage(TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(
            image, CommonColorsHelper::labelColor())));
    }
    item->setData(paneName);
    // Decided once, when the menu is built; the action asks the host again when triggered.
    item->setEnabled(m_host && m_host->isFunctionPaneAvailable(paneName));
    // With this object as the context the connection ends with it, though the menu may live on in
    // a bar.
    connect(item, &QAction::triggered, this, [this, action] { (this->*action)(this); });
    return item;
}

ButtonBarPopUpButton *PaneShortcutActions::bottomBarButtonForChartsAndReports()
{
    // The pointer turns null when a bar deletes the button, so the next call builds a new one.
    if (m_furtherViewsButton || !m_host)
        return m_furtherViewsButton;
    // No action of its own: a press pops up the menu.
    auto *button = new ButtonBarPopUpButton(
        TQDrawing_ImagesHelper::imageNamed(QStringLiteral("FurtherViewsButton"), true,
                                           QSize(32, 32)),
        L10n::app("_BasePersonAwareEditPane_FurtherViewsButton"), QString(), {});
    button->setImageInset(0);
    button->setHighlightsOnHover(true);
    // A child of the button, so deleting the button deletes the menu.
    m_furtherViewsMenu = new QMenu(button);
    const QString ownPane = m_host->functionPaneNameOfOwnDescription();
    // The interactive tree does not list itself; its separator is skipped with it, or the menu
    // would begin with one.
    if (ownPane != InteractiveTreePane) {
        addMenuItem(L10n::app("_BasePersonAwareEditPane_ShowInInteractiveTreePaneMenu"),
                    QStringLiteral("InteractiveTreeMaskIcon"), InteractiveTreePane,
                    &PaneShortcutActions::showInInteractiveTreePane);
        m_furtherViewsMenu->addSeparator();
    }
    addMenuItem(L10n::app("_BasePersonAwareEditPane_CreateTreeChartMenu"),
                QStringLiteral("TreeChartMaskIcon"), TreeChartPane,
                &PaneShortcutActions::createTreeChart);
    addMenuItem(L10n::app("_BasePersonAwareEditPane_CreateHourglassChartMenu"),
                QStringLiteral("HourglassChartMaskIcon"), HourglassChartPane,
                &PaneShortcutActions::createHourglassChart);
    addMenuItem(L10n::app("_BasePersonAwareEditPane_CreateAncestorChartMenu"),
                QStringLiteral("AncestorChartMaskIcon"), AncestorChartPane,
                &PaneShortcutActions::showAncestorChart);
    addMenuItem(L10n::app("_BasePersonAwareEditPane_CreateDescendantChartMenu"),
                QStringLiteral("DescendantChartMaskIcon"), DescendantChartPane,
                &PaneShortcutActions::createDescendantChart);
    addMenuItem(L10n::app("_BasePersonAwareEditPane_CreateFanChartMenu"),
                QStringLiteral("FanChartMaskIcon"), FanChartPane,
                &PaneShortcutActions::createFanChart);
    addMenuItem(L10n::app("_BasePersonAwareEditPane_CreateGenogramChartMenu"),
                QStringLiteral("GenogramChartMaskIcon"), GenogramChartPane,
                &PaneShortcutActions::createGenogramChart);
    addMenuItem(L10n::app("_BasePersonAwareEditPane_CreateRelationshipChartToStartPersonMenu"),
                QStringLiteral("RelationshipChartMaskIcon"), RelationshipChartPane,
                &PaneShortcutActions::createRelationshipChart);
    // The virtual tree leaves itself out too; the remaining items are added whatever the own pane
    // is.
    if (ownPane != VirtualTreeDiagramPane) {
        addMenuItem(L10n::app("_BasePersonAwareEditPane_CreateVirtualTreeChartMenu"),
                    QStringLiteral("VirtualTreeMaskIcon"), VirtualTreeDiagramPane,
                    &PaneShortcutActions::showVirtualTreeChart);
    }
    m_furtherViewsMenu->addSeparator();
    addMenuItem(L10n::app("_BasePersonAwareEditPane_CreatePersonReportMenu"),
                QStringLiteral("PersonReportMaskIcon"), PersonReportPane,
                &PaneShortcutActions::createPersonReport);
    addMenuItem(L10n::app("_BasePersonAwareEditPane_CreateFamilyGroupReportMenu"),
                QStringLiteral("FamilyGroupReportMaskIcon"), FamilyGroupReportPane,
                &PaneShortcutActions::createFamilyGroupReport);
    m_furtherViewsMenu->addSeparator();
    addMenuItem(L10n::app("_BasePersonAwareEditPane_OpenWebSearchMenu"),
                QStringLiteral("WebSearchMaskIcon"), WebSearchPane,
                &PaneShortcutActions::showWebSearch);
    button->setMenu(m_furtherViewsMenu);
    // It has no parent yet; until a bar takes it, teardown() is what deletes it.
    m_furtherViewsButton = button;
    return button;
}

// Lets go of the button, the menu and the host. Items left in a bar's menu still call their
// actions, but a null m_host stops them.
void PaneShortcutActions::teardown()
{
    // A button in a bar belongs to that bar; one never placed is ours (and takes its menu).
    if (m_furtherViewsButton && !m_furtherViewsButton->parentWidget())
        m_furtherViewsButton->deleteLater();
    m_furtherViewsButton.clear();
    m_furtherViewsMenu.clear();
    m_host = nullptr;
}
