/*
 * Lays out the core's options form above a bar with two hand-placed buttons and passes a
 * confirmation on to the information object. The content has to be built before the sheet's size
 * is asked for, because the form's height is measured there. Adding ends with result 1, while
 * cancelling closes without setting a result here. Teardown does its work once and drops the
 * information object, after which no choices can be collected.
 */
#include "ManagePersonGroupPersonsAddRelativesSheet.h"

#include "core/edit/ManagePersonGroupPersonsController.h"
#include "freeform/FreeformControlsView.h"
#include "platform/L10n.h"

#include <QPushButton>

#include <cmath>

ManagePersonGroupPersonsAddRelativesSheet::ManagePersonGroupPersonsAddRelativesSheet(
    std::unique_ptr<ManagePersonGroupPersonsControllerAddRelativesInformation> information,
    QObject *parent)
    : BaseSheet(parent)
    , m_information(std::move(information))
{
}

ManagePersonGroupPersonsAddRelativesSheet::~ManagePersonGroupPersonsAddRelativesSheet()
{
    teardown();
}

QString ManagePersonGroupPersonsAddRelativesSheet::titleForHeader() const
{
    return L10n::core("_ManagePersonGroupPersonsAddRelatives_Title", "CoreEdit");
}

QSize ManagePersonGroupPersonsAddRelativesSheet::initialSheetSizeWithBottomBarHeight(
    int bottomBarHeight, int titleBarHeight) const
{
    return QSize(Width, m_formHeight + bottomBarHeight + titleBarHeight);
}

void ManagePersonGroupPersonsAddRelativesSheet::manuallyCreateAndAssignContentViewAndBottomBarContentView()
{
    if (!m_information)
        return;
    m_formView = new FreeformControlsView(QRect(), m_information->freeformControlsDescriptionToPresent());
    m_formHeight = m_formView->requiredHeightForWidth(Width);
    m_formView->setFixedSize(Width, m_formHeight);
    setContentView(m_formView);

    auto *bar = new QWidget;
    bar->setFixedSize(Width, BottomBarHeight);
    auto makeButton = [bar](const QString &title) {
        auto *button = new QPushButton(title, bar);
        const QSize fitted = button->sizeHint();
        button->resize(fitted.width() + 24, fitted.height() + 4);
        // Centres the button and lifts it by 2: in the bar of 64, a button 30 high gets y = 32 -
        // 15 - 2 = 15.
        button->move(0, int(std::round(bar->height() / 2.0 - button->height() / 2.0 - 2)));
        return button;
    };
    m_addButton =
        makeButton(L10n::core("_ManagePersonGroupPersonsController_AddPersonsToGroup", "CoreEdit"));
    m_addButton->setDefault(true);
    // Placed from the right edge: an add button 120 wide starts at 500 - 20 - 120 = 360, and a
    // cancel button 80 wide then at 360 - 4 - 80 = 276.
    m_addButton->move(Width - 20 - m_addButton->width(), m_addButton->y());
    m_cancelButton = makeButton(L10n::core("_Common_CancelButton", "CoreCommon"));
    m_cancelButton->move(m_addButton->x() - 4 - m_cancelButton->width(), m_cancelButton->y());
    connect(m_addButton, &QPushButton::clicked, this, [this] { addToGroup(); });
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { close(m_cancelButton); });
    setBottomBarContentView(bar);
}

void ManagePersonGroupPersonsAddRelativesSheet::addToGroup()
{
    if (m_information)
        m_information->collectAndAddRelativesToPersonGroup();
    setModalSessionResult(1);
    close(m_addButton);
}

void ManagePersonGroupPersonsAddRelativesSheet::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    // The form was built from the information's description, so it is taken down before that
    // object goes.
    if (m_formView)
        m_formView->teardown();
    m_information.reset();
    BaseSheet::teardown();
}
