/*
 * Edits the custom title of one book item in a single text field and hands the result to the book
 * controller. The content and the bottom bar are built first, the field is then filled from the
 * item as it stands, and both Done and the Return key lead to the same closing step. Item,
 * controller and widgets are held as QPointers, so whatever has been destroyed meanwhile reads as
 * null and is skipped.
 */
#include "books/BookCustomTitleConfigurationSheet.h"
#include "books/BookSheetBottomBar.h"

#include "core/books/BookBaseItem.h"
#include "core/books/BookController.h"
#include "platform/L10n.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

BookCustomTitleConfigurationSheet::BookCustomTitleConfigurationSheet(BookBaseItem *bookBaseItem,
                                                                     BookController *bookController, QObject *parent)
    : BaseSheet(parent)
    , m_bookBaseItem(bookBaseItem)
    , m_bookController(bookController)
{
}

QString BookCustomTitleConfigurationSheet::titleForHeader() const
{
    return L10n::core(QStringLiteral("_BookCustomTitleConfigurationSheet_HeaderTitle"), QStringLiteral("CoreBooks"));
}

bool BookCustomTitleConfigurationSheet::loadNibNamed(const QString &)
{
    auto *content = new QWidget;
    content->resize(420, 64);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 18, 20, 18);
    m_customTitleTextField = new QLineEdit(content);
    m_customTitleTextField->setObjectName(QStringLiteral("customTitleTextField"));
    column->addWidget(m_customTitleTextField);
    setContentView(content);

    QPushButton *cancelButton = nullptr;
    QPushButton *doneButton = nullptr;
    setBottomBarContentView(bookSheetCancelDoneBottomBar(this, &cancelButton, &doneButton));
    m_cancelButton = cancelButton;
    m_doneButton = doneButton;
    connect(m_doneButton, &QPushButton::clicked, this, &BookCustomTitleConfigurationSheet::done);
    connect(m_customTitleTextField, &QLineEdit::returnPressed, this, &BookCustomTitleConfigurationSheet::done);
    return true;
}

void BookCustomTitleConfigurationSheet::sheetWillAppear()
{
    if (!m_bookBaseItem || !m_customTitleTextField)
        return;
    // The item's own title appears only as placeholder, so an untouched field reads as empty and
    // does not turn the default into a custom title.
    m_customTitleTextField->setPlaceholderText(m_bookBaseItem->defaultTitle());
    if (!m_bookBaseItem->customTitle().isEmpty())
        m_customTitleTextField->setText(m_bookBaseItem->customTitle());
    m_customTitleTextField->setFocus();
}

QString BookCustomTitleConfigurationSheet::cleanedTitle(const QString &typed)
{
    QString cleaned;
    cleaned.reserve(typed.size());
    // Replacing rather than dropping keeps words apart: "Part\tOne\n" becomes "Part One " and,
    // once trimmed, "Part One".
    for (const QChar c : typed)
        cleaned.append(c.category() == QChar::Other_Control ? QChar(u' ') : c);
    return cleaned.trimmed();
}

void BookCustomTitleConfigurationSheet::done()
{
    if (m_bookBaseItem && m_bookController && m_customTitleTextField) {
        const QString title = cleanedTitle(m_customTitleTextField->text());
        // An unchanged title is not sent on, so pressing Done without editing makes no change to
        // the book.
        if (title != m_bookBaseItem->customTitle())
            m_bookController->setCustomTitleOfItem(m_bookBaseItem, title);
    }
    // Reached even when item or controller has gone, so the sheet still closes.
    setModalSessionResult(1);
    close(m_doneButton);
}
