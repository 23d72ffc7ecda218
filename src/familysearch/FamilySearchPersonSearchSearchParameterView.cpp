/*
 * Builds and runs one row of search criteria, together with the combo box it uses for its pop-ups.
 * The key type given at construction decides which value control exists, and it stays fixed for
 * the row's life. User edits go to the search handler, which is looked up through the parameters
 * view on each use, while setSearchKey and setSearchValue bring the handler's state back into the
 * controls. The connected signals fire for user input only, so values written by those setters do
 * not travel back to the handler. After teardown the row has no parameters view, and its edits
 * reach nobody.
 */
#include "familysearch/FamilySearchPersonSearchSearchParameterView.h"

#include "controls/MenuTag.h"
#include "controls/PersonGenderMenu.h"
#include "core/familysearch/FamilySearchPersonsSearchHandler.h"
#include "familysearch/FamilySearchPersonSearchSearchParametersView.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QStandardItemModel>
#include <QToolButton>

#include <cmath>

FamilySearchPersonSearchPopUpButton::FamilySearchPersonSearchPopUpButton(QWidget *parent)
    : QComboBox(parent)
{
    // The size hint is fitted to the contents at the first show only, so refilling the list later
    // does not keep changing it.
    setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    setFocusPolicy(Qt::StrongFocus);
}

// The callback runs before the base class opens the list, so the items it refills are the ones
// shown. An empty callback, as teardown leaves it, is skipped.
void FamilySearchPersonSearchPopUpButton::showPopup()
{
    if (m_willPopUp)
        m_willPopUp();
    QComboBox::showPopup();
}

// addItem appends, so the new item is at count() - 1. The enabled flag lives in the standard item
// model that a combo box has by default; with another kind of model the item is added and the flag
// is ignored.
void FamilySearchPersonSearchPopUpButton::addItemWithData(const QIcon &icon, const QString &title, const QVariant &data,
                                                          bool enabled)
{
    addItem(icon, title, data);
    if (auto *items = qobject_cast<QStandardItemModel *>(model()))
        if (QStandardItem *item = items->item(count() - 1))
            item->setEnabled(enabled);
}

FamilySearchPersonSearchSearchParameterView::FamilySearchPersonSearchSearchParameterView(
    FamilySearchPersonSearchSearchParametersView *parametersView, int keyType, QWidget *parent)
    : QWidget(parent)
    , m_parametersView(parametersView)
    , m_keyType(keyType)
{
    setObjectName(QStringLiteral("searchParameterView"));
    m_keyPopupButton = new FamilySearchPersonSearchPopUpButton(this);
    m_keyPopupButton->setObjectName(QStringLiteral("keyPopupButton"));
    m_keyPopupButton->setWillPopUp([this] { rebuildKeyMenu(); });
    // The activated signal comes from a user's choice, not from setCurrentIndex, so rebuilding the
    // menu never looks like a change of key.
    connect(m_keyPopupButton, &QComboBox::activated, this, &FamilySearchPersonSearchSearchParameterView::keyPopupButtonDidChange);

    if (keyType == FamilySearchPersonsSearchHandler::GenderKeyType) {
        m_valuePopupButton = new FamilySearchPersonSearchPopUpButton(this);
        m_valuePopupButton->setObjectName(QStringLiteral("valuePopupButton"));
        // The person gender menu's items, tagged 0 to 3, carry the handler's gender values.
        std::unique_ptr<QMenu> menu(PersonGenderMenu::menuForGenderSelectionWithGenderImageSize(16));
        const QStringList &values = FamilySearchPersonsSearchHandler::genderValues();
        for (QAction *item : menu->actions()) {
            const int tag = MenuTag::tag(item);
            // The tag is used as an index into the handler's values, so an item tagged outside
            // that range is left out of the pop-up.
            if (tag >= 0 && tag < values.size())
                m_valuePopupButton->addItemWithData(item->icon(), item->text(), values.at(tag), true);
        }
        // Adding the first item to an empty combo box selects it. Resetting to -1 shows no gender
        // until setSearchValue finds one.
        m_valuePopupButton->setCurrentIndex(-1);
        connect(m_valuePopupButton, &QComboBox::activated, this,
                &FamilySearchPersonSearchSearchParameterView::valuePopupButtonDidChange);
    } else if (keyType == FamilySearchPersonsSearchHandler::FreeTextKeyType) {
        m_valueTextField = new QLineEdit(this);
        m_valueTextField->setObjectName(QStringLiteral("valueTextField"));
        m_valueTextField->setClearButtonEnabled(false);
        // Unlike textChanged, textEdited is silent on setText, so a value arriving from the
        // handler is not sent back to it.
        connect(m_valueTextField, &QLineEdit::textEdited, this, &FamilySearchPersonSearchSearchParameterView::textDidChange);
    }

    m_removeButton = new QToolButton(this);
    m_removeButton->setObjectName(QStringLiteral("removeButton"));
    m_removeButton->setAutoRaise(true);
    updateRemoveButtonImage();
    m_removeButton->setIconSize(QSize(16, 16));
    // layoutControls reads this button's width and height directly, so the fixed size also sets
    // how much room the value control gets.
    m_removeButton->setFixedSize(20, 20);
    m_removeButton->setFocusPolicy(Qt::NoFocus);
    connect(m_removeButton, &QToolButton::clicked, this, &FamilySearchPersonSearchSearchParameterView::remove);
    resize(500, RowHeight);
}

