/*
 * Wraps the person chooser in a sheet with a select and a cancel button. The chooser is made in
 * the constructor, so a selection can be set before the sheet is loaded; sheetWillAppear() then
 * moves it into the content built by loadNibNamed(). select() tells the delegate and closes with
 * result 1, while a plain close() counts as cancel and tears the chooser down first. teardown()
 * ends both ways.
 */
#include "PersonGroupSelectionSheet.h"

#include "platform/L10n.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>

PersonGroupSelectionSheet::PersonGroupSelectionSheet(ManagedObjectContext *managedObjectContext,
                                                     QObject *parent)
    : BaseSheet(parent)
{
    m_view = new PersonGroupSelectionView(QRect(0, 0, 500, 500), managedObjectContext);
    m_view->setPersonGroupSelectionViewDelegate(this);
}

PersonGroupSelectionSheet::~PersonGroupSelectionSheet()
{
    teardown();
}

QSize PersonGroupSelectionSheet::initialSheetSizeWithBottomBarHeight(int bottomBarHeight,
                                                                     int titleBarHeight) const
{
    // The content keeps 620 pixels whatever the bars take: bars of 48 and 28 give a height of 696.
    return QSize(1100, 620 + bottomBarHeight + titleBarHeight);
}

bool PersonGroupSelectionSheet::loadNibNamed(const QString &name)
{
    if (name != nibName())
        return false;
    auto *content = new QWidget;
    content->resize(1100, 620);
    setContentView(content);
    auto *bar = new QWidget;
    bar->setFixedHeight(BottomBarHeight);
    bar->resize(1100, BottomBarHeight);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(15, 0, 15, 0);
    layout->setSpacing(8);
    layout->addStretch(1);
    m_cancelButton = new QPushButton(L10n::core("_Common_CancelButton", "CoreCommon"), bar);
    layout->addWidget(m_cancelButton);
    m_selectButton = new QPushButton(L10n::core("_Common_SelectButton", "CoreCommon"), bar);
    m_selectButton->setDefault(true);
    layout->addWidget(m_selectButton);
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { close(m_cancelButton); });
    connect(m_selectButton, &QPushButton::clicked, this, [this] { select(); });
    setBottomBarContentView(bar);
    return true;
}

void PersonGroupSelectionSheet::sheetWillAppear()
{
    if (sheet())
        sheet()->setMinimumSize(1024, 480 + BottomBarHeight);
    if (m_view && contentView()) {
        m_view->setParent(contentView());
        m_view->setGeometry(contentView()->rect());
        m_view->show();
        // The chooser is in no layout, so eventFilter() has to follow each resize of the content.
        contentView()->installEventFilter(this);
    }
}

bool PersonGroupSelectionSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == contentView() && event->type() == QEvent::Resize && m_view)
        m_view->setGeometry(contentView()->rect());
    return BaseSheet::eventFilter(watched, event);
}

ObjectList PersonGroupSelectionSheet::selectedPersons() const
{
    return m_view ? m_view->selectedPersons() : ObjectList();
}

void PersonGroupSelectionSheet::setSelectedPersons(const ObjectList &persons)
{
    if (m_view)
        m_view->setSelectedPersons(persons);
}

void PersonGroupSelectionSheet::select()
{
    // Both buttons go dead before the delegate is called, so a second click cannot start another
    // close.
    for (QPushButton *button : {m_selectButton.data(), m_cancelButton.data()})
        if (button)
            button->setEnabled(false);
    if (m_delegate)
        m_delegate->personGroupSelectionSheetWillClose(this);
    // Set before closing, so that a further call of close() goes straight to the base class and is
    // not taken for a cancel.
    m_selecting = true;
    setModalSessionResult(1);
    BaseSheet::close(m_selectButton);
}

void PersonGroupSelectionSheet::close(QObject *sender)
{
    if (m_selecting) {
        BaseSheet::close(sender);
        return;
    }
    // Cancel (also Escape): the delegate is not told.
    for (QPushButton *button : {m_selectButton.data(), m_cancelButton.data()})
        if (button)
            button->setEnabled(false);
    if (m_view)
        m_view->teardown();
    BaseSheet::close(sender);
}

void PersonGroupSelectionSheet::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    m_delegate = nullptr;
    if (contentView())
        contentView()->removeEventFilter(this);
    if (m_view) {
        m_view->teardown();
        // Deleted here explicitly, because a chooser whose sheet never appeared has no parent to
        // do it. With the pointer cleared, selectedPersons() returns an empty list and
        // setSelectedPersons() does nothing.
        m_view->deleteLater();
        m_view.clear();
    }
    BaseSheet::teardown();
}
