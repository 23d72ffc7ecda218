/*
 * Turns the descriptions a question hands out into live widgets, and turns the state of those
 * widgets back into data the question can check and apply. buildControls() creates the input
 * widgets and tags each one, controlStates() reads them back by that tag, and frameChanged()
 * places everything from the current width and the stored m_controlsHeight. Some pop-ups trigger
 * rebuildFromControlSet(), which passes the current states to the question and builds a new set of
 * controls. Objects chosen in a floating picker don't live in a widget: they are kept in
 * m_additionalControlData under the tag of their button. An accepted answer or an ignored object
 * ends with the owner's nextQuestion(), after which this view must be treated as gone.
 */
#include "research/ResearchAssistantQuestionView.h"

#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/Place.h"
#include "core/model/Template.h"
#include "core/research/ResearchAssistantQuestions.h"
#include "lists/pickers/EntitySelectionWidgets.h"
#include "panes/BaseFloatingWidget.h"
#include "panes/FunctionPaneContainerView.h"
#include "panes/PresentObjectEditPane.h"
#include "platform/ImageCatalog.h"
#include "platform/L10n.h"
#include "platform/widgets/AlertPresenter.h"
#include "research/ResearchAssistantPane.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

#include <cmath>

namespace {

QString text(const char *key)
{
    return L10n::app(QString::fromLatin1(key), QStringLiteral("ResearchAssistantPane"));
}

QString commonText(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreCommon"));
}

// The null test comes first, so callers may pass whatever object() returns. A true result also
// means managedObjectContext() is not null, which isReadOnly() and buildControls() rely on when
// they use the context straight afterwards.
bool isAlive(const BaseObject *object)
{
    return object && !object->isDeleted() && object->managedObjectContext();
}

// QComboBox::addItem() stores its data under Qt::UserRole, where the place template pop-up keeps
// the row number. The template pointer needs a role of its own beside it.
constexpr int TemplateRole = Qt::UserRole + 1;
// Stands for "no tag" in tagOfControl() and for "nothing focused" in rebuildFromControlSet(), so a
// question must not use this number as a real tag.
constexpr int NoTag = -256;

} // namespace

ResearchAssistantQuestionView::ResearchAssistantQuestionView(ResearchAssistantPane_Question *owner,
                                                             const ResearchAssistantQuestionPtr &question,
                                                             QWidget *parent)
    : QWidget(parent)
    , m_owner(owner)
    , m_question(question)
{
    setObjectName(QStringLiteral("researchAssistantQuestionView"));
    // The widget is still hidden here, so Qt holds the resize event back until it is shown.
    // resizeEvent() therefore doesn't reach frameChanged() before the children below exist.
    resize(500, 500);
    m_innerScrollView = new QScrollArea(this);
    m_innerScrollView->setObjectName(QStringLiteral("innerScrollView"));
    m_innerScrollView->setFrameShape(QFrame::NoFrame);
    m_innerScrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // frameChanged() sets the document's size itself. With a resizable widget the scroll area
    // would override that height, on which the answer buttons' position depends.
    m_innerScrollView->setWidgetResizable(false);
    m_innerScrollView->viewport()->setAutoFillBackground(false);
    m_innerScrollView->setGeometry(0, 0, 500, 500);
    // Created without a parent because setWidget() below makes the scroll area its owner.
    m_documentView = new QWidget;
    m_documentView->setObjectName(QStringLiteral("innerScrollViewDocumentView"));
    m_documentView->setAutoFillBackground(false);
    m_documentView->resize(500, 500);
    m_innerScrollView->setWidget(m_documentView);
    m_controlsContainerView = new QWidget(m_documentView);
    m_controlsContainerView->setObjectName(QStringLiteral("controlsContainerView"));
    m_controlsContainerView->setGeometry(0, 0, 500, 450);

    m_questionTextField = new QLabel(m_documentView);
    m_questionTextField->setObjectName(QStringLiteral("questionTextField"));
    m_questionTextField->setWordWrap(true);
    // Names or notes inside the question may contain characters that look like markup; plain text
    // shows them as they are.
    m_questionTextField->setTextFormat(Qt::PlainText);
    m_questionTextField->setTextInteractionFlags(Qt::NoTextInteraction);
    const QString questionText = m_question ? m_question->question() : QString();
    QFont font = m_questionTextField->font();
    font.setPointSize(questionFontSizeForText(questionText));
    m_questionTextField->setFont(font);
    m_questionTextField->setText(questionText);

    // The answer buttons must exist before buildControls(), which ends its tab chain with them.
    // frameChanged() comes last because it needs the height buildControls() returns, and it also
    // shrinks the controls from the provisional container width of 500 to the real one.
    generateAnswerButtons();
    buildOptionsMenu();
    m_controlsHeight = buildControls();
    frameChanged();
}