FamilySearchPersonSearchSearchParameterView::~FamilySearchPersonSearchSearchParameterView()
{
    teardown();
}

// Cuts the row off from its owner and its controls. It may run twice, first from the parameters
// view and again from the destructor, so the flag makes the second call do nothing.
void FamilySearchPersonSearchSearchParameterView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    if (m_keyPopupButton) {
        // The callback captures this row, so it is removed along with the signal connections.
        m_keyPopupButton->setWillPopUp({});
        m_keyPopupButton->disconnect(this);
    }
    if (m_valuePopupButton)
        m_valuePopupButton->disconnect(this);
    if (m_valueTextField)
        m_valueTextField->disconnect(this);
    if (m_removeButton)
        m_removeButton->disconnect(this);
    // This is a plain pointer that does not clear itself when the owner goes, so it is reset here;
    // the other methods treat null as having no handler.
    m_parametersView = nullptr;
}

// The menu marks the row's own key as selected and enabled, so a new key needs a rebuild. An
// unchanged key returns early, which keeps the repeated calls from updateValues cheap.
void FamilySearchPersonSearchSearchParameterView::setSearchKey(const QString &key)
{
    if (key == m_searchKey)
        return;
    m_searchKey = key;
    rebuildKeyMenu();
}

void FamilySearchPersonSearchSearchParameterView::setSearchValue(const QString &value)
{
    if (value == m_searchValue)
        return;
    if (m_valueTextField) {
        m_searchValue = value;
        // setText moves the cursor to the end, so it is skipped when the field already shows the
        // value.
        if (m_valueTextField->text() != value)
            m_valueTextField->setText(value);
    } else if (m_valuePopupButton) {
        // A value the pop-up does not hold leaves its selection as it is.
        const int index = m_valuePopupButton->findData(value);
        if (index < 0)
            return;
        m_searchValue = value;
        m_valuePopupButton->setCurrentIndex(index);
    } else {
        m_searchValue = value;
    }
}

bool FamilySearchPersonSearchSearchParameterView::removeButtonIsEnabled() const
{
    return m_removeButton && m_removeButton->isEnabled();
}

void FamilySearchPersonSearchSearchParameterView::setRemoveButtonIsEnabled(bool enabled)
{
    if (m_removeButton)
        m_removeButton->setEnabled(enabled);
}

// Null for a row without a text field; keyViewLoop then takes the value pop-up instead.
QWidget *FamilySearchPersonSearchSearchParameterView::keyViewForKeyboardNavigation() const
{
    return m_valueTextField;
}

int FamilySearchPersonSearchSearchParameterView::requiredHeightForWidth(int) const
{
    return RowHeight;
}

// Fills the key list afresh from all possible keys and the keys in use. It runs when the key
// changes, when the rows are rebuilt and just before the list opens.
void FamilySearchPersonSearchSearchParameterView::rebuildKeyMenu()
{
    if (!m_keyPopupButton)
        return;
    FamilySearchPersonsSearchHandler *handler = m_parametersView ? m_parametersView->searchHandler() : nullptr;
    const QStringList inUse = handler ? handler->currentSearchKeys() : QStringList();
    // Clearing and refilling changes the current index several times; blocking the signals keeps
    // those steps from listeners.
    const QSignalBlocker blocker(m_keyPopupButton);
    m_keyPopupButton->clear();
    int selected = -1;
    for (const QString &key : FamilySearchPersonsSearchHandler::allPossibleSearchKeys()) {
        if (key == FamilySearchPersonsSearchHandler::SeparatorKey) {
            m_keyPopupButton->insertSeparator(m_keyPopupButton->count());
            continue;
        }
        // Separators occupy an index too, so the position is read from count(). With the list A,
        // separator, B and this row on B, the selection is 2.
        if (key == m_searchKey)
            selected = m_keyPopupButton->count();
        // A key used by another row is greyed out, while the row's own stays enabled. With A and B
        // in use, the row for B offers B and C but not A.
        m_keyPopupButton->addItemWithData(QIcon(), FamilySearchPersonsSearchHandler::localizedStringForSearchKey(key), key,
                                          key == m_searchKey || !inUse.contains(key));
    }
    m_keyPopupButton->setCurrentIndex(selected);
}

