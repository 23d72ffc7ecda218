/*
 * Lets the user pick one object by clicking a read-only line edit. The entity name decides which
 * picker selectBaseObject opens, and the picker's commit comes back through setSelectedObject.
 * Clearing and changing the entity go through setSelectedObject as well, so text, clear button and
 * selection action stay in step. The context and the selected object are plain pointers that this
 * class does not delete.
 */
#include "SearchAndReplaceObjectSelectTextField.h"

#include "SearchAndReplaceControl.h"

#include "core/model/BaseObject.h"
#include "lists/pickers/EntitySelectionWidgets.h"
#include "lists/pickers/PersonSelectionWidget.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_FontHelper.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QMouseEvent>
#include <QEvent>
#include <QPainter>
#include <QToolButton>

SearchAndReplaceObjectSelectTextField::SearchAndReplaceObjectSelectTextField(
    ManagedObjectContext *context, QWidget *parent)
    : QLineEdit(parent)
    , m_context(context)
{
    setReadOnly(true);
    setFrame(false);
    setFocusPolicy(Qt::StrongFocus);
    setTextMargins(3 + 2, 3, 3 + 11, 3);
    setFont(TQDrawing_FontHelper::semiboldSystemFontOfSize(13));
    setPlaceholderText(
        L10n::core(QStringLiteral("_Scopes_SearchAndReplace_ObjectSelectionButton_Placeholder"),
                   QStringLiteral("CoreScopes")));
    setCursor(Qt::PointingHandCursor);
    SearchAndReplaceControl::applyTextColors(this);
    m_clearButton = new QToolButton(this);
    m_clearButton->setAutoRaise(true);
    m_clearButton->setCursor(Qt::ArrowCursor);
    m_clearButton->setIcon(QIcon(QPixmap::fromImage(
        TQDrawing_ImagesHelper::imageNamed(QStringLiteral("ClearIcon"), QSize(16, 16)))));
    m_clearButton->setIconSize(QSize(12, 12));
    m_clearButton->resize(16, 16);
    m_clearButton->setStyleSheet(
        QStringLiteral("QToolButton { border: none; background: transparent; }"));
    m_clearButton->hide();
    connect(m_clearButton, &QToolButton::clicked, this, [this] { clearSelection(); });
    placeClearButton();
}

SearchAndReplaceObjectSelectTextField::~SearchAndReplaceObjectSelectTextField()
{
    // The picker's commit callback captures this field, so an open picker is closed before the
    // field goes.
    if (m_picker)
        m_picker->close();
}

QSize SearchAndReplaceObjectSelectTextField::sizeHint() const
{
    QSize size = QLineEdit::sizeHint();
    size.setHeight(FittingHeight);
    return size;
}

void SearchAndReplaceObjectSelectTextField::setEntityName(const QString &entityName)
{
    // A name that differs just in case counts as the same, and the stored spelling stays as it
    // was.
    if (entityName.compare(m_entityName, Qt::CaseInsensitive) == 0)
        return;
    m_entityName = entityName;
    // Comes after the new name is stored, so a selection action that reads entityName() sees the
    // new entity. It is reported just if something was selected.
    setSelectedObject(nullptr);
}

void SearchAndReplaceObjectSelectTextField::setSelectedObject(BaseObject *object)
{
    // Choosing the current object again reports nothing, and an action that sets the same object
    // once more ends here.
    if (object == m_selectedObject)
        return;
    m_selectedObject = object;
    m_clearButton->setVisible(object != nullptr);
    setText(object ? object->objectDescription() : QString());
    // Shows the start of a description too long for the field.
    setCursorPosition(0);
    // Called last, when the field already shows the new state.
    if (m_action)
        m_action(object);
}

void SearchAndReplaceObjectSelectTextField::selectBaseObject(QWidget *attachTo)
{
    if (!m_context || !attachTo)
        return;
    // A true answer ends the call, so the click that dismissed a picker does not open it again at
    // once.
    if (BaseFloatingWidget::
            closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(attachTo))
        return;
    std::shared_ptr<BaseObjectSelectionWidget> picker;
    if (m_entityName == QLatin1String("Person"))
        picker = std::make_shared<PersonSelectionWidget>(m_context);
    else if (m_entityName == QLatin1String("Place"))
        picker = std::make_shared<PlaceSelectionWidget>(m_context);
    else if (m_entityName == QLatin1String("Source"))
        picker = std::make_shared<SourceSelectionWidget>(m_context);
    else if (m_entityName == QLatin1String("SourceRepository") ||
             m_entityName == QLatin1String("PersonGroup")) {
        // These two entities share the general picker, which has to be told what to fetch, how to
        // title its button and to allow a single choice.
        auto objects = std::make_shared<ObjectSelectionWidget>(m_context);
        objects->setEntityNameToFetch(m_entityName);
        objects->setSelectButtonTitle(
            L10n::core(QStringLiteral("_Common_SelectButton"), QStringLiteral("CoreCommon")));
        objects->setAllowsMultiselect(false);
        picker = objects;
    }
    if (!picker)
        return;
    if (m_selectedObject)
        picker->setObjectToSelectFirst(m_selectedObject);
    BaseObjectSelectionWidget::reportFirstSelectedObjectOnCommit(picker, this,
                                                                 [this](BaseObject *o) { setSelectedObject(o); });
    // Kept as a shared pointer so the picker lives on after this method returns. It is held until
    // another picker replaces it or the field is destroyed.
    m_picker = picker;
    picker->showAttachedToView(attachTo, QSize(), BaseFloatingWidget::Edge::Bottom);
}

void SearchAndReplaceObjectSelectTextField::mousePressEvent(QMouseEvent *event)
{
    // The base class is not called, so a press neither moves the cursor nor starts a text
    // selection. The clear button is a child widget and takes its own clicks.
    if (event->button() == Qt::LeftButton)
        selectBaseObject(this);
    event->accept();
}

void SearchAndReplaceObjectSelectTextField::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    placeClearButton();
}

void SearchAndReplaceObjectSelectTextField::placeClearButton()
{
    const QSize size = m_clearButton->size();
    // Five units from the right edge and centred: a 16 by 16 button in a field of 200 by 30 goes
    // to x = 179, y = 7.
    m_clearButton->move(width() - size.width() - 5, (height() - size.height()) / 2);
}

void SearchAndReplaceObjectSelectTextField::paintEvent(QPaintEvent *event)
{
    // The appearance may have changed without a palette event reaching this field.
    SearchAndReplaceControl::applyTextColors(this);
    {
        // The block ends this painter before QLineEdit::paintEvent opens its own on the same
        // widget. The frame comes first, so the text lands on top of it.
        QPainter painter(this);
        SearchAndReplaceControl::drawBorderedFrameInRect(&painter, rect(), this);
        if (hasFocus())
            SearchAndReplaceControl::drawFocusBorderedFrameInRect(&painter, rect(), this);
    }
    QLineEdit::paintEvent(event);
}

void SearchAndReplaceObjectSelectTextField::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    // Applying the colours raises another PaletteChange, which finds them already in place and
    // stops there.
    if (event->type() == QEvent::PaletteChange)
        SearchAndReplaceControl::applyTextColors(this);
}