ResearchAssistantQuestionView::~ResearchAssistantQuestionView()
{
    teardown();
}

// May be called early by the owner and again by the destructor; m_tornDown makes the second call
// do nothing. Once it is set, answerButtonWithTagClicked() ignores clicks as well.
void ResearchAssistantQuestionView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    // The view holds the picker only weakly, so lock() gives null when it has already gone and
    // there is nothing to close.
    if (const std::shared_ptr<BaseFloatingWidget> picker = m_picker.lock())
        picker->close();
    if (m_failureAlert)
        m_failureAlert->teardown();
    for (QWidget *control : std::as_const(m_controls))
        if (auto *date = qobject_cast<DateTextFieldView *>(control)) {
            // The delegate is cleared before the field is torn down, so that ending an edit can't
            // call back into this view and submit an answer.
            date->setDelegate(nullptr);
            date->teardown();
        }
}

// Steps the point size down as the text grows: 100 characters still get 20, 101 to 150 get 16, and
// 151 or more get 12. The length is QString::size(), which counts UTF-16 units.
int ResearchAssistantQuestionView::questionFontSizeForText(const QString &text)
{
    if (text.size() <= 100)
        return 20;
    if (text.size() <= 150)
        return 16;
    return 12;
}

// A missing question, or an object that is null, deleted or without a context, counts as read-only
// too. The order of the test matters: the context is asked only once isAlive() has proved it is
// there.
bool ResearchAssistantQuestionView::isReadOnly() const
{
    BaseObject *object = m_question ? m_question->object() : nullptr;
    return !isAlive(object) || object->managedObjectContext()->isReadOnly();
}

// --- layout --------------------------------------------------------------------------------

void ResearchAssistantQuestionView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    frameChanged();
}

// Lays out from top to bottom: question text, controls container, answer buttons. With a width of
// 500, a text height of 40 and controls 60 high, the text gets 500 - 96 = 404, the header is 40 +
// 64 = 104, and the document is 60 + 104 + 72 = 236 high. m_controlsHeight must be up to date
// before this runs, so each buildControls() is followed by a call.
void ResearchAssistantQuestionView::frameChanged()
{
    const QRect bounds = rect();
    m_innerScrollView->setGeometry(bounds);
    // In a very narrow view the margins would leave zero or less; 1 keeps the width valid for
    // heightForWidth().
    const int textWidth = qMax(1, bounds.width() - 2 * SideMargin);
    const int textHeight = m_questionTextField->heightForWidth(textWidth);
    m_questionTextField->setGeometry(SideMargin, TopMargin, textWidth, textHeight);
    const int header = textHeight + 2 * TopMargin;
    // The document is sized before the options button and the answer buttons are placed, since
    // both take their position from its width or height.
    m_documentView->resize(bounds.width(), int(m_controlsHeight) + header + 72);
    m_controlsContainerView->setGeometry(SideMargin, header, textWidth, int(m_controlsHeight));
    // The controls stretch with the container; their rows keep their places.
    for (QWidget *control : std::as_const(m_controls)) {
        // Date fields stop 10 short of the right edge, as in buildControls(). At a text width of
        // 404 a text field at x 150 becomes 254 wide and a date field 244.
        const int right = qobject_cast<DateTextFieldView *>(control) ? 10 : 0;
        control->resize(qMax(10, textWidth - control->x() - right), control->height());
    }
    // Null when the question names no object to mark as completed. For a width of 500 this gives x
    // 436, the position the button is created with.
    if (m_optionsButton)
        m_optionsButton->move(m_documentView->width() - 64, TopMargin);
    layoutAnswerButtons();
}

// The same sum as the document height in frameChanged(), without touching a widget: 64 is twice
// TopMargin and 72 is the room for the answer buttons. Change both places together, or the height
// asked for no longer fits the layout.
int ResearchAssistantQuestionView::requiredHeightForWidth(int width) const
{
    const int textHeight = m_questionTextField->heightForWidth(qMax(1, width - 2 * SideMargin));
    return int(m_controlsHeight) + textHeight + 64 + 72;
}

// --- controls ------------------------------------------------------------------------------

int ResearchAssistantQuestionView::tagOfControl(const QWidget *control)
{
    const QVariant tag = control ? control->property(TagProperty) : QVariant();
    return tag.isValid() ? tag.toInt() : NoTag;
}

