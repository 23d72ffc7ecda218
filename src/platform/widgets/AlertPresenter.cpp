/*
 * Keeps an alert's texts, style, button titles and check box state in members and shows them
 * through a QMessageBox built on first use. Setters record their value and pass it on when a box
 * exists; messageBox() builds a missing box from the recorded values and remakes the buttons after
 * titles were added. Both ways of opening start from messageBox(), and a button's place in
 * m_buttons becomes its response. The box can vanish with its parent window, so m_box is a guarded
 * pointer that is tested again after events have run. Once teardown() has run no box is built, and
 * opening fails.
 */
#include "AlertPresenter.h"

#include "platform/L10n.h"

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>

#include <memory>

namespace {
// Mnemonic marks are dropped and case is ignored, so "&Cancel" and "CANCEL" both match, while
// "Cancel All" does not.
bool isCancelTitle(const QString &title)
{
    QString plain = title;
    plain.remove(QLatin1Char('&'));
    return plain.compare(QLatin1String("Cancel"), Qt::CaseInsensitive) == 0;
}
} // namespace

AlertPresenter::AlertPresenter()
    : m_suppressionTitle(L10n::core("_Common_DoNotAskAgain", "CoreCommon"))
{
}

AlertPresenter::~AlertPresenter()
{
    teardown();
}

void AlertPresenter::teardown()
{
    if (m_tornDown)
        return;
    // Set before the box is touched, so a nested or second call returns at once.
    m_tornDown = true;
    if (m_box) {
        // Later: teardown may be called from the completion handler, inside the box's signal.
        m_box->disconnect();
        m_box->hide();
        m_box->deleteLater();
        // The box lives on until the event loop deletes it; clearing the pointer now makes
        // isOpen() and responseForResult() treat it as gone.
        m_box.clear();
    }
    m_buttons.clear();
}

void AlertPresenter::setMessageText(const QString &text)
{
    m_messageText = text;
    if (m_box)
        m_box->setText(text);
}

void AlertPresenter::setInformativeText(const QString &text)
{
    m_informativeText = text;
    if (m_box)
        m_box->setInformativeText(text);
}

void AlertPresenter::setAlertStyle(Style style)
{
    m_style = style;
    if (!m_box)
        return;
    switch (style) {
    case Style::Warning:
        m_box->setIcon(QMessageBox::Warning);
        break;
    case Style::Informational:
        m_box->setIcon(QMessageBox::Information);
        break;
    case Style::Critical:
        m_box->setIcon(QMessageBox::Critical);
        break;
    }
}

int AlertPresenter::addButtonWithTitle(const QString &title)
{
    m_buttonTitles.append(title);
    // The buttons are remade at the next messageBox() call, so adding several titles costs one
    // rebuild.
    m_buttonsDirty = true;
    // The size already counts the new title: the third one gives 1000 + 3 - 1 = 1002.
    return FirstButtonReturn + int(m_buttonTitles.size()) - 1;
}

void AlertPresenter::setShowsSuppressionButton(bool shows)
{
    m_showsSuppressionButton = shows;
    if (!m_box)
        return;
    if (shows && !m_box->checkBox()) {
        auto *check = new QCheckBox(m_suppressionTitle);
        check->setChecked(m_suppressionChecked);
        m_box->setCheckBox(check);
    } else if (!shows && m_box->checkBox()) {
        // The tick is saved before the check box goes, so showing it again restores what the user
        // had set.
        m_suppressionChecked = m_box->checkBox()->isChecked();
        m_box->setCheckBox(nullptr);
    }
}

void AlertPresenter::setSuppressionButtonTitle(const QString &title)
{
    m_suppressionTitle = title;
    if (m_box && m_box->checkBox())
        m_box->checkBox()->setText(title);
}

bool AlertPresenter::isSuppressionButtonChecked() const
{
    // While a check box exists its live state wins; the member holds the state for the time
    // without one.
    if (m_box && m_box->checkBox())
        return m_box->checkBox()->isChecked();
    return m_suppressionChecked;
}

void AlertPresenter::setSuppressionButtonChecked(bool checked)
{
    m_suppressionChecked = checked;
    if (m_box && m_box->checkBox())
        m_box->checkBox()->setChecked(checked);
}

