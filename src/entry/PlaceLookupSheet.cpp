/*
 * Runs a lookup view as a sheet and hands its outcome to whoever opened the sheet. The sheet
 * registers as the view's delegate, so changes in the selection enable or disable the commit
 * button and a double click starts a commit. A commit finishes asynchronously in the view; only
 * then are the result object and modal result 1 stored and the sheet closed, whereas cancel stores
 * 0 and closes at once. teardown ends the hosted view as well.
 */
#include "PlaceLookupSheet.h"

#include "PlaceSheetBottomBar.h"

#include "configuration/ConfigurationView.h"
#include "panes/BaseFloatingWidget.h"
#include "core/model/Place.h"
#include "platform/L10n.h"

#include <QVBoxLayout>

PlaceLookupSheet::PlaceLookupSheet(PlaceLookupView *configuredPlaceLookupView, QObject *parent)
    : BaseSheet(parent)
    , m_placeLookupView(configuredPlaceLookupView)
{
    if (m_placeLookupView)
        m_placeLookupView->addDelegate(this);
}

PlaceLookupSheet::~PlaceLookupSheet()
{
    teardown();
}

QString PlaceLookupSheet::titleForHeader() const
{
    return m_placeLookupView && m_placeLookupView->query() ? m_placeLookupView->query()->localizedTitleForCurrentQueryMode()
                                                           : QString();
}

QSize PlaceLookupSheet::initialSheetSizeWithBottomBarHeight(int bottomBarHeight, int titleBarHeight) const
{
    // Leaves a margin inside the parent window: a window of 1400 by 900 gives 1376 by 836.
    if (QWidget *parentWindow = windowForSheet())
        return QSize(parentWindow->width() - 24, parentWindow->height() - 64);
    return BaseSheet::initialSheetSizeWithBottomBarHeight(bottomBarHeight, titleBarHeight);
}

bool PlaceLookupSheet::loadNibNamed(const QString &name)
{
    // Refuses any other name, and also a sheet whose lookup view is missing or already destroyed.
    if (name != nibName() || !m_placeLookupView)
        return false;
    auto *content = new QWidget;
    content->resize(1000, 620);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout makes the view a child of content, so it is destroyed with it; the QPointer then
    // turns null.
    layout->addWidget(m_placeLookupView);
    setContentView(content);
    m_settingsButton = new QPushButton(L10n::app("_PlaceLookupSheet_SettingsButton"));
    auto *cancelButton = new QPushButton(L10n::core(QStringLiteral("_Common_CancelButton"), QStringLiteral("CoreCommon")));
    // Without a query the mode is -1, which gets the general commit text.
    const int mode = m_placeLookupView->pinQueryMode();
    m_commitButton = new QPushButton(mode == PlaceLookupControllerPinQuery::LookUpCoordinatesForPlace
                                             || mode == PlaceLookupControllerPinQuery::LookUpCoordinatesForPlaceDetail
                                         ? L10n::core(QStringLiteral("_Common_AssignButton"), QStringLiteral("CoreCommon"))
                                         : L10n::app("_PlaceLookupSheet_CommitButton"));
    setBottomBarContentView(PlaceSheetBottomBar::make(1000, {cancelButton, m_commitButton.data()}, {m_settingsButton.data()}));
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    connect(m_commitButton, &QPushButton::clicked, this, [this] { commit(m_commitButton); });
    connect(m_settingsButton, &QPushButton::clicked, this, [this] { openQueryConfigurationView(m_settingsButton); });
    // Sets the starting state, since a delegate call arrives only on a later change.
    updateBottomBarButtons();
    return true;
}

void PlaceLookupSheet::updateBottomBarButtons()
{
    // The sheet is a delegate from its constructor on, so a call can arrive before the button
    // exists.
    if (m_commitButton)
        m_commitButton->setEnabled(m_placeLookupView && m_placeLookupView->canCallCommitMethod());
}

void PlaceLookupSheet::placeLookupViewDidChangeCanCommitState(PlaceLookupView *)
{
    updateBottomBarButtons();
}

void PlaceLookupSheet::placeLookupViewDidDoubleClickSelectedPlace(PlaceLookupView *)
{
    commit();
}

ConfigurationView *PlaceLookupSheet::queryConfigurationView() const
{
    return m_configurationView;
}

void PlaceLookupSheet::openQueryConfigurationView(QWidget *sender)
{
    if (!sender || !m_placeLookupView
        || BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(sender))
        return;
    // The settings popover works on the query's own configuration, not on a separate one made
    // here.
    if (PlaceLookupControllerPinQuery *query = m_placeLookupView->query().get())
        ConfigurationView::showKeptPopover(m_configurationView, {query->configuration()}, sender,
                                           BaseFloatingWidget::Edge::Top, 400);
}

void PlaceLookupSheet::commit(QObject *sender)
{
    // Checked again here because a double click gets this far whatever the state of the button.
    if (!m_placeLookupView || !m_placeLookupView->canCallCommitMethod())
        return;
    // The add may wait for the user's answer in another sheet, so this one can be gone when the
    // handler runs. A cancelled add leaves the sheet open for another choice.
    QPointer<PlaceLookupSheet> self(this);
    m_placeLookupView->commitWithCompletionHandler([self, sender](Place *place, BaseObject *detail, bool cancelled) {
        if (!self || cancelled)
            return;
        // The opener reads what it ended with here: the detail made or changed, else the place.
        BaseObject *result = detail ? detail : place;
        self->setUserInfo(result ? QVariant::fromValue<BaseObject *>(result) : QVariant());
        self->setModalSessionResult(1);
        self->close(sender);
    });
}

void PlaceLookupSheet::cancel()
{
    setModalSessionResult(0);
    close();
}

void PlaceLookupSheet::sheetWillClose()
{
    // teardown removes the delegate again, which does nothing if it is already out of the list.
    if (m_placeLookupView)
        m_placeLookupView->removeDelegate(this);
}

void PlaceLookupSheet::teardown()
{
    if (m_tornDown)
        return;
    // Set first, so that a nested call, or the one from the destructor, returns at once.
    m_tornDown = true;
    if (m_configurationView) {
        // The settings go before the lookup view, because they show the configuration of a query
        // which that view lets go of in its own teardown.
        m_configurationView->teardown();
        m_configurationView->deleteLater();
    }
    if (m_placeLookupView) {
        m_placeLookupView->removeDelegate(this);
        m_placeLookupView->teardown();
    }
    BaseSheet::teardown();
}