// Both kinds give their items an integer as data. The initial value is matched against it, and
// controlStates() later reports it through currentData(). The y position is left at 0 because
// buildControls() moves the pop-up to its row.
QWidget *ResearchAssistantQuestionView::makePopUp(const QVariantMap &description, int width)
{
    auto *popUp = new QComboBox(m_controlsContainerView);
    popUp->setGeometry(ControlsX, 0, width - ControlsX, RowHeight);
    const QString type = description.value(ResearchAssistantQuestion_Controls_Type).toString();
    const QVariant initial = description.value(ResearchAssistantQuestion_Controls_Value);
    if (type == ResearchAssistantQuestion_Controls_Type_GenderPopUp) {
        popUp->setObjectName(QStringLiteral("genderPopUp"));
        // The position in this array is the gender number: it selects the icon and becomes the
        // item's data. Reordering the titles would label the stored values wrongly; an initial
        // value of 2, for example, selects "_Common_UnknownGender".
        const char *titles[] = {"_Common_Male", "_Common_Female", "_Common_UnknownGender", "_Common_Intersex"};
        for (int gender = 0; gender < 4; ++gender) {
            const QImage icon = Person::genderIconForGender(gender);
            popUp->addItem(icon.isNull() ? QIcon() : QIcon(QPixmap::fromImage(icon.scaled(14, 14, Qt::KeepAspectRatio,
                                                                                           Qt::SmoothTransformation))),
                           commonText(titles[gender]), gender);
        }
    } else {
        popUp->setObjectName(QStringLiteral("placeTemplatePopUp"));
        ManagedObjectContext *context = m_question->object()->managedObjectContext();
        int index = 0;
        for (BaseObject *placeTemplate : context->allOrderedPlaceTemplatesInContext()) {
            // The item's data is its position in the ordered template list, so an initial value of
            // 1 selects the second template. The pointer kept beside it lets
            // selectExistingPlaceWidgetCommited() find the row of a picked place's template.
            popUp->addItem(static_cast<BaseTemplate *>(placeTemplate)->nameToDisplay(), index++);
            popUp->setItemData(popUp->count() - 1, QVariant::fromValue(placeTemplate), TemplateRole);
        }
    }
    // A missing initial value converts to 0 and so selects the first item. A value that no item
    // carries leaves the combo box on the item it already shows.
    const int selected = popUp->findData(initial.toInt());
    if (selected >= 0)
        popUp->setCurrentIndex(selected);
    // activated is emitted for a choice by the user, not for setCurrentIndex(). Code that changes
    // the selection has to call rebuildFromControlSet() itself.
    if (description.value(ResearchAssistantQuestion_Controls_NeedsToRebuildControlsWhenSet).toBool())
        connect(popUp, &QComboBox::activated, this, [this] { rebuildFromControlSet(); });
    return popUp;
}

// The button only opens a picker; what gets picked is stored in m_additionalControlData, not in
// the button. It passes itself along as the view the picker attaches to.
QWidget *ResearchAssistantQuestionView::makeChoiceButton(const QVariantMap &description, int width)
{
    const bool place = description.value(ResearchAssistantQuestion_Controls_Type).toString()
                       == ResearchAssistantQuestion_Controls_Type_PlaceSelection;
    auto *button = new QPushButton(place ? text("_SelectPlaceButtonName") : text("_SelectSourceButtonName"),
                                   m_controlsContainerView);
    button->setObjectName(place ? QStringLiteral("selectPlaceButton") : QStringLiteral("selectSourceButton"));
    QFont small = button->font();
    // pointSizeF() is -1 for a font set in pixels; the lower limit turns that into 8 instead of an
    // invalid size.
    small.setPointSizeF(qMax(8.0, small.pointSizeF() - 2));
    button->setFont(small);
    button->adjustSize();
    button->setGeometry(ControlsX, 0, width - ControlsX, button->sizeHint().height());
    connect(button, &QPushButton::clicked, this, [this, button, place] {
        if (place)
            selectExisitingPlace(button);
        else
            selectExisitingSource(button);
    });
    return button;
}