// Only asks the handler; the row itself goes when the parameters view rebuilds its rows from the
// handler's report.
void FamilySearchPersonSearchSearchParameterView::remove()
{
    if (FamilySearchPersonsSearchHandler *handler = m_parametersView ? m_parametersView->searchHandler() : nullptr)
        handler->removeSearchKey(m_searchKey);
}

void FamilySearchPersonSearchSearchParameterView::keyPopupButtonDidChange(int index)
{
    FamilySearchPersonsSearchHandler *handler = m_parametersView ? m_parametersView->searchHandler() : nullptr;
    const QString chosen = m_keyPopupButton ? m_keyPopupButton->itemData(index).toString() : QString();
    if (!handler || chosen.isEmpty() || chosen == m_searchKey)
        return;
    // The handler's report can lead to this row being torn down and replaced during the call, so
    // nothing follows it here.
    handler->changeSearchKey(m_searchKey, chosen);
}

// Does not store the value itself: m_searchValue follows when setSearchValue is called with the
// handler's value.
void FamilySearchPersonSearchSearchParameterView::valuePopupButtonDidChange(int index)
{
    FamilySearchPersonsSearchHandler *handler = m_parametersView ? m_parametersView->searchHandler() : nullptr;
    const QString value = m_valuePopupButton ? m_valuePopupButton->itemData(index).toString() : QString();
    if (handler && !value.isEmpty())
        handler->setSearchValue(value, m_searchKey);
}

void FamilySearchPersonSearchSearchParameterView::textDidChange(const QString &text)
{
    // Stored before the handler is told, so when the same text comes back setSearchValue sees no
    // change and leaves the field and its cursor alone.
    m_searchValue = text;
    if (FamilySearchPersonsSearchHandler *handler = m_parametersView ? m_parametersView->searchHandler() : nullptr)
        handler->setSearchValue(text, m_searchKey);
}

void FamilySearchPersonSearchSearchParameterView::updateRemoveButtonImage()
{
    // The mask image takes the appearance's tint, so it is made again when the palette changes.
    if (m_removeButton)
        m_removeButton->setIcon(QIcon(QPixmap::fromImage(TQDrawing_ImagesHelper::imageForDisplayNamed(
            QStringLiteral("SmallCloseButton"), QSize(16, 16), palette().color(QPalette::ButtonText), devicePixelRatioF()))));
}

void FamilySearchPersonSearchSearchParameterView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        updateRemoveButtonImage();
}

void FamilySearchPersonSearchSearchParameterView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutControls();
}

void FamilySearchPersonSearchSearchParameterView::layoutControls()
{
    const int w = width();
    const int h = height();
    if (w <= 0 || h <= 0)
        return;
    const int removeWidth = m_removeButton ? m_removeButton->width() : 0;
    // Centred on the row's middle with the given nudge; a style's taller controls are held to
    // the row's height, so that nothing is cut off.
    auto place = [h](QWidget *control, int x, int width, double height, int nudge) {
        // In a row 24 high, a control wanting 30 is cut to 24 and its y of 1 is bounded to 0. The
        // 20-high remove button with nudge -1 gets 12 - 10 - 1 = 1.
        const int clamped = qMin(int(std::ceil(height)), h);
        const int y = qBound(0, int(std::lround(h / 2.0 - clamped / 2.0 + nudge)), h - clamped);
        // In a narrow row the computed width can be negative: at 200 wide the text field would get
        // 200 - 228 - 20 = -48, which becomes 0.
        control->setGeometry(x, y, qMax(0, width), clamped);
    };
    if (m_keyPopupButton)
        place(m_keyPopupButton, 0, 200, m_keyPopupButton->sizeHint().height() + 4, 1);
    // At a width of 500 with a 20-wide remove button, the field runs from 220 to 472 and the
    // button from 480 to 500, leaving a gap of 8.
    if (m_valueTextField)
        place(m_valueTextField, 220, w - 228 - removeWidth, m_valueTextField->sizeHint().height(), -1);
    if (m_valuePopupButton)
        place(m_valuePopupButton, 218, int(std::ceil(w - 224.0 - removeWidth)), m_valuePopupButton->sizeHint().height() + 4, 1);
    if (m_removeButton)
        place(m_removeButton, w - removeWidth, removeWidth, m_removeButton->height(), -1);
}