QMessageBox *AlertPresenter::messageBox()
{
    if (m_tornDown)
        return nullptr;
    if (!m_box) {
        m_buttons.clear(); // a box deleted with its parent window took its buttons along
        m_box = new QMessageBox();
        m_box->setWindowTitle(QApplication::applicationDisplayName());
        m_box->setTextFormat(Qt::PlainText);
        m_box->setText(m_messageText);
        m_box->setInformativeText(m_informativeText);
        // These two setters act on the box only when m_box is set, so they must come after its
        // creation.
        setAlertStyle(m_style);
        setShowsSuppressionButton(m_showsSuppressionButton);
        // A new box has no buttons yet, even when the titles have not changed since the last one.
        m_buttonsDirty = true;
    }
    if (m_buttonsDirty)
        rebuildButtons();
    return m_box;
}

void AlertPresenter::rebuildButtons()
{
    m_buttonsDirty = false;
    for (QAbstractButton *b : std::as_const(m_buttons)) {
        m_box->removeButton(b);
        delete b;
    }
    m_buttons.clear();
    QStringList titles = m_buttonTitles;
    if (titles.isEmpty())
        titles.append(L10n::core("_Common_OKButton", "CoreCommon"));
    QAbstractButton *escape = nullptr;
    for (int i = 0; i < titles.size(); ++i) {
        const QString &title = titles.at(i);
        const bool cancel = isCancelTitle(title);
        // Position comes before title: a first button called "Cancel" still gets the accept role.
        // "Save", "Cancel", "Delete" become accept, reject and action.
        const QMessageBox::ButtonRole role = i == 0 ? QMessageBox::AcceptRole
                                             : cancel ? QMessageBox::RejectRole
                                                      : QMessageBox::ActionRole;
        QPushButton *button = m_box->addButton(title, role);
        m_buttons.append(button);
        if (i == 0)
            m_box->setDefaultButton(button);
        if (cancel && !escape)
            escape = button;
    }
    // A lone button such as "OK" also answers Escape, since there is nothing else to choose.
    if (!escape && m_buttons.size() == 1)
        escape = m_buttons.first();
    // Without a cancelling button Escape and the window's close button do nothing.
    m_box->setEscapeButton(escape);
}

QAbstractButton *AlertPresenter::buttonForResponse(int response)
{
    // Asking for the box first carries out a pending rebuild, so the index below refers to current
    // buttons.
    if (!messageBox())
        return nullptr;
    const int index = response - FirstButtonReturn;
    return index >= 0 && index < m_buttons.size() ? m_buttons.at(index) : nullptr;
}

int AlertPresenter::responseForResult() const
{
    if (m_aborted || !m_box)
        return AbortResponse;
    // With no clicked button the search gives -1, which ends as AbortResponse.
    const int index = int(m_buttons.indexOf(m_box->clickedButton()));
    return index >= 0 ? FirstButtonReturn + index : AbortResponse;
}

bool AlertPresenter::isOpen() const
{
    return m_box && m_box->isVisible();
}

bool AlertPresenter::beginSheetModalForWindow(QWidget *parent,
                                              CompletionHandler completionHandler)
{
    QMessageBox *box = messageBox();
    if (!box || box->isVisible())
        return false;
    m_aborted = false;
    QWidget *window = parent ? parent->window() : nullptr;
    // The Dialog flag keeps the box a window of its own; as a plain child it would be embedded in
    // the parent.
    if (box->parentWidget() != window)
        box->setParent(window, box->windowFlags() | Qt::Dialog);
    box->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    auto handler = std::make_shared<CompletionHandler>(std::move(completionHandler));
    // The connection serves one showing, so reopening the same box does not call an earlier
    // handler again. It belongs to the box and ends with it.
    QObject::connect(
        box, &QDialog::finished, box,
        [this, handler](int) {
            // The response and the tick are taken before the handler runs, because the handler may
            // release this object; nothing may touch members after that call.
            const int response = responseForResult();
            if (m_box && m_box->checkBox())
                m_suppressionChecked = m_box->checkBox()->isChecked();
            if (*handler)
                (*handler)(response);
        },
        Qt::SingleShotConnection);
    box->open();
    return true;
}

int AlertPresenter::runModal()
{
    QMessageBox *box = messageBox();
    if (!box || box->isVisible())
        return AbortResponse;
    m_aborted = false;
    box->setWindowModality(Qt::ApplicationModal);
    box->exec();
    // exec() runs its own event loop, during which the box may have been deleted, so the guarded
    // pointer is read again instead of box.
    if (m_box && m_box->checkBox())
        m_suppressionChecked = m_box->checkBox()->isChecked();
    return responseForResult();
}

void AlertPresenter::abort()
{
    if (!isOpen())
        return;
    // Must precede done(), which emits finished() and so makes the sheet's handler compute its
    // response at once.
    m_aborted = true;
    m_box->done(0);
}