// Replaces the whole set of controls with one built from the question's current descriptions and
// returns the height of the rows. The spacing after the last row is included, so three rows of 24
// give 3 * (24 + 6) = 90. The caller must store the result in m_controlsHeight and call
// frameChanged().
int ResearchAssistantQuestionView::buildControls()
{
    for (QWidget *control : std::as_const(m_controls)) {
        if (auto *date = qobject_cast<DateTextFieldView *>(control)) {
            date->setDelegate(nullptr);
            date->teardown();
        }
        control->hide();
        // A rebuild can start inside the activated signal of one of these pop-ups, so deleting it
        // at once would destroy the sender during its own signal. Hiding it first keeps the old
        // row from showing until the event loop deletes it.
        control->deleteLater();
    }
    for (QLabel *label : std::as_const(m_labels)) {
        label->hide();
        label->deleteLater();
    }
    m_controls.clear();
    m_labels.clear();
    if (!m_question)
        return 0;
    // Leaves a control at least 40 wide, even when the container is narrower than the label
    // column.
    const int width = qMax(ControlsX + 40, m_controlsContainerView->width());
    ManagedObjectContext *context = isAlive(m_question->object()) ? m_question->object()->managedObjectContext() : nullptr;
    int y = 0;
    DateTextFieldView *lastDate = nullptr;
    for (const QVariantMap &description : m_question->controls()) {
        const QString type = description.value(ResearchAssistantQuestion_Controls_Type).toString();
        const QVariant tag = description.value(ResearchAssistantQuestion_Controls_Tag, NoTag);
        const QVariant initial = description.value(ResearchAssistantQuestion_Controls_Value);
        QWidget *control = nullptr;
        if (type == ResearchAssistantQuestion_Controls_Type_TextField) {
            auto *field = new QLineEdit(m_controlsContainerView);
            field->setObjectName(QStringLiteral("textField%1").arg(tag.toInt()));
            field->setGeometry(ControlsX, y, width - ControlsX, RowHeight);
            if (initial.isValid())
                field->setText(initial.toString());
            // A typed place is no longer the place picked.
            connect(field, &QLineEdit::textEdited, this, [this] {
                // textEdited reports typing but not setText(), so filling the fields after a pick
                // leaves the picked place recorded. The connection is made for each text field,
                // whatever its tag.
                m_additionalControlData.remove(QString::number(ResearchAssistantQuestions::PlaceSelectionTag));
            });
            control = field;
        } else if (type == ResearchAssistantQuestion_Controls_Type_DatePicker) {
            auto *date = new DateTextFieldView(QRect(ControlsX, y, width - ControlsX - 10, RowHeight), m_controlsContainerView);
            date->setObjectName(QStringLiteral("dateField%1").arg(tag.toInt()));
            date->setShowAlertIconForMalformedDates(true);
            date->setShowDatePickerButton(true);
            date->setTag(tag.toInt());
            date->setDelegate(this);
            if (initial.isValid())
                date->setStringValue(initial.toString());
            lastDate = date;
            control = date;
        } else if (type == ResearchAssistantQuestion_Controls_Type_GenderPopUp
                   || type == ResearchAssistantQuestion_Controls_Type_PlaceTemplatePopUp) {
            control = makePopUp(description, width);
            control->move(ControlsX, y);
        } else if (type == ResearchAssistantQuestion_Controls_Type_PlaceSelection
                   || type == ResearchAssistantQuestion_Controls_Type_SourceSelection) {
            const bool place = type == ResearchAssistantQuestion_Controls_Type_PlaceSelection;
            // Nothing to pick from: no button, no label, no row.
            if (!context || !(place ? context->anyPlaceInContextPresent() : context->anySourceInContextPresent()))
                continue;
            control = makeChoiceButton(description, width);
            control->move(ControlsX, y);
        } else {
            // An unknown type costs only its own row: y isn't advanced, so no gap appears, and the
            // remaining descriptions are still built.
            qWarning("Research Assistant: Unknown Control Type: %s", qPrintable(type));
            continue;
        }
        // This property is the only link between widget and description; controlWithTag() and
        // controlStates() both depend on it.
        control->setProperty(TagProperty, tag);
        // A child added to a parent that is already visible stays hidden until shown, which is the
        // case on each rebuild of a displayed question.
        control->show();
        m_controls << control;
        const int rowHeight = control->height();
        const QString label = description.value(ResearchAssistantQuestion_Controls_Description).toString();
        if (!label.isEmpty()) {
            auto *field = new QLabel(label, m_controlsContainerView);
            QFont small = field->font();
            small.setPointSizeF(qMax(8.0, small.pointSizeF() - 1));
            field->setFont(small);
            field->adjustSize();
            // Centres the label on its control: a label 16 high in a row of 24 starts 4 below the
            // row's top. The row height comes from the control, as choice buttons can differ from
            // RowHeight.
            field->setGeometry(0, y + (rowHeight - field->height()) / 2, ControlsX, field->height());
            field->setBuddy(control);
            field->show();
            m_labels << field;
        }
        y += rowHeight + RowSpacing;
    }
    // Picks the control that should get the keyboard first: the first enabled text field, else the
    // editor of the last date field, else the first control. The reset is needed because the old
    // control may still be waiting for its deletion, so the QPointer hasn't become null by itself.
    m_firstResponderControl = nullptr;
    for (QWidget *control : std::as_const(m_controls))
        if (qobject_cast<QLineEdit *>(control) && control->isEnabled()) {
            m_firstResponderControl = control;
            break;
        }
    if (!m_firstResponderControl && lastDate)
        m_firstResponderControl = lastDate->responderToMakeKey();
    if (!m_firstResponderControl && !m_controls.isEmpty())
        m_firstResponderControl = m_controls.front();
    // Tab goes through the controls in their order, then the answer buttons.
    QWidget *previous = nullptr;
    // A null entry is skipped without breaking the chain: the next widget is linked to the last
    // one that existed.
    auto chain = [&previous](QWidget *next) {
        if (previous && next)
            QWidget::setTabOrder(previous, next);
        if (next)
            previous = next;
    };
    // A date field is a compound widget, so the chain uses its inner editor rather than the field
    // itself.
    for (QWidget *control : std::as_const(m_controls))
        chain(qobject_cast<DateTextFieldView *>(control) ? static_cast<DateTextFieldView *>(control)->responderToMakeKey()
                                                         : control);
    for (QPushButton *button : std::as_const(m_answerButtons))
        chain(button);
    return y;
}

