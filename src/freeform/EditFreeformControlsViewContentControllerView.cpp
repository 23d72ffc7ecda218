/*
 * Shows a content controller's form inside an editor card and keeps the two in step. The form's
 * own rebuilding and layout are switched off, so updateContent brings in new content and
 * layoutContentViewsAnimated brings in a new frame. The height is the form's plus that of the base
 * card. Until buildContentViews has run, and again after teardown, there is no form, and the
 * methods here cope with that.
 */
#include "freeform/EditFreeformControlsViewContentControllerView.h"

#include "core/edit/BaseEditFreeformControlsViewContentController.h"
#include "freeform/FreeformControlsBaseControl.h"
#include "freeform/FreeformControlsView.h"
#include "platform/CommonColorsHelper.h"
#include "platform/widgets/WindowTint.h"

EditFreeformControlsViewContentControllerView::EditFreeformControlsViewContentControllerView() =
    default;

EditFreeformControlsViewContentControllerView::~EditFreeformControlsViewContentControllerView()
{
    teardown();
}

BaseEditFreeformControlsViewContentController *
EditFreeformControlsViewContentControllerView::formController() const
{
    // Null when the card has no controller or one of another kind, which is why callers test the
    // result.
    return dynamic_cast<BaseEditFreeformControlsViewContentController *>(editContentController());
}

void EditFreeformControlsViewContentControllerView::buildContentViews()
{
    BaseDecoratedEditContentControllerView::buildContentViews();
    BaseEditFreeformControlsViewContentController *c = formController();
    m_freeformControlsView = new FreeformControlsView(
        contentRect(), c ? c->freeformControlsDescriptionPointer() : nullptr, viewForSubviews());
    m_freeformControlsView->setAutomaticallyRebuildOnUpdate(false);
    m_freeformControlsView->setAutomaticallyLayoutOnFrameChange(false);
    m_freeformControlsView->show();
}

void EditFreeformControlsViewContentControllerView::updateContent()
{
    BaseDecoratedEditContentControllerView::updateContent();
    BaseEditFreeformControlsViewContentController *c = formController();
    if (!m_freeformControlsView || !c)
        return;
    // The controller keeps its description while the controls stay alike; a new one replaces
    // the form.
    if (c->freeformControlsDescriptionPointer().get() !=
        m_freeformControlsView->freeformControlsDescription()) {
        const QRect frame = m_freeformControlsView->geometry();
        // Unparenting takes the old form off the card at once, while deleteLater keeps the object
        // alive until control is back in the event loop, so a call from it that is still running
        // does not return into freed memory. The new form starts in the old frame and stays there
        // until the next layout.
        m_freeformControlsView->setParent(nullptr);
        m_freeformControlsView->teardown();
        m_freeformControlsView->deleteLater();
        m_freeformControlsView = new FreeformControlsView(
            frame, c->freeformControlsDescriptionPointer(), viewForSubviews());
        m_freeformControlsView->setAutomaticallyRebuildOnUpdate(false);
        m_freeformControlsView->setAutomaticallyLayoutOnFrameChange(false);
        m_freeformControlsView->show();
        return;
    }
    // The description object is the same but its contents may differ, so the existing form is
    // rebuilt in place.
    m_freeformControlsView->rebuild(true);
}

void EditFreeformControlsViewContentControllerView::layoutContentViewsAnimated(bool animated)
{
    BaseDecoratedEditContentControllerView::layoutContentViewsAnimated(animated);
    if (m_freeformControlsView)
        m_freeformControlsView->setNewFrame(contentRect(), animated);
}

int EditFreeformControlsViewContentControllerView::requiredHeightForWidth(int width)
{
    // A form without any non-empty section adds nothing. Otherwise it is measured at the content
    // width, which can be narrower than the card; the 1000 is only a filler height, since just the
    // width of the resulting rectangle is read.
    int form = 0;
    if (m_freeformControlsView && m_freeformControlsView->freeformControlsDescription() &&
        m_freeformControlsView->freeformControlsDescription()->anyNonEmptySectionsPresent())
        form = m_freeformControlsView->requiredHeightForWidth(
            contentRectForBounds(QRect(0, 0, width, 1000)).width());
    return form + BaseDecoratedEditContentControllerView::requiredHeightForWidth(width);
}

void EditFreeformControlsViewContentControllerView::makeKeyViewWithUserInfo(
    const QVariantMap &userInfo)
{
    if (!m_freeformControlsView)
        return;
    // A missing key gives an empty string, and that or an unknown identifier falls through to the
    // first key view. A control that is found ends the search, even if it then takes no focus.
    const QString identifier = userInfo.value(QStringLiteral("controlIdentifier")).toString();
    if (FreeformControlsBaseControl *control =
            identifier.isEmpty() ? nullptr
                                 : m_freeformControlsView->findControlForIdentifier(identifier)) {
        control->shouldBecomeKeyView();
        return;
    }
    if (QWidget *first = m_freeformControlsView->findFirstKeyView())
        first->setFocus(Qt::OtherFocusReason);
}

bool EditFreeformControlsViewContentControllerView::makeFirstControlKeyView()
{
    QWidget *first = m_freeformControlsView ? m_freeformControlsView->findFirstKeyView() : nullptr;
    if (!first)
        return false;
    first->setFocus(Qt::OtherFocusReason);
    return true;
}

QColor EditFreeformControlsViewContentControllerView::contentClipViewBackgroundColor() const
{
    if (isCurrentlyDisplayingPlaceholderOrProgress())
        return BaseDecoratedEditContentControllerView::contentClipViewBackgroundColor();
    // Black at a quarter opacity: 0.25 * 255 is 63.75, which the cast cuts to an alpha of 63.
    if (CommonColorsHelper::userInterfaceAppearance() != 0)
        return QColor(0, 0, 0, int(0.25 * 255));
    return CommonColorsHelper::colorWithAlpha(tintColorIfAvailableOrDefaultColor(this), 0.075);
}

void EditFreeformControlsViewContentControllerView::teardown()
{
    if (m_formTornDown)
        return;
    // Set before any work, so the base teardown too runs only once through here. The form pointer
    // is a plain one and has to be nulled by hand for the checks in the other methods to hold.
    m_formTornDown = true;
    if (m_freeformControlsView) {
        m_freeformControlsView->teardown();
        delete m_freeformControlsView;
        m_freeformControlsView = nullptr;
    }
    BaseDecoratedEditContentControllerView::teardown();
}