// Hands the current input to the question, then builds whatever controls it now describes. The new
// widgets start from the descriptions, so typed text survives only if the question returns it as a
// control's value. Picked objects in m_additionalControlData aren't touched.
void ResearchAssistantQuestionView::rebuildFromControlSet()
{
    if (!m_question)
        return;
    // The control the user changed keeps the keyboard in its new form.
    int focusedTag = NoTag;
    // Must be read before buildControls(), because hiding the focused widget moves the focus. The
    // ancestor test covers date fields, where an inner editor has the focus. The tag is
    // remembered, not the pointer, since the widget itself is replaced.
    for (QWidget *control : std::as_const(m_controls))
        if (control->hasFocus() || control->isAncestorOf(QApplication::focusWidget()))
            focusedTag = tagOfControl(control);
    m_question->controlsWillBeRebuildWithControlStates(controlStates());
    m_controlsHeight = buildControls();
    frameChanged();
    if (QWidget *focus = focusedTag != NoTag ? controlWithTag(focusedTag) : nullptr)
        focus->setFocus(Qt::OtherFocusReason);
    // The new set of controls may have another height, so the surrounding container has to lay out
    // its panes again.
    if (m_owner)
        if (FunctionPaneContainerView *container = m_owner->functionPaneContainerView())
            container->layoutSubViewControllersAndAnimate(false);
}

// Gives the first match in build order, or null. The result is valid only until the next
// buildControls(), so look a control up again after a rebuild instead of keeping the pointer.
QWidget *ResearchAssistantQuestionView::controlWithTag(int tag) const
{
    for (QWidget *control : m_controls)
        if (tagOfControl(control) == tag)
            return control;
    return nullptr;
}

// Takes a snapshot with one map for each control that has something to report. An empty text or
// date field with tag 5 yields just the tag 5 without a value; a pop-up yields its tag and the
// data of its current item; a choice button yields nothing until an object has been picked.
ResearchAssistantControlStates ResearchAssistantQuestionView::controlStates() const
{
    ResearchAssistantControlStates states;
    for (QWidget *control : m_controls) {
        const int tag = tagOfControl(control);
        QVariantMap state;
        if (auto *field = qobject_cast<QLineEdit *>(control)) {
            state.insert(ResearchAssistantQuestion_Controls_Tag, tag);
            if (!field->text().isEmpty())
                state.insert(ResearchAssistantQuestion_Controls_Value, field->text());
        } else if (auto *date = qobject_cast<DateTextFieldView *>(control)) {
            state.insert(ResearchAssistantQuestion_Controls_Tag, tag);
            if (!date->stringValue().isEmpty())
                state.insert(ResearchAssistantQuestion_Controls_Value, date->stringValue());
        } else if (auto *popUp = qobject_cast<QComboBox *>(control)) {
            state.insert(ResearchAssistantQuestion_Controls_Tag, tag);
            state.insert(ResearchAssistantQuestion_Controls_Value, popUp->currentData());
        } else if (qobject_cast<QPushButton *>(control)) {
            // Picked objects are stored under the tag written as a string, because QVariantMap
            // keys are strings. A button's tag must therefore equal the constant its commit method
            // stores under.
            const QString key = QString::number(tag);
            if (m_additionalControlData.contains(key)) {
                state.insert(ResearchAssistantQuestion_Controls_Tag, tag);
                state.insert(ResearchAssistantQuestion_Controls_Value, m_additionalControlData.value(key));
            }
        } else {
            qWarning("ResearchAssistant: Control State not handled for Control of Class %s",
                     control->metaObject()->className());
        }
        if (!state.isEmpty())
            states << state;
    }
    return states;
}

// --- answers -------------------------------------------------------------------------------

void ResearchAssistantQuestionView::generateAnswerButtons()
{
    // Appends to m_answerButtons without removing earlier entries, so it is meant for the single
    // call in the constructor; a second call would show each button twice.
    if (!m_question)
        return;
    const bool readOnly = isReadOnly();
    for (const QVariantMap &entry : m_question->buttons()) {
        auto *button = new QPushButton(entry.value(ResearchAssistantQuestion_Buttons_Title).toString(), m_documentView);
        const int tag = entry.value(ResearchAssistantQuestion_Buttons_Tag).toInt();
        const QString keyEquivalent = entry.value(ResearchAssistantQuestion_Buttons_KeyEquivalent).toString();
        button->setObjectName(QStringLiteral("answerButton%1").arg(tag));
        button->setProperty(TagProperty, tag);
        // returnButton() and layoutAnswerButtons() look for "\r" in this property. It isn't a Qt
        // shortcut; the key itself is handled in keyPressEvent().
        button->setProperty("keyEquivalent", keyEquivalent);
        // In a dialog, an auto-default button with the focus would take Return for itself.
        // Switching that off leaves Return to the button the question marked for it.
        button->setAutoDefault(false);
        if (keyEquivalent == QLatin1String("\r")) {
            QFont bold = button->font();
            bold.setBold(true);
            button->setFont(bold);
        }
        // A read-only tree takes no answers.
        button->setEnabled(!readOnly);
        connect(button, &QPushButton::clicked, this, [this, tag] { answerButtonWithTagClicked(tag); });
        button->show();
        m_answerButtons << button;
    }
    layoutAnswerButtons();
}

// The first button marked with "\r" wins. The result is null when the question marks none, and
// Return then answers nothing.
QPushButton *ResearchAssistantQuestionView::returnButton() const
{
    for (QPushButton *button : m_answerButtons)
        if (button->property("keyEquivalent").toString() == QLatin1String("\r"))
            return button;
    return nullptr;
}

// Needs two passes, as the centred start is known only after the widths are summed. With a
// document 500 wide and size hints of 56 and 76, the second being the Return button, the widths
// are 60 and 104, the row is 60 + 6 + 104 = 170, and the buttons start at 250 - 85 = 165 and 165 +
// 60 + 6 = 231.
void ResearchAssistantQuestionView::layoutAnswerButtons()
{
    int rowWidth = 0;
    for (QPushButton *button : std::as_const(m_answerButtons)) {
        const bool isReturn = button->property("keyEquivalent").toString() == QLatin1String("\r");
        button->resize(button->sizeHint().width() + 4 + (isReturn ? 24 : 0), button->sizeHint().height());
        rowWidth += button->width();
    }
    if (m_answerButtons.isEmpty())
        return;
    rowWidth += ButtonsSpacing * int(m_answerButtons.size() - 1);
    int x = int(std::floor(m_documentView->width() / 2.0 - rowWidth / 2.0));
    for (QPushButton *button : std::as_const(m_answerButtons)) {
        // Measured up from the bottom of the document, so the document must have its final height
        // before this runs.
        button->move(x, m_documentView->height() - ButtonsBottomMargin - button->height());
        x += button->width() + ButtonsSpacing;
    }
}

// Reads the controls once and uses that one snapshot for both the check and the answer, so what is
// applied is what was checked. On refusal the controls stay as they are and the user can correct
// the input.
void ResearchAssistantQuestionView::answerButtonWithTagClicked(int tag)
{
    if (!m_question || m_tornDown)
        return;
    const ResearchAssistantControlStates states = controlStates();
    QString reason;
    if (m_question->canQuestionBeAnsweredWithButtonTag(tag, states, &reason)) {
        const ResearchAssistantQuestionPtr question = m_question; // the fetch replaces this view
        // Copied to a local because no member may be touched once the question has been answered.
        // The QPointer becomes null if the owner is destroyed meanwhile, and the step to the next
        // question is then skipped.
        QPointer<ResearchAssistantPane_Question> owner = m_owner;
        question->questionHasBeenAsweredWithButtonTag(tag, states);
        if (owner)
            owner->nextQuestion();
        return;
    }
    // An alert from an earlier refusal is torn down before its replacement is created, so at most
    // one belongs to the view. Keeping it in a member lets teardown() reach it.
    if (m_failureAlert)
        m_failureAlert->teardown();
    m_failureAlert = std::make_unique<AlertPresenter>();
    m_failureAlert->setMessageText(reason);
    if (QMessageBox *box = m_failureAlert->messageBox()) {
        const QImage icon = ImageCatalog::imageNamed(QStringLiteral("ResearchAssistantListIcon"), QSize(64, 64));
        if (!icon.isNull())
            box->setIconPixmap(QPixmap::fromImage(icon));
    }
    m_failureAlert->beginSheetModalForWindow(window(), {});
}

// Follows the same path as a click. The enabled test matters because this call bypasses the
// button, and on a read-only tree the disabled buttons must not answer.
void ResearchAssistantQuestionView::answerWithReturnButton()
{
    if (QPushButton *button = returnButton())
        if (button->isEnabled())
            answerButtonWithTagClicked(button->property(TagProperty).toInt());
}

// Receives keys that the focused child didn't accept. A plain Return is accepted even without a
// Return button, so it doesn't travel on to the parent; with a modifier held it takes the normal
// route.
void ResearchAssistantQuestionView::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        answerWithReturnButton();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Return pressed inside a date field arrives through this delegate call and ends in the same
// answer as in keyPressEvent().
void ResearchAssistantQuestionView::dateTextFieldViewDidHitReturnKeyToCommitEditing(DateTextFieldView *)
{
    answerWithReturnButton();
}

// --- ignore and edit -----------------------------------------------------------------------

void ResearchAssistantQuestionView::buildOptionsMenu()
{
    // No button is built when the question offers no object to mark as completed, so
    // m_optionsButton can stay null. The second test keeps a repeated call from creating another
    // button.
    BaseObject *object = m_question ? m_question->objectToUseForMarkAsCompleted() : nullptr;
    if (!object || m_optionsButton)
        return;
    m_optionsButton = new QToolButton(m_documentView);
    m_optionsButton->setObjectName(QStringLiteral("optionsButton"));
    m_optionsButton->setGeometry(436, TopMargin, 48, 24);
    m_optionsButton->setAutoRaise(true);
    m_optionsButton->setPopupMode(QToolButton::InstantPopup);
    // Keeps the keyboard focus in the control being edited when the menu is opened, and keeps the
    // button out of the tab order.
    m_optionsButton->setFocusPolicy(Qt::NoFocus);
    m_optionsButton->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
    m_optionsButton->setIcon(QIcon(QPixmap::fromImage(ImageCatalog::imageNamed(QStringLiteral("EditObjectButton"), QSize(24, 24)))));
    m_optionsButton->setIconSize(QSize(24, 24));
    m_optionsButton->setToolTip(text("_ResearchAssistantPane_OptionsButtonTooltip"));
    const bool person = object->isKindOfEntity(QStringLiteral("Person"));
    const bool family = object->isKindOfEntity(QStringLiteral("Family"));
    auto *menu = new QMenu(m_optionsButton);
    menu->setObjectName(QStringLiteral("optionsMenu"));
    QAction *ignore = menu->addAction(person   ? text("_IgnorePersonOption")
                                      : family ? text("_IgnoreFamilyOption")
                                               : text("_IgnoreOtherObjectOption"));
    ignore->setObjectName(QStringLiteral("ignoreObjectItem"));
    // Ignoring changes the object's state and needs a writable tree. The edit item below stays
    // enabled in a read-only one.
    ignore->setEnabled(!isReadOnly());
    connect(ignore, &QAction::triggered, this, &ResearchAssistantQuestionView::ignoreObject);
    menu->addSeparator();
    QAction *edit = menu->addAction(person   ? text("_EditPersonOption")
                                    : family ? text("_EditFamilyOption")
                                             : text("_EditOtherObjectOption"));
    edit->setObjectName(QStringLiteral("editObjectItem"));
    connect(edit, &QAction::triggered, this, &ResearchAssistantQuestionView::editObject);
    m_optionsButton->setMenu(menu);
    m_optionsButton->show();
}

// Checks again although the menu item is disabled for read-only trees, because the method is
// public and the object may have died since the menu was built. nextQuestion() has to stay last,
// as it can replace this view.
void ResearchAssistantQuestionView::ignoreObject()
{
    if (!m_question || isReadOnly())
        return;
    ResearchAssistant::markAsCompletedForAllQuestions(m_question->object());
    if (m_owner)
        m_owner->nextQuestion();
}

// Needs a living object and the owner, whose function pane hosts the edit pane. It doesn't test
// isReadOnly().
void ResearchAssistantQuestionView::editObject()
{
    if (!m_question || !isAlive(m_question->object()) || !m_owner)
        return;
    presentObjectEditPane(m_owner->functionPane(), m_question->object(), false);
}

// --- picking a place or a source -----------------------------------------------------------

void ResearchAssistantQuestionView::selectExisitingPlace(QWidget *sender)
{
    // The floating widget call stands last, so it runs only when the other conditions hold. When
    // it returns true, this click opens no new picker.
    if (!m_question || !isAlive(m_question->object()) || !sender
        || BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(sender))
        return;
    auto picker = std::make_shared<PlaceSelectionWidget>(m_question->researchAssistant()->managedObjectContext());
    // The picker stores the callback, so capturing the shared pointer in it would form a cycle
    // that keeps the picker alive forever. The QPointer covers the other side: the view may be
    // destroyed while the picker is open.
    std::weak_ptr<PlaceSelectionWidget> weak = picker;
    QPointer<ResearchAssistantQuestionView> self(this);
    picker->setCommitCallback([weak, self] {
        if (const std::shared_ptr<PlaceSelectionWidget> widget = weak.lock(); widget && self)
            self->selectExistingPlaceWidgetCommited(widget->selectedPlaces());
    });
    // Held weakly, so the view doesn't extend the picker's life; openPicker() and teardown()
    // simply see null once it is gone.
    m_picker = picker;
    picker->showAttachedToView(sender, QSize(300, 400), BaseFloatingWidget::Edge::Bottom);
}

// Uses the last of the committed places. The template pop-up is switched first, because the
// rebuild replaces the text fields; only then are the fields for the template's keys there to be
// filled. An empty or dead selection returns early and leaves an earlier pick in force.
void ResearchAssistantQuestionView::selectExistingPlaceWidgetCommited(const ObjectList &places)
{
    if (places.empty() || !isAlive(places.back()))
        return;
    auto *place = static_cast<Place *>(places.back());
    BaseTemplate *placeTemplate = BaseTemplate::templateOfObject(place);
    if (auto *popUp = qobject_cast<QComboBox *>(controlWithTag(ResearchAssistantQuestions::PlaceTemplateTag))) {
        for (int i = 0; i < popUp->count(); ++i)
            if (popUp->itemData(i, TemplateRole).value<BaseObject *>() == placeTemplate) {
                popUp->setCurrentIndex(i);
                // Called by hand because setCurrentIndex() doesn't emit activated. The rebuild
                // reads the new index through controlStates() and then replaces popUp, so the loop
                // has to end right after it.
                rebuildFromControlSet();
                break;
            }
    }
    bool anyValue = false;
    const ObjectList relations = placeTemplate ? placeTemplate->orderedKeyRelations() : ObjectList();
    for (size_t i = 0; i < relations.size(); ++i) {
        BaseTemplateKey *key = static_cast<BaseTemplateKeyRelation *>(relations[i])->templateKey();
        const QString value = key ? key->valueInObject(place) : QString();
        anyValue = anyValue || !value.isEmpty();
        // Key number i belongs to the field tagged FirstPlaceKeyTag + i. For the values "Oslo", ""
        // and "Norway" the middle field is cleared, so no text of an earlier entry remains. A key
        // without a field is skipped but still counts for anyValue.
        if (auto *field = qobject_cast<QLineEdit *>(controlWithTag(ResearchAssistantQuestions::FirstPlaceKeyTag + int(i))))
            field->setText(value);
    }
    // A place without key values shows its name in the first field.
    if (!anyValue)
        if (auto *field = qobject_cast<QLineEdit *>(controlWithTag(ResearchAssistantQuestions::FirstPlaceKeyTag)))
            field->setText(place->normalLocationString());
    // The cast fixes the type inside the QVariant as BaseObject *, the same as for sources. Stored
    // as Place *, it would be a different variant type for code that asks for value<BaseObject
    // *>().
    m_additionalControlData.insert(QString::number(ResearchAssistantQuestions::PlaceSelectionTag),
                                   QVariant::fromValue(static_cast<BaseObject *>(place)));
}

void ResearchAssistantQuestionView::selectExisitingSource(QWidget *sender)
{
    // Sources can be picked only when the question is about a person; for other entities the click
    // does nothing.
    if (!m_question || !isAlive(m_question->object()) || !sender
        || !m_question->object()->isKindOfEntity(QStringLiteral("Person"))
        || BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(sender))
        return;
    auto picker = std::make_shared<SourceSelectionWidget>(m_question->researchAssistant()->managedObjectContext());
    picker->setOKButtonTitle(commonText("_Common_SelectButton"));
    std::weak_ptr<SourceSelectionWidget> weak = picker;
    QPointer<ResearchAssistantQuestionView> self(this);
    picker->setCommitCallback([weak, self] {
        if (const std::shared_ptr<SourceSelectionWidget> widget = weak.lock(); widget && self)
            self->selectExistingSourceWidgetCommited(widget->selectedSources());
    });
    m_picker = picker;
    picker->showAttachedToView(sender, QSize(300, 400), BaseFloatingWidget::Edge::Bottom);
}

// Records the last of the committed sources and shows its description and date in the two source
// fields. As with places, an empty or dead selection changes nothing.
void ResearchAssistantQuestionView::selectExistingSourceWidgetCommited(const ObjectList &sources)
{
    if (sources.empty() || !isAlive(sources.back()))
        return;
    BaseObject *source = sources.back();
    m_additionalControlData.insert(QString::number(ResearchAssistantQuestions::SourceSelectionTag),
                                   QVariant::fromValue(source));
    // Not each source entity needs a "date" attribute, so its presence is checked before value()
    // is called; without it the date text is empty.
    const bool hasDate = source->entity() && source->entity()->attributeIndex(QStringLiteral("date")) >= 0;
    const QString values[] = {source->objectDescription(),
                              hasDate ? source->value(QStringLiteral("date")).toString() : QString()};
    for (int tag : {ResearchAssistantQuestions::SourceTitleTag, ResearchAssistantQuestions::SourceDateTag})
        if (auto *field = qobject_cast<QLineEdit *>(controlWithTag(tag))) {
            // The tag itself is the index into values, so SourceTitleTag must be 0 and
            // SourceDateTag 1. Renumbering them would read the wrong text or run past the array.
            field->setText(values[tag]);
            // Locks the field so its text keeps matching the picked source. controlStates()
            // reports disabled fields too, so the text still reaches the question.
            field->setEnabled(false);
        }
}
